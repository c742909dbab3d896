#pragma once
// The station's local tables. Each data folder beneath the working folder
// ("MADBF", "SODBF", "data1\SDBF", ...) holds one SQLite file with its tables;
// a table keeps its legacy file name as its table name ("madbf\ch_ip1" is table
// ch_ip1 of MADBF's file). The folders' files are attached to one connection,
// so local SQL can join tables of several folders.
//
// Writes are transactional and durable: every file keeps a rollback journal
// with full synchronisation, and the connection's own main file in the working
// folder gives SQLite the place for the super-journal that makes a transaction
// over several folders commit in all of them or in none, also when the program
// is killed in the middle (write-ahead logs would commit each file on its own).
//
// SQLite attaches at most ten files at once; the store attaches folders when
// they are used and sets aside the one used longest ago that nothing is using,
// so a station may have as many data folders as it likes. One transaction may
// touch at most ten.
//
// Every table has two hidden columns: `_recno`, the record number (1..n in the
// table's order), and `_deleted`, the deletion mark. Marked rows are invisible
// to every read until Pack removes them.
//
// A store may instead keep every folder in memory (Storage::Memory): nothing
// reaches the disk and everything is gone with the store. That is for the
// programs that run the station's logic many thousand times over (the fuzz
// drive), never for a station.
//
// Reads tell a failure apart from "no rows": each takes an optional error text,
// which is set (to the folder, what is wrong and the driver's words) only when
// the read failed. A damaged file, a full disk and an I/O error each say so.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <vector>

#include "app/core/work_folder.h"
#include "app/startup/action_scope.h"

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
  // How a table stands: there, not there, or there but its file cannot be read.
  enum class TableState { Present, Missing, Unreadable };

  // The most folders SQLite lets one connection attach at once.
  static constexpr int kMaxAttached = 10;
  // The connection's own file in the working folder (holds nothing).
  static constexpr const char* kMainFile = ".local_main.sqlite";

  enum class Storage { Files, Memory };

  explicit LocalStore(const WorkFolder& folder, Storage storage = Storage::Files);
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  bool open(QString* error);
  void close();
  bool isOpen() const;
  QSqlDatabase db() const;
  const WorkFolder& folder() const { return folder_; }
  Storage storage() const { return storage_; }

  // "madbf\ch_ip1" -> folder "madbf", table "ch_ip1" (an extension is dropped).
  static void split(const QString& legacyPath, QString* folder, QString* table);

  bool folderExists(const QString& legacyPath) const;
  bool tableExists(const QString& legacyPath);
  // Present, missing, or unreadable (with the reason).
  TableState state(const QString& legacyPath, QString* error = nullptr);
  // Reads every page of the folder's file; false with the reason when any is
  // damaged or cannot be read. A folder without a file is fine.
  bool checkFolder(const QString& folderPath, QString* error);

  // Creates the folder, its store file and the table when missing, and adds the
  // fields a newer definition has. A new table gets its initial blank records.
  bool create(const LocalTableDef& def, QString* error);

  // The table; an invalid one when it is missing or cannot be read (error says which).
  LocalTable table(const QString& legacyPath, QString* error = nullptr);

  // "schema"."table" for SQL over local tables; attaches the folder when needed.
  // Use the text at once: a folder used longest ago may be set aside later.
  QString qualified(const QString& legacyPath);

  // Field definitions as stored with the table (structure view, type mapping).
  std::vector<LocalField> fields(const QString& legacyPath, QString* error = nullptr);

  // Attaches the folder's store file; create makes folder and file when missing.
  bool attach(const QString& folderPath, bool create, QString* schemaName, QString* error);
  // Makes sure a folder attached earlier is attached now (it may have been set aside).
  bool use(const QString& schemaName, QString* error = nullptr);
  // The folders attached at this moment (schema names), used longest ago first.
  QStringList attachedNow() const { return attached_; }

  // The operator's text for a failed statement on a folder's file: the folder,
  // what is wrong (damaged, disk full, I/O error, ...) and the driver's words.
  QString describe(const QSqlError& error, const QString& schemaName) const;

 private:
  bool attachFile(const QString& schema, QString* error);
  // The attached file's rollback journal with full synchronisation.
  bool makeDurable(const QString& schema, QString* error);
  bool inMemory() const { return storage_ == Storage::Memory; }
  // The folder has a store (a file, or a folder made in memory).
  bool hasStore(const QString& folderPath) const;
  bool makeRoom(const QString& keep, QString* error);
  void touch(const QString& schema);

  struct Folder {
    QString relative;  // as the folder is named beneath the working folder
    QString file;
  };
  const WorkFolder& folder_;
  Storage storage_;
  QString connectionName_;
  std::map<QString, Folder> known_;  // schema name -> folder
  QStringList attached_;             // used longest ago first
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

  int count(bool withDeleted = false, QString* error = nullptr) const;
  std::vector<int> recnos(bool withDeleted = false, QString* error = nullptr) const;
  // The record's fields by name; empty when there is no such record (error
  // stays empty) or the read failed (error set).
  QVariantMap record(int recno, QString* error = nullptr) const;
  QVariantMap first(QString* error = nullptr) const;  // the first visible record
  std::vector<QVariantMap> records(bool withDeleted = false, QString* error = nullptr) const;
  bool isDeleted(int recno, QString* error = nullptr) const;

  bool update(int recno, const QVariantMap& values, QString* error = nullptr);
  int append(const QVariantMap& values = {}, QString* error = nullptr);  // the new record number, 0 on failure
  bool setDeleted(int recno, bool deleted, QString* error = nullptr);
  // Removes the marked rows and renumbers; the number removed, -1 on failure.
  int pack(QString* error = nullptr);
  bool zap(QString* error = nullptr);
  // Every visible row replaced by the given rows, in one transaction.
  bool replaceAll(const std::vector<QVariantMap>& rows, QString* error = nullptr);
  // The same, written (and made durable) only when the table holds anything
  // else (other records, deleted ones, other record numbers): a table rebuilt
  // with what it already holds costs a read.
  bool replaceAllIfChanged(const std::vector<QVariantMap>& rows, QString* error = nullptr);

  QVariant normalised(const QString& field, const QVariant& v) const;

 private:
  const LocalField* field(const QString& name) const;
  // Attaches the table's folder again when it was set aside; false (with the
  // reason) when that fails.
  bool ready(QString* error) const;
  bool fail(const QSqlError& e, QString* error) const;

  LocalStore* store_ = nullptr;
  QString schema_;
  QString table_;
  std::vector<LocalField> fields_;
};

// A transaction on the local store (a savepoint, so they nest); rolled back
// unless committed, also when the action that opened it stops with an error.
// Everything written while it is open, in any folder, commits together or not
// at all.
class LocalTransaction {
 public:
  explicit LocalTransaction(LocalStore& store);
  ~LocalTransaction();
  LocalTransaction(const LocalTransaction&) = delete;
  LocalTransaction& operator=(const LocalTransaction&) = delete;
  bool active() const { return active_; }
  bool commit(QString* error = nullptr);
  void rollback();

 private:
  QSqlDatabase db_;
  QString name_;
  bool active_ = false;
  ActionEnlistment enlisted_{[this] { rollback(); }};
};
