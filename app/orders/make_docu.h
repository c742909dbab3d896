#pragma once
// The number a new order sheet of the sales database receives: class digit,
// yymmdd of the sheet's date and a three-digit sequence of that day. Public
// sheets (K18A) and all others (K17A) keep their own sequences.
//
// The sequence comes from a counter row per date and table (`chulha_counter`,
// see NumberCounter) taken under its row lock, and never falls below the day's
// greatest stored number, as the sequence always followed it. Stations asking
// at once queue on that row instead of racing, so no request fails while
// numbers are free. Every number handed out is entered in the register
// `pdmx_docu` in the same transaction; a number that a sheet or the register
// already carries is skipped. A day never gets more than 999 numbers per table.

#include <QDate>
#include <QString>
#include <optional>

class DataRouter;

struct 주문번호결과 {
  bool ok = false;
  QString 번호;     // ten digits when ok
  QString 메시지;   // what the operator is told when not ok
};

class 주문번호발급 {
 public:
  explicit 주문번호발급(DataRouter& router) : router_(router) {}

  // `구분` is the sheet's customer class; the public class "2" selects K18A.
  // For other classes the class digit is the first character of `d11_code` of
  // the current row of the cursor `k17a` ("1" when it has none).
  주문번호결과 make_docu(const QString& 구분, const QDate& date);

  static inline const QString kTooMany = QStringLiteral("이 날짜의 주문서 번호가 999번을 넘어 더 발행할 수 없습니다.");
  static inline const QString kReadFailed = QStringLiteral("주문서 번호를 읽을 수 없습니다.");
  static inline const QString kWriteFailed = QStringLiteral("주문서 번호를 등록할 수 없습니다.");

 private:
  bool taken(bool 관급, const QString& number, bool* ok);
  // The greatest sequence the day already has in the sheets and the register;
  // nullopt when a read fails.
  std::optional<int> storedSequence(bool 관급, const QString& day);

  DataRouter& router_;
};

namespace docu {
// Class digit + yy + mm + dd + sequence (1..999) as three digits.
QString number(QChar classDigit, const QDate& date, int sequence);
// The sequence that follows the greatest stored number's last three digits.
int nextSequence(long long greatest);
}  // namespace docu
