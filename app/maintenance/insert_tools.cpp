/*
 * Copies one local record to a server table in stages: the target name is looked up in a fixed
 * list and in the schema, the record's fields are checked against the target's columns, and the
 * converted values go through a temporary cursor to the router. The three public tools share
 * insert() and differ in the fallback connection and in the note, which is written only after a
 * successful insert.
 */
#include "app/maintenance/insert_tools.h"

#include <QDate>
#include <cmath>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/db/schema.h"

namespace maintenance {

// Built once and kept until the program ends, so the pointers findInsertTarget returns stay valid.
// The names are UTF-8 bytes and must be decoded as such before comparing.
const std::vector<InsertTarget>& insertTargets() {
  static const std::vector<InsertTarget> targets = {
      {"songjang", "songjang"},   {"yejung", "yejung"},     {"car", "car"},         {"wator", "wator"},
      {"goljae", "goljae"},       {"siment", "siment"},     {"honhwa", "honhwa"},   {"fly", "fly"},
      {"pdmx110", "pdmx110"},     {"pdmx140", "pdmx140"},   {"pdmx150", "pdmx150"}, {"pdmx165", "pdmx165"},
      {"K18A", "K18A"},           {"K17A", "K17A"},         {"mdesign", "mdesign"}, {"거래처정보", "거래처정보"},
      {"제품정보", "제품정보"},   {"담당자정보", "담당자정보"},
  };
  return targets;
}

const InsertTarget* findInsertTarget(const QString& name) {
  const QString n = name.trimmed();
  // The whole name must match: k18a finds K18A, but car1 does not find car.
  for (const auto& t : insertTargets())
    if (n.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

LocalTableDef InsertTools::makeSqlDef() {
  return {kMakeSqlTable,
          {{QStringLiteral("file_name"), LocalType::Char, 30, 0},
           {QStringLiteral("SQL문"), LocalType::Memo, 10, 0},
           {QStringLiteral("view_name"), LocalType::Char, 30, 0},
           {QStringLiteral("time"), LocalType::Char, 8, 0},
           {QStringLiteral("date"), LocalType::Date, 8, 0}}};
}

namespace {

// The value bound for one field: texts as they are (the driver quotes them),
// dates as dates or as "YYYY.MM.DD" text for a text column, numbers rounded to
// the field's decimals, logical values as 0/1.
QVariant boundValue(const LocalField& f, const QVariant& v, const ColumnDef& column) {
  switch (f.type) {
    case LocalType::Char:
    case LocalType::Memo: return v.toString();
    case LocalType::Date: {
      const QDate d = v.toDate();
      // An invalid date becomes a null of date type for a date column, and an empty string for any
      // other column.
      if (column.type == ColType::Date || column.type == ColType::DateTime)
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
      return d.isValid() ? dates::text(d) : QString();
    }
    case LocalType::Numeric: {
      const double scale = std::pow(10.0, f.decimals);
      // With 2 decimals, 12.346 is scaled to 1234.6, rounds to 1235 and is bound as 12.35. A text
      // column gets a fixed number of decimals, so 12.3 is bound as the text 12.30.
      const double rounded = std::round(v.toDouble() * scale) / scale;
      if (column.type == ColType::Text) return QString::number(rounded, 'f', f.decimals);
      return f.decimals == 0 && column.type == ColType::Integer ? QVariant(qlonglong(rounded)) : QVariant(rounded);
    }
    case LocalType::Integer: return column.type == ColType::Text ? QVariant(QString::number(v.toLongLong())) : v.toLongLong();
    case LocalType::Logical: return v.toBool() ? 1 : 0;
  }
  return v;
}

}  // namespace

InsertOutcome InsertTools::insert(const LocalTable& source, int recno, const QString& targetName,
                                  const QString& connection) {
  InsertOutcome out;
  const InsertTarget* target = findInsertTarget(targetName);
  const TableDef* def = target ? schema::findServerTable(QString::fromUtf8(target->name)) : nullptr;
  if (!target || !def) {
    out.message = QStringLiteral("서버 테이블이 아닙니다: ") + targetName;
    return out;
  }
  if (!source.valid()) {
    out.message = QStringLiteral("열린 테이블이 없습니다");
    return out;
  }
  const QVariantMap row = source.record(recno);
  if (row.isEmpty()) {
    out.message = QStringLiteral("%1번 자료가 없습니다").arg(recno);
    return out;
  }
  QStringList missing;
  // Gathers every unknown field before giving up, so the message names them all at once.
  for (const auto& f : source.fields())
    if (!def->column(f.name)) missing << f.name;
  if (!missing.isEmpty()) {
    out.message = QStringLiteral("%1 테이블에 없는 필드: %2").arg(QString::fromUtf8(target->name), missing.join(QStringLiteral(", ")));
    return out;
  }
  QStringList columns;
  QVariantMap values;
  for (const auto& f : source.fields()) {
    const ColumnDef* c = def->column(f.name);
    // The server's spelling keys both the column list and the values, so the two agree however the
    // local field is spelled.
    columns << c->name;
    values.insert(c->name, boundValue(f, row.value(f.name), *c));
  }
  const QString cursorName = QStringLiteral("c_make_sql");
  Cursor cursor(columns);
  cursor.appendRecord(values);
  cursor.goTop();
  // The router is given the row by cursor name, so the cursor must be in place before the call. It
  // is dropped afterwards whether or not the insert worked, and the error text is read from the
  // result, not from the cursor.
  router_.cursors().put(cursorName, std::move(cursor));
  out.columns = columns;
  out.result = router_.데이타처리(SqlText(), target->table, SqlText(), cursorName, QStringLiteral("P"), {}, connection);
  router_.cursors().drop(cursorName);
  if (!out.result.ok()) out.message = QStringLiteral("입력 실패: ") + out.result.오류;
  return out;
}

bool InsertTools::note(const QString& target, const QString& statement, const QString& viewName, QString* error) {
  if (!store_.create(makeSqlDef(), error)) return false;
  LocalTable t = store_.table(kMakeSqlTable);
  // The first row whose name begins with the target's name, as the tool always matched.
  const QString wanted = text::withoutBlanks(target);
  // 0 stands for no match and leads to an append; otherwise the found row is updated, so repeated
  // notes for a target do not pile up.
  int recno = 0;
  for (int r : t.recnos()) {
    if (text::prefixEquals(text::withoutBlanks(t.record(r).value(QStringLiteral("file_name")).toString()), wanted)) {
      recno = r;
      break;
    }
  }
  const QDateTime now = clock_.now();
  QVariantMap values = {{QStringLiteral("file_name"), target},
                        {QStringLiteral("SQL문"), statement},
                        {QStringLiteral("time"), now.time().toString(QStringLiteral("HH:mm:ss"))},
                        {QStringLiteral("date"), now.date()}};
  // A null name leaves view_name out of the values, so an update from make_sql1 does not write
  // that field, while make_sql puts its own name there.
  if (!viewName.isNull()) values.insert(QStringLiteral("view_name"), viewName);
  if (recno == 0) return t.append(values, error) != 0;
  return t.update(recno, values, error);
}

namespace {
QString describe(const QString& target, const QStringList& columns) {
  QStringList markers;
  // Columns a and b give the markers ?a1 and ?b1; no value of the record enters the text.
  for (const QString& c : columns) markers << u'?' + c + u'1';
  return QStringLiteral("INSERT INTO ") + target + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
         QStringLiteral(") VALUES (") + markers.join(QStringLiteral(", ")) + u')';
}
}  // namespace

InsertOutcome InsertTools::make_sql(const LocalTable& source, int recno, const QString& target) {
  InsertOutcome out = insert(source, recno, target, handles::nhnd);
  QString error;
  // A failed insert is not noted. When only the note fails, the row is already on the server, so
  // repeating the call would send it again.
  if (out.ok() && !note(target, describe(target, out.columns), QStringLiteral("MAKE_SQL"), &error))
    out.message = QStringLiteral("입력은 되었으나 기록하지 못했습니다: ") + error;
  return out;
}

InsertOutcome InsertTools::make_sql1(const LocalTable& source, int recno, const QString& target,
                                     const QString& connection) {
  InsertOutcome out = insert(source, recno, target, connection);
  QString error;
  if (out.ok() && !note(target, describe(target, out.columns), QString(), &error))
    out.message = QStringLiteral("입력은 되었으나 기록하지 못했습니다: ") + error;
  return out;
}

InsertOutcome InsertTools::make2_sql(const LocalTable& source, int recno, const QString& target) {
  return insert(source, recno, target, handles::nhnd);
}

}  // namespace maintenance
