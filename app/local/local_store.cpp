/*
 * Keeps the tables of each data folder in one SQLite file there and reaches them through a single
 * connection, attaching a folder's file when it is needed and setting the least recently used one
 * aside when the limit is reached. A legacy path is split into folder and table; the folder gives
 * a schema name, and known_ remembers its file so that it can be attached again. A LocalTable
 * holds names and field definitions, not an open handle, and asks for its folder before its
 * statements. Changes of several steps run in a LocalTransaction, a savepoint undone unless
 * committed. The store must be open before tables are used.
 */
#include "app/local/local_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

const QString kStoreFile = QStringLiteral("local.sqlite");
// The page cache of each attached file, as SQLite's cache_size gives it (a
// negative number: KiB). The default is 2 MiB a file.
constexpr int kPageCacheKiB = -256;

// This gives only the column's affinity in SQLite. The exact type, width and decimals are kept in
// _fields, and normalised() uses that type to convert values on reading.
QString sqlType(LocalType t) {
  switch (t) {
    case LocalType::Char:
    case LocalType::Memo:
    case LocalType::Date: return QStringLiteral("TEXT");
    case LocalType::Numeric: return QStringLiteral("NUMERIC");
    case LocalType::Integer:
    case LocalType::Logical: return QStringLiteral("INTEGER");
  }
  return QStringLiteral("TEXT");
}

// These defaults make up a blank record and also fill the existing rows when a column is added
// later. A blank date is NULL because no date value stands for "none".
QString sqlDefault(LocalType t) {
  switch (t) {
    case LocalType::Char:
    case LocalType::Memo: return QStringLiteral("''");
    case LocalType::Date: return QStringLiteral("NULL");
    default: return QStringLiteral("0");
  }
}

// Schema, table and column names cannot be bound as parameters, so they go into the statement text
// through here. A quotation mark inside a name is doubled, as SQL requires.
QString quoted(const QString& id) { return u'"' + QString(id).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// "SEDBF/2015" becomes "f_sedbf_2015", and the working folder itself, ".", becomes "f__". The
// prefix keeps a folder called "main" or "temp" from clashing with SQLite's own schemas.
QString schemaNameOf(const QString& folderPath) {
  QString s = folderPath.toLower();
  for (QChar& c : s)
    if (!(c.isLetterOrNumber() || c == u'_')) c = u'_';
  return QStringLiteral("f_") + s;
}

// Numbers the savepoints so that nested ones differ in name: SQLite applies ROLLBACK TO and
// RELEASE to the latest savepoint of the given name.
std::atomic<int> savepointSeq{0};

// SQLite's primary result codes that say what is wrong with a file.
enum SqliteCode { Busy = 5, Locked = 6, ReadOnly = 8, IoErr = 10, Corrupt = 11, Full = 13, CantOpen = 14, NotADb = 26 };

// The text is searched as well as the code, because SQLite may give an extended code: a read error
// is 266 (10 + 256), which equals none of the primary ones. An empty result means the cause is not
// known here, and callers then show SQLite's text alone.
QString whatIsWrong(const QSqlError& e) {
  const QString text = e.databaseText();
  const int code = e.nativeErrorCode().toInt();
  if (code == Full || text.contains(QLatin1String("disk is full"), Qt::CaseInsensitive))
    return QStringLiteral("디스크가 가득 찼습니다");
  if (code == Corrupt || code == NotADb || text.contains(QLatin1String("malformed")) ||
      text.contains(QLatin1String("not a database")))
    return QStringLiteral("자료 화일이 손상되었습니다");
  if (code == IoErr || text.contains(QLatin1String("I/O error")))
    return QStringLiteral("입출력 오류로 자료 화일을 읽거나 쓸 수 없습니다");
  if (code == CantOpen || text.contains(QLatin1String("unable to open")))
    return QStringLiteral("자료 화일을 열 수 없습니다");
  if (code == ReadOnly || text.contains(QLatin1String("readonly")))
    return QStringLiteral("자료 화일에 쓸 수 없습니다 (읽기 전용)");
  if (code == Busy || code == Locked) return QStringLiteral("다른 프로그램이 자료 화일을 쓰고 있습니다");
  return {};
}

}  // namespace

// Qt finds connections by name in a list shared by the whole program; the object's address in the
// name keeps two living stores apart.
LocalStore::LocalStore(const WorkFolder& folder, Storage storage)
    : folder_(folder), storage_(storage), connectionName_(QStringLiteral("localstore_%1").arg(quintptr(this), 0, 16)) {}

LocalStore::~LocalStore() { close(); }

