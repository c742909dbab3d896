#pragma once
// The correction "수정" of the page "송장관리": the boxes under the grid
// written over one stored ticket, found by the working date and its number.
// Only the columns the boxes stand for change (schedule number, customer, site,
// mix, load, running total, time, truck, driver and truck count); the status,
// the plant and every other column keep their values.
//
// The boxes are checked before anything is written. The update, the recount
// of the schedule the ticket now belongs to and, when the number changed, of
// the one it left are one transaction: exactly one ticket must change, or
// nothing does. It locks both schedules before the ticket, as every writer
// does, and is run again when the server broke it off as a deadlock.

#include <QDate>
#include <QString>

class DataRouter;
class TrafficLog;
struct Globals;

struct 송장수정입력 {
  QString 송장번호, 예정번호, 거래처코드, 거래처명, 현장코드, 현장명, 규격코드, 규격명;
  QString 출하량, 출하누계, 시간, 차번, 기사명, 대수;
};

struct 송장수정결과 {
  enum class 종류 { 완료, 거절, 실패 };
  종류 결과 = 종류::실패;
  QString 메시지;  // what the operator is shown
  QString 상세;    // the database's words (log)
  int cono = 0;
  int 이전예정 = 0, 새예정 = 0;
  QString 이전차, 새차;
  bool 집계 = false;  // the ticket counts (its truck's trip moves with it)
  bool ok() const { return 결과 == 종류::완료; }
  // The truck changed on a counted ticket: one trip goes from the old truck to
  // the new.
  bool 운행이동() const { return ok() && 집계 && 이전차.trimmed() != 새차.trimmed(); }
};

class 송장수정 {
 public:
  송장수정(DataRouter& router, const Globals& g, TrafficLog* log = nullptr) : router_(router), g_(g), log_(log) {}

  // Why the station may not change tickets of the date (view-only, without the
  // ticket-editing right, on or before the cut-over date); empty when it may.
  QString 쓰기거절(const QDate& date) const;

  // The first box whose text is not what the ticket's column takes, as the
  // operator's message; empty when every box is fine.
  static QString 검사(const 송장수정입력& in);
  // Four digits, hours then minutes; hours up to 47 (a night's loads run past
  // midnight), minutes up to 59.
  static bool 시간형식(const QString& hhmm);

  송장수정결과 수정(const QDate& date, const 송장수정입력& in);

  static inline const QString kDone = QStringLiteral("수정 완료!");
  static inline const QString kFailed = QStringLiteral("수정 실패!");

 private:
  송장수정결과 수정한번(const QDate& date, const 송장수정입력& in);
  송장수정결과 fail(const QString& detail) const;
  DataRouter& router_;
  const Globals& g_;
  TrafficLog* log_;
};
