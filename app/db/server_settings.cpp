/*
 * Turns the installation settings file into connection specifications. load reads the file and
 * parse fills values_, a map of lower-case sections and keys; the role methods then pick a section
 * with its defaults, and fromSection builds the specification from it. An absent section gives the
 * embedded database, which fromSection marks as missing when the file configures servers
 * elsewhere, so that the connection can be refused later. load has to run first, because relative
 * paths are resolved against the root_ it stores.
 */
#include "app/db/server_settings.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>

#include "app/db/connections.h"
#include "app/db/protected_file.h"

namespace {

// A value inside an ODBC connection string: braced when it holds a separator.
QString odbcValue(const QString& v) {
  // Blanks at the ends also call for braces, as they could be lost otherwise. A closing brace
  // inside is doubled so that it does not end the value: a;b}c becomes {a;b}}c}.
  if (!v.contains(u';') && !v.contains(u'{') && !v.contains(u'}') && !v.contains(u'=') && v.trimmed() == v) return v;
  QString e = v;
  e.replace(u'}', QStringLiteral("}}"));
  return u'{' + e + u'}';
}

QString catalogPrefix(DbRole role) {
  switch (role) {
    case DbRole::Sales: return QStringLiteral("orvo영업_");
    case DbRole::Shipping: return QStringLiteral("orvo출하_");
    case DbRole::Quality: return QStringLiteral("orvo품질_");
    case DbRole::Materials: return QStringLiteral("자재관리_");
    default: return {};
  }
}

}  // namespace

QString ConnectionSpec::odbcConnectString() const {
  QString s = QStringLiteral("DRIVER={") + odbcDriver + QStringLiteral("};");
  QString server = host;
  // A port takes the place of the instance name. Host db1 with instance sqlexpress gives
  // SERVER=db1\sqlexpress when the port is 0, but SERVER=db1;PORT=1433 when it is 1433.
  if (!instance.isEmpty() && port == 0) server += u'\\' + instance;
  s += QStringLiteral("SERVER=") + odbcValue(server) + u';';
  if (port > 0) s += QStringLiteral("PORT=%1;").arg(port);
  if (!database.isEmpty()) s += QStringLiteral("DATABASE=") + odbcValue(database) + u';';
  if (!user.isEmpty()) s += QStringLiteral("UID=") + odbcValue(user) + u';';
  if (!password.isEmpty()) s += QStringLiteral("PWD=") + odbcValue(password) + u';';
  // Appended unquoted, since the options may be several key=value pairs; braces would turn them
  // into one value.
  if (!options.isEmpty()) s += options;
  return s;
}

// Goes into the log, so user, password and options are left out. Unlike the connect string it
// shows the instance beside a port, as in "h1 QODBC {FreeTDS} db1\sqlexpress:1433/orders".
QString ConnectionSpec::describe() const {
  if (embedded || driver == QLatin1String("QSQLITE")) return handle + QStringLiteral(" embedded ") + database;
  QString d = handle + u' ' + driver;
  if (!odbcDriver.isEmpty()) d += QStringLiteral(" {") + odbcDriver + u'}';
  d += u' ' + host;
  if (!instance.isEmpty()) d += u'\\' + instance;
  if (port > 0) d += u':' + QString::number(port);
  if (!database.isEmpty()) d += u'/' + database;
  return d;
}

// Starts from empty values, so a second load does not mix with the first. A file that does not
// exist is a success without sections, which leads to the embedded databases; one that cannot be
// read or parsed is a failure.
bool ServerSettings::load(const WorkFolder& folder, QString* error) {
  root_ = folder.root();
  values_.clear();
  wasWritableByOthers_ = false;
  const ProtectedFile file = ProtectedFile::read(folder.path(QString::fromLatin1(kFileName)));
  if (!file.exists) return true;
  if (!file.ok()) {
    if (error) *error = file.problem;
    return false;
  }
  wasWritableByOthers_ = file.wasWritableByOthers;
  int line = 0;
  QString why;
  if (!parse(file.content, &line, &why)) {
    if (error)
      *error = QStringLiteral("설치 설정 화일 %1의 %2번째 줄을 읽을 수 없습니다: %3.\n설치 설정을 고친 뒤 다시 시작하십시오.")
                   .arg(QDir::toNativeSeparators(folder.path(QString::fromLatin1(kFileName))))
                   .arg(line)
                   .arg(why);
    return false;
  }
  return true;
}

