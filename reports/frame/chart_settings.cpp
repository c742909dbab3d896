/*
 * Keeps a chart's settings in the first row of a local table. `읽기` creates the table if needed,
 * stores the caller's defaults when it has no row, and otherwise lays the stored values over those
 * defaults.
 */
#include "reports/frame/chart_settings.h"

#include "app/local/local_store.h"
#include "app/local/local_tables.h"

namespace 차트설정표 {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString kindText(차트설정::모양 k) { return k == 차트설정::모양::가로막대 ? S("가로막대") : S("막대"); }

QVariantMap record(const 차트설정& c) {
  return {{S("종류"), kindText(c.종류)}, {S("제목"), c.제목}, {S("색"), c.색.name()}, {S("값표시"), c.값표시 ? 1 : 0}};
}

}  // namespace

차트설정 규격별기본() {
  차트설정 c;
  c.제목 = S("규격별 출하량");
  return c;
}

bool 읽기(LocalStore& store, const QString& path, const 차트설정& 기본, 차트설정* out, QString* error) {
  *out = 기본;
  const LocalTableDef def{path, localtables::chartFields(), 0};
  if (!store.create(def, error)) return false;
  LocalTable table = store.table(path, error);
  if (!table.valid()) return false;
  QString why;
  const QVariantMap r = table.first(&why);
  // An empty record alone means a table without rows, so the separate error text is what tells a
  // failed read from it.
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  if (r.isEmpty()) return table.append(record(기본), error) > 0;
  const QString kind = r.value(S("종류")).toString().trimmed();
  // Any other word leaves the default kind.
  if (kind == S("가로막대"))
    out->종류 = 차트설정::모양::가로막대;
  else if (kind == S("막대"))
    out->종류 = 차트설정::모양::세로막대;
  out->제목 = r.value(S("제목")).toString().trimmed();
  const QColor colour(r.value(S("색")).toString().trimmed());
  // A colour text that `QColor` cannot read keeps the default colour.
  if (colour.isValid()) out->색 = colour;
  out->값표시 = r.value(S("값표시")).toInt() != 0;
  return true;
}

}  // namespace 차트설정표
