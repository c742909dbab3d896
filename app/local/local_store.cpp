#include "local_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

namespace {

const QString kStoreFile = QStringLiteral("local.sqlite");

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

QString sqlDefault(LocalType t) {
  switch (t) {
    case LocalType::Char:
    case LocalType::Memo: return QStringLiteral("''");
    case LocalType::Date: return QStringLiteral("NULL");
    default: return QStringLiteral("0");
  }
}

QString quoted(const QString& id) { return u'"' + QString(id).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString schemaNameOf(const QString& folderPath) {
  QString s = folderPath.toLower();
  for (QChar& c : s)
    if (!(c.isLetterOrNumber() || c == u'_')) c = u'_';
  return QStringLiteral("f_") + s;
}

bool exec(QSqlQuery& q, const QString& sql, QString* error) {
  if (q.exec(sql)) return true;
  if (error) *error = q.lastError().text();
  return false;
}

std::atomic<int> savepointSeq{0};

}  // namespace

LocalStore::LocalStore(const WorkFolder& folder)
    : folder_(folder), connectionName_(QStringLiteral("localstore_%1").arg(quintptr(this), 0, 16)) {}

LocalStore::~LocalStore() { close(); }

bool LocalStore::open(QString* error) {
  if (isOpen()) return true;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
  // Named result sets live in the in-memory main schema; the folders are attached.
  db.setDatabaseName(QStringLiteral(":memory:"));
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  if (!db.open()) {
    if (error) *error = db.lastError().text();
    return false;
  }
  return true;
}

void LocalStore::close() {
  if (!QSqlDatabase::contains(connectionName_)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(connectionName_);
  attached_.clear();
}

bool LocalStore::isOpen() const {
  return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase LocalStore::db() const { return QSqlDatabase::database(connectionName_, false); }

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
  return QFileInfo(folder_.path(folder)).isDir();
}

bool LocalStore::attach(const QString& folderPath, bool create, QString* schemaName, QString* error) {
  const QString dir = folder_.path(folderPath);
  const QString schema = schemaNameOf(QDir(folder_.root()).relativeFilePath(dir));
  *schemaName = schema;
  if (attached_.contains(schema)) return true;
  const QString file = QDir(dir).filePath(kStoreFile);
  if (!QFileInfo::exists(file)) {
    if (!create) {
      if (error) *error = folderPath + QStringLiteral(" 폴더가 없습니다");
      return false;
    }
    if (!QDir().mkpath(dir)) {
      if (error) *error = folderPath + QStringLiteral(" 폴더를 만들 수 없습니다");
      return false;
    }
  }
  QSqlQuery q(db());
  q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + quoted(schema));
  q.addBindValue(file);
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return false;
  }
  QSqlQuery p(db());
  p.exec(QStringLiteral("PRAGMA ") + quoted(schema) + QStringLiteral(".journal_mode=WAL"));
  p.exec(QStringLiteral("PRAGMA ") + quoted(schema) + QStringLiteral(".synchronous=FULL"));
  // The field definitions of every table of the file, in field order.
  p.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(schema) +
         QStringLiteral("._fields (tbl TEXT, ord INTEGER, name TEXT, type INTEGER, width INTEGER, decimals INTEGER)"));
  attached_ << schema;
  return true;
}

