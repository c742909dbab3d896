#pragma once
// Every write of a schedule row: registration, modification with the ticket
// rewrite, the status, the deletions and the carry-over. Each checks first that
// this station may write the date (not view-only, not on or before the cut-over
// date), runs in one transaction where it takes more than one statement, and
// tells what happened; showing it is the caller's part.
//
// The office console uses the same registration and numbering.

#include <QDate>
#include <QString>
#include <optional>

#include "schedules/yejung.h"

class Connections;
class DataRouter;
class TrafficLog;
struct Globals;

// The entry boxes of a registration or modification.
struct 예정입력 {
  QString 거래처코드, 거래처명, 현장코드, 현장명, 규격코드, 규격명, 비고, 현장주소;
  int 배합종류 = 0;   // `hon`
  double 예정량 = 0;  // `ye`
};

// What the boxes of a modification held when the schedule was picked, as the
// forms fill them (texts trimmed, volumes to two decimals): the save writes
// only the boxes that differ from it.
struct 예정원본 {
  예정입력 상자;
  QString mg;
  double ch = 0;
  int nuge = 0;
  static 예정원본 of(const 예정& row);
};

struct 쓰기결과 {
  enum class 종류 { 완료, 거절, 실패 };
  종류 결과 = 종류::실패;
  QString 메시지;  // the refusal or failure the operator is shown
  QString 오류;    // the database's error description (seven items), when a statement was refused
  int code = 0;    // the number a registration or carry-over wrote
  bool ok() const { return 결과 == 종류::완료; }
  bool 거절() const { return 결과 == 종류::거절; }
};

namespace 예정문구 {
inline const QString 조회만 = QStringLiteral("여기서는 조회만 됩니다");
inline const QString 등록실패 = QStringLiteral("예정등록실패");
inline const QString 번호초과 = QStringLiteral("예정번호는 99번까지입니다. 이 날짜에는 더 등록할 수 없습니다.");
inline const QString 출하있음 = QStringLiteral("출하데이타가 있습니다.확인해보세요.");
inline const QString 예정없음 = QStringLiteral("예정이 없습니다. 화면을 다시 읽으세요.");
inline const QString 수정실패 = QStringLiteral("예정수정실패");
// The save found the schedule changed by another station since the pick, in a
// box this operator changed too: nothing was written.
inline const QString 다른곳수정 =
    QStringLiteral("다른 자리에서 이 예정을 먼저 수정했습니다. 다시 읽은 예정을 확인하고 다시 수정하세요.");
inline const QString 상태실패 = QStringLiteral("예정 상태를 바꾸지 못했습니다.");
inline const QString 삭제실패 = QStringLiteral("예정을 삭제하지 못했습니다.");
inline const QString 번호읽기실패 = QStringLiteral("예정 번호를 읽지 못했습니다.");
inline const QString 재계산실패 = QStringLiteral("예정 누계를 다시 계산하지 못했습니다.");
// A work date on or before the cut-over date is the legacy program's: read only.
QString 이전자료(const QDate& 최초사용일자);
}  // namespace 예정문구

class 예정쓰기 {
 public:
  예정쓰기(DataRouter& router, const Globals& g, TrafficLog* log = nullptr);

  // Why this station may not write schedules of the date, or empty when it may.
  QString 쓰기거절(const QDate& date) const;

  // A new schedule of the date, numbered highest + 1. A number above 99 is
  // refused. When the insert fails because another station took the number
  // meanwhile, it is tried once more with the next number.
  쓰기결과 등록(const QDate& date, const 예정입력& in, const QString& mg);
  // The same numbering for a row of further columns (the schedule entry panel
  // with its prices); the station's company keys are written with it.
  쓰기결과 행등록(const QDate& date, QVariantMap columns);

  // Writes the boxes over schedule `code` and carries customer, site, mix and
  // contact note onto its tickets, in one transaction. With the boxes as they
  // were picked (`picked`), only the boxes the operator changed are written,
  // each on the condition that the stored value is still the one picked, so
  // another station's change of any other box stays; when the stored value
  // moved meanwhile nothing is written and 예정문구::다른곳수정 is the refusal
  // (the form reloads the schedule). Without `picked` (the boxes came from
  // elsewhere) every box is written. The shipped volume and truck count are
  // written only when given (the operator changed them); otherwise the stored
  // counters stay, so a ticket issued since the pick is kept, and `jan`
  // follows from the stored `ch`. A transaction the server broke off as a
  // deadlock is run again before it is reported.
  쓰기결과 수정(const QDate& date, int code, const std::optional<예정원본>& picked, const 예정입력& in,
                const QString& mg, std::optional<double> ch, std::optional<int> nuge);

  // `STA_TIME` of one schedule: 예정상태::완료, 대기 or 진행.
  쓰기결과 상태변경(const QDate& date, int code, const QString& sta);

  // Deletes a schedule that has shipped nothing; one with shipped volume is
  // refused with 예정문구::출하있음 (the check and the delete are one statement).
  // Its tickets stay as they are.
  쓰기결과 출하없으면삭제(const QDate& date, int code);

  // Marks every ticket of the schedule cancelled (1 "삭제") and deletes the
  // schedule, in one transaction.
  쓰기결과 송장취소후삭제(const QDate& date, int code);

  // Deletes the schedule and removes every ticket of it of the date, shipped
  // or not, in one transaction (the office console's deletion, behind its two
  // questions).
  쓰기결과 송장과함께삭제(const QDate& date, int code);

  // The office console keeps to its own company and plant: its modification,
  // status change and deletions touch only the schedule and tickets whose
  // `법인코드` and `공장코드` are this station's.
  void 회사키비교(bool on) { keys_ = on; }

  // A copy of the schedule on another date with a new number: customer, site,
  // mix, contact note and site note copied; `hon`, `ye` and `jan` 0; the
  // counters and status start as a new row's. Numbered as a registration is:
  // a number another station took meanwhile makes it try the next one.
  쓰기결과 이월(const 예정& from, const QDate& to);

  // `yejung_apply` of one schedule, after the same check as every write.
  쓰기결과 재계산(const QDate& date, int code);

  // `d11_mgcode` of a customer code from the customer master; an empty text
  // when the code is not there, nullopt when the read failed.
  std::optional<QString> 고객구분(const QString& scode, QString* error);

 private:
  쓰기결과 insertNew(const QDate& date, const QVariantMap& row);
  쓰기결과 수정한번(const QDate& date, int code, const std::optional<예정원본>& picked, const 예정입력& in,
                    const QString& mg, std::optional<double> ch, std::optional<int> nuge);
  // " WHERE date = ?date AND code = ?code", with the company keys when they are
  // compared; key() adds their values.
  QString whereOne() const;
  QVariantMap key(const QDate& date, int code) const;
  쓰기결과 refused(const QString& why) const;
  쓰기결과 failed(const QString& message, const QSqlError& e, const QString& where) const;

  DataRouter& router_;
  Connections& connections_;
  const Globals& g_;
  TrafficLog* log_;
  bool keys_ = false;
};
