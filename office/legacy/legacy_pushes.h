#pragma once
// The office's pushes into the legacy shipment database: the work date's
// schedules ("예정읽기"), its tickets ("송장읽기"), one schedule with its
// tickets ("거래처별"), and the fixed-range repair copy from the legacy
// database's backup ("Varo전송").
//
// Each one reads everything it needs first, then deletes and inserts in one
// short transaction on the legacy connection: a refused statement rolls the
// whole push back and shows its error box, so the legacy program never sees a
// date half rewritten or doubled. No transaction waits for a person: the
// per-row messages come after the commit. A date another station is pushing
// at that moment is tried again a few times and then left with a message.
// Pushing a date again gives the same rows as pushing it once.
//
// The legacy database is the only record of the days up to the cut-over date
// (`최초사용일자`); the pushes refuse those dates. Only the repair copy writes
// them, from the legacy database's own backup.

#include <QDate>
#include <QString>
#include <functional>

#include "app/db/legacy_shipments.h"
#include "office/console/office_actions.h"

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
inline const QString 확인 = QStringLiteral("전송 확인");
inline const QString 사용중 =
    QStringLiteral("다른 PC가 이 날짜를 전송하고 있습니다.\n잠시 후 다시 전송하십시오.");
inline const QString 못보낸송장 = QStringLiteral("다음 송장은 Varo으로 보내지 못했습니다:");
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
    // Waits between two tries of a date another station is pushing; the
    // station keeps its window alive meanwhile.
    std::function<void(int ms)> wait;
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

  // How often a date held by another station is tried, and the wait between tries.
  static constexpr int k시도 = 20;
  static constexpr int k대기ms = 500;

 private:
  enum class 끝 { 완료, 거절, 사용중 };
  bool 조회만막기();
  // True (after its message) when the legacy date lies on or before the cut-over date.
  bool 옛날막기(const QString& legacyDate);
  // Runs the writes in one transaction, again after a wait while another
  // station holds the rows; the refusal in failure.
  끝 써넣기(const LegacyShipments& legacy, const std::function<LegacyShipments::결과(LegacyShipments::쓰기&)>& writes,
           LegacyShipments::결과* failure);
  // Tells the operator how the writes ended unless they went through; true
  // when they did.
  bool 보고(끝 how, const QString& handle, const QString& title, const LegacyShipments::결과& failure);
  void 단계(const QString& name) const;

  환경 e_;
};