// "[section]" lines and "key = value" lines. A ";" begins a comment, also after a
// value; a value that holds ";" or blanks at its ends is put in double quotes
// (with \" and \\ inside). Lines beginning with "#" are comments too. Keys before
// the first section belong to "general". Anything else is a damaged file: a
// station that read past it could start on the embedded files and give ticket
// numbers that the shared server gave already.
bool ServerSettings::parse(const QByteArray& content, int* badLine, QString* why) {
  QString text = QString::fromUtf8(content);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QString section = QStringLiteral("general");
  bool anySection = false;
  int firstKeyLine = 0;
  int number = 0;
  auto bad = [&](const QString& what) {
    *badLine = number;
    *why = what;
    // Drops what was read so far, so a damaged file leaves no half-filled settings behind.
    values_.clear();
    return false;
  };
  for (QString line : text.split(u'\n')) {
    ++number;
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    // Bytes that are not valid UTF-8 arrive here as replacement characters. Comment lines were
    // skipped above, so damage inside them does not stop the start.
    for (QChar c : line)
      if (c == QChar::ReplacementCharacter || (c.category() == QChar::Other_Control && c != u'\t'))
        return bad(QStringLiteral("글자가 깨져 있습니다"));
    if (line.startsWith(u'[')) {
      if (!line.endsWith(u']') || line.size() < 3 || line.mid(1, line.size() - 2).trimmed().isEmpty())
        return bad(QStringLiteral("구역 이름이 [이름] 모양이 아닙니다"));
      section = line.mid(1, line.size() - 2).trimmed().toLower();
      // Creates the entry even if no key follows, because hasSection asks for the entry alone. A
      // section named twice goes on filling the same one.
      values_[section];
      anySection = true;
      continue;
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) return bad(QStringLiteral("구역, 키=값, 주석 또는 빈 줄이 아닙니다"));
    const QString key = line.left(eq).trimmed().toLower();
    if (!firstKeyLine) firstKeyLine = number;
    QString v = line.mid(eq + 1).trimmed();
    if (v.startsWith(u'"')) {
      QString unquoted;
      qsizetype i = 1;
      for (; i < v.size() && v.at(i) != u'"'; ++i) {
        // A backslash is dropped and the next character taken as it is, so an escaped quote does
        // not end the loop. The value "a\"b;c" becomes a"b;c, with its semicolon kept.
        if (v.at(i) == u'\\' && i + 1 < v.size()) ++i;
        unquoted.append(v.at(i));
      }
      // The key is named, never the value: it may be a password.
      if (i >= v.size()) return bad(key + QStringLiteral("의 값에 닫는 따옴표가 없습니다"));
      const QString rest = v.mid(i + 1).trimmed();
      if (!rest.isEmpty() && !rest.startsWith(u';') && !rest.startsWith(u'#'))
        return bad(key + QStringLiteral("의 값 뒤에 따옴표 밖의 글자가 있습니다"));
      v = unquoted;
    } else if (const qsizetype comment = v.indexOf(u';'); comment >= 0) {
      // Without quotes the first semicolon ends the value: "abc ; note" gives abc. A # is not a
      // comment here, so ab#1 stays whole.
      v = v.left(comment).trimmed();
    }
    values_[section][key] = v;
  }
  if (!anySection) {
    // bad reports the current number, which is by now the last line. It is set back to the first
    // key line, or to 1 when the file holds no key.
    number = firstKeyLine ? firstKeyLine : 1;
    return bad(QStringLiteral("[구역] 줄이 하나도 없습니다"));
  }
  return true;
}