bool LocalStore::open(QString* error) {
  if (isOpen()) return true;
  if (!QFileInfo(folder_.root()).isDir()) {
    if (error) *error = QStringLiteral("작업 폴더가 없습니다: ") + folder_.root();
    return false;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
  // The main file holds no tables; a file (not memory) is what lets a
  // transaction over several attached folders commit atomically.
  db.setDatabaseName(inMemory() ? QStringLiteral(":memory:")
                                : QDir(folder_.root()).filePath(QString::fromLatin1(kMainFile)));
  // A statement that meets another program's lock waits up to five seconds before it fails as
  // busy.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!db.open()) {
    if (error) *error = QStringLiteral("로컬 자료를 열 수 없습니다: ") + db.lastError().text();
    // The handle is let go before the name is removed; Qt warns that a connection is still in use
    // while a copy of its QSqlDatabase exists.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    return false;
  }
  // The settings below concern the journal and the syncing of a file; a database in memory has
  // neither.
  if (inMemory()) return true;
  QSqlQuery q(db);
  q.exec(QStringLiteral("PRAGMA main.cache_size=") + QString::number(kPageCacheKiB));
  q.exec(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
  q.exec(QStringLiteral("PRAGMA main.synchronous=FULL"));
  return true;
}

// Forgetting known_ as well means that a LocalTable obtained earlier cannot attach its folder
// after a reopen until the folder has been reached by path again.
void LocalStore::close() {
  attached_.clear();
  known_.clear();
  if (!QSqlDatabase::contains(connectionName_)) return;
  {
    // The inner block ends this handle's life before the connection is removed.
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connectionName_);
}

bool LocalStore::isOpen() const {
  return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

// The false stops Qt from opening a closed connection as a side effect of fetching it.
QSqlDatabase LocalStore::db() const { return QSqlDatabase::database(connectionName_, false); }

// "madbf\ch_ip1.dbf" gives the folder "madbf" and the table "ch_ip1". Without a separator the
// folder is empty, which means the working folder. A dot in first place is not taken for the start
// of an extension.
void LocalStore::split(const QString& legacyPath, QString* folder, QString* table) {
  QString p = legacyPath;
  p.replace(u'\\', u'/');
  const int slash = int(p.lastIndexOf(u'/'));
  *folder = slash < 0 ? QString() : p.left(slash);
  QString name = slash < 0 ? p : p.mid(slash + 1);
  const int dot = int(name.lastIndexOf(u'.'));
  if (dot > 0) name = name.left(dot);
  *table = name;
}

bool LocalStore::folderExists(const QString& legacyPath) const {
  QString folder, table;
  split(legacyPath, &folder, &table);
  if (inMemory()) return hasStore(folder);
  return QFileInfo(folder_.path(folder)).isDir();
}

// On disk the file's presence decides, attached or not; in memory a folder exists once it is in
// known_. The schema name must be derived from the relative path just as attach() does it, or the
// entry would not be found.
bool LocalStore::hasStore(const QString& folderPath) const {
  const QString dir = folder_.path(folderPath);
  if (inMemory()) return known_.count(schemaNameOf(QDir(folder_.root()).relativeFilePath(dir))) > 0;
  return QFileInfo::exists(QDir(dir).filePath(kStoreFile));
}

// Builds "folder (absolute path): plain reason - SQLite's text". The working folder is stored with
// an empty name and shown as "."; for a schema that is not in known_ the place is left out.
QString LocalStore::describe(const QSqlError& e, const QString& schema) const {
  auto it = known_.find(schema);
  QString where = it == known_.end() ? QString() : it->second.relative;
  if (where.isEmpty() && it != known_.end()) where = QStringLiteral(".");
  const QString what = whatIsWrong(e);
  QString out;
  // A non-empty where implies that the entry was found, so the iterator may be read here.
  if (!where.isEmpty())
    out = where + QStringLiteral(" (") + QFileInfo(it->second.file).absolutePath() + QStringLiteral("): ");
  if (!what.isEmpty()) out += what + QStringLiteral(" - ");
  return out + e.text();
}

// attached_ is kept in order of use, the oldest first, and makeRoom() relies on that order when it
// picks a folder to detach.
void LocalStore::touch(const QString& schema) {
  attached_.removeAll(schema);
  attached_.append(schema);
}

bool LocalStore::makeRoom(const QString& keep, QString* error) {
  // A folder in memory set aside would be gone: the store keeps them all.
  if (inMemory() && attached_.size() >= kMaxAttached) {
    if (error) *error = QStringLiteral("메모리 자료는 데이터 폴더 %1개까지입니다").arg(kMaxAttached);
    return false;
  }
  while (attached_.size() >= kMaxAttached) {
    bool freed = false;
    // The folder used longest ago goes first. SQLite keeps one that an open
    // transaction or a pending read has touched; the next one is tried then.
    for (const QString& candidate : QStringList(attached_)) {
      if (candidate == keep) continue;
      QSqlQuery q(db());
      if (q.exec(QStringLiteral("DETACH DATABASE ") + quoted(candidate))) {
        // The loop walks a copy of the list, so taking an entry out of attached_ does not disturb
        // it.
        attached_.removeAll(candidate);
        freed = true;
        break;
      }
    }
    // A full round without a detach means that the attached folders are held by open work. Trying
    // again would not end, so the caller is refused.
    if (!freed) {
      if (error)
        *error = QStringLiteral("한 작업에서 쓸 수 있는 데이터 폴더는 %1개까지입니다").arg(kMaxAttached);
      return false;
    }
  }
  return true;
}

// Called right after the ATTACH and before the folder is listed in attached_; on failure the
// caller detaches it again.
bool LocalStore::makeDurable(const QString& schema, QString* error) {
  // A rollback journal, fully synchronised: commits over several folders go
  // through the super-journal and are all-or-nothing.
  QSqlQuery mode(db());
  if (!mode.exec(QStringLiteral("PRAGMA ") + quoted(schema) + QStringLiteral(".journal_mode=DELETE")) || !mode.next()) {
    if (error) *error = describe(mode.lastError(), schema);
    return false;
  }
  const QString now = mode.value(0).toString();
  mode.finish();
  if (now.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
    if (error)
      *error = known_[schema].relative + QStringLiteral(": 다른 프로그램이 자료 화일을 쓰고 있어 열 수 없습니다 (") + now +
               u')';
    return false;
  }
  QSqlQuery(db()).exec(QStringLiteral("PRAGMA ") + quoted(schema) + QStringLiteral(".synchronous=FULL"));
  return true;
}

// Shared by attach() and use(); the schema must be in known_ already. A failure after the ATTACH
// detaches the file again, so attached_ lists only folders that were set up completely.
bool LocalStore::attachFile(const QString& schema, QString* error) {
  auto it = known_.find(schema);
  if (it == known_.end()) {
    if (error) *error = schema + QStringLiteral(": 알 수 없는 데이터 폴더");
    return false;
  }
  if (!makeRoom(schema, error)) return false;
  QSqlQuery q(db());
  q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + quoted(schema));
  // SQLite creates a file that does not exist, which is how a new folder gets its store. attach()
  // therefore checks for the file first when the caller did not ask for creation.
  q.addBindValue(it->second.file);
  if (!q.exec()) {
    if (error) *error = describe(q.lastError(), schema);
    return false;
  }
  auto detach = [&]() { QSqlQuery(db()).exec(QStringLiteral("DETACH DATABASE ") + quoted(schema)); };
  // A folder's file holds a few small tables: a small page cache each keeps a
  // station with many folders attached from holding megabytes it never needs.
  QSqlQuery(db()).exec(QStringLiteral("PRAGMA ") + quoted(schema) + QStringLiteral(".cache_size=") +
                       QString::number(kPageCacheKiB));
  // A database in memory cannot take the DELETE journal mode, so the check would refuse it.
  if (!inMemory() && !makeDurable(schema, error)) {
    detach();
    return false;
  }
  QSqlQuery p(db());
  // The field definitions of every table of the file, in field order.
  if (!p.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(schema) +
              QStringLiteral("._fields (tbl TEXT, ord INTEGER, name TEXT, type INTEGER, width INTEGER, "
                             "decimals INTEGER)"))) {
    if (error) *error = describe(p.lastError(), schema);
    // An unfinished statement on the schema would make the DETACH fail.
    p.finish();
    detach();
    return false;
  }
  attached_ << schema;
  return true;
}

