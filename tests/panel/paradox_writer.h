#pragma once
// Writes a Paradox table the way the batch panel keeps its month, through
// pxlib, for the tests of the panel import: field names and texts in code
// page 949, dates, times, numbers and short integers.

#include <QString>
#include <QVariant>
#include <vector>

namespace paradoxtest {

enum class Type { Alpha, Date, Time, Number, Short, Long };
struct Field {
  QString name;
  Type type;
  int length = 0;  // Alpha only
};

// A new table file with the rows (QDate, QTime, double, int or QString per field).
bool write(const QString& path, const std::vector<Field>& fields, const std::vector<std::vector<QVariant>>& rows,
           QString* error);

}  // namespace paradoxtest