// Tells an installation with servers from a purely embedded one. Sections such as truck,
// salesystem or legacy.backup do not count, so a file with those alone still gets embedded
// business databases without a refusal.
bool ServerSettings::configuresServers() const {
  for (const auto& [section, keys] : values_)
    if (section.startsWith(QLatin1String("business.")) || section == QLatin1String("remote") ||
        section == QLatin1String("log") || section == QLatin1String("legacy"))
      return true;
  return false;
}

QString ServerSettings::missingSectionMessage(const ConnectionSpec& spec) {
  static const std::map<QString, const char*> markerOf = {
      {QStringLiteral("business.cut"), markers::kCut},   {QStringLiteral("business.test"), markers::kTest},
      {QStringLiteral("business.lan"), markers::kLan},   {QStringLiteral("business.chul"), markers::kChul},
  };
  QString why = QStringLiteral("%1에 [%2] 구역이 없습니다 (%3 연결).")
                    .arg(QString::fromLatin1(kFileName), spec.missingSection, spec.handle);
  auto m = markerOf.find(spec.missingSection);
  if (m != markerOf.end())
    why += QStringLiteral("\n작업 폴더의 %1 화일이 이 구역을 고릅니다.").arg(QString::fromLatin1(m->second));
  return why + QStringLiteral("\n설치 설정을 고친 뒤 다시 시작하십시오.");
}

// The order of the tests is the precedence when several markers exist: with the test and LAN
// markers both present, business.test wins.
QString ServerSettings::businessSection(const WorkFolder& folder) {
  if (folder.exists(QString::fromLatin1(markers::kCut))) return QStringLiteral("business.cut");
  if (folder.exists(QString::fromLatin1(markers::kTest))) return QStringLiteral("business.test");
  if (folder.exists(QString::fromLatin1(markers::kLan))) return QStringLiteral("business.lan");
  if (folder.exists(QString::fromLatin1(markers::kChul))) return QStringLiteral("business.chul");
  return QStringLiteral("business.default");
}

bool ServerSettings::hasSection(const QString& section) const { return values_.count(section.toLower()) > 0; }

void ServerSettings::set(const QString& section, const QString& key, const QString& v) {
  values_[section.toLower()][key.toLower()] = v;
}

// The fallback serves for an absent section or key. A key written with nothing after the equals
// sign is present, so it returns an empty string and switches the default off.
QString ServerSettings::value(const QString& section, const QString& key, const QString& fallback) const {
  auto s = values_.find(section.toLower());
  if (s == values_.end()) return fallback;
  auto k = s->second.find(key.toLower());
  return k == s->second.end() ? fallback : k->second;
}

QString ServerSettings::embeddedFolder() const {
  const QString named = value(QStringLiteral("embedded"), QStringLiteral("folder"));
  return QDir::cleanPath(QDir(root_).absoluteFilePath(named.isEmpty() ? QStringLiteral("server_data") : named));
}

// The file depends on the role and not on the handle, so two handles with one role would share it.
// The legacy specification leaves the host empty, which QtDatabaseOpener takes as the embedded
// Firebird engine.
ConnectionSpec ServerSettings::embeddedSpec(const QString& handle, DbRole role) const {
  ConnectionSpec spec;
  spec.handle = handle;
  spec.role = role;
  spec.embedded = true;
  const QDir folder(embeddedFolder());
  if (role == DbRole::Legacy) {
    spec.driver = QStringLiteral("QIBASE");
    spec.database = folder.filePath(QStringLiteral("legacy.fdb"));
    spec.user = QStringLiteral("SYSDBA");
  } else {
    spec.driver = QStringLiteral("QSQLITE");
    spec.database = folder.filePath(schema::roleName(role) + QStringLiteral(".sqlite"));
  }
  return spec;
}