// Without create neither a folder nor a file is made, so a read cannot leave an empty store
// behind. schemaName is set before anything can fail, and qualified() depends on that.
bool LocalStore::attach(const QString& folderPath, bool create, QString* schemaName, QString* error) {
  const QString dir = folder_.path(folderPath);
  const QString relative = QDir(folder_.root()).relativeFilePath(dir);
  const QString schema = schemaNameOf(relative);
  *schemaName = schema;
  if (attached_.contains(schema)) {
    touch(schema);
    return true;
  }
  const QString file = inMemory() ? QStringLiteral(":memory:") : QDir(dir).filePath(kStoreFile);
  if (inMemory()) {
    // A folder in memory exists once it was created; it stays attached.
    if (!create && !known_.count(schema)) {
      if (error) *error = folderPath + QStringLiteral(" 폴더가 없습니다");
      return false;
    }
  } else if (!QFileInfo::exists(file)) {
    if (!create) {
      if (error) *error = folderPath + QStringLiteral(" 폴더가 없습니다");
      return false;
    }
    // SQLite makes a missing file but not the folders above it.
    if (!QDir().mkpath(dir)) {
      if (error) *error = folderPath + QStringLiteral(" 폴더를 만들 수 없습니다");
      return false;
    }
  }
  // Entered before the attempt, because attachFile() takes the file's path from here and
  // describe() the folder's name for its message.
  known_[schema] = Folder{relative == QLatin1String(".") ? QString() : relative, file};
  return attachFile(schema, error);
}

