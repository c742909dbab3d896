// A station ends on TERM and INT the way its own close ends it, also after
// the Firebird client library took those signals over: dspch and rzelk are
// started as programs on a working folder whose legacy connection opens, the
// signal is sent once the station runs, and the program must end by itself
// with its exit steps done (the working folder released).
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "app/db/connections.h"
#include "tests/support/fixtures.h"

namespace {

// The station's day log, once it holds the line of a running station.
bool logSays(const QString& root, const QString& words) {
  QDirIterator it(root + "/SEDBF", {"SE*.TXT"}, QDir::Files);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(words)) return true;
  }
  return false;
}

bool mapsFirebirdClient(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libfbclient");
}

struct Case {
  const char* program;
  int signal;
};

class StationSignals : public ::testing::TestWithParam<Case> {};

TEST_P(StationSignals, EndTheStationAsItsCloseDoesAfterTheFirebirdClientLoaded) {
  TempWorkFolder wf;
  // A working folder as scripts/run prepares it, so the station starts
  // without a question.
  QProcess seed;
  seed.start(QString::fromUtf8(SEED_EXE), {"--work", wf.root()});
  ASSERT_TRUE(seed.waitForFinished(60000));
  ASSERT_EQ(seed.exitCode(), 0) << seed.readAllStandardError().toStdString();
  // The LAN marker opens the legacy database; an embedded file stands in for it.
  QFile lan(wf.folder().path("lan.txt"));
  ASSERT_TRUE(lan.open(QIODevice::WriteOnly));
  lan.close();
  {
    Connections legacy;
    QString err;
    ASSERT_TRUE(fbtest::openLegacy(legacy, handles::onhnd1, wf.root() + "/server_data/legacy.fdb", &err))
        << err.toStdString();
  }
  QProcess station;
  station.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  station.setProcessEnvironment(env);
  station.start(QString::fromUtf8(GetParam().program), {"--work", wf.root()});
  ASSERT_TRUE(station.waitForStarted(30000));
  // Running: the console is open, the legacy connection with it.
  for (int i = 0; i < 1200 && station.state() == QProcess::Running && !logSays(wf.root(), "station running"); ++i)
    QThread::msleep(50);
  ASSERT_EQ(station.state(), QProcess::Running) << station.readAll().toStdString();
  ASSERT_TRUE(logSays(wf.root(), "station running")) << station.readAll().toStdString();
  EXPECT_TRUE(mapsFirebirdClient(station.processId()));
  EXPECT_TRUE(QFile::exists(wf.folder().path(".station.lock")));

  ::kill(pid_t(station.processId()), GetParam().signal);
  const bool ended = station.waitForFinished(30000);
  if (!ended) {
    station.kill();
    station.waitForFinished(10000);
  }
  ASSERT_TRUE(ended) << "the station ignored the signal";
  EXPECT_EQ(station.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(station.exitCode(), 0) << station.readAll().toStdString();
  // The exit steps ran: the working folder is free for the next start.
  EXPECT_FALSE(QFile::exists(wf.folder().path(".station.lock")));
  EXPECT_FALSE(QFile::exists(wf.folder().path("chul.$$$")));
}

INSTANTIATE_TEST_SUITE_P(Programs, StationSignals,
                         ::testing::Values(Case{OFFICE_EXE, SIGTERM}, Case{DISPATCH_EXE, SIGTERM},
                                           Case{OFFICE_EXE, SIGINT}),
                         [](const auto& info) {
                           return QFileInfo(QString::fromUtf8(info.param.program)).fileName().toStdString() +
                                  (info.param.signal == SIGTERM ? "_term" : "_int");
                         });

}  // namespace
