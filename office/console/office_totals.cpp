/*
 * Turns rows already read into the console's figures. 구분붙이기 has to run first: it writes the
 * customer's class into `mgcode`, and 하루 then splits tickets and schedules by that column without
 * asking the master. 년현황 gets volumes by customer code instead of classed rows, so it asks the
 * class table itself.
 */
#include "office/console/office_totals.h"

#include <map>

#include "shipments/day_totals.h"

namespace 사무집계 {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

bool 계수송장(const QVariant& chek) {
  const int c = chek.toInt();
  // An empty status converts to 0 and counts, as in the poll's query.
  return c != 1 && c != 5;
}

Cursor 구분붙이기(Cursor rows, const QString& codeColumn, 거래처분류표& 분류) {
  // Without the code column this is -1 and every row gets an empty class.
  const int code = rows.columnIndex(codeColumn);
  auto classOf = [&](const QVariant& v) {
    const QString scode = v.toString();
    return 분류.확인(scode) ? 분류.mgcode(scode) : QString();
  };
  // The own ticket read selects an empty `mgcode`, so its rows are filled in place here.
  if (rows.hasColumn(S("mgcode"))) {
    for (int r = 0; r < rows.rowCount(); ++r)
      rows.setValue(r, S("mgcode"), code >= 0 ? classOf(rows.row(r)[code]) : QString());
    rows.goTop();
    return rows;
  }
  QStringList columns = rows.columns();
  columns << S("mgcode");
  Cursor out(columns);
  out.reserve(rows.rowCount());
  for (int r = 0; r < rows.rowCount(); ++r) {
    QVariantList row = rows.row(r);
    row.append(code >= 0 ? classOf(row[code]) : QString());
    out.appendRow(std::move(row));
  }
  out.goTop();
  return out;
}

일합계 하루(const Cursor& saview, const Cursor& rye_disp, const QString& 관수) {
  일합계 t;
  const int mgT = saview.columnIndex(S("mgcode")), chek = saview.columnIndex(S("CHEK")),
            lube = saview.columnIndex(S("LUBE"));
  for (int r = 0; r < saview.rowCount(); ++r) {
    const QVariantList& row = saview.row(r);
    if (!계수송장(chek >= 0 ? row[chek] : QVariant())) continue;
    const bool pub = mgT >= 0 && row[mgT].toString().trimmed() == 관수;
    (pub ? t.관수 : t.민수).출하 += lube >= 0 ? row[lube].toDouble() : 0;
  }
  const int mgS = rye_disp.columnIndex(S("mgcode")), ye = rye_disp.columnIndex(S("ye"));
  for (int r = 0; r < rye_disp.rowCount(); ++r) {
    const QVariantList& row = rye_disp.row(r);
    const bool pub = mgS >= 0 && row[mgS].toString().trimmed() == 관수;
    (pub ? t.관수 : t.민수).예정 += ye >= 0 ? row[ye].toDouble() : 0;
  }
  for (줄* l : {&t.관수, &t.민수}) {
    l->잔량 = l->예정 - l->출하;
    l->율 = 일집계::출하율(l->출하, l->예정);
  }
  t.총계.예정 = t.관수.예정 + t.민수.예정;
  t.총계.출하 = t.관수.출하 + t.민수.출하;
  t.총계.잔량 = t.관수.잔량 + t.민수.잔량;
  // The total's rate comes from the summed volumes, not from the two rates: 50 of 100 and 300 of
  // 300 give 350 of 400, so 87.5, not 75.
  t.총계.율 = 일집계::출하율(t.총계.출하, t.총계.예정);
  return t;
}

연월 년현황(const std::vector<요약::일자별량>& days, 거래처분류표& 분류, const QDate& workDate) {
  연월 out;
  std::map<QDate, 일자행> byDate;
  for (const 요약::일자별량& d : days) {
    if (!d.date.isValid() || d.date.year() != workDate.year() || d.date > workDate) continue;
    일자행& row = byDate[d.date];
    row.date = d.date;
    // The result is not used: the call lets the table note a code missing from the master.
    분류.확인(d.scode);
    (분류.관수(d.scode) ? row.관수량 : row.민수량) += d.lube;
  }
  // Thirteen places, so the month number is the index; place 0 stays unused.
  std::vector<double> months(13, 0.0);
  for (const auto& [date, row] : byDate) {
    out.month1.push_back(row);
    out.관수금년 += row.관수량;
    out.민수금년 += row.민수량;
    months[size_t(date.month())] += row.관수량 + row.민수량;
    if (date.month() == workDate.month()) {
      out.관수금월 += row.관수량;
      out.민수금월 += row.민수량;
    }
  }
  // A month without shipments still gets its line, with 0.00.
  for (int m = 1; m <= workDate.month(); ++m)
    out.월목록 += QString::number(m) + S("월:") + QStringLiteral("%1").arg(months[size_t(m)], 10, 'f', 2) + u'\r';
  return out;
}

}  // namespace 사무집계
