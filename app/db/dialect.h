#pragma once
// The few places where SQLite, PostgreSQL, SQL Server and Firebird differ: how an
// identifier is quoted and folded, the column types of the schema, and LIKE
// escaping. Everything else the system writes is portable SQL.

#include <QString>

#include "app/db/schema.h"

class SqlDialect {
 public:
  enum class Kind { SQLite, PostgreSQL, SqlServer, Firebird };

  explicit SqlDialect(Kind kind = Kind::SQLite) : kind_(kind) {}
  Kind kind() const { return kind_; }
  QString name() const;

  // The identifier as the database stores an unquoted one (PostgreSQL folds to
  // lower case, Firebird to upper case), quoted, so generated statements and
  // hand-written unquoted SQL meet.
  QString quote(const QString& identifier) const;

  QString columnType(const ColumnDef& c) const;
  QString columnDefinition(const ColumnDef& c) const;
  QString createTable(const TableDef& t) const;
  QString addColumn(const QString& table, const ColumnDef& c) const;

  // " ESCAPE '\'" to follow a LIKE ? whose value went through likeContains().
  QString likeEscape() const { return QStringLiteral(" ESCAPE '\\'"); }
  // "%" + typed text with its wildcards escaped + "%".
  QString likeContains(const QString& typed) const;
  QString likeStartsWith(const QString& typed) const;

  // A result column's name as the driver reported it, made right: Qt's Firebird
  // driver hands back UTF-8 names decoded as Latin-1.
  QString fieldName(const QString& reported) const;

  // Whether an identifier may be put into generated SQL: letters (Hangul
  // included), digits and "_" only.
  static bool isSafeIdentifier(const QString& identifier);

  // The dialect of a Qt driver name, with an ODBC driver hint ("PostgreSQL
  // Unicode", "FreeTDS") for QODBC.
  static SqlDialect forDriver(const QString& qtDriver, const QString& odbcHint);

 private:
  Kind kind_;
};
