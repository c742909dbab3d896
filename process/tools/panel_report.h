#pragma once
// The day report as it is shown and printed with the panel's own day totals:
// readtxt.txt, a copy of the print program's RE<yymmdd>.TXT in which the
// report's own "D.TOTAL" line gives way to the totals the panel recorded.
//
// The copy is made byte by byte. A line ends at a line feed, and a carriage
// return right after it belongs to that line. A form feed also ends a line: the
// line goes out as read, its form feed included, followed by an added line
// feed; a form feed right after a line feed is an ordinary byte of the next
// line. A line holding "D.TOTAL" (and no form feed) is replaced by the panel's
// totals line, or left out when the panel has no totals row for the day. When
// the panel cannot be reached the report's own line stays and the caller warns.

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace panel {

struct DayTotalsLookup {
  enum class State { Found, None, Unreachable };
  State state = State::None;
  QVariantMap row;  // the day's totals row (column names in lower case)
  QString message;  // why the panel could not be reached
};

struct RewrittenReport {
  QByteArray bytes;
  bool totalsReplaced = false;  // a D.TOTAL line got the panel's totals
  QString warning;              // the panel could not be reached: the report's own line was kept
};

// " D.TOTAL" and, for xvol g1 g2 s1 s2 c1 c3 c2 w1 w2 a1 a2 a3, three blanks and
// the value right-aligned in 7 (xvol and a1-a3 with two decimals, the others
// whole), then a line feed: 139 bytes.
QByteArray totalsLine(const QVariantMap& row);

// The copy of a report; the lookup runs at most once, at the first D.TOTAL line.
RewrittenReport rewriteReport(const QByteArray& report, const std::function<DayTotalsLookup()>& lookup);

inline const QString kReportOpenError = QStringLiteral("화일 열기 에라 ....");

}  // namespace panel
