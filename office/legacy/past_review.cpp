/*
 * Reviews a past date range of the own shipping database. 범위 must set the range before 읽기, which
 * fetches schedules and tickets, copies both into local tables and then takes them over with their
 * totals. Sorting, copying, editing and adding rows work on tickets_ with current_ as the selected
 * row; the server tables are not written. Copying and editing also store the whole ticket list
 * locally again, while sorting and adding a blank row change memory only.
 */
#include "office/legacy/past_review.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/core/dialogs.h"
#include "app/db/schema.h"
#include "app/local/local_store.h"
#include "app/station.h"

#define S QStringLiteral

namespace {

std::vector<LocalField> localFields(const TableDef& t) {
  std::vector<LocalField> out;
  for (const ColumnDef& c : t.columns) {
    switch (c.type) {
      case ColType::Text: out.push_back({c.name, LocalType::Char, c.width > 0 ? c.width : 254, 0}); break;
      case ColType::Integer: out.push_back({c.name, LocalType::Integer, 10, 0}); break;
      case ColType::Numeric: out.push_back({c.name, LocalType::Numeric, c.width > 0 ? c.width : 12, c.scale}); break;
      case ColType::Date: out.push_back({c.name, LocalType::Date, 8, 0}); break;
      // Nineteen characters hold the ISO text that recordOf makes from a local date and time, such
      // as 2015-02-18T09:30:00.
      case ColType::DateTime: out.push_back({c.name, LocalType::Char, 19, 0}); break;
    }
  }
  return out;
}

QVariantMap recordOf(const Cursor& c, int row) {
  QVariantMap m;
  for (int i = 0; i < c.columns().size(); ++i) {
    QVariant v = c.row(row).at(i);
    if (v.typeId() == QMetaType::QDateTime) v = v.toDateTime().toString(Qt::ISODate);
    m.insert(c.columns().at(i), v);
  }
  return m;
}

}  // namespace

const std::vector<지난출하조회::송장칸>& 지난출하조회::송장칸들() {
  // Grid columns are numbered from 1 in this order, so moving an entry changes what 머리 sorts and
  // 고침 edits; column 8 is cno. The flag true lets the header sort, which holds for the first
  // eight.
  static const std::vector<송장칸> columns = {
      {S("송장No"), S("cono"), true, {}},      {S("예정코드"), S("code"), true, {}},
      {S("거래처코드"), S("scode"), true, S("ger")}, {S("거래처명"), S("saho"), true, {}},
      {S("현장코드"), S("hcode"), true, S("hyun")}, {S("현장명"), S("hyun"), true, {}},
      {S("시간"), S("time"), true, {}},         {S("차번호"), S("cno"), true, S("차량")},
      {S("기사명"), S("name"), false, {}},      {S("대수"), S("nuge1"), false, {}},
      {S("출하량"), S("lube"), false, {}},      {S("출하누계"), S("nuge2"), false, {}},
      {S("골재"), S("gol"), false, S("gol")},   {S("시멘트"), S("simen"), false, S("siment")},
      {S("배합코드"), S("bcode"), false, S("bhap")}, {S("배합명"), S("bhap"), false, {}},
      {S("몰탈코드"), S("m_bcode"), false, S("bhap")}, {S("몰탈배합"), S("m_bhap"), false, {}},
      {S("몰탈량"), S("mollube"), false, {}},   {S("호기"), S("bno"), false, {}},
  };
  return columns;
}

