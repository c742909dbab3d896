/*
 * Opens database connections through an exchangeable opener and records them, with their SQL
 * dialect, under a handle in Connections. A start run first fixes section_, then passes one
 * specification after another to openOne, which has the opener connect, registers the result and
 * lets prepareSchema accept or refuse the database. Failures travel upward in a struct whose
 * refusal text, when set, replaces the caller's message in the dialog. Qt finds connections by
 * name, so local handles are dropped before a connection is removed.
 */
#include "app/db/server_connector.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "app/core/termination_signals.h"
#include "app/core/traffic_log.h"
#include "app/db/legacy_text.h"
#include "app/db/schema_migrator.h"

namespace {

const QString kServerError = QStringLiteral("Server Connect Error");

// Removes anything of the credentials that a driver may echo in its message.
QString scrubbed(QString message, const ConnectionSpec& spec) {
  // The password goes first because it may contain the user name: with user sa and password sa123,
  // the other order would leave ****123. The empty checks matter, since an empty search string
  // matches at every position.
  if (!spec.password.isEmpty()) message.replace(spec.password, QStringLiteral("****"));
  if (!spec.user.isEmpty()) message.replace(spec.user, QStringLiteral("****"));
  return message;
}

// An explicit hint beats the driver. It must match as a whole, though in upper or lower case:
// POSTGRESQL is taken, while postgres falls through to the driver's choice just as an empty hint
// does.
SqlDialect dialectOf(const ConnectionSpec& spec) {
  if (spec.dialectHint.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0)
    return SqlDialect(SqlDialect::Kind::PostgreSQL);
  if (spec.dialectHint.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0)
    return SqlDialect(SqlDialect::Kind::SqlServer);
  return SqlDialect::forDriver(spec.driver, spec.odbcDriver);
}

// A file database that SQLite finds damaged is refused before anything reads or
// writes it, as the local tables are: a station must not go on numbering
// tickets from a file that lost pages.
bool fileIntact(const QSqlDatabase& db, const ConnectionSpec& spec, DatabaseOpener::Failure* failure) {
  QSqlQuery q(db);
  QString verdict;
  // The verdict is the driver's error text, the text of the first row, or empty when no row came.
  // Nothing but the exact word ok passes, so a check that could not run also refuses the file.
  if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")))
    verdict = q.lastError().databaseText();
  else if (q.next())
    verdict = q.value(0).toString();
  if (verdict == QLatin1String("ok")) return true;
  static const QString malformed = QStringLiteral("database disk image is malformed");
  failure->refusal = QStringLiteral("서버 자료 화일 %1이(가) 손상되어 열 수 없습니다: ")
                         .arg(QDir::toNativeSeparators(QFileInfo(spec.database).absoluteFilePath())) +
                     malformed;
  if (!verdict.isEmpty() && verdict != malformed) failure->refusal += QStringLiteral(" (") + verdict.simplified() + u')';
  failure->message = failure->refusal;
  return false;
}

}  // namespace

// The Qt name depends on the handle, so an earlier connection under that handle is closed before
// the name is used again. It stays closed even when the new opening fails.
bool openToolConnection(const ConnectionSpec& spec, Connections& connections, DatabaseOpener& opener,
                        QString* error) {
  const QString qtName = connections.qtName(spec.handle);
  connections.close(spec.handle);
  DatabaseOpener::Failure failure;
  if (!opener.open(spec, qtName, &failure)) {
    if (error) *error = scrubbed(failure.message, spec);
    return false;
  }
  connections.add(spec.handle, QSqlDatabase::database(qtName, false), dialectOf(spec));
  return true;
}

