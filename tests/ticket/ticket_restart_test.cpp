// A station killed at every point of a ticket issue, again and again: after
// each restart the row is either issued once or issued again, so that at the
// end every load has exactly one ticket, numbered without a gap, counted once
// on its schedule and printed once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <map>
#include <set>

#include "app/core/traffic_log.h"
#include "app/local/local_store.h"
#include "plant/plant_queue.h"
#include "tests/support/fixtures.h"

namespace {

QProcess::ExitStatus runHelper(const QString& root, const QString& mode, QString* out) {
  QProcess p;
  p.start(QStringLiteral(TICKET_CRASH_HELPER), {root, mode});
  p.waitForFinished(20000);
  *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  return p.exitStatus();
}

}  // namespace

TEST(TicketCrash, KilledAtEachPointOfTheIssueNothingIsLostOrDoubled) {
  TempWorkFolder wf;
  QString out;
  ASSERT_EQ(runHelper(wf.root(), "setup", &out), QProcess::NormalExit) << out.toStdString();
  const QStringList points{"issuing", "before-commit", "committed", "marked"};
  int kills = 0;
  for (int i = 0; i < 64; ++i) {
    const QString point = points.at(i % points.size());
    ASSERT_EQ(runHelper(wf.root(), point, &out), QProcess::CrashExit) << point.toStdString() << out.toStdString();
    ++kills;
  }
  ASSERT_EQ(runHelper(wf.root(), "none", &out), QProcess::NormalExit) << out.toStdString();
  ASSERT_TRUE(out.startsWith("issued ")) << out.toStdString();
  EXPECT_GE(kills, 50);

  QFile loadsFile(wf.folder().path("loads.txt"));
  ASSERT_TRUE(loadsFile.open(QIODevice::ReadOnly));
  const QList<QByteArray> loads = loadsFile.readAll().trimmed().split('\n');
  const int n = int(loads.size());
  ASSERT_GT(n, 10);

  // Tickets: one per load, numbers 1..n without a gap or a repeat.
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "crash_check");
  db.setDatabaseName(wf.folder().path("nhnd1.sqlite"));
  ASSERT_TRUE(db.open());
  std::map<QString, int> ticketsPerTruck;
  std::set<long long> numbers, counts;
  {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT CONO, CNO, NUGE1, NUGE2 FROM songjang ORDER BY CONO"));
    while (q.next()) {
      ++ticketsPerTruck[q.value(1).toString()];
      numbers.insert(q.value(0).toLongLong());
      counts.insert(q.value(2).toLongLong());
      EXPECT_DOUBLE_EQ(q.value(3).toDouble(), q.value(2).toDouble());  // 1 m³ each
    }
  }
  ASSERT_EQ(int(ticketsPerTruck.size()), n);
  for (const QByteArray& truck : loads) EXPECT_EQ(ticketsPerTruck[QString::fromLatin1(truck)], 1) << truck.constData();
  EXPECT_EQ(int(numbers.size()), n);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), n);
  EXPECT_EQ(int(counts.size()), n);

  // The schedule counted each load once.
  {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT nuge, ch, jan FROM yejung WHERE code = 1") && q.next());
    EXPECT_EQ(q.value(0).toInt(), n);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), double(n));
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 500.0 - n);
  }
  db.close();
  QSqlDatabase::removeDatabase("crash_check");

  // Printed once each: the traffic log names every ticket handed to the printer.
  QFile log(wf.folder().path(TrafficLog::dayFileName(QDate(2026, 12, 21))));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  for (int c = 1; c <= n; ++c)
    EXPECT_EQ(text.count(QStringLiteral("1호기 송장 인쇄 %1 (").arg(c, 4, 10, QChar(u'0'))), 1) << c;
  QFile printed(wf.folder().path("printed.txt"));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_EQ(int(printed.readAll().count("\n=====\n")), n);

  // The queue: the last load at the head, issued and printed; nothing half done.
  LocalStore store(wf.folder());
  ASSERT_TRUE(store.open(nullptr));
  std::array<bool, 14> flags{};
  PlantQueue q(store, 1, flags);
  ASSERT_TRUE(q.open(nullptr));
  EXPECT_EQ(q.row(1).cno, QString::fromLatin1(loads.last()));
  EXPECT_EQ(q.row(1).cono, n);
  EXPECT_EQ(q.row(1).s_mark, QueueRow::kPrinted);
  for (int r = 2; r <= PlantQueue::kRows; ++r) EXPECT_TRUE(q.row(r).isFree()) << r;
}