bool 지난출하조회::범위(int y1, int m1, int d1, int y2, int m2, int d2) {
  const QDate a(y1, m1, d1), b(y2, m2, d2);
  // Both ends are checked before either is stored, so a wrong date leaves the earlier range in
  // force.
  if (!a.isValid() || !b.isValid()) {
    s_.dialogs.show({지난출하문구::날짜오류, 지난출하문구::제목, DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return false;
  }
  first_ = a;
  last_ = b;
  return true;
}

bool 지난출하조회::copyLocal(const QString& path, const QString& serverTable, const Cursor& rows, QString* error) {
  const TableDef& t = *schema::findServerTable(serverTable);
  if (!s_.local.isOpen() && !s_.local.open(error)) return false;
  // An existing table is kept with its columns; a new one is built from the server table's
  // definition, so serverTable must be a name the schema knows.
  if (!s_.local.tableExists(path) && !s_.local.create({path, localFields(t), 0}, error)) return false;
  LocalTable table = s_.local.table(path, error);
  if (!table.valid()) return false;
  std::vector<QVariantMap> records;
  records.reserve(size_t(rows.rowCount()));
  for (int r = 0; r < rows.rowCount(); ++r) records.push_back(recordOf(rows, r));
  return table.replaceAll(records, error);
}

bool 지난출하조회::saveTickets(QString* error) {
  return copyLocal(지난출하문구::송장표, S("songjang"), tickets_, error);
}

bool 지난출하조회::읽기() {
  s_.g.s_date = first_;
  s_.g.e_date = last_;
  const QVariantMap range{{S("s"), first_}, {S("e"), last_}};
  QString error;
  // grid_ini: the schedules and their totals.
  const 처리결과 ye = s_.router.데이타처리("*", "yejung", "date >= ?s AND date <= ?e", OrderBy("date, code"),
                                         S("tm_yejung"), S("R"), range, handles::nhnd1);
  const 처리결과 so = s_.router.데이타처리("*", "songjang", "date >= ?s AND date <= ?e", OrderBy("date, cono"),
                                         S("tm_song"), S("R"), range, handles::nhnd1);
  if (!ye || !so) {
    s_.dialogs.show({!ye ? ye.오류 : so.오류, 지난출하문구::제목, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  Cursor schedules = *s_.cursors.get(S("tm_yejung"));
  Cursor tickets = *s_.cursors.get(S("tm_song"));
  // The members change only after both copies succeeded, so a failure leaves the shown rows and
  // totals alone, though the local schedule table may already hold the new range.
  if (!copyLocal(지난출하문구::예정표, S("yejung"), schedules, &error) ||
      !copyLocal(지난출하문구::송장표, S("songjang"), tickets, &error)) {
    s_.dialogs.show({error, 지난출하문구::제목, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  schedules_ = std::move(schedules);
  tickets_ = std::move(tickets);
  합계 t;
  for (int r = 0; r < schedules_.rowCount(); ++r) {
    t.예정 += schedules_.value(r, S("ye")).toDouble();
    t.출하 += schedules_.value(r, S("ch")).toDouble();
  }
  // The remaining volume is planned less shipped, never the sum of `jan`.
  t.잔량 = t.예정 - t.출하;
  // Percent with one decimal: 80 of 120 gives 666.67, rounded to 667, then 66.7. A planned volume
  // of 0 gives 0 instead of a division by zero.
  t.출하율 = t.예정 == 0 ? 0.0 : std::round(t.출하 / t.예정 * 1000.0) / 10.0;
  totals_ = t;
  current_ = 0;
  return true;
}

int 지난출하조회::표시칸() const {
  const QString& c = s_.g.old_colm;
  return c.startsWith(S("Column")) ? c.mid(6).toInt() : 0;
}

void 지난출하조회::머리(int column) {
  if (column < 1 || column > int(송장칸들().size())) return;
  // Noted before the sort test, so a column that cannot sort still becomes the marked one.
  s_.g.old_colm = S("Column%1").arg(column);
  const 송장칸& c = 송장칸들()[size_t(column - 1)];
  if (!c.정렬) return;
  const int field = tickets_.columnIndex(c.필드);
  if (field < 0) return;
  std::vector<int> order(size_t(tickets_.rowCount()));
  for (int i = 0; i < int(order.size()); ++i) order[size_t(i)] = i;
  auto less = [&](int a, int b) {
    const QVariant& x = tickets_.row(a).at(field);
    const QVariant& y = tickets_.row(b).at(field);
    const bool numeric = x.typeId() == QMetaType::Int || x.typeId() == QMetaType::Double ||
                         x.typeId() == QMetaType::LongLong;
    // Numbers compare by value, so 9 stands before 10; as text it would follow.
    return numeric ? x.toDouble() < y.toDouble() : QString::compare(x.toString(), y.toString()) < 0;
  };
  // Equal values keep their order: sorting by time and then by customer leaves each customer's
  // tickets in time order.
  std::stable_sort(order.begin(), order.end(), less);
  Cursor sorted(tickets_.columns());
  int newCurrent = 0;
  for (int i = 0; i < int(order.size()); ++i) {
    if (order[size_t(i)] == current_) newCurrent = i;
    sorted.appendRow(tickets_.row(order[size_t(i)]));
  }
  tickets_ = std::move(sorted);
  // Only the ticket-number column keeps the same ticket selected; after other sorts the first row
  // is current.
  current_ = column == 1 ? newCurrent : 0;
}

bool 지난출하조회::행복사() {
  if (current_ < 0 || current_ >= tickets_.rowCount()) return false;
  if (!s_.dialogs.yesDeleting(지난출하문구::복사질문, 지난출하문구::복사제목)) return false;
  tickets_.appendRow(tickets_.row(current_));
  current_ = tickets_.rowCount() - 1;
  QString error;
  // A failed save is reported, but the copied row stays in the list and the call still returns
  // true.
  if (!saveTickets(&error)) s_.dialogs.show({error, 지난출하문구::제목, DialogService::Icon::Stop, DialogService::Buttons::Ok});
  status_ = S("총 ") + QLocale(QLocale::English).toString(tickets_.rowCount()) + S(" 건");
  return true;
}

void 지난출하조회::고침(int row, int column, const QVariant& value) {
  // row counts from 0 and column from 1.
  if (row < 0 || row >= tickets_.rowCount() || column < 1 || column > int(송장칸들().size())) return;
  tickets_.setValue(row, 송장칸들()[size_t(column - 1)].필드, value);
  QString error;
  if (!saveTickets(&error)) s_.dialogs.show({error, 지난출하문구::제목, DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

// The blank row reaches the local table with the next 고침 or 행복사.
void 지난출하조회::빈행() {
  QVariantList blank;
  for (int i = 0; i < tickets_.columns().size(); ++i) blank.append(QVariant());
  tickets_.appendRow(std::move(blank));
  current_ = tickets_.rowCount() - 1;
}

bool 지난출하조회::닫기() {
  if (!s_.dialogs.yes(지난출하문구::닫기질문, 지난출하문구::닫기제목)) return false;
  s_.g.work = 0;
  // dspch is optional, and nothing here is reached unless the operator said yes.
  if (s_.dspch) s_.dspch->총차량운행현황();
  return true;
}
