// Two stations on one legacy database: a second process reading while a push
// is held half-way sees only the old rows; a second push of a date another
// station is writing waits a bounded number of tries and says so, leaving one
// complete set; and no transaction is open while the operator confirms the
// rows written. The embedded engine lets several processes open one file
// only in SuperClassic mode, which a private configuration switches on before
// the engine starts.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/legacy/legacy_rig.h"

using namespace legacyrig;

namespace {

// A Firebird root of this test: the installed engine's files and a
// configuration of its own.
const bool kSuperClassic = [] {
  static QTemporaryDir root(QDir::temp().filePath("chulha-fbroot-XXXXXX"));
  const QDir installed("/usr/lib/x86_64-linux-gnu/firebird/3.0");
  for (const QString& entry : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    if (entry == "firebird.conf") continue;
    if (entry == "intl") {
      // The engine loads its character sets (ISO8859_1 among them) only from
      // files that really lie in its root: copies, not links.
      const QDir intl(installed.filePath(entry));
      QDir(root.path()).mkdir(entry);
      for (const QString& f : intl.entryList(QDir::Files))
        QFile::copy(intl.filePath(f), QDir(root.path()).filePath(entry + "/" + f));
      continue;
    }
    QFile::link(installed.filePath(entry), QDir(root.path()).filePath(entry));
  }
  QFile conf(QDir(root.path()).filePath("firebird.conf"));
  if (!conf.open(QIODevice::WriteOnly)) return false;
  conf.write("ServerMode = SuperClassic\n");
  conf.close();
  qputenv("FIREBIRD", root.path().toLocal8Bit());
  return true;
}();

QStringList childRun(const QStringList& args) {
  QProcess p;
  p.start(LEGACY_PUSH_CHILD, args);
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QStringList loadsOf(QSqlDatabase db) {
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec("SELECT o_scode, o_count, o_otime FROM cholha ORDER BY o_scode, o_count"));
  QStringList out;
  while (q.next()) out << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
  return out;
}

void ticketDay(Rig& r) {
  LegacyShipments legacy(r.conns);
  EXPECT_TRUE(legacy.출하추가({"05", "1", "2015-03-08", "08:00:00", 6.0, "9", "9", "**", "2015-03-08", 0, "101"}));
  EXPECT_TRUE(legacy.출하추가({"05", "1", "2015-03-08", "08:10:00", 6.0, "9", "9", "**", "2015-03-08", 0, "102"}));
  for (int n = 1; n <= 4; ++n) r.ticket(n, 5, "0930", 6, "1003", n);
}

}  // namespace

TEST(LegacyStations, AReaderSeesTheOldRowsWhileAPushIsHeldHalfWay) {
  ASSERT_TRUE(kSuperClassic);
  Rig r;
  ASSERT_TRUE(r.ok);
  ticketDay(r);
  const QString file = r.legacy().databaseName();
  const QStringList before = loadsOf(r.legacy());
  ASSERT_EQ(before.size(), 2);
  QStringList seenMidway;
  int inserted = 0;
  r.step = [&](const QString& step) {
    if (step == "inserted" && ++inserted == 2) seenMidway = childRun({"read", file});
  };
  r.pushes().송장읽기();
  EXPECT_EQ(seenMidway, before);
  const QStringList after = childRun({"read", file});
  EXPECT_EQ(after.size(), 4);
  EXPECT_EQ(after, loadsOf(r.legacy()));
}

TEST(LegacyStations, ASecondPushOfTheDateTriesABoundedTimeAndSaysAnotherStationIsPushing) {
  ASSERT_TRUE(kSuperClassic);
  Rig r;
  ASSERT_TRUE(r.ok);
  ticketDay(r);
  const QString file = r.legacy().databaseName();
  const QString own = r.own().databaseName();
  QStringList other;
  r.step = [&](const QString& step) {
    // The other station pushes the same date while this one holds it.
    if (step == "deleted" && other.isEmpty()) other = childRun({"tickets", file, own, "2015.03.08"});
  };
  r.pushes().송장읽기();
  // It gave up after its tries, with the words for it and no error box.
  EXPECT_EQ(other, QStringList({"ready", "busy", QString("waits=%1").arg(레거시송신::k시도 - 1)}));
  // This station finished; the date holds the four tickets once.
  const QStringList loads = loadsOf(r.legacy());
  ASSERT_EQ(loads.size(), 4);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(loads[n - 1].section('|', 0, 1), QString("05|%1").arg(n, 3, 10, QChar('0')));
  for (const auto& m : r.dialogs.shown) EXPECT_FALSE(m.title.contains("Error")) << m.text.toStdString();
}

TEST(LegacyStations, NoTransactionIsOpenWhileTheOperatorConfirmsTheRows) {
  ASSERT_TRUE(kSuperClassic);
  Rig r;
  ASSERT_TRUE(r.ok);
  ticketDay(r);
  const QString file = r.legacy().databaseName();
  const QString own = r.own().databaseName();
  QStringList seen, other;
  r.dialogs.onShow = [&] {
    if (!other.isEmpty()) return;
    // The first confirmation is up: the rows are there for everyone, and
    // another station pushes the date at once, without waiting.
    seen = childRun({"read", file});
    other = childRun({"tickets", file, own, "2015.03.08"});
  };
  r.pushes().송장읽기();
  EXPECT_EQ(seen.size(), 4);
  EXPECT_EQ(other, QStringList({"ready", "ok", "waits=0"}));
  EXPECT_EQ(loadsOf(r.legacy()).size(), 4);
}
