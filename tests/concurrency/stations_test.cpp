// Several stations at once on one shipping database, each a process of its
// own running the project's write code a fixed number of times: two plant
// links issuing tickets, two office stations and a schedule panel saving
// changes of their own boxes, two correctors moving tickets between lines, a
// station cancelling and restoring tickets, two stations drawing numbers
// (water trips, schedule registrations and carry-overs), and a checker that
// compares every line's counters with its tickets in one snapshot while they
// run. On the embedded files and on the PostgreSQL server through both drivers.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/db/connections.h"
#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"
#include "tests/support/fixtures.h"

namespace {

const QDate kDay{2026, 12, 21};
constexpr int kLines = 4;

struct Worker {
  const char* role;
  int seed;
  int ops;
};

// What the stations do; counts are fixed so a run takes seconds.
const Worker kWorkers[] = {
    {"issue", 0, 120},   {"issue", 1, 120},  {"office", 0, 100}, {"office", 1, 100}, {"panel", 0, 100},
    {"correct", 0, 80},  {"correct", 1, 80}, {"status", 0, 80},  {"number", 0, 60},  {"number", 1, 60},
};

class Stations : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    backend_ = GetParam();
    if (dbtest::isPostgres(backend_)) REQUIRE_PG();
    if (dbtest::isPostgres(backend_)) {
      database_ = pgtest::createDatabase(QStringLiteral("t_stations"));
    } else {
      database_ = QDir(wf_.root()).filePath(QStringLiteral("shipping.sqlite"));
    }
    ConnectionSpec spec;
    spec.handle = handles::nhnd1;
    spec.database = database_;
    if (backend_ == "sqlite") {
      spec.driver = "QSQLITE";
      spec.embedded = true;
    } else {
      spec.driver = backend_ == "qpsql" ? "QPSQL" : "QODBC";
      spec.odbcDriver = "PostgreSQL Unicode";
      spec.dialectHint = "postgresql";
      spec.host = pgtest::host();
      spec.port = pgtest::port();
      spec.user = pgtest::user();
      spec.password = pgtest::password();
    }
    QtDatabaseOpener opener;
    QString err;
    ASSERT_TRUE(openToolConnection(spec, connections_, opener, &err)) << err.toStdString();
    ASSERT_TRUE(SchemaMigrator(db(), connections_.dialect(handles::nhnd1)).migrate(DbRole::Shipping, &err))
        << err.toStdString();
    // Four lines, each with three tickets and its counters in step with them.
    for (int code = 1; code <= kLines; ++code) {
      exec("INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, hon, ye, ch, jan, nuge, STA_TIME, "
           "remk, jagup, mg, 법인코드, 공장코드, f_time, h_tel) VALUES (?, ?, '100001', ?, '0001', ?, '2524', "
           "'25-24-150', 0, 1000, 18, 982, 3, ' ', '010-1234', '처음', '1', '095', '001', '0900', '044-0')",
           {kDay, code, QStringLiteral("거래처%1").arg(code), QStringLiteral("현장%1").arg(code)});
      for (int k = 0; k < 3; ++k)
        exec("INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, LUBE, CHEK, TIME, CNO, BCODE, BHAP, 법인코드, "
             "공장코드, BNO) VALUES (?, ?, ?, '100001', '거래처', 6, 0, '0900', '1001', '2524', '25-24-150', '095', "
             "'001', '1')",
             {kDay, code * 10 + k, code});
    }
  }

  QSqlDatabase db() { return connections_.database(handles::nhnd1); }
  void exec(const char* sql, const QVariantList& values) {
    QSqlQuery q(db());
    q.prepare(QString::fromUtf8(sql));
    for (const QVariant& v : values) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << sql << ": " << q.lastError().text().toStdString();
  }
  QVariant value(const QString& sql, const QVariantList& values) {
    QSqlQuery q(db());
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
  }

  QStringList args(const QString& role, int ops, int seed, const QString& folder) const {
    return {role, backend_, database_, kDay.toString(Qt::ISODate), QString::number(ops), QString::number(seed), folder};
  }

  QString backend_, database_;
  TempWorkFolder wf_;
  Connections connections_;
};

