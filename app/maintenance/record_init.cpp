/*
 * Checks the record, then collects a starting value per chosen field in one map and writes that
 * map with a single update, so a refused request changes nothing.
 */
#include "app/maintenance/record_init.h"

namespace maintenance {

bool inp_chogi(LocalTable& table, int recno, const QStringList& fields, const QDate& today, QString* error) {
  if (!table.valid() || table.record(recno).isEmpty()) {
    if (error) *error = QStringLiteral("%1번 자료가 없습니다").arg(recno);
    return false;
  }
  QVariantMap values;
  for (const auto& f : table.fields()) {
    if (!fields.isEmpty() && !fields.contains(f.name, Qt::CaseInsensitive)) continue;
    switch (f.type) {
      case LocalType::Char: values.insert(f.name, QStringLiteral(" ")); break;
      case LocalType::Date: values.insert(f.name, today); break;
      case LocalType::Numeric:
      case LocalType::Integer: values.insert(f.name, 0); break;
      case LocalType::Memo:
      case LocalType::Logical: break;
    }
  }
  // The loop above passes over a requested name that matches no field, so the names are looked up
  // again here, before the update can write the others.
  for (const QString& wanted : fields) {
    bool known = false;
    for (const auto& f : table.fields()) known = known || f.name.compare(wanted, Qt::CaseInsensitive) == 0;
    if (!known) {
      if (error) *error = QStringLiteral("필드가 없습니다: ") + wanted;
      return false;
    }
  }
  return table.update(recno, values, error);
}

}  // namespace maintenance
