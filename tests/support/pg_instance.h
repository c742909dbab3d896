#pragma once
// A PostgreSQL server of one test's own, for tests that stop and start the
// server under a running station: the shared test server must keep serving the
// tests that run beside them. The server lives in a temporary folder on a free
// loopback port; while the object lives, the pgtest helpers (databases,
// connections.ini sections, migrations) point to it, and it is stopped and its
// folder removed when the object goes, also after a failed assertion.

#include <QString>
#include <QTemporaryDir>

class PgInstance {
 public:
  PgInstance();
  ~PgInstance();
  PgInstance(const PgInstance&) = delete;
  PgInstance& operator=(const PgInstance&) = delete;

  // Whether the server tools are installed and the server started; why not.
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }
  int port() const { return port_; }

  // pg_ctl stop (fast: connections are ended as in a server shutdown) and start,
  // on the same folder and port. False with error() set.
  bool stop();
  bool start();
  bool running() const { return running_; }

 private:
  bool run(const QStringList& command, QString* output = nullptr);
  QStringList asOwner(const QString& tool, const QStringList& args) const;

  QTemporaryDir dir_;
  QString bin_, data_;
  int port_ = 0;
  QString password_;
  bool ok_ = false, running_ = false, asPostgres_ = false;
  QString error_;
  QByteArray saved_[4];
  bool hadSaved_[4] = {};
};

// Skips the test when this machine has no PostgreSQL server tools; under CI
// (CHULHA_CI) the test fails instead, as the tools are part of its packages.
#define REQUIRE_OWN_PG(instance)                                                        \
  do {                                                                                  \
    if (!(instance).ok()) {                                                             \
      if (!qEnvironmentVariableIsEmpty("CHULHA_CI")) FAIL() << (instance).error().toStdString(); \
      GTEST_SKIP() << (instance).error().toStdString();                                 \
    }                                                                                   \
  } while (0)
