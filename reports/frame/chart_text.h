#pragma once
// The data text a report chart is fed with, as the stored chart objects take
// it: two lines, the category labels and one series of values, each item
// preceded by a TAB and each line ended by CR LF. The mix report's chart and
// the general report viewer's charts build it here and nowhere else.

#include <QString>
#include <vector>

namespace 차트자료 {

struct 항목 {
  QString 이름;
  double 값 = 0;
};

// Volumes take seven places with two decimals (the default); trip counts three
// places and none. A value wider than its places widens the item, it is never
// cut. No items give two lines of CR LF alone. A TAB, CR or LF inside a label
// would break the two lines apart and is written as a blank.
QString 자료문(const std::vector<항목>& items, int 폭 = 7, int 소수 = 2);

// The labels and values a data text holds, pairwise (what the chart control
// draws); labels keep their blanks. A value that is not a number reads as 0.
std::vector<항목> 읽기(const QString& text);

}  // namespace 차트자료
