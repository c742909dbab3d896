/*
 * Builds SQL text for one of four databases, chosen by the kind_ that the object holds.
 * createTable() and addColumn() both go through columnDefinition(), which joins the quoted name,
 * the column type and a literal default, so a change to folding or type mapping reaches new tables
 * and added columns alike. forDriver() picks the kind from the connection's driver. Nothing here
 * runs a statement.
 */
#include "app/db/dialect.h"

#include <QStringList>

#include "app/core/text.h"

QString SqlDialect::name() const {
  switch (kind_) {
    case Kind::SQLite: return QStringLiteral("SQLite");
    case Kind::PostgreSQL: return QStringLiteral("PostgreSQL");
    case Kind::SqlServer: return QStringLiteral("SQL Server");
    case Kind::Firebird: return QStringLiteral("Firebird");
  }
  return {};
}

// An empty name fails, as does one with a quote, a bracket, a blank or a dot. quote() puts its
// delimiters around a name without doubling any inside it, so a name has to pass here before it is
// quoted.
bool SqlDialect::isSafeIdentifier(const QString& id) {
  if (id.isEmpty()) return false;
  for (QChar c : id)
    if (!(c.isLetterOrNumber() || c == u'_')) return false;
  return true;
}

QString SqlDialect::fieldName(const QString& reported) const {
  if (kind_ != Kind::Firebird) return reported;
  // Hangul 가 is EA B0 80 in UTF-8 and arrives as the characters U+00EA U+00B0 U+0080, which
  // toLatin1() turns back into those bytes. A character above U+00FF cannot come from Latin-1
  // decoding, so such a name is left alone.
  for (QChar ch : reported)
    if (ch.unicode() > 0xFF) return reported;
  return QString::fromUtf8(reported.toLatin1());
}

QString SqlDialect::quote(const QString& id) const {
  switch (kind_) {
    case Kind::SQLite: return u'"' + id + u'"';
    case Kind::PostgreSQL: return u'"' + id.toLower() + u'"';
    case Kind::SqlServer: return u'[' + id + u']';
    case Kind::Firebird: return u'"' + id.toUpper() + u'"';
  }
  return id;
}

QString SqlDialect::columnType(const ColumnDef& c) const {
  switch (c.type) {
    case ColType::Text:
      if (kind_ == Kind::SQLite) return QStringLiteral("TEXT");
      // Width 0 or less asks for no limit; Firebird's VARCHAR must have a length, so it gets 4000.
      if (c.width <= 0)
        return kind_ == Kind::SqlServer ? QStringLiteral("NVARCHAR(MAX)")
               : kind_ == Kind::Firebird ? QStringLiteral("VARCHAR(4000)")
                                         : QStringLiteral("TEXT");
      return (kind_ == Kind::SqlServer ? QStringLiteral("NVARCHAR(%1)") : QStringLiteral("VARCHAR(%1)"))
          .arg(c.width);
    case ColType::Integer:
      return QStringLiteral("INTEGER");
    case ColType::Numeric:
      if (kind_ == Kind::SQLite) return QStringLiteral("NUMERIC");
      // Precision must be at least 1: width 0 with scale 0 gives NUMERIC(1,0).
      return QStringLiteral("NUMERIC(%1,%2)").arg(qMax(c.width, 1)).arg(c.scale);
    case ColType::Date:
      return QStringLiteral("DATE");
    case ColType::DateTime:
      return kind_ == Kind::SqlServer ? QStringLiteral("DATETIME") : QStringLiteral("TIMESTAMP");
  }
  return QStringLiteral("TEXT");
}

QString SqlDialect::columnDefinition(const ColumnDef& c) const {
  QString def = quote(c.name) + u' ' + columnType(c);
  const QVariant& d = c.defaultValue;
  if (d.isValid() && !d.isNull()) {
    if (c.type == ColType::Text) {
      QString v = d.toString();
      v.replace(u'\'', QStringLiteral("''"));
      def += QStringLiteral(" DEFAULT '") + v + u'\'';
    } else if (c.type == ColType::Integer || c.type == ColType::Numeric) {
      // Fifteen significant digits write 0.1 as 0.1, without its binary tail. Date columns get no
      // DEFAULT clause even when a value is set.
      def += QStringLiteral(" DEFAULT ") + QString::number(d.toDouble(), 'g', 15);
    }
  }
  return def;
}

QString SqlDialect::createTable(const TableDef& t) const {
  QStringList parts;
  for (const auto& c : t.columns) parts << columnDefinition(c);
  auto keyList = [this](const QStringList& cols) {
    QStringList q;
    for (const auto& c : cols) q << quote(c);
    return q.join(QStringLiteral(", "));
  };
  if (!t.primaryKey.isEmpty()) parts << QStringLiteral("PRIMARY KEY (") + keyList(t.primaryKey) + u')';
  for (const auto& u : t.uniqueKeys) parts << QStringLiteral("UNIQUE (") + keyList(u) + u')';
  return QStringLiteral("CREATE TABLE ") + quote(t.name) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
         u')';
}

QString SqlDialect::addColumn(const QString& table, const ColumnDef& c) const {
  const QString add = kind_ == Kind::SqlServer || kind_ == Kind::Firebird ? QStringLiteral(" ADD ")
                                                                          : QStringLiteral(" ADD COLUMN ");
  return QStringLiteral("ALTER TABLE ") + quote(table) + add + columnDefinition(c);
}

QString SqlDialect::likeContains(const QString& typed) const {
  // Only SQL Server passes true, as its LIKE also reads "[" as the start of a character set.
  return u'%' + text::escapeLike(typed, kind_ == Kind::SqlServer) + u'%';
}

QString SqlDialect::likeStartsWith(const QString& typed) const {
  return text::escapeLike(typed, kind_ == Kind::SqlServer) + u'%';
}

SqlDialect SqlDialect::forDriver(const QString& qtDriver, const QString& odbcHint) {
  if (qtDriver == QLatin1String("QSQLITE")) return SqlDialect(Kind::SQLite);
  if (qtDriver == QLatin1String("QPSQL")) return SqlDialect(Kind::PostgreSQL);
  if (qtDriver == QLatin1String("QIBASE")) return SqlDialect(Kind::Firebird);
  // Reached for other drivers such as QODBC, where only the hint tells the servers apart. A hint
  // that names none of these three, "FreeTDS" for one, ends as SQL Server.
  if (odbcHint.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) return SqlDialect(Kind::PostgreSQL);
  if (odbcHint.contains(QLatin1String("SQLite"), Qt::CaseInsensitive)) return SqlDialect(Kind::SQLite);
  if (odbcHint.contains(QLatin1String("Firebird"), Qt::CaseInsensitive)) return SqlDialect(Kind::Firebird);
  return SqlDialect(Kind::SqlServer);
}
