#pragma once
// The number a new order sheet of the sales database receives: class digit,
// yymmdd of the sheet's date and a three-digit sequence of that day. Public
// sheets (K18A) and all others (K17A) keep their own sequences.
//
// The day's greatest stored number gives the next sequence, as it always did;
// every number handed out is also entered in the register `pdmx_docu`, whose key
// refuses a number twice. A station that loses the race to another station
// takes the next sequence, so two stations asking at once get different
// numbers. A day never gets more than 999 numbers per table.

#include <QDate>
#include <QString>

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

  // How often a taken number is skipped before giving up (a safety stop; each
  // retry means another station took that number meanwhile).
  static constexpr int kMaxRetries = 50;

  static inline const QString kTooMany = QStringLiteral("이 날짜의 주문서 번호가 999번을 넘어 더 발행할 수 없습니다.");
  static inline const QString kReadFailed = QStringLiteral("주문서 번호를 읽을 수 없습니다.");
  static inline const QString kWriteFailed = QStringLiteral("주문서 번호를 등록할 수 없습니다.");

 private:
  bool taken(bool 관급, const QString& number, bool* ok);

  DataRouter& router_;
};

namespace docu {
// Class digit + yy + mm + dd + sequence (1..999) as three digits.
QString number(QChar classDigit, const QDate& date, int sequence);
// The sequence that follows the greatest stored number's last three digits.
int nextSequence(long long greatest);
}  // namespace docu
