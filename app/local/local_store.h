#pragma once
// The station's local tables. Each data folder beneath the working folder
// ("MADBF", "SODBF", "data1\SDBF", ...) holds one SQLite file with its tables;
// a table keeps its legacy file name as its table name ("madbf\ch_ip1" is table
// ch_ip1 of MADBF's file). All folders are attached to one connection, so local
// SQL can join tables of several folders. Writes are transactional and durable
// (WAL, synchronous FULL): a plant queue survives a crash at any instruction.
//
// Every table has two hidden columns: `_recno`, the record number (1..n in the
// table's order), and `_deleted`, the deletion mark. Marked rows are invisible
// to every read until Pack removes them.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "core/work_folder.h"
#include "startup/action_scope.h"

enum class LocalType { Char, Numeric, Integer, Date, Logical, Memo };

struct LocalField {
  QString name;
  LocalType type = LocalType::Char;
  int width = 10;
  int decimals = 0;
};

struct LocalTableDef {
  QString path;  // legacy path, e.g. "madbf\ch_ip1" or "SODBF\SONG_PRT"
  std::vector<LocalField> fields;
  int initialRecords = 0;  // blank records a new table starts with
};

class LocalTable;

class LocalStore {
 public:
  explicit LocalStore(const WorkFolder& folder);
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  bool open(QString* error);
  void close();
  bool isOpen() const;
  QSqlDatabase db() const;
  const WorkFolder& folder() const { return folder_; }

  // "madbf\ch_ip1" -> folder "madbf", table "ch_ip1" (an extension is dropped).
  static void split(const QString& legacyPath, QString* folder, QString* table);

  bool folderExists(const QString& legacyPath) const;
  bool tableExists(const QString& legacyPath);

  // Creates the folder, its store file and the table when missing, and adds the
  // fields a newer definition has. A new table gets its initial blank records.
  bool create(const LocalTableDef& def, QString* error);

  LocalTable table(const QString& legacyPath);

  // "schema"."table" for SQL over local tables; attaches the folder when needed.
  QString qualified(const QString& legacyPath);

  // Field definitions as stored with the table (structure view, type mapping).
  std::vector<LocalField> fields(const QString& legacyPath);

  // Attaches the folder's store file; create makes folder and file when missing.
  bool attach(const QString& folderPath, bool create, QString* schemaName, QString* error);

 private:
  const WorkFolder& folder_;
  QString connectionName_;
  QStringList attached_;  // schema names
};

// One local table of the store. Record numbers are 1-based.
class LocalTable {
 public:
  LocalTable() = default;
  LocalTable(LocalStore* store, QString schema, QString table, std::vector<LocalField> fields);

  bool valid() const { return store_ != nullptr && !fields_.empty(); }
  const QString& name() const { return table_; }
  const std::vector<LocalField>& fields() const { return fields_; }
  QStringList fieldNames() const;
  QString qualified() const;

  int count(bool withDeleted = false) const;
  std::vector<int> recnos(bool withDeleted = false) const;
  // The record's fields by name; empty when there is no such record.
  QVariantMap record(int recno) const;
  QVariantMap first() const;  // the first visible record
  std::vector<QVariantMap> records(bool withDeleted = false) const;
  bool isDeleted(int recno) const;

  bool update(int recno, const QVariantMap& values, QString* error = nullptr);
  int append(const QVariantMap& values = {}, QString* error = nullptr);  // the new record number, 0 on failure
  bool setDeleted(int recno, bool deleted, QString* error = nullptr);
  // Removes the marked rows and renumbers; the number removed, -1 on failure.
  int pack(QString* error = nullptr);
  bool zap(QString* error = nullptr);
  // Every visible row replaced by the given rows, in one transaction.
  bool replaceAll(const std::vector<QVariantMap>& rows, QString* error = nullptr);

  QVariant normalised(const QString& field, const QVariant& v) const;

 private:
  const LocalField* field(const QString& name) const;

  LocalStore* store_ = nullptr;
  QString schema_;
  QString table_;
  std::vector<LocalField> fields_;
};

// A transaction on the local store (a savepoint, so they nest); rolled back
// unless committed, also when the action that opened it stops with an error.
class LocalTransaction {
 public:
  explicit LocalTransaction(LocalStore& store);
  ~LocalTransaction();
  bool active() const { return active_; }
  bool commit(QString* error = nullptr);
  void rollback();

 private:
  QSqlDatabase db_;
  QString name_;
  bool active_ = false;
  ActionEnlistment enlisted_{[this] { rollback(); }};
};
