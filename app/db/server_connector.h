#pragma once
// `sql_연결`: opens the station's server connections at start, in their order,
// on the server that the marker files choose, and shows each failure with its
// message and title. A failed business, remote-quality or log connection ends
// the program; a failed legacy connection is reported and the start goes on.
//
// A station never changes a server's tables: it reads the schema version of
// each server database that holds tables of this system and refuses to start
// when the server is behind or ahead of it (the administrator migrates it with
// "maintainer migrate"). Only the embedded default's files, which the station
// owns, are created and migrated here.

#include <QString>
#include <QStringList>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/server_settings.h"

class TrafficLog;

// Opens one database; tests replace it with one that can be made to fail.
class DatabaseOpener {
 public:
  struct Failure {
    QString message;     // the driver's message, without credentials
    QString sqlState;
    QString nativeCode;
    // Set when the connection must not be used for another reason than the
    // driver's (its section is missing, its schema version differs): the
    // operator sees this text in place of the connection's own message.
    QString refusal;
  };
  virtual ~DatabaseOpener() = default;
  // Opens the connection under the Qt connection name; on failure fills failure.
  virtual bool open(const ConnectionSpec& spec, const QString& qtName, Failure* failure) = 0;
};

// Opens through Qt's SQL drivers; embedded files are created (with their
// folder) on first use.
class QtDatabaseOpener : public DatabaseOpener {
 public:
  bool open(const ConnectionSpec& spec, const QString& qtName, Failure* failure) override;
};

// Opens a connection that one tool uses and closes afterwards (the legacy
// backup copy, the backup server) under its handle; no schema is checked.
// False with the driver's message, without credentials.
bool openToolConnection(const ConnectionSpec& spec, Connections& connections, DatabaseOpener& opener,
                        QString* error);

class ServerConnector {
 public:
  ServerConnector(const WorkFolder& folder, const ServerSettings& settings, DatabaseOpener& opener,
                  DialogService& dialogs, Connections& connections, TrafficLog* log);

  // Runs the whole opening sequence. False means the program must end now.
  bool sql_연결();

  // The section the markers chose ("business.test", ...), for the log and tests.
  const QString& chosenSection() const { return section_; }
  // Handles in the order they were attempted (tests check the order).
  const QStringList& attempted() const { return attempted_; }

  // Whether the legacy connection is to be opened at all (the LAN marker).
  bool legacyWanted() const;

 private:
  bool openOne(const ConnectionSpec& spec, DatabaseOpener::Failure* failure);
  bool prepareSchema(const ConnectionSpec& spec, const QSqlDatabase& db, const SqlDialect& dialect, QString* refusal);
  bool openBusiness();
  // Shows the refusal when there is one, otherwise the connection's message.
  void report(const DatabaseOpener::Failure& failure, const QString& message, const QString& title);

  const WorkFolder& folder_;
  const ServerSettings& settings_;
  DatabaseOpener& opener_;
  DialogService& dialogs_;
  Connections& connections_;
  TrafficLog* log_;
  QString section_;
  QStringList attempted_;
};
