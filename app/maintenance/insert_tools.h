#pragma once
// The insert tools `make_sql`, `make_sql1` and `make2_sql`: they insert the
// current row of a local table into a server table. The row goes through the
// router's "P" insert with every value bound; no statement text is ever built
// from data, written to a program file or run. The target must be one of the
// server tables the system knows, and every field of the row must be a column
// of it, so a wrong target fails before anything is sent.
//
// `make_sql` and `make_sql1` also keep a note per target in the tool table
// "TEST\MAKE_SQL": the column list of the insert (with markers, never values),
// the time and the date.

#include <QString>
#include <QStringList>
#include <vector>

#include "app/core/clock.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"

namespace maintenance {

inline const QString kMakeSqlTable = QStringLiteral("TEST\\MAKE_SQL");

// A server table an insert may go to: its name and its program text.
struct InsertTarget {
  const char* name;
  SqlText table;
};
const std::vector<InsertTarget>& insertTargets();
// Exact name, case ignored; null when the system has no such server table.
const InsertTarget* findInsertTarget(const QString& name);

struct InsertOutcome {
  처리결과 result;
  QStringList columns;  // as inserted, server spelling
  QString message;      // for the maintainer; empty on success
  bool ok() const { return result.ok() && message.isEmpty(); }
};

class InsertTools {
 public:
  InsertTools(DataRouter& router, LocalStore& store, const Clock& clock)
      : router_(router), store_(store), clock_(clock) {}

  // Inserts record recno of source into target on the table's own connection
  // (fallback when the name routes nowhere: the sales connection) and notes it.
  InsertOutcome make_sql(const LocalTable& source, int recno, const QString& target);
  // The same with a named fallback connection.
  InsertOutcome make_sql1(const LocalTable& source, int recno, const QString& target, const QString& connection);
  // The same without the note.
  InsertOutcome make2_sql(const LocalTable& source, int recno, const QString& target);

  // The fields of the tool table "TEST\MAKE_SQL".
  static LocalTableDef makeSqlDef();

 private:
  InsertOutcome insert(const LocalTable& source, int recno, const QString& target, const QString& connection);
  bool note(const QString& target, const QString& statement, const QString& viewName, QString* error);

  DataRouter& router_;
  LocalStore& store_;
  const Clock& clock_;
};

}  // namespace maintenance
