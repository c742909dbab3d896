/*
 * Lists schedule lines in one of two views: all lines of the start date, or one customer's and
 * site's lines over the period. The build copies the tick into 범위_, and the columns, grid and
 * names follow that copy, so changing the tick afterwards does not alter a list already built. The
 * day view is ordered by schedule number, the period view by date and then schedule number.
 */
#include "reports/forms/schedule_report.h"

#include "reports/frame/report_rows.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QStringList 출하예정현황일보::결과열() const {
  QStringList cols{S("mggubun")};
  // The period view alone carries the date; the grid below makes the same choice, and the two must
  // agree.
  if (범위_) cols << S("date");
  cols << S("code") << S("scode") << S("거래처") << S("hCode") << S("현장명") << S("bCode") << S("규격명") << S("ye")
       << S("jagup") << S("remk");
  return cols;
}

std::vector<격자열> 출하예정현황일보::격자() const {
  std::vector<격자열> cols;
  if (범위_) cols.push_back({S("일자"), S("date"), {}, 10});
  const std::vector<격자열> rest{{S("예정"), S("code"), {}, 4},           {S("코드"), S("scode"), {}, 7},
                                 {S("거 래 처 명"), S("거래처"), {}, 20}, {S("코드"), S("hCode"), {}, 5},
                                 {S("현 장 명"), S("현장명"), {}, 22},    {S("코드"), S("bCode"), {}, 9},
                                 {S("배합명"), S("규격명"), {}, 14},      {S("예정량"), S("ye"), S("#,##0.00"), 8},
                                 {S("연  락"), S("jagup"), {}, 16},       {S("비  고"), S("remk"), {}, 16}};
  cols.insert(cols.end(), rest.begin(), rest.end());
  return cols;
}

// A refused number leaves the earlier count in force.
bool 출하예정현황일보::매수(int copies) {
  if (copies < 1 || copies > 10) return false;
  매수_ = copies;
  return true;
}

bool 출하예정현황일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  // Has to be set before 결과열() is called below, which picks the columns by it.
  범위_ = 거래처선택;
  Cursor lines;
  if (범위_) {
    // The boxes' values as they stand, bound: no box, no lines (normally none).
    if (!문맥.자료.기간예정(문맥.기간, 상자.거래처코드, 상자.현장코드, &lines, error)) return false;
  } else {
    // Every line of the start date; the console finds them as `chul_yejung` too.
    if (문맥.기간.시작.isValid() && !문맥.자료.하루예정(문맥.기간.시작, &lines, error)) return false;
    // An invalid start date skips the read, so an empty cursor is stored and the build succeeds
    // with no rows. The cursor is passed without a move because the loop below still reads it.
    문맥.cursors.put(S("chul_yejung"), lines);
  }
  const QStringList columns = 결과열();
  *결과 = Cursor(columns);
  for (int r = 0; r < lines.rowCount(); ++r) {
    const QString scode = lines.value(r, S("scode")).toString();
    문맥.거래처.확인(scode);
    // The map holds the date in both views, although columns names it only for the period view.
    QVariantMap m{{S("mggubun"), 문맥.거래처.mgcode(scode)},      {S("date"), lines.value(r, S("date"))},
                  {S("code"), lines.value(r, S("code")).toInt()}, {S("scode"), scode},
                  {S("거래처"), lines.value(r, S("saho"))},       {S("hCode"), lines.value(r, S("hcode"))},
                  {S("현장명"), lines.value(r, S("hyun"))},       {S("bCode"), lines.value(r, S("bcode"))},
                  {S("규격명"), lines.value(r, S("bhap"))},       {S("ye"), lines.value(r, S("ye")).toDouble()},
                  {S("jagup"), lines.value(r, S("jagup"))},       {S("remk"), lines.value(r, S("remk"))}};
    결과->appendRow(일보행::행(columns, m));
  }
  *결과 = 범위_ ? 일보행::정렬(*결과, {{S("date")}, {S("code"), true}}) : 일보행::정렬(*결과, {{S("code"), true}});
  return true;
}
