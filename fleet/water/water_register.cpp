/*
 * Reads and writes the water-truck register in a local table, opening that table afresh for each
 * operation and keeping no rows in between, so a list fetched earlier does not show later changes.
 * 열기 creates the table the other methods look up. Changes address a row by its record number,
 * while the two searches work on a list the caller already holds and return a position in it.
 */
#include "fleet/water/water_register.h"

#include <algorithm>

#include "app/core/text.h"

namespace {

const QString kCno = QStringLiteral("CNO");
const QString kName = QStringLiteral("NAME");
const QString kTrips = QStringLiteral("WA_NUGE1");
const QString kKind = QStringLiteral("CHECK");
const QString kDate = QStringLiteral("date");

}  // namespace

const LocalTableDef& 물차대장::definition() {
  static const LocalTableDef def{kTable,
                                 {{kCno, LocalType::Char, 4, 0},
                                  {kName, LocalType::Char, 10, 0},
                                  {kTrips, LocalType::Numeric, 4, 0},
                                  {kKind, LocalType::Char, 4, 0},
                                  {kDate, LocalType::Date, 8, 0}},
                                 0};
  return def;
}

bool 물차대장::열기(QString* error) { return store_.create(definition(), error); }

// Truck numbers sort as text, not by value: "10" comes before "9", and rows with an empty number
// come first.
std::vector<물차대장::행> 물차대장::목록(순서 order, QString* error) const {
  std::vector<행> out;
  LocalTable t = store_.table(kTable, error);
  if (!t.valid()) return out;
  QString why;
  // Record numbers and contents are read separately and joined by position below, so both reads
  // must pass the same argument to cover the same rows.
  const std::vector<int> recnos = t.recnos(false, &why);
  const std::vector<QVariantMap> records = t.records(false, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return out;
  }
  for (size_t i = 0; i < records.size() && i < recnos.size(); ++i) {
    const QVariantMap& m = records[i];
    out.push_back({recnos[i], m.value(kCno).toString(), m.value(kName).toString(), m.value(kTrips).toInt(),
                   m.value(kKind).toString(), m.value(kDate).toDate()});
  }
  // The index orders keep the record order among equal keys.
  if (order == 순서::차번)
    std::stable_sort(out.begin(), out.end(), [](const 행& a, const 행& b) { return a.cno < b.cno; });
  else if (order == 순서::이름)
    std::stable_sort(out.begin(), out.end(), [](const 행& a, const 행& b) { return a.name < b.name; });
  return out;
}

// Blanks are removed on both sides, so "3 4" finds "1234". The scan follows the order of the rows
// it is given; sorting them is up to the caller.
int 물차대장::번호찾기(const std::vector<행>& rows, const QString& typed) {
  const QString want = text::withoutBlanks(typed);
  for (size_t i = 0; i < rows.size(); ++i)
    if (text::withoutBlanks(rows[i].cno).endsWith(want)) return int(i);
  return -1;
}

// Unlike the number search, this ignores only outer blanks; a blank inside the name has to match.
int 물차대장::이름찾기(const std::vector<행>& rows, const QString& typed) {
  const QString want = typed.trimmed();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name.trimmed().startsWith(want)) return int(i);
  return -1;
}

int 물차대장::추가(const QDate& stamp, QString* error) {
  LocalTable t = store_.table(kTable, error);
  if (!t.valid()) return 0;
  QVariantMap v;
  // An invalid date leaves the column out of the new record, which is how a caller asks for an
  // undated row.
  if (stamp.isValid()) v.insert(kDate, stamp);
  return t.append(v, error);
}

bool 물차대장::삭제(int recno, QString* error) {
  LocalTable t = store_.table(kTable, error);
  return t.valid() && t.setDeleted(recno, true, error);
}

bool 물차대장::수정(int recno, const QVariantMap& values, QString* error) {
  LocalTable t = store_.table(kTable, error);
  return t.valid() && t.update(recno, values, error);
}

bool 물차대장::등록(const QString& cno, const QString& name, const QDate& today, bool* added, QString* error) {
  *added = false;
  QString why;
  const std::vector<행> rows = 목록(순서::기록, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  // A pair that is already there counts as success with *added false, and its row keeps its old
  // date.
  for (const 행& r : rows)
    if (r.cno.trimmed() == cno.trimmed() && r.name.trimmed() == name.trimmed()) return true;
  LocalTable t = store_.table(kTable, error);
  if (!t.valid() || t.append({{kCno, cno.trimmed()}, {kName, name.trimmed()}, {kDate, today}}, error) == 0)
    return false;
  *added = true;
  return true;
}

bool 물차대장::감추기(const QDate& today, QString* error) {
  LocalTable t = store_.table(kTable, error);
  if (!t.valid()) return false;
  // One transaction covers all the stamps: a failed update returns before the commit.
  LocalTransaction tx(store_);
  QString why;
  for (int recno : t.recnos(false, &why))
    if (!t.update(recno, {{kDate, today}}, error)) return false;
  // A failed read of the record numbers could leave the loop with nothing to do, so it is checked
  // before the commit rather than passing for success.
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  return tx.commit(error);
}
