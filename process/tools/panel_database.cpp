#include "panel_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cstdio>

#include "core/work_folder.h"
#include "db/server_settings.h"
#include "dbf/dbf_table.h"

namespace panel {

PanelSettings PanelSettings::load(const WorkFolder& folder, bool testMode) {
  PanelSettings s;
  s.testMode = testMode;
  ServerSettings ini;
  QString why;
  if (!ini.load(folder, &why)) return s;
  const QString sec = QStringLiteral("panel");
  s.host = ini.value(sec, QStringLiteral("host")).trimmed();
  s.port = ini.value(sec, QStringLiteral("port")).toInt();
  s.folder = ini.value(sec, QStringLiteral("folder"), s.folder);
  s.testFolder = ini.value(sec, QStringLiteral("test_folder"), s.testFolder);
  s.user = ini.value(sec, QStringLiteral("user"));
  s.password = ini.value(sec, QStringLiteral("password"));
  return s;
}

PanelDatabase::PanelDatabase(PanelSettings settings, DriveLetters drives)
    : s_(std::move(settings)), drives_(std::move(drives)) {}

PanelDatabase PanelDatabase::fromSettings(const WorkFolder& folder, bool testMode) {
  return PanelDatabase(PanelSettings::load(folder, testMode), DriveLetters::fromSettings(folder));
}

QString PanelDatabase::monthFileName(const QDate& d) {
  return QStringLiteral("D") + d.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".fdb");
}

QString PanelDatabase::dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString PanelDatabase::databaseOf(const QDate& d, QString* message) const {
  QString folder = s_.testMode ? s_.testFolder : s_.folder;
  if (!d.isValid()) {
    if (message) *message = QStringLiteral("판넬 자료의 일자가 없습니다.");
    return {};
  }
  if (!s_.host.isEmpty()) {
    // The panel PC's server opens the file; its folder is the server's own.
    const QChar sep = folder.contains(u'\\') ? u'\\' : u'/';
    if (!folder.isEmpty() && !folder.endsWith(sep)) folder += sep;
    return folder + monthFileName(d);
  }
  if (!folder.endsWith(u'\\')) folder += u'\\';
  const QString shown = folder + monthFileName(d);
  QString why;
  const QString local = drives_.resolve(shown, &why);
  if (local.isEmpty()) {
    if (message) *message = shown + QStringLiteral("\n") + why;
    return {};
  }
  if (!QFileInfo(local).isFile()) {
    if (message) *message = shown + kMissing;
    return {};
  }
  return local;
}

namespace {

QString nextConnectionName() {
  static std::atomic<int> n{0};
  return QStringLiteral("panel-db-%1").arg(++n);
}

}  // namespace

PanelRows PanelDatabase::read(const QDate& d, const QString& sql, const QVariantList& values) const {
  PanelRows out;
  const QString database = databaseOf(d, &out.message);
  if (database.isEmpty()) return out;
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    if (s_.host.isEmpty() && qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
      // The embedded engine keeps its lock files beside the file it opens.
      const QString lockDir = QFileInfo(database).absolutePath() + QStringLiteral("/fblock");
      QDir().mkpath(lockDir);
      qputenv("FIREBIRD_LOCK", lockDir.toLocal8Bit());
    }
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    db.setHostName(s_.host);
    if (s_.port > 0) db.setPort(s_.port);
    db.setDatabaseName(database);
    db.setUserName(s_.user.isEmpty() ? QStringLiteral("SYSDBA") : s_.user);
    db.setPassword(s_.password);
    if (!db.open()) {
      out.message = kNotConnected;
    } else {
      {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& v : values) q.addBindValue(v);
        if (!q.exec()) {
          out.message = QStringLiteral("판넬 자료를 읽을 수 없습니다.\n") + q.lastError().databaseText();
        } else {
          const QSqlRecord rec = q.record();
          for (int i = 0; i < rec.count(); ++i) out.columns << rec.fieldName(i).toLower();
          while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < rec.count(); ++i) row.insert(out.columns[i], q.value(i));
            out.rows.push_back(std::move(row));
          }
          out.ok = true;
        }
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return out;
}

PanelRows PanelDatabase::ownBatches(const QDate& d) const {
  return read(d, QStringLiteral("SELECT * FROM tblbatch WHERE xdate = ? AND a5 = 0 ORDER BY xdate, xno"),
              {dateText(d)});
}

PanelRows PanelDatabase::dayTotals(const QDate& d) const {
  return read(d, QStringLiteral("SELECT * FROM tblday WHERE xdate = ?"), {dateText(d)});
}

PanelRows PanelDatabase::monthTotals(const QDate& d) const {
  return read(d, QStringLiteral("SELECT * FROM tblday ORDER BY xdate"), {});
}

bool writeMonthCopy(const PanelRows& totals, const QString& path, QString* error) {
  // The copy keeps every column the panel has: texts as wide as the widest
  // value (at least 10), numbers with three decimals.
  std::vector<dbf::Field> fields;
  for (const QString& c : totals.columns) {
    dbf::Field f;
    f.name = c.left(10);
    bool numeric = !totals.rows.empty();
    int width = 10;
    for (const QVariantMap& r : totals.rows) {
      const QVariant v = r.value(c);
      if (v.isNull()) continue;
      const int id = v.metaType().id();
      const bool isNumber = id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Double ||
                            id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::Float ||
                            id == QMetaType::Short;
      if (!isNumber) numeric = false;
      width = std::max(width, int(dbf::cp949Cut(v.toString(), 254).size()));
    }
    if (c == QLatin1String("xdate")) numeric = false;
    if (numeric) {
      f.type = dbf::Type::Numeric;
      f.width = 15;
      f.decimals = 3;
    } else {
      f.type = dbf::Type::Char;
      f.width = std::min(width, 254);
    }
    fields.push_back(f);
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QFileInfo target(path);
  const QString fresh = target.absoluteDir().filePath(QStringLiteral("~") + target.fileName());
  {
    auto t = dbf::Table::create(fresh, fields, error);
    if (!t) return false;
    std::vector<QVariantMap> rows;
    for (const QVariantMap& r : totals.rows) {
      QVariantMap row;
      for (auto it = r.begin(); it != r.end(); ++it) row.insert(it.key().left(10), it.value());
      rows.push_back(row);
    }
    if (!t->appendAll(rows, error)) {
      t->close();
      QFile::remove(fresh);
      return false;
    }
    t->close();
  }
  // rename(2) puts the new copy in the old one's place in one step.
  if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
    if (error) *error = path + QStringLiteral(": 파일을 바꿀 수 없습니다");
    return false;
  }
  return true;
}

}  // namespace panel
