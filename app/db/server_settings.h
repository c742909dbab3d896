#pragma once
// Where each connection handle points: the installation's settings file
// "connections.ini" in the working folder. One section per server choice of the
// marker files ("business.test", "business.lan", "business.chul",
// "business.default", "business.cut") and one each for the remote quality,
// log and legacy databases. Passwords live only in this file, which is kept at
// mode 0600 and must belong to the station's user; they are never logged, shown
// or put into an error text.
//
// A folder whose file names no server at all (no file, or only sections such
// as [general], [station] or [update]) runs on the embedded default: an SQLite
// file per database in the working folder's "server_data" folder (Firebird for
// the legacy database). Once the file names servers, every section the station
// needs must be there: a missing one is a configuration error, never a quiet
// move onto fresh embedded databases that no other station sees.
//
// [embedded] folder= names another folder for those files (relative to the
// working folder, or absolute): a second station on the same machine, with a
// working folder of its own, then shares the first one's databases.

#include <QString>
#include <map>
#include <optional>

#include "app/core/work_folder.h"
#include "app/db/schema.h"

struct ConnectionSpec {
  QString handle;       // "nhnd", "nhnd1", ...
  DbRole role = DbRole::Shipping;
  QString driver;       // QSQLITE, QODBC, QPSQL, QIBASE
  QString odbcDriver;   // "PostgreSQL Unicode", "FreeTDS", ...
  QString dialectHint;  // "postgresql", "sqlserver" (optional)
  QString host;
  int port = 0;
  QString instance;
  QString database;     // catalog, alias or file path
  QString user;
  QString password;
  QString options;      // extra connect options
  QString charset;      // Firebird legacy databases: how they keep texts ("UTF8", "NONE")
  bool embedded = false;
  // The section this connection needs and the file lacks; the station must
  // not start when it is set.
  QString missingSection;

  // The ODBC connection string (with the password) for QODBC; never log it.
  QString odbcConnectString() const;
  // A description without user or password, for the log.
  QString describe() const;
};

class ServerSettings {
 public:
  static constexpr const char* kFileName = "connections.ini";

  // Reads the file when present; a missing file is the embedded default. The
  // file's mode is tightened to 0600 when it is wider. False with the reason
  // when the file cannot be read, cannot be closed to others, belongs to
  // another user, or is damaged: a line that is no section, key=value,
  // comment or blank line (an unterminated quote included), or keys without
  // any section; the reason names the file and the line.
  bool load(const WorkFolder& folder, QString* error);
  // Group or others could change the file before it was closed (see ProtectedFile).
  bool wasWritableByOthers() const { return wasWritableByOthers_; }

  // The section the marker files choose: "business.cut", "business.test",
  // "business.lan", "business.chul" or "business.default".
  static QString businessSection(const WorkFolder& folder);

  ConnectionSpec business(const QString& section, DbRole role) const;
  ConnectionSpec remoteQuality() const;
  ConnectionSpec log() const;
  ConnectionSpec legacy(bool testMode) const;
  // The sales system's database of the sales transfer (`nhnd4`), section
  // [salesystem]; nothing when the installation does not name one (the
  // transfer then says so and sends nothing). It has no embedded default.
  std::optional<ConnectionSpec> salesSystem() const;
  // The legacy database's backup copy (`onhnd1b`) that the repair copy reads,
  // section [legacy.backup] (Firebird by default); nothing when not named.
  std::optional<ConnectionSpec> legacyBackup() const;
  // The backup server's sales (`bnhnd`) or shipping (`bnhnd1`) database that
  // the backup transfer writes, sections [backup.sales] and [backup.shipping];
  // nothing when not named. An embedded file must be named with `database`,
  // so it can never be the station's own file.
  std::optional<ConnectionSpec> backupServer(DbRole role) const;
  // The truck standby database (`nhndtruck`), section [truck] with the keys of
  // [remote]. Without the section it is the embedded file
  // "server_data/truck.sqlite", also where the other servers are configured:
  // only the standby forms use it, and they open it when first asked to.
  ConnectionSpec truck() const;
  // The card reader's tag-log table of the truck database (key "taglog_table"
  // of [truck], default "CarTagLog"); empty when the value is not a plain
  // table name, since it is put into a statement as an identifier.
  QString truckTagLogTable() const;

  QString clientPart() const { return value(QStringLiteral("general"), QStringLiteral("client")); }
  QString remoteSite() const { return value(QStringLiteral("general"), QStringLiteral("remote_site")); }
  // The office station's plant address, written into the schedules it enters.
  QString plantAddress() const { return value(QStringLiteral("general"), QStringLiteral("plant_address")); }
  // The support telephone number of the error notice.
  QString supportTelephone() const { return value(QStringLiteral("general"), QStringLiteral("support_tel")); }
  bool hasSection(const QString& section) const;
  // The folder of the embedded files: [embedded] folder, or "server_data" of
  // the working folder.
  QString embeddedFolder() const;
  // Whether the file names any server section (business.*, remote, log, legacy).
  bool configuresServers() const;
  // The operator's message for a connection whose section is missing.
  static QString missingSectionMessage(const ConnectionSpec& spec);

  // A value of the file ("general", "client"); fallback when missing.
  QString value(const QString& section, const QString& key, const QString& fallback = {}) const;

  // Test and tool hook: set a value as if the file held it.
  void set(const QString& section, const QString& key, const QString& value);
  void setWorkFolder(const QString& root) { root_ = root; }

 private:
  // False with the number of the first line that is not understood, and why.
  bool parse(const QByteArray& content, int* badLine, QString* why);
  ConnectionSpec fromSection(const QString& section, const QString& handle, DbRole role, int defaultPort,
                             const QString& defaultInstance, const QString& defaultDatabase) const;
  ConnectionSpec embeddedSpec(const QString& handle, DbRole role) const;

  std::map<QString, std::map<QString, QString>> values_;  // section -> key -> value
  QString root_;
  bool wasWritableByOthers_ = false;
};
