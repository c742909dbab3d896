#pragma once
// The office's pushes into the legacy shipment database: the work date's
// schedules ("예정읽기"), its tickets ("송장읽기"), one schedule with its
// tickets ("거래처별"), and the fixed-range repair copy from the legacy
// database's backup ("Varo전송").
//
// Each one reads everything it needs first, then deletes and inserts in one
// transaction on the legacy connection: a refused statement rolls the whole
// push back and shows its error box, so the legacy program never sees a date
// half rewritten or doubled, and a completion text comes only after the
// commit. Pushing a date again gives the same rows as pushing it once.

#include <QDate>
#include <QString>
#include <functional>

#include "office_actions.h"

class Clock;
class Connections;
class CursorStore;
class DialogService;
class PickList;
class TrafficLog;
class WorkFolder;
struct Globals;

namespace 레거시문구 {
inline const QString 오류 = QStringLiteral("Error def.");
inline const QString 단가오류 = QStringLiteral("(예정단가)Error def.");
inline const QString 예정삭제오류 = QStringLiteral("(예정삭제)Error def.");
inline const QString 예정전송오류 = QStringLiteral("(예정전송)Error def.");
inline const QString 송장전송오류 = QStringLiteral("(송장전송)Error def.");
inline const QString 복구예정오류 = QStringLiteral("(예정)Error def.");
inline const QString 예정없음 = QStringLiteral("전송할 예정이 없습니다");
inline const QString 송장없음 = QStringLiteral("전송할 송장이 없습니다");
inline const QString 완료 = QStringLiteral("예정/송장 전송 완료");
inline const QString 백업연결실패 = QStringLiteral("오리지널 레미콘백업 DB에 연결할 수 없습니다.");
inline const QString 백업연결제목 = QStringLiteral("Server Connect Error");
inline const QString 자료없음 = QStringLiteral("데이터가없습니다");
// The repair copy's fixed range.
inline const QString 복구시작 = QStringLiteral("2015-02-18");
inline const QString 복구끝 = QStringLiteral("2015-03-11");
}  // namespace 레거시문구

class 레거시송신 final : public 레거시전송 {
 public:
  struct 환경 {
    Connections& connections;
    Globals& g;
    CursorStore& cursors;  // the console's day schedules `rye_disp`
    DialogService& dialogs;
    const Clock& clock;
    TrafficLog* log = nullptr;
    PickList* browse = nullptr;              // the repair copy's two browse windows
    std::function<double()> random;          // from [0, 1): the single push's seconds
    std::function<void()> pause;             // the tenth of a second between tickets
    // Opens the backup copy under handles::onhnd1b; false with the reason.
    std::function<bool(QString*)> openBackup;
    // Called inside the transaction once the deletes are done and after each
    // insert, with the step's name (tests hold a push there).
    std::function<void(const QString&)> 단계;
  };
  explicit 레거시송신(환경 env) : e_(std::move(env)) {}

  void 예정읽기() override;
  void 송장읽기() override;
  void 거래처별전송(int code, const QString& date) override;
  void Varo전송() override;

  // The work date as the legacy tables write it.
  QString 작업일() const;

 private:
  struct 실패;
  bool 조회만막기();
  void 단계(const QString& name) const;

  환경 e_;
};
