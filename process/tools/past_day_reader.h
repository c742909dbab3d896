#pragma once
// `READ_DAY`: one past date's tickets of a plant into the panel ticket table
// VANPAN. After the cut-over date they come from the shipping database's
// `songjang` (`nhnd1`); on or before it from the sales system's transfer tables
// `invoice` and `worksheet` (`nhnd4`, connections.ini [salesystem]). The
// plant's tickets are those of plant n and of its second mixer n + 2, all
// written as plant n; the mortar mixes 1901-1903 keep their whole volume plus
// the small addition of their range; the series comes from the band table.
// The reader chooses its source for itself: the console's data source
// (`qrn_work`) is the console's and stays as it is.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

struct Station;

namespace process {

// The volume of a ticket as the panel takes it: 1901 +0.01 for 1.5-6.5 m³,
// 1902 +0.02 for 2-6.5, 1903 +0.03 for 3-6.5 (bounds included).
double withMortarAddition(const QString& bcode, double lube);

// One ticket made of a transfer invoice and its worksheet row.
QVariantMap ticketOfTransfer(const QVariantMap& invoice, const QVariantMap& worksheet);

struct PastDay {
  bool none = false;              // the date has no ticket at all
  std::vector<QVariantMap> rows;  // VANPAN rows
  double total = 0;
  QString error;  // the read failed, or the transfer database is not configured
};

// The VANPAN rows of the date's tickets (in ticket-number order).
PastDay pastDayRows(const std::vector<QVariantMap>& tickets, const QDate& date, const QString& hogi,
                    const QString& series);

// Reads the date's tickets from the source of that date.
PastDay readPastDay(Station& station, const QDate& date, const QString& hogi, const QString& series);

// A copy of a row for "자료추가": the same number, time 9999.
QVariantMap addedCopy(const QVariantMap& row);

inline const QString kTransferNotConfigured = QStringLiteral(
    "영업 시스템 데이타베이스가 설정되어 있지 않습니다 (connections.ini의 [salesystem]).\n"
    "최초사용일자 이전의 송장은 읽을 수 없습니다.");

}  // namespace process
