#pragma once
// The return-trip issue (`hoycar`, "회차발행"): a truck's load goes to another
// schedule of the same day. In one transaction on the shipping database the
// old ticket becomes 5 "회차" (it leaves every count), a new ticket for the
// other schedule is added under the day's next number (taken as the ticket
// issue takes it, so no number is ever given twice), both schedules are
// recounted, the new ticket takes the new schedule's running count and volume,
// and the old schedule's later tickets lose this load from theirs. Only then
// is the new ticket printed. A failure anywhere leaves everything as it was.

#include <QString>
#include <QVariantMap>
#include <functional>

class 재발행인쇄;
struct Station;

class 회차발행 {
 public:
  회차발행(Station& station, 재발행인쇄* printing) : s_(station), printing_(printing) {}

  // The ticket of the working date with the number; false with the reason.
  bool 열기(int cono, QString* error);
  // The stored ticket, by lower-case column names.
  const QVariantMap& 송장() const { return ticket_; }
  QString 글(const char* column) const;

  enum class 결과 {
    닫기,  // unchanged schedule number: nothing to do
    완료,
    거절,  // refused with a message; nothing written
    실패,  // the database refused; nothing written
  };
  // Enter in the new-plant box: the load goes to schedule `newCode` at the
  // time typed ("-" or empty: the clock's).
  결과 실행(int newCode, const QString& newTime);
  int 새송장() const { return newCono_; }

  // The reload hook of the open schedule ticket view (`CAR_DISP`).
  std::function<void()> 차량현황새로고침;

  static inline const QString k셈밖 = QStringLiteral("삭제되었거나 이미 회차된 송장은 회차발행할 수 없습니다.");
  static inline const QString k실패 = QStringLiteral("회차발행을 하지 못했습니다.");

 private:
  bool 저장(int newCode, const QVariantMap& schedule, const QString& time, QString* why);
  void 새로고침();

  Station& s_;
  재발행인쇄* printing_;
  QVariantMap ticket_;
  QVariantMap printed_;
  int newCono_ = 0;
};