TEST_P(Stations, NoChangeUndoneCountersAlwaysMatchNoRefusalNoRepeatedNumber) {
  const QString stop = QDir(wf_.root()).filePath(QStringLiteral("stop"));
  std::vector<std::unique_ptr<QProcess>> workers;
  auto start = [&](const QStringList& a) {
    const QString folder = QDir(wf_.root()).filePath(a[0] + a[5]);
    QDir().mkpath(folder);
    QStringList full = a;
    full[6] = folder;
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral(STATION_DRIVER), full);
    EXPECT_TRUE(p->waitForStarted(20000)) << a[0].toStdString();
    return p;
  };
  QStringList checkArgs = args("check", 0, 0, {});
  checkArgs << stop;
  std::unique_ptr<QProcess> checker = start(checkArgs);
  for (const Worker& w : kWorkers) workers.push_back(start(args(w.role, w.ops, w.seed, {})));

  // What each kind of station was told, and what it stored.
  std::map<std::string, int> refusals;  // by the words that tell the cause
  int deadlocks = 0, locked = 0, conflicts = 0, others = 0, ok = 0;
  int undoneSeen = 0;  // an operator found its own box changed back
  std::map<std::pair<int, QString>, QString> lastSaved;  // (line, column) -> value
  std::vector<int> waterNumbers, lineNumbers;
  QStringList failures;
  for (size_t i = 0; i < workers.size(); ++i) {
    QProcess& p = *workers[i];
    ASSERT_TRUE(p.waitForFinished(180000)) << kWorkers[i].role;
    EXPECT_EQ(p.exitCode(), 0) << kWorkers[i].role << ": " << p.readAllStandardError().toStdString();
    for (const QByteArray& raw : p.readAllStandardOutput().split('\n')) {
      const QString line = QString::fromUtf8(raw);
      const QStringList w = line.split(u' ');
      if (line.startsWith(QLatin1String("fail "))) {
        failures << QString::fromUtf8(kWorkers[i].role) + u':' + line.mid(5);
        if (line.contains(QLatin1String("deadlock"), Qt::CaseInsensitive) || line.contains(QLatin1String("40P01")))
          ++deadlocks;
        else if (line.contains(QLatin1String("database is locked")))
          ++locked;
        else if (line.contains(QStringLiteral("다른 자리에서")))
          ++conflicts;
        else
          ++others;
      } else if (w.value(0) == QLatin1String("undone")) {
        ++undoneSeen;
      } else if (w.value(0) == QLatin1String("saved")) {
        ++ok;
        lastSaved[{w.value(1).toInt(), w.value(2)}] = w.value(3);
      } else if (w.value(0) == QLatin1String("water")) {
        ++ok;
        waterNumbers.push_back(w.value(1).toInt());
      } else if (w.value(0) == QLatin1String("line")) {
        ++ok;
        lineNumbers.push_back(w.value(1).toInt());
      } else if (w.value(0) == QLatin1String("ok")) {
        ++ok;
      }
    }
  }
  QFile(stop).open(QIODevice::WriteOnly);
  ASSERT_TRUE(checker->waitForFinished(60000));
  int looks = 0, mismatches = 0;
  for (const QByteArray& raw : checker->readAllStandardOutput().split('\n')) {
    const QStringList w = QString::fromUtf8(raw).split(u' ');
    if (w.value(0) == QLatin1String("looks")) {
      looks = w.value(1).toInt();
      mismatches = w.value(3).toInt();
    }
  }

  // Changes a later save put back: seen by their operator on the next pick,
  // or at the end, a box holding another value than its only writer stored.
  int undone = undoneSeen;
  for (const auto& [key, v] : lastSaved) {
    const QString stored =
        value(QStringLiteral("SELECT %1 FROM yejung WHERE date = ? AND code = ?").arg(key.second), {kDay, key.first})
            .toString()
            .trimmed();
    const bool same = key.second == QLatin1String("ye") ? qAbs(stored.toDouble() - v.toDouble()) < 0.005 : stored == v;
    if (!same) ++undone;
  }
  const std::set<int> distinctWater(waterNumbers.begin(), waterNumbers.end());
  const std::set<int> distinctLines(lineNumbers.begin(), lineNumbers.end());
  const int waterRows = value("SELECT COUNT(*) FROM wator WHERE wdate = ?", {kDay}).toInt();
  const int nextDayLines = value("SELECT COUNT(*) FROM yejung WHERE date = ?", {kDay.addDays(1)}).toInt();

  std::printf("stations on %s: %d stored, %d undone, %d of %d looks saw a line off its tickets, refused: %d deadlock, "
              "%d locked, %d changed elsewhere, %d other; %zu water trips (%zu numbers), %zu new lines (%zu numbers)\n",
              backend_.toUtf8().constData(), ok, undone, mismatches, looks, deadlocks, locked, conflicts, others,
              waterNumbers.size(), distinctWater.size(), lineNumbers.size(), distinctLines.size());
  for (qsizetype i = 0; i < std::min<qsizetype>(failures.size(), 5); ++i)
    std::printf("  e.g. %s\n", failures.at(i).toUtf8().constData());

  EXPECT_EQ(undone, 0) << "a saved change was put back by another save";
  EXPECT_GT(looks, 0);
  EXPECT_EQ(mismatches, 0) << "a line's ch/nuge/jan did not match its counted tickets";
  EXPECT_EQ(deadlocks, 0);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(conflicts + others, 0) << failures.join(u'\n').toStdString();
  EXPECT_EQ(distinctWater.size(), waterNumbers.size());
  EXPECT_EQ(int(waterNumbers.size()), waterRows);
  EXPECT_EQ(distinctLines.size(), lineNumbers.size());
  EXPECT_EQ(int(lineNumbers.size()), nextDayLines);
  int expected = 0;
  for (const Worker& w : kWorkers) expected += w.ops;
  EXPECT_EQ(ok, expected) << "every operation of every station succeeded";
}

INSTANTIATE_TEST_SUITE_P(Backends, Stations, ::testing::ValuesIn(dbtest::kBackends));

}  // namespace