// On success the open connection stays registered with Qt under qtName for the caller to fetch. On
// a failure after addDatabase the name is removed again, so a later attempt can reuse it.
bool QtDatabaseOpener::open(const ConnectionSpec& spec, const QString& qtName, Failure* failure) {
  if (!QSqlDatabase::isDriverAvailable(spec.driver)) {
    failure->message = QStringLiteral("driver %1 not available").arg(spec.driver);
    return false;
  }
  const bool firebird = spec.driver == QLatin1String("QIBASE");
  const std::optional<legacytext::Form> texts = legacytext::fromSetting(spec.charset);
  // An unusable charset is refused before connecting. This check is also what guarantees that
  // *texts holds a value when the open connection is marked below.
  if (firebird && !texts) {
    failure->message = failure->refusal =
        QStringLiteral("connections.ini의 charset=%1 은(는) 쓸 수 없습니다 (%2 중 하나, %3 연결).")
            .arg(spec.charset, legacytext::kSettingValues, spec.handle);
    return false;
  }
  {
    // db lives in this inner block so that it is destroyed before the removeDatabase at the end;
    // Qt expects no handle to remain when a name is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(spec.driver, qtName);
    if (spec.driver == QLatin1String("QSQLITE")) {
      QDir().mkpath(QFileInfo(spec.database).absolutePath());
      db.setDatabaseName(spec.database);
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else if (spec.driver == QLatin1String("QODBC")) {
      // Qt connects without a driver prompt: missing details fail instead of asking.
      db.setDatabaseName(spec.odbcConnectString());
      db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15"));
    } else if (spec.driver == QLatin1String("QPSQL")) {
      // Qt's own PostgreSQL driver: no prompt either, and the same time limit.
      db.setHostName(spec.host);
      if (spec.port > 0) db.setPort(spec.port);
      db.setDatabaseName(spec.database);
      db.setUserName(spec.user);
      db.setPassword(spec.password);
      QString options = QStringLiteral("connect_timeout=15");
      // Qt separates driver options with semicolons: sslmode=require in the settings gives
      // connect_timeout=15;sslmode=require.
      if (!spec.options.isEmpty()) options += u';' + spec.options;
      db.setConnectOptions(options);
    } else {
      // The variable belongs to the whole process and has to be set before db.open() below. A
      // value already present is kept, so the first embedded database opened decides the folder
      // for later ones.
      if (spec.driver == QLatin1String("QIBASE") && spec.host.isEmpty() && qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        // The embedded engine keeps its lock files beside the database, not in a
        // system folder that a plain user may not write.
        const QString lockDir = QFileInfo(spec.database).absolutePath() + QStringLiteral("/fblock");
        QDir().mkpath(lockDir);
        qputenv("FIREBIRD_LOCK", lockDir.toLocal8Bit());
      }
      // Qt's driver speaks UTF-8 only; how the database keeps its texts is
      // the charset setting's (see legacy_text.h).
      if (firebird) db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
      db.setHostName(spec.host);
      if (spec.port > 0) db.setPort(spec.port);
      db.setDatabaseName(spec.database);
      db.setUserName(spec.user);
      db.setPassword(spec.password);
    }
    const bool opened = db.open();
    // The Firebird client takes over TERM and INT on its first call.
    if (firebird) terminationsignals::reclaim();
    if (opened) {
      if (firebird) legacytext::mark(db, *texts);
      if (spec.driver == QLatin1String("QSQLITE")) {
        if (!fileIntact(db, spec, failure)) {
          db.close();
          // This return leaves while db is still in scope, so the handle is emptied by hand before
          // its name is removed.
          db = QSqlDatabase();
          QSqlDatabase::removeDatabase(qtName);
          return false;
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
      }
      return true;
    }
    const QSqlError e = db.lastError();
    failure->message = scrubbed(e.text(), spec);
    failure->nativeCode = e.nativeErrorCode();
    const QString driverText = e.driverText();
    // ODBC messages carry the SQL state in brackets at the front, e.g. "[08001]".
    const int open = driverText.indexOf(u'[');
    // For "[08001] text", open is 0 and mid(1, 5) gives 08001. The length test asks for one more
    // character after those five, where the closing bracket stands; shorter texts leave sqlState
    // empty.
    if (open >= 0 && driverText.size() > open + 6) failure->sqlState = driverText.mid(open + 1, 5);
  }
  QSqlDatabase::removeDatabase(qtName);
  return false;
}

ServerConnector::ServerConnector(const WorkFolder& folder, const ServerSettings& settings, DatabaseOpener& opener,
                                 DialogService& dialogs, Connections& connections, TrafficLog* log)
    : folder_(folder), settings_(settings), opener_(opener), dialogs_(dialogs), connections_(connections), log_(log) {}

// Looks at the marker itself, not at section_: with the test and LAN markers both present the
// section is business.test, yet the legacy connection is still wanted.
bool ServerConnector::legacyWanted() const { return folder_.exists(QString::fromLatin1(markers::kLan)); }

// Embedded files are migrated, while server databases are just compared with the expected version.
// Roles without tables of their own pass unchecked.
bool ServerConnector::prepareSchema(const ConnectionSpec& spec, const QSqlDatabase& db, const SqlDialect& dialect,
                                    QString* refusal) {
  // The log database carries no tables; the legacy database is not ours.
  if (spec.role == DbRole::Legacy || spec.role == DbRole::Log) return true;
  const QString name =
      (spec.database.isEmpty() ? spec.handle : spec.database) + QStringLiteral(" (") + spec.handle + u')';
  SchemaMigrator migrator(db, dialect);
  QString why;
  if (spec.embedded) {
    // The station's own files: created and brought up to date here, never
    // written back by an older program.
    const std::optional<int> stored = migrator.readVersion(&why);
    // A newer file is refused before migrate can touch it. When no version could be read, stored
    // is empty and the decision is left to migrate.
    if (stored && *stored > schema::kVersion) {
      *refusal = SchemaMigrator::aheadMessage(name, *stored);
      return false;
    }
    if (!migrator.migrate(spec.role, &why)) {
      *refusal = QStringLiteral("데이터베이스 %1을(를) 준비할 수 없습니다: %2").arg(name, why);
      return false;
    }
    return true;
  }
  if (!schema::hasOwnTables(spec.role)) return true;
  return migrator.checkVersion(name, refusal);
}

// Expects a fresh failure for each call, since a refusal left over from an earlier one would be
// shown in place of the new message.
bool ServerConnector::openOne(const ConnectionSpec& spec, DatabaseOpener::Failure* failure) {
  if (!spec.missingSection.isEmpty()) {
    failure->refusal = ServerSettings::missingSectionMessage(spec);
    if (log_) log_->editlog(QStringLiteral("sql_연결 ") + spec.handle + QStringLiteral(" not configured: section [") +
                            spec.missingSection + QStringLiteral("] missing"));
    return false;
  }
  attempted_ << spec.handle;
  const QString qtName = connections_.qtName(spec.handle);
  if (!opener_.open(spec, qtName, failure)) {
    if (log_) log_->editlog(QStringLiteral("sql_연결 ") + spec.describe() + QStringLiteral(" failed: ") + failure->message);
    return false;
  }
  bool usable = true;
  {
    QSqlDatabase db = QSqlDatabase::database(qtName, false);
    const SqlDialect dialect = dialectOf(spec);
    // Registered before the schema check, so a refusal has to undo it with close. If the opener
    // registered nothing with Qt, db is invalid and the schema check is skipped.
    connections_.add(spec.handle, db, dialect);
    usable = !db.isValid() || prepareSchema(spec, db, dialect, &failure->refusal);
  }
  if (!usable) {
    failure->message = failure->refusal;
    if (log_) log_->editlog(QStringLiteral("sql_연결 ") + spec.describe() + QStringLiteral(" schema refused: ") +
                            failure->refusal.simplified());
    connections_.close(spec.handle);
    return false;
  }
  return true;
}

void ServerConnector::report(const DatabaseOpener::Failure& failure, const QString& message, const QString& title) {
  dialogs_.show({failure.refusal.isEmpty() ? message : failure.refusal, title, DialogService::Icon::Stop,
                 DialogService::Buttons::Ok});
}

// Needs section_ to be set. The first failure ends the loop: if Shipping fails, Sales stays open
// and Quality and Materials are not tried.
bool ServerConnector::openBusiness() {
  struct Step {
    DbRole role;
    QString message;
    QString title;
  };
  const Step steps[] = {
      {DbRole::Sales, QStringLiteral("영업 서버에 연결할 수 없습니다."), kServerError},
      {DbRole::Shipping, QStringLiteral("출하 서버에 연결할 수 없습니다."), kServerError},
      {DbRole::Quality, QStringLiteral("품질 서버에 연결할 수 없습니다."), kServerError},
      {DbRole::Materials, QStringLiteral("자재서버에 연결할 수 없습니다."), QStringLiteral("sql Connect Error")},
  };
  for (const Step& s : steps) {
    DatabaseOpener::Failure f;
    if (!openOne(settings_.business(section_, s.role), &f)) {
      report(f, s.message, s.title);
      return false;
    }
  }
  return true;
}

bool ServerConnector::sql_연결() {
  section_ = ServerSettings::businessSection(folder_);
  if (log_) log_->editlog(QStringLiteral("sql_연결 server section ") + section_);

  // With this section the four business connections are enough; remote quality, log and legacy are
  // not tried, even if the LAN marker exists.
  if (section_ == QLatin1String("business.cut")) return openBusiness();

  {
    DatabaseOpener::Failure f;
    if (!openOne(settings_.remoteQuality(), &f)) {
      report(f, QStringLiteral("품질") + settings_.remoteSite() + QStringLiteral(" 서버에 연결할 수 없습니다."), kServerError);
      return false;
    }
  }
  if (!openBusiness()) return false;
  {
    DatabaseOpener::Failure f;
    if (!openOne(settings_.log(), &f)) {
      // A refusal explains itself in one dialog. A plain driver failure shows two: the record
      // below, then the general message.
      if (!f.refusal.isEmpty()) {
        report(f, {}, kServerError);
        return false;
      }
      // The driver's error record, as its seven items, each on its own line.
      const QStringList items = {f.nativeCode, QStringLiteral("LOG 서버 연결 실패"), f.message, f.sqlState,
                                 f.nativeCode, handles::lognhnd, QString()};
      dialogs_.show({items.join(u'\n') + u'\n', QStringLiteral("설정업로드"), DialogService::Icon::None,
                     DialogService::Buttons::Ok});
      dialogs_.show({QStringLiteral("LOG 서버에 연결할 수 없습니다."), kServerError, DialogService::Icon::Stop,
                     DialogService::Buttons::Ok});
      return false;
    }
  }
  if (legacyWanted()) {
    DatabaseOpener::Failure f;
    if (!openOne(settings_.legacy(folder_.exists(QString::fromLatin1(markers::kTest))), &f))
      report(f, QStringLiteral("오리지널 레미콘  DB에 연결할 수 없습니다."), kServerError);
  }
  return true;
}