// The way back for a table whose folder makeRoom() has set aside: the schema name is enough, since
// known_ still holds the file.
bool LocalStore::use(const QString& schema, QString* error) {
  if (attached_.contains(schema)) {
    touch(schema);
    return true;
  }
  return attachFile(schema, error);
}

// Missing is answered only when the folder, its file or the table is really not there. A file that
// cannot be attached or queried is Unreadable, so damage is not mistaken for an absent table and
// the table is not created anew.
LocalStore::TableState LocalStore::state(const QString& legacyPath, QString* error) {
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  if (!folderExists(legacyPath) || !hasStore(folder)) return TableState::Missing;
  QString why;
  if (!attach(folder, false, &schema, &why)) {
    if (error) *error = why;
    return TableState::Unreadable;
  }
  QSqlQuery q(db());
  // SQLite's lower() folds ASCII letters only; other characters of a table name must match
  // exactly.
  q.prepare(QStringLiteral("SELECT 1 FROM ") + quoted(schema) +
            QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
  q.addBindValue(table);
  if (!q.exec()) {
    if (error) *error = describe(q.lastError(), schema);
    return TableState::Unreadable;
  }
  return q.next() ? TableState::Present : TableState::Missing;
}

bool LocalStore::tableExists(const QString& legacyPath) { return state(legacyPath) == TableState::Present; }

// A folder without a store passes, as there is nothing to check; whether its tables are missing is
// for state() to tell.
bool LocalStore::checkFolder(const QString& folderPath, QString* error) {
  if (inMemory() || !hasStore(folderPath)) return true;
  QString schema;
  if (!attach(folderPath, false, &schema, error)) return false;
  QSqlQuery q(db());
  // The limit of 1 stops the check at the first problem. A sound file answers with the single row
  // "ok"; otherwise the row describes the damage and goes into the message.
  if (!q.exec(QStringLiteral("PRAGMA ") + quoted(schema) + QStringLiteral(".quick_check(1)")) || !q.next()) {
    if (error) *error = describe(q.lastError(), schema);
    return false;
  }
  const QString verdict = q.value(0).toString();
  if (verdict == QLatin1String("ok")) return true;
  if (error) {
    const Folder& f = known_[schema];
    *error = f.relative + QStringLiteral(" (") + QFileInfo(f.file).absolutePath() +
             QStringLiteral("): 자료 화일이 손상되었습니다 - ") + verdict;
  }
  return false;
}

// An empty list can come from a failure or from a table without definitions; only error tells the
// two apart.
std::vector<LocalField> LocalStore::fields(const QString& legacyPath, QString* error) {
  std::vector<LocalField> out;
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  if (!attach(folder, false, &schema, error)) return out;
  QSqlQuery q(db());
  q.prepare(QStringLiteral("SELECT name, type, width, decimals FROM ") + quoted(schema) +
            QStringLiteral("._fields WHERE lower(tbl) = lower(?) ORDER BY ord"));
  q.addBindValue(table);
  if (!q.exec()) {
    if (error) *error = describe(q.lastError(), schema);
    return out;
  }
  while (q.next())
    out.push_back({q.value(0).toString(), LocalType(q.value(1).toInt()), q.value(2).toInt(), q.value(3).toInt()});
  return out;
}

// A failed attach is not reported here: the name is still built, and the statement that uses it
// fails instead. The text holds only while the folder stays attached, so it should not be kept
// across work on other folders.
QString LocalStore::qualified(const QString& legacyPath) {
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  attach(folder, false, &schema, nullptr);
  return quoted(schema) + u'.' + quoted(table);
}

// Creates the table, or adds the fields an existing one lacks. Existing fields keep their type and
// width, and fields unknown to def stay. Running it again on a complete table changes nothing.
bool LocalStore::create(const LocalTableDef& def, QString* error) {
  QString folder, table, schema;
  split(def.path, &folder, &table);
  // Attached before the savepoint is set, because SQLite does not change the journal or
  // synchronous mode inside a transaction.
  if (!attach(folder, true, &schema, error)) return false;
  // Each early return below leaves this uncommitted, so its destructor takes back the table, the
  // columns and the definitions together.
  LocalTransaction tx(*this);
  QSqlQuery q(db());
  auto failed = [&](const QSqlError& e) {
    if (error) *error = describe(e, schema);
    return false;
  };
  const TableState before = state(def.path, error);
  if (before == TableState::Unreadable) return false;
  const bool existed = before == TableState::Present;
  if (!existed) {
    // As INTEGER PRIMARY KEY, _recno is SQLite's own row id: a new row gets the highest number
    // plus one, and the first row of an empty table gets 1.
    QStringList cols = {QStringLiteral("_recno INTEGER PRIMARY KEY"), QStringLiteral("_deleted INTEGER NOT NULL DEFAULT 0")};
    for (const auto& f : def.fields)
      cols << quoted(f.name) + u' ' + sqlType(f.type) + QStringLiteral(" DEFAULT ") + sqlDefault(f.type);
    if (!q.exec(QStringLiteral("CREATE TABLE ") + quoted(schema) + u'.' + quoted(table) + QStringLiteral(" (") +
                cols.join(QStringLiteral(", ")) + u')'))
      return failed(q.lastError());
  }
  QString why;
  const auto known = fields(def.path, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  // Positions count from 0, so with five known fields the first added one gets 5 and the existing
  // order is kept.
  int ord = int(known.size());
  for (const auto& f : def.fields) {
    bool have = false;
    for (const auto& k : known) have = have || k.name.compare(f.name, Qt::CaseInsensitive) == 0;
    if (have) continue;
    // A new table already has its columns from CREATE TABLE and needs only the definition row; an
    // existing one needs both.
    if (existed &&
        !q.exec(QStringLiteral("ALTER TABLE ") + quoted(schema) + u'.' + quoted(table) + QStringLiteral(" ADD COLUMN ") +
                quoted(f.name) + u' ' + sqlType(f.type) + QStringLiteral(" DEFAULT ") + sqlDefault(f.type)))
      return failed(q.lastError());
    QSqlQuery ins(db());
    ins.prepare(QStringLiteral("INSERT INTO ") + quoted(schema) +
                QStringLiteral("._fields (tbl, ord, name, type, width, decimals) VALUES (?, ?, ?, ?, ?, ?)"));
    ins.addBindValue(table);
    ins.addBindValue(ord++);
    ins.addBindValue(f.name);
    // The type is stored as the enum's number. Renumbering LocalType would make existing files
    // read their fields as other types.
    ins.addBindValue(int(f.type));
    ins.addBindValue(f.width);
    ins.addBindValue(f.decimals);
    if (!ins.exec()) return failed(ins.lastError());
  }
  if (!existed) {
    // Fetched only now, because table() reads the definitions inserted above. The records appended
    // are blank and take the column defaults.
    LocalTable t = this->table(def.path);
    for (int i = 0; i < def.initialRecords; ++i)
      if (t.append({}, error) == 0) return false;
  }
  return tx.commit(error);
}

LocalTable LocalStore::table(const QString& legacyPath, QString* error) {
  QString folder, table, schema, why;
  split(legacyPath, &folder, &table);
  const TableState st = state(legacyPath, &why);
  if (st != TableState::Present) {
    if (error) *error = st == TableState::Missing ? legacyPath + QStringLiteral(": 테이블이 없습니다") : why;
    return {};
  }
  // state() has attached the folder already; this call only fetches the schema name.
  attach(folder, false, &schema, nullptr);
  // The table's own spelling, as created.
  QSqlQuery q(db());
  q.prepare(QStringLiteral("SELECT name FROM ") + quoted(schema) +
            QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
  q.addBindValue(table);
  if (q.exec() && q.next()) table = q.value(0).toString();
  // A read left pending would keep makeRoom() from detaching this folder.
  q.finish();
  std::vector<LocalField> defs = fields(legacyPath, &why);
  // Without definitions, records would come back with no fields and every named value would be
  // refused, so the table is not handed out.
  if (defs.empty()) {
    if (error) *error = why.isEmpty() ? legacyPath + QStringLiteral(": 필드 정의가 없습니다") : why;
    return {};
  }
  return LocalTable(this, schema, table, std::move(defs));
}

// --- LocalTable ----------------------------------------------------------------

LocalTable::LocalTable(LocalStore* store, QString schema, QString table, std::vector<LocalField> fields)
    : store_(store), schema_(std::move(schema)), table_(std::move(table)), fields_(std::move(fields)) {}

QStringList LocalTable::fieldNames() const {
  QStringList out;
  for (const auto& f : fields_) out << f.name;
  return out;
}

// use() also moves the folder to the recently used end, which makes it the last choice for
// detaching.
QString LocalTable::qualified() const {
  if (store_) store_->use(schema_);
  return quoted(schema_) + u'.' + quoted(table_);
}

// Reads and writes pass through here before they build a statement: the folder may have been set
// aside since the table was obtained and is attached again now.
bool LocalTable::ready(QString* error) const {
  if (!valid()) {
    if (error) *error = QStringLiteral("table not open");
    return false;
  }
  return store_->use(schema_, error);
}

// Returns false so that a method with a bool result can report and leave in one statement.
bool LocalTable::fail(const QSqlError& e, QString* error) const {
  if (error) *error = store_->describe(e, schema_);
  return false;
}

// The pointer refers into fields_ and is good only as long as this table object.
const LocalField* LocalTable::field(const QString& name) const {
  for (const auto& f : fields_)
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// SQLite may hand back another type than was stored: 2.0 in a NUMERIC column returns as the
// integer 2. Reads and the comparison in replaceAllIfChanged() both convert here, so equal values
// compare equal. A NULL text becomes an empty one; a name that is not a field passes unchanged.
QVariant LocalTable::normalised(const QString& name, const QVariant& v) const {
  const LocalField* f = field(name);
  if (!f) return v;
  switch (f->type) {
    case LocalType::Char:
    case LocalType::Memo: return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    case LocalType::Date: {
      if (v.isNull() || v.toString().isEmpty()) return QVariant(QDate());
      // Only the date part is read, so "2015-04-03T10:20:00" gives the day alone; text that is no
      // date gives an invalid QDate.
      return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    case LocalType::Numeric: return v.toDouble();
    case LocalType::Integer: return v.toInt();
    case LocalType::Logical: return v.toBool();
  }
  return v;
}

// A failure gives 0 just like an empty table. error is written on failure but not cleared on
// success, so pass an empty string and test it afterwards.
int LocalTable::count(bool withDeleted, QString* error) const {
  if (!ready(error)) return 0;
  QSqlQuery q(store_->db());
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + qualified() +
              (withDeleted ? QString() : QStringLiteral(" WHERE _deleted = 0"))) ||
      !q.next()) {
    fail(q.lastError(), error);
    return 0;
  }
  return q.value(0).toInt();
}

std::vector<int> LocalTable::recnos(bool withDeleted, QString* error) const {
  std::vector<int> out;
  if (!ready(error)) return out;
  QSqlQuery q(store_->db());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT _recno FROM ") + qualified() +
              (withDeleted ? QString() : QStringLiteral(" WHERE _deleted = 0")) + QStringLiteral(" ORDER BY _recno"))) {
    fail(q.lastError(), error);
    return out;
  }
  while (q.next()) out.push_back(q.value(0).toInt());
  // next() returns false at the end and on an error alike. A list cut short by an error is
  // emptied, so it cannot pass for the whole table.
  if (q.lastError().isValid()) {
    fail(q.lastError(), error);
    out.clear();
  }
  return out;
}

// Filter and order are those of recnos(), so with the same withDeleted, and no write in between,
// entry i of both belongs to the same record. The maps themselves carry neither the number nor the
// deletion mark.
std::vector<QVariantMap> LocalTable::records(bool withDeleted, QString* error) const {
  std::vector<QVariantMap> out;
  if (!ready(error)) return out;
  QSqlQuery q(store_->db());
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT * FROM ") + qualified() +
              (withDeleted ? QString() : QStringLiteral(" WHERE _deleted = 0")) + QStringLiteral(" ORDER BY _recno"))) {
    fail(q.lastError(), error);
    return out;
  }
  const QSqlRecord rec = q.record();
  while (q.next()) {
    QVariantMap m;
    // Columns are looked up by name because _recno and _deleted stand before the fields.
    for (const auto& f : fields_) m.insert(f.name, normalised(f.name, q.value(rec.indexOf(f.name))));
    out.push_back(std::move(m));
  }
  if (q.lastError().isValid()) {
    fail(q.lastError(), error);
    out.clear();
  }
  return out;
}