bool LocalStore::tableExists(const QString& legacyPath) {
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  if (!folderExists(legacyPath)) return false;
  if (!attach(folder, false, &schema, nullptr)) return false;
  QSqlQuery q(db());
  q.prepare(QStringLiteral("SELECT 1 FROM ") + quoted(schema) +
            QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
  q.addBindValue(table);
  return q.exec() && q.next();
}

std::vector<LocalField> LocalStore::fields(const QString& legacyPath) {
  std::vector<LocalField> out;
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  if (!attach(folder, false, &schema, nullptr)) return out;
  QSqlQuery q(db());
  q.prepare(QStringLiteral("SELECT name, type, width, decimals FROM ") + quoted(schema) +
            QStringLiteral("._fields WHERE lower(tbl) = lower(?) ORDER BY ord"));
  q.addBindValue(table);
  if (!q.exec()) return out;
  while (q.next())
    out.push_back({q.value(0).toString(), LocalType(q.value(1).toInt()), q.value(2).toInt(), q.value(3).toInt()});
  return out;
}

QString LocalStore::qualified(const QString& legacyPath) {
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  attach(folder, false, &schema, nullptr);
  return quoted(schema) + u'.' + quoted(table);
}

bool LocalStore::create(const LocalTableDef& def, QString* error) {
  QString folder, table, schema;
  split(def.path, &folder, &table);
  if (!attach(folder, true, &schema, error)) return false;
  LocalTransaction tx(*this);
  QSqlQuery q(db());
  const bool existed = tableExists(def.path);
  if (!existed) {
    QStringList cols = {QStringLiteral("_recno INTEGER PRIMARY KEY"), QStringLiteral("_deleted INTEGER NOT NULL DEFAULT 0")};
    for (const auto& f : def.fields)
      cols << quoted(f.name) + u' ' + sqlType(f.type) + QStringLiteral(" DEFAULT ") + sqlDefault(f.type);
    if (!exec(q, QStringLiteral("CREATE TABLE ") + quoted(schema) + u'.' + quoted(table) + QStringLiteral(" (") +
                     cols.join(QStringLiteral(", ")) + u')',
              error))
      return false;
  }
  const auto known = fields(def.path);
  int ord = int(known.size());
  for (const auto& f : def.fields) {
    bool have = false;
    for (const auto& k : known) have = have || k.name.compare(f.name, Qt::CaseInsensitive) == 0;
    if (have) continue;
    if (existed &&
        !exec(q, QStringLiteral("ALTER TABLE ") + quoted(schema) + u'.' + quoted(table) + QStringLiteral(" ADD COLUMN ") +
                     quoted(f.name) + u' ' + sqlType(f.type) + QStringLiteral(" DEFAULT ") + sqlDefault(f.type),
              error))
      return false;
    QSqlQuery ins(db());
    ins.prepare(QStringLiteral("INSERT INTO ") + quoted(schema) +
                QStringLiteral("._fields (tbl, ord, name, type, width, decimals) VALUES (?, ?, ?, ?, ?, ?)"));
    ins.addBindValue(table);
    ins.addBindValue(ord++);
    ins.addBindValue(f.name);
    ins.addBindValue(int(f.type));
    ins.addBindValue(f.width);
    ins.addBindValue(f.decimals);
    if (!ins.exec()) {
      if (error) *error = ins.lastError().text();
      return false;
    }
  }
  if (!existed) {
    LocalTable t = this->table(def.path);
    for (int i = 0; i < def.initialRecords; ++i)
      if (t.append({}, error) == 0) return false;
  }
  return tx.commit(error);
}

LocalTable LocalStore::table(const QString& legacyPath) {
  QString folder, table, schema;
  split(legacyPath, &folder, &table);
  if (!tableExists(legacyPath)) return {};
  attach(folder, false, &schema, nullptr);
  // The table's own spelling, as created.
  QSqlQuery q(db());
  q.prepare(QStringLiteral("SELECT name FROM ") + quoted(schema) +
            QStringLiteral(".sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
  q.addBindValue(table);
  if (q.exec() && q.next()) table = q.value(0).toString();
  return LocalTable(this, schema, table, fields(legacyPath));
}

// --- LocalTable ----------------------------------------------------------------

LocalTable::LocalTable(LocalStore* store, QString schema, QString table, std::vector<LocalField> fields)
    : store_(store), schema_(std::move(schema)), table_(std::move(table)), fields_(std::move(fields)) {}

QStringList LocalTable::fieldNames() const {
  QStringList out;
  for (const auto& f : fields_) out << f.name;
  return out;
}

QString LocalTable::qualified() const { return quoted(schema_) + u'.' + quoted(table_); }

const LocalField* LocalTable::field(const QString& name) const {
  for (const auto& f : fields_)
    if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QVariant LocalTable::normalised(const QString& name, const QVariant& v) const {
  const LocalField* f = field(name);
  if (!f) return v;
  switch (f->type) {
    case LocalType::Char:
    case LocalType::Memo: return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    case LocalType::Date: {
      if (v.isNull() || v.toString().isEmpty()) return QVariant(QDate());
      return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    case LocalType::Numeric: return v.toDouble();
    case LocalType::Integer: return v.toInt();
    case LocalType::Logical: return v.toBool();
  }
  return v;
}

int LocalTable::count(bool withDeleted) const {
  if (!valid()) return 0;
  QSqlQuery q(store_->db());
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + qualified() +
              (withDeleted ? QString() : QStringLiteral(" WHERE _deleted = 0"))) ||
      !q.next())
    return 0;
  return q.value(0).toInt();
}

std::vector<int> LocalTable::recnos(bool withDeleted) const {
  std::vector<int> out;
  if (!valid()) return out;
  QSqlQuery q(store_->db());
  q.exec(QStringLiteral("SELECT _recno FROM ") + qualified() +
         (withDeleted ? QString() : QStringLiteral(" WHERE _deleted = 0")) + QStringLiteral(" ORDER BY _recno"));
  while (q.next()) out.push_back(q.value(0).toInt());
  return out;
}

std::vector<QVariantMap> LocalTable::records(bool withDeleted) const {
  std::vector<QVariantMap> out;
  if (!valid()) return out;
  QSqlQuery q(store_->db());
  q.setForwardOnly(true);
  q.exec(QStringLiteral("SELECT * FROM ") + qualified() +
         (withDeleted ? QString() : QStringLiteral(" WHERE _deleted = 0")) + QStringLiteral(" ORDER BY _recno"));
  const QSqlRecord rec = q.record();
  while (q.next()) {
    QVariantMap m;
    for (const auto& f : fields_) m.insert(f.name, normalised(f.name, q.value(rec.indexOf(f.name))));
    out.push_back(std::move(m));
  }
  return out;
}

QVariantMap LocalTable::record(int recno) const {
  QVariantMap m;
  if (!valid()) return m;
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("SELECT * FROM ") + qualified() + QStringLiteral(" WHERE _recno = ?"));
  q.addBindValue(recno);
  if (!q.exec() || !q.next()) return m;
  const QSqlRecord rec = q.record();
  for (const auto& f : fields_) m.insert(f.name, normalised(f.name, q.value(rec.indexOf(f.name))));
  return m;
}

QVariantMap LocalTable::first() const {
  const auto r = recnos();
  return r.empty() ? QVariantMap() : record(r.front());
}

bool LocalTable::isDeleted(int recno) const {
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("SELECT _deleted FROM ") + qualified() + QStringLiteral(" WHERE _recno = ?"));
  q.addBindValue(recno);
  return q.exec() && q.next() && q.value(0).toInt() != 0;
}

bool LocalTable::update(int recno, const QVariantMap& values, QString* error) {
  if (!valid()) {
    if (error) *error = QStringLiteral("table not open");
    return false;
  }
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
  q.addBindValue(recno);
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return false;
  }
  if (q.numRowsAffected() != 1) {
    if (error) *error = table_ + QStringLiteral(": no record ") + QString::number(recno);
    return false;
  }
  return true;
}

