#pragma once
// "영업 데이타전송": the working date's shipments sent to the sales system's
// database (`nhnd4`): one worksheet row and one invoice row for each schedule
// of the day that has counted tickets. The connection comes from the
// installation's settings ([salesystem] of connections.ini) and is opened and
// checked before anything else; the day's rows there are replaced in one
// transaction, so a failure anywhere leaves the rows of the previous transfer
// as they were.

#include <QDate>
#include <QString>
#include <vector>

#include "app/db/cursor.h"

struct Station;

namespace 영업전송 {

// One schedule's group of counted tickets, as the two rows take it.
struct 묶음 {
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap,
      remk;         // of the group's last counted ticket
  double 수량 = 0;  // sum of `lube`
};

// The day's tickets (any order) grouped by schedule in ascending number; the
// texts come from the last counted ticket in ticket-number order.
std::vector<묶음> 묶기(const Cursor& tickets);

// The grade without its separators, as the sales system's product name.
QString 제품명(const QString& bhap);

// Opens `nhnd4` from the settings when it is not open and checks that the
// four tables are there. False with the operator's message.
bool 연결(Station& station, QString* message);

// The whole action with its question and messages; true when the day was sent.
bool 전송(Station& station);

inline const QDate kFirstDay = QDate(2014, 7, 7);
inline const QString kTooEarly = QStringLiteral("2014 년 7월 7일 이전데이타는 전송안됩니다");
inline const QString kQuestion = QStringLiteral("영업으로 데이타 전송할까요?");
inline const QString kTitle = QStringLiteral("데이타전송");
inline const QString kDone = QStringLiteral("전송완료");
inline const QString kWorksheetFailed = QStringLiteral("예정등록실패");
inline const QString kInvoiceFailed = QStringLiteral("송장등록실패");
inline const QString kNotConfigured = QStringLiteral(
    "영업 시스템 데이타베이스가 설정되어 있지 않습니다 "
    "(connections.ini의 [salesystem]).\n전송하지 않았습니다.");
inline const QString kCannotConnect =
    QStringLiteral("영업 시스템 데이타베이스에 연결할 수 없습니다.\n전송하지 않았습니다.");
inline const QString kNothingChanged = QStringLiteral("\n영업 시스템의 자료는 바뀌지 않았습니다.");

}  // namespace 영업전송