// A record marked deleted is returned too; isDeleted() tells. An empty map without an error means
// that the number does not exist.
QVariantMap LocalTable::record(int recno, QString* error) const {
  QVariantMap m;
  if (!ready(error)) return m;
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("SELECT * FROM ") + qualified() + QStringLiteral(" WHERE _recno = ?"));
  q.addBindValue(recno);
  if (!q.exec()) {
    fail(q.lastError(), error);
    return m;
  }
  if (!q.next()) {
    if (q.lastError().isValid()) fail(q.lastError(), error);
    return m;
  }
  const QSqlRecord rec = q.record();
  for (const auto& f : fields_) m.insert(f.name, normalised(f.name, q.value(rec.indexOf(f.name))));
  return m;
}

QVariantMap LocalTable::first(QString* error) const {
  QString why;
  // The local text shows a failed read even when the caller passed no error, so it is not taken
  // for an empty table.
  const auto r = recnos(false, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return {};
  }
  return r.empty() ? QVariantMap() : record(r.front(), error);
}

bool LocalTable::isDeleted(int recno, QString* error) const {
  if (!ready(error)) return false;
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("SELECT _deleted FROM ") + qualified() + QStringLiteral(" WHERE _recno = ?"));
  q.addBindValue(recno);
  if (!q.exec()) return fail(q.lastError(), error);
  return q.next() && q.value(0).toInt() != 0;
}

