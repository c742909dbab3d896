/*
 * Reads and edits the first record of the station's local settings table, and copies the printing
 * mode into the globals when the grid closes.
 */
#include "dispatch/settings/station_table.h"

#include "app/local/local_tables.h"

std::vector<역설정표::칸> 역설정표::칸들() {
  std::vector<칸> out;
  if (const LocalTableDef* def = localtables::find(localtables::station_etc))
    for (const LocalField& f : def->fields) out.push_back({f.name, 수정가능(f.name)});
  return out;
}

bool 역설정표::수정가능(const QString& field) {
  return field.compare(QLatin1String("edit1"), Qt::CaseInsensitive) != 0;
}

QVariantMap 역설정표::읽기(QString* error) const {
  LocalTable t = store_.table(localtables::station_etc, error);
  if (!t.valid()) return {};
  return t.first(error);
}

bool 역설정표::쓰기(const QString& field, const QVariant& value, QString* error) {
  // Checked here as well as in the column list, so the rule holds even if a caller ignores the
  // editable flag.
  if (!수정가능(field)) {
    if (error) *error = field + QStringLiteral(": 이 설정은 여기서 바꿀 수 없습니다");
    return false;
  }
  LocalTable t = store_.table(localtables::station_etc, error);
  if (!t.valid()) return false;
  QString why;
  std::vector<int> recnos = t.recnos(false, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  // An empty table gets a blank record first, so the edit has a row to go to; record number 0
  // means the append failed.
  if (recnos.empty()) {
    const int r = t.append({}, error);
    if (r == 0) return false;
    recnos.push_back(r);
  }
  return t.update(recnos.front(), {{field, value}}, error);
}

bool 역설정표::닫기(Globals& g, QString* error) const {
  QString why;
  const QVariantMap r = 읽기(&why);
  // After a failed read prt_use keeps its old value.
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  g.prt_use = r.value(QStringLiteral("prt_ini")).toString();
  return true;
}