ConnectionSpec ServerSettings::fromSection(const QString& section, const QString& handle, DbRole role,
                                           int defaultPort, const QString& defaultInstance,
                                           const QString& defaultDatabase) const {
  if (!hasSection(section)) {
    ConnectionSpec e = embeddedSpec(handle, role);
    // Keeps a station that uses servers from quietly starting on a local file because one section
    // is absent; openOne refuses a specification with this field set.
    if (configuresServers()) e.missingSection = section;
    return e;
  }
  ConnectionSpec spec;
  spec.handle = handle;
  spec.role = role;
  spec.driver = value(section, QStringLiteral("driver"), QStringLiteral("QODBC"));
  // Keys such as server or user are ignored here. The result counts as embedded, so
  // ServerConnector migrates the file instead of just checking its version.
  if (spec.driver == QLatin1String("QSQLITE")) {
    ConnectionSpec e = embeddedSpec(handle, role);
    const QString folder = value(section, QStringLiteral("folder"));
    if (!folder.isEmpty())
      e.database = QDir(folder).filePath(schema::roleName(role) + QStringLiteral(".sqlite"));
    return e;
  }
  const bool native = spec.driver == QLatin1String("QPSQL");
  // Qt's own PostgreSQL driver needs no ODBC driver, instance or SQL Server port.
  if (spec.driver == QLatin1String("QODBC"))
    spec.odbcDriver = value(section, QStringLiteral("odbc_driver"), QStringLiteral("FreeTDS"));
  spec.dialectHint = value(section, QStringLiteral("dialect"));
  spec.host = value(section, QStringLiteral("server"), QStringLiteral("127.0.0.1"));
  const QString port = value(section, QStringLiteral("port"));
  // A port in the section beats the default. Writing 0 is meaningful: the ODBC string then names
  // the instance instead.
  spec.port = !port.isEmpty() ? port.toInt() : native ? 5432 : defaultPort;
  spec.instance = native ? QString() : value(section, QStringLiteral("instance"), defaultInstance);
  // The key with the role's name comes first, then the plain database key, then the caller's
  // default, so one section can serve several roles.
  spec.database = value(section, QStringLiteral("database.") + schema::roleName(role),
                        value(section, QStringLiteral("database"), defaultDatabase));
  spec.user = value(section, QStringLiteral("user"));
  spec.password = value(section, QStringLiteral("password"));
  spec.options = value(section, QStringLiteral("options"));
  return spec;
}

// Sets defaults for keys the section leaves out. business.default has port 1433, so its instance
// does not reach the ODBC string; business.lan and business.cut have port 0 and connect by
// instance name.
ConnectionSpec ServerSettings::business(const QString& section, DbRole role) const {
  int port = 1433;
  QString instance = QStringLiteral("sqlexpress");
  if (section == QLatin1String("business.test")) {
    port = 5433;
    instance.clear();
  } else if (section == QLatin1String("business.chul")) {
    instance.clear();
  } else if (section == QLatin1String("business.lan")) {
    port = 0;
  } else if (section == QLatin1String("business.cut")) {
    port = 0;
    instance = QStringLiteral("SQLEXPRESS");
  }
  return fromSection(section, handles::handleOf(role), role, port, instance, catalogPrefix(role) + clientPart());
}

ConnectionSpec ServerSettings::remoteQuality() const {
  return fromSection(QStringLiteral("remote"), handles::nhnd0, DbRole::RemoteQuality, 1052, {},
                     QStringLiteral("orvo품질_") + remoteSite());
}

ConnectionSpec ServerSettings::log() const {
  return fromSection(QStringLiteral("log"), handles::lognhnd, DbRole::Log, 1052, {}, QStringLiteral("log"));
}