// The names are checked before the statement runs, so one unknown name leaves the record
// untouched. An empty map succeeds without looking whether the record exists.
bool LocalTable::update(int recno, const QVariantMap& values, QString* error) {
  if (!ready(error)) return false;
  if (values.isEmpty()) return true;
  QStringList sets;
  QVariantList binds;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const LocalField* f = field(it.key());
    if (!f) {
      if (error) *error = table_ + QStringLiteral(": no field ") + it.key();
      return false;
    }
    sets << quoted(f->name) + QStringLiteral(" = ?");
    binds << it.value();
  }
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("UPDATE ") + qualified() + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
            QStringLiteral(" WHERE _recno = ?"));
  for (const auto& b : binds) q.addBindValue(b);
  // Parameters are bound by position: the values in the order of sets, then the record number for
  // the WHERE.
  q.addBindValue(recno);
  if (!q.exec()) return fail(q.lastError(), error);
  // SQLite counts a matched row even when its values stay the same, so anything but 1 means there
  // is no such record.
  if (q.numRowsAffected() != 1) {
    if (error) *error = table_ + QStringLiteral(": no record ") + QString::number(recno);
    return false;
  }
  return true;
}

// Returns the new record's number; 0 is free to mean failure because numbering starts at 1. Fields
// not named take their column defaults.
int LocalTable::append(const QVariantMap& values, QString* error) {
  if (!ready(error)) return 0;
  QStringList cols, marks;
  QVariantList binds;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const LocalField* f = field(it.key());
    if (!f) {
      if (error) *error = table_ + QStringLiteral(": no field ") + it.key();
      return 0;
    }
    cols << quoted(f->name);
    marks << QStringLiteral("?");
    binds << it.value();
  }
  QSqlQuery q(store_->db());
  // SQLite does not accept an empty column list, so a blank record needs the DEFAULT VALUES form.
  q.prepare(cols.isEmpty() ? QStringLiteral("INSERT INTO ") + qualified() + QStringLiteral(" DEFAULT VALUES")
                           : QStringLiteral("INSERT INTO ") + qualified() + QStringLiteral(" (") +
                                 cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                 marks.join(QStringLiteral(", ")) + u')');
  for (const auto& b : binds) q.addBindValue(b);
  if (!q.exec()) {
    fail(q.lastError(), error);
    return 0;
  }
  return q.lastInsertId().toInt();
}