int LocalTable::append(const QVariantMap& values, QString* error) {
  if (!valid()) {
    if (error) *error = QStringLiteral("table not open");
    return 0;
  }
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
  q.prepare(cols.isEmpty() ? QStringLiteral("INSERT INTO ") + qualified() + QStringLiteral(" DEFAULT VALUES")
                           : QStringLiteral("INSERT INTO ") + qualified() + QStringLiteral(" (") +
                                 cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                 marks.join(QStringLiteral(", ")) + u')');
  for (const auto& b : binds) q.addBindValue(b);
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return 0;
  }
  return q.lastInsertId().toInt();
}

bool LocalTable::setDeleted(int recno, bool deleted, QString* error) {
  QSqlQuery q(store_->db());
  q.prepare(QStringLiteral("UPDATE ") + qualified() + QStringLiteral(" SET _deleted = ? WHERE _recno = ?"));
  q.addBindValue(deleted ? 1 : 0);
  q.addBindValue(recno);
  if (!q.exec() || q.numRowsAffected() != 1) {
    if (error) *error = q.lastError().isValid() ? q.lastError().text() : QStringLiteral("no such record");
    return false;
  }
  return true;
}

int LocalTable::pack(QString* error) {
  LocalTransaction tx(*store_);
  QSqlQuery q(store_->db());
  if (!exec(q, QStringLiteral("DELETE FROM ") + qualified() + QStringLiteral(" WHERE _deleted <> 0"), error)) return -1;
  const int removed = q.numRowsAffected();
  // Renumber in ascending order: every new number is at most the old one.
  const auto left = recnos(true);
  int n = 0;
  for (int old : left) {
    ++n;
    if (old == n) continue;
    QSqlQuery u(store_->db());
    u.prepare(QStringLiteral("UPDATE ") + qualified() + QStringLiteral(" SET _recno = ? WHERE _recno = ?"));
    u.addBindValue(n);
    u.addBindValue(old);
    if (!u.exec()) {
      if (error) *error = u.lastError().text();
      return -1;
    }
  }
  if (!tx.commit(error)) return -1;
  return removed;
}

bool LocalTable::zap(QString* error) {
  QSqlQuery q(store_->db());
  return exec(q, QStringLiteral("DELETE FROM ") + qualified(), error);
}

bool LocalTable::replaceAll(const std::vector<QVariantMap>& rows, QString* error) {
  LocalTransaction tx(*store_);
  if (!zap(error)) return false;
  for (const auto& r : rows)
    if (append(r, error) == 0) return false;
  return tx.commit(error);
}

// --- LocalTransaction ----------------------------------------------------------

LocalTransaction::LocalTransaction(LocalStore& store) : db_(store.db()) {
  name_ = QStringLiteral("sp%1").arg(++savepointSeq);
  QSqlQuery q(db_);
  active_ = q.exec(QStringLiteral("SAVEPOINT ") + name_);
}

LocalTransaction::~LocalTransaction() { rollback(); }

void LocalTransaction::rollback() {
  if (!active_) return;
  active_ = false;
  QSqlQuery q(db_);
  q.exec(QStringLiteral("ROLLBACK TO ") + name_);
  q.exec(QStringLiteral("RELEASE ") + name_);
}

bool LocalTransaction::commit(QString* error) {
  if (!active_) {
    if (error) *error = QStringLiteral("no transaction");
    return false;
  }
  QSqlQuery q(db_);
  if (!q.exec(QStringLiteral("RELEASE ") + name_)) {
    if (error) *error = q.lastError().text();
    return false;
  }
  active_ = false;
  return true;
}