ConnectionSpec ServerSettings::legacy(bool testMode) const {
  ConnectionSpec spec = fromSection(QStringLiteral("legacy"), handles::onhnd1, DbRole::Legacy, 3050, {}, {});
  // Also returns the specification marked with a missing section, before the server settings below
  // could alter it.
  if (spec.embedded) return spec;
  // Read again because fromSection falls back to QODBC, while the legacy database falls back to
  // QIBASE.
  spec.driver = value(QStringLiteral("legacy"), QStringLiteral("driver"), QStringLiteral("QIBASE"));
  // With "test.txt" the legacy database is the one on this machine.
  if (testMode) spec.host = value(QStringLiteral("legacy"), QStringLiteral("test_server"), QString());
  if (spec.user.isEmpty()) spec.user = QStringLiteral("SYSDBA");
  spec.charset = value(QStringLiteral("legacy"), QStringLiteral("charset"));
  return spec;
}

std::optional<ConnectionSpec> ServerSettings::legacyBackup() const {
  const QString section = QStringLiteral("legacy.backup");
  if (!hasSection(section)) return std::nullopt;
  ConnectionSpec spec = fromSection(section, handles::onhnd1b, DbRole::Legacy, 3050, {}, {});
  spec.embedded = false;
  spec.driver = value(section, QStringLiteral("driver"), QStringLiteral("QIBASE"));
  // Read again because for QSQLITE fromSection puts in the role's embedded file and passes over
  // this key.
  spec.database = value(section, QStringLiteral("database"));
  if (spec.driver == QLatin1String("QIBASE")) {
    // fromSection fills an absent server with 127.0.0.1. Here an absent server has to stay empty,
    // so that the file is opened locally, and the port then has no use.
    spec.host = value(section, QStringLiteral("server"));
    if (spec.host.isEmpty()) spec.port = 0;
  }
  if (spec.user.isEmpty()) spec.user = QStringLiteral("SYSDBA");
  spec.charset = value(section, QStringLiteral("charset"));
  return spec;
}

std::optional<ConnectionSpec> ServerSettings::backupServer(DbRole role) const {
  const bool sales = role == DbRole::Sales;
  const QString section = sales ? QStringLiteral("backup.sales") : QStringLiteral("backup.shipping");
  if (!hasSection(section)) return std::nullopt;
  ConnectionSpec spec = fromSection(section, sales ? handles::bnhnd : handles::bnhnd1, role, 1433, {}, {});
  if (spec.driver == QLatin1String("QSQLITE")) {
    const QString file = value(section, QStringLiteral("database"));
    // Without a named file the specification would still point at the role's default file, which
    // is not a separate backup, so no backup server is reported.
    if (file.isEmpty()) return std::nullopt;
    spec.database = QDir(root_).filePath(file);
  }
  return spec;
}

ConnectionSpec ServerSettings::truck() const {
  const QString section = QStringLiteral("truck");
  // Returns the embedded file without marking a missing section, even when other sections
  // configure servers. Going straight to fromSection would have the connection refused there.
  if (!hasSection(section)) return embeddedSpec(handles::nhndtruck, DbRole::Truck);
  return fromSection(section, handles::nhndtruck, DbRole::Truck, 1433, {}, QStringLiteral("truck"));
}

QString ServerSettings::truckTagLogTable() const {
  const QString name = value(QStringLiteral("truck"), QStringLiteral("taglog_table"), QStringLiteral("CarTagLog")).trimmed();
  // A table name cannot be bound as a query parameter, so just a plain identifier of up to 64
  // characters is let through. CarTagLog passes; dbo.CarTagLog has a dot and gives an empty
  // string.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
  return plain.match(name).hasMatch() ? name : QString();
}

std::optional<ConnectionSpec> ServerSettings::salesSystem() const {
  const QString section = QStringLiteral("salesystem");
  if (!hasSection(section)) return std::nullopt;
  ConnectionSpec spec = fromSection(section, handles::nhnd4, DbRole::SalesSystem, 1433, {}, {});
  // A file of its own for a test or demonstration installation.
  if (spec.driver == QLatin1String("QSQLITE")) {
    const QString file = value(section, QStringLiteral("database"));
    spec.database = QDir(root_).filePath(file.isEmpty() ? QStringLiteral("server_data/sales_system.sqlite") : file);
  }
  return spec;
}