// Only the mark changes: the record keeps its number and values and can be restored until pack(),
// zap() or a replacement removes it.
bool LocalTable::setDeleted(int recno, bool deleted, QString* error) {
  if (!ready(error)) return false;
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("UPDATE ") + qualified() + QStringLiteral(" SET _deleted = ? WHERE _recno = ?"));
  q.addBindValue(deleted ? 1 : 0);
  q.addBindValue(recno);
  if (!q.exec()) return fail(q.lastError(), error);
  if (q.numRowsAffected() != 1) {
    if (error) *error = QStringLiteral("no such record");
    return false;
  }
  return true;
}

// Returns how many records were removed, or -1 on failure. Removal and renumbering share one
// transaction, so a failure leaves the old numbers in place. Record numbers held by a caller are
// stale afterwards.
int LocalTable::pack(QString* error) {
  if (!ready(error)) return -1;
  LocalTransaction tx(*store_);
  QSqlQuery q(store_->db());
  if (!q.exec(QStringLiteral("DELETE FROM ") + qualified() + QStringLiteral(" WHERE _deleted <> 0"))) {
    fail(q.lastError(), error);
    return -1;
  }
  // Read before the renumbering, because SQLite reports the row count of the connection's latest
  // change.
  const int removed = q.numRowsAffected();
  // Renumber in ascending order: every new number is at most the old one.
  QString why;
  const auto left = recnos(true, &why);
  if (!why.isEmpty()) {
    if (error) *error = why;
    return -1;
  }
  int n = 0;
  for (int old : left) {
    ++n;
    // With 2, 5 and 6 left, 2 becomes 1, 5 becomes 2 and 6 becomes 3. Each target is free because
    // the smaller numbers have moved already; in another order the primary key could collide.
    if (old == n) continue;
    QSqlQuery u(store_->db());
    u.prepare(QStringLiteral("UPDATE ") + qualified() + QStringLiteral(" SET _recno = ? WHERE _recno = ?"));
    u.addBindValue(n);
    u.addBindValue(old);
    if (!u.exec()) {
      fail(u.lastError(), error);
      return -1;
    }
  }
  if (!tx.commit(error)) return -1;
  return removed;
}

