/*
 * Fetches rows from the panel's monthly Firebird databases and writes totals out as a dBase file.
 * The date selects the month's file, databaseOf() turns it into a name that can be opened, and
 * read() runs one statement there and returns each row as a map by column name. With a host set,
 * that server opens the file; without one, the file is copied to a temporary folder and the copy
 * is opened. A failed query leaves its reason in the result's message, while writeMonthCopy()
 * answers through its return value and error.
 */
#include "process/tools/panel_database.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <optional>

#include "app/core/termination_signals.h"
#include "app/core/work_folder.h"
#include "app/db/firebird_file.h"
#include "app/db/firebird_transaction.h"
#include "app/db/server_settings.h"
#include "app/dbf/dbf_table.h"

namespace panel {

PanelSettings PanelSettings::load(const WorkFolder& folder, bool testMode) {
  PanelSettings s;
  s.testMode = testMode;
  ServerSettings ini;
  QString why;
  // When the settings cannot be loaded the defaults stand and only the test mode is carried over.
  // The host is then whatever PanelSettings starts with.
  if (!ini.load(folder, &why)) return s;
  const QString sec = QStringLiteral("panel");
  s.host = ini.value(sec, QStringLiteral("host")).trimmed();
  // A missing or non-numeric port becomes 0, which read() takes as leave the driver's default port
  // alone.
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

// One database per month: any day of March 2015 gives D201503.fdb.
QString PanelDatabase::monthFileName(const QDate& d) {
  return QStringLiteral("D") + d.toString(QStringLiteral("yyyyMM")) + QStringLiteral(".fdb");
}

QString PanelDatabase::dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QString PanelDatabase::shownPath(const QDate& d) const {
  QString folder = s_.testMode ? s_.testFolder : s_.folder;
  // The slash is used only for a server whose folder has no backslash in it, as on Linux. Without
  // a host the path is in drive-letter form, which drives_.resolve() later maps to a local one, so
  // it takes the backslash.
  const QChar sep = !s_.host.isEmpty() && !folder.contains(u'\\') ? u'/' : u'\\';
  if (!folder.isEmpty() && !folder.endsWith(sep)) folder += sep;
  return folder + monthFileName(d);
}

// Separates a missing month file from other connection failures, so the user sees the file's path
// instead of a driver error. Both parts of the text are required, because an I/O error alone can
// have other causes.
QString PanelDatabase::connectMessage(const QSqlError& error, const QString& shownPath, const PanelSettings& s) {
  QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  // A server that has no such file says so in its I/O error (on Linux and on Windows).
  const bool missing = detail.contains(QLatin1String("I/O error"), Qt::CaseInsensitive) &&
                       (detail.contains(QLatin1String("No such file"), Qt::CaseInsensitive) ||
                        detail.contains(QLatin1String("cannot find the file"), Qt::CaseInsensitive));
  if (missing) return shownPath + kMissing;
  // The password is masked in case the driver's text repeats it. The check for an empty one is
  // needed because replacing an empty string would insert the stars between all characters.
  if (!s.password.isEmpty()) detail.replace(s.password, QStringLiteral("****"));
  return kNotConnected + u'\n' + detail.simplified();
}

QString PanelDatabase::databaseOf(const QDate& d, QString* message) const {
  QString folder = s_.testMode ? s_.testFolder : s_.folder;
  if (!d.isValid()) {
    if (message) *message = QStringLiteral("판넬 자료의 일자가 없습니다.");
    return {};
  }
  // The panel PC's server opens the file; its folder is the server's own.
  if (!s_.host.isEmpty()) return shownPath(d);
  const QString shown = shownPath(d);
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

// Qt keeps connections in a register by name, and adding one under a name in use would replace it.
// The atomic counter gives each read its own name, even from several threads.
QString nextConnectionName() {
  static std::atomic<int> n{0};
  return QStringLiteral("panel-db-%1").arg(++n);
}

}  // namespace

namespace {

// The embedded engine's lock files go to a folder of this PC's own, never
// beside the file it opens.
void useOwnLockFolder() {
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
    firebird::useLockFolder(QDir::temp().filePath(QStringLiteral("chulha-fblock-%1").arg(::getuid())));
}

}  // namespace

// Opens a fresh connection for each call and closes it again, so no connection is held between
// calls. Values are bound to the placeholders in sql in order; ok becomes true only after the
// statement has succeeded, even if it found no rows.
PanelRows PanelDatabase::read(const QDate& d, const QString& sql, const QVariantList& values) const {
  PanelRows out;
  const QString database = databaseOf(d, &out.message);
  if (database.isEmpty()) return out;
  QString file = database;
  // Declared outside the branch so that the temporary folder lives until the function returns; it
  // is removed with the copy in it only after the connection is gone.
  std::optional<QTemporaryDir> copyFolder;
  if (s_.host.isEmpty()) {
    // The copy is this PC's: the engine may write into it what it likes.
    copyFolder.emplace(QDir::temp().filePath(QStringLiteral("chulha-panel-XXXXXX")));
    file = copyFolder->isValid() ? copyFolder->filePath(monthFileName(d)) : QString();
    // QFile::copy() carries over the source's permissions, so a read-only original would give a
    // copy the engine cannot write to. Hence the explicit owner rights.
    if (file.isEmpty() || !QFile::copy(database, file) ||
        !QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      out.message = kNotConnected + QStringLiteral("\n") + shownPath(d) + QStringLiteral(": 복사할 수 없습니다");
      return out;
    }
    useOwnLockFolder();
  }
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    db.setHostName(s_.host);
    if (s_.port > 0) db.setPort(s_.port);
    db.setDatabaseName(file);
    db.setUserName(s_.user.isEmpty() ? QStringLiteral("SYSDBA") : s_.user);
    db.setPassword(s_.password);
    const bool opened = db.open();
    // The Firebird client takes over TERM and INT on its first call.
    terminationsignals::reclaim();
    if (!opened) {
      out.message = connectMessage(db.lastError(), shownPath(d), s_);
    } else {
      {
        // The panel's database is only ever read.
        firebird::Transaction tx(db, firebird::Transaction::Access::ReadOnly);
        firebird::Rows rows;
        if (!tx.exec(sql, values, &rows)) {
          const QSqlError& e = tx.lastError();
          out.message = QStringLiteral("판넬 자료를 읽을 수 없습니다.\n") +
                        (e.databaseText().isEmpty() ? e.text() : e.databaseText());
        } else {
          out.columns = rows.columns;
          for (const QVariantList& r : rows.rows) {
            QVariantMap row;
            for (int i = 0; i < out.columns.size(); ++i) row.insert(out.columns[i], r.value(i));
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
  // Takes the rows of one day where a5 is 0, in xno order; the date is compared in the yyyy-MM-dd
  // form of dateText().
  return read(d, QStringLiteral("SELECT * FROM tblbatch WHERE xdate = ? AND a5 = 0 ORDER BY xdate, xno"),
              {dateText(d)});
}

PanelRows PanelDatabase::dayTotals(const QDate& d) const {
  return read(d, QStringLiteral("SELECT * FROM tblday WHERE xdate = ?"), {dateText(d)});
}

PanelRows PanelDatabase::monthTotals(const QDate& d) const {
  // No date condition is needed, because the date has already chosen the month's own file; any day
  // of the month gives the same rows.
  return read(d, QStringLiteral("SELECT * FROM tblday ORDER BY xdate"), {});
}

// Works in two passes: the first derives each column's type and width from all the values, the
// second writes the rows to a new file that then replaces the old one. Until the rename an
// existing copy stays untouched.
bool writeMonthCopy(const PanelRows& totals, const QString& path, QString* error) {
  // The copy keeps every column the panel has: texts as wide as the widest
  // value (at least 10), numbers with three decimals.
  std::vector<dbf::Field> fields;
  for (const QString& c : totals.columns) {
    dbf::Field f;
    // dBase field names hold at most ten characters. The row keys are cut the same way further
    // down, otherwise the values would not find their fields.
    f.name = c.left(10);
    // With no rows there is nothing to judge by, so every column becomes text of width 10. Null
    // values are skipped, so a column holding only nulls in a non-empty result still counts as
    // numeric.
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
      // The width is counted in code page 949 bytes, not characters: a Hangul syllable takes two,
      // so ten of them need 20. The limit of 254 is what a dBase text field can hold.
      width = std::max(width, int(dbf::cp949Cut(v.toString(), 254).size()));
    }
    if (c == QLatin1String("xdate")) numeric = false;
    if (numeric) {
      f.type = dbf::Type::Numeric;
      // Fifteen places with three decimals leave eleven before the point, a minus sign included.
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
  // The new file is built in the target's own folder because rename() cannot move a file across
  // file systems.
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
    // A half-written file is closed and removed, so a failure here leaves only the previous copy,
    // if there was one.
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
