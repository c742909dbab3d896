#pragma once
// A select on an ODBC connection read through bound row arrays: the result's
// columns are bound to arrays of many rows (SQL_ATTR_ROW_ARRAY_SIZE,
// SQLBindCol, SQLFetchScroll) on a statement of the connection's own ODBC
// handle, instead of one SQLGetData call and one conversion per value, which
// is what Qt's ODBC driver does and where almost all the time of an ODBC read
// went. The values come out as Qt's driver gives them (the same types, the
// same nulls), so a reader cannot tell the two paths apart.
//
// The bulk read serves what it can bind exactly: texts, whole numbers,
// decimals, dates and times on a driver that speaks Unicode, with values bound
// as Qt binds them. Anything else (another column or value type, a value
// longer than its column says, any driver error) is not served, and the
// caller runs its plain read, which gives the same rows or the driver's own
// error text.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace odbcbulk {

// Whether db is an open connection of Qt's ODBC driver over a Unicode driver.
bool serves(const QSqlDatabase& db);

struct Rows {
  QStringList columns;  // as the driver names them
  std::vector<QVariantList> rows;
};

// Runs the statement (positional "?" markers, values in order) and takes every
// row; false when it could not serve the statement (out is then empty).
bool read(const QSqlDatabase& db, const QString& statement, const QVariantList& values, Rows* out);

}  // namespace odbcbulk