// Marked records go too, and the next append starts again at 1. An empty table is a success.
bool LocalTable::zap(QString* error) {
  if (!ready(error)) return false;
  QSqlQuery q(store_->db());
  if (q.exec(QStringLiteral("DELETE FROM ") + qualified())) return true;
  return fail(q.lastError(), error);
}

// A row that cannot be appended, for example one with an unknown field, also undoes the zap, so
// the old records remain.
bool LocalTable::replaceAll(const std::vector<QVariantMap>& rows, QString* error) {
  if (!ready(error)) return false;
  LocalTransaction tx(*store_);
  if (!zap(error)) return false;
  for (const auto& r : rows)
    if (append(r, error) == 0) return false;
  return tx.commit(error);
}

bool LocalTable::replaceAllIfChanged(const std::vector<QVariantMap>& rows, QString* error) {
  // The same records under the record numbers a rewrite gives (1, 2, 3 ...,
  // no deleted ones among them).
  QString readError;
  const std::vector<int> numbers = recnos(true, &readError);
  const std::vector<QVariantMap> stored = readError.isEmpty() ? records(false, &readError) : std::vector<QVariantMap>{};
  // numbers counts the deleted records and stored does not; both must equal the row count, which
  // rules out marked ones. Three rows stored as 1, 2 and 4 still count as changed, because a
  // rewrite would number them 1, 2, 3.
  bool same = readError.isEmpty() && stored.size() == rows.size() && numbers.size() == rows.size();
  for (size_t i = 0; same && i < numbers.size(); ++i) same = numbers[i] == int(i) + 1;
  for (size_t i = 0; same && i < rows.size(); ++i)
    for (auto it = rows[i].begin(); same && it != rows[i].end(); ++it)
      same = normalised(it.key(), it.value()) == stored[i].value(it.key());
  // After a failed read same is false, so replaceAll() is tried and its result is what the caller
  // sees.
  return same || replaceAll(rows, error);
}

// --- LocalTransaction ----------------------------------------------------------

LocalTransaction::LocalTransaction(LocalStore& store) : db_(store.db()) {
  // Savepoints nest where BEGIN does not, so replaceAll() or create() can run inside a caller's
  // transaction. Releasing an inner one only hands its changes to the outer; releasing the
  // outermost commits.
  name_ = QStringLiteral("sp%1").arg(++savepointSeq);
  QSqlQuery q(db_);
  // If the savepoint cannot be set, commit() reports it and the rollback does nothing.
  active_ = q.exec(QStringLiteral("SAVEPOINT ") + name_);
}

LocalTransaction::~LocalTransaction() { rollback(); }

void LocalTransaction::rollback() {
  if (!active_) return;
  active_ = false;
  QSqlQuery q(db_);
  // ROLLBACK TO undoes the changes but leaves the savepoint standing; without the RELEASE the
  // transaction would stay open.
  q.exec(QStringLiteral("ROLLBACK TO ") + name_);
  q.exec(QStringLiteral("RELEASE ") + name_);
}

// For an outermost savepoint the RELEASE is the real commit, so a full disk or a lock can first
// show up here. Callers must check the result even when each statement before it succeeded.
bool LocalTransaction::commit(QString* error) {
  if (!active_) {
    if (error) *error = QStringLiteral("no transaction");
    return false;
  }
  QSqlQuery q(db_);
  if (!q.exec(QStringLiteral("RELEASE ") + name_)) {
    // Still open: the destructor rolls it back.
    if (error) {
      const QString what = whatIsWrong(q.lastError());
      *error = (what.isEmpty() ? QString() : what + QStringLiteral(" - ")) + q.lastError().text();
    }
    return false;
  }
  active_ = false;
  return true;
}
