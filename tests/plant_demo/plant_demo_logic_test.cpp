// The demo host's logic: following the day's log as it grows, the demo ticket
// issue's numbering and queue marks, and the entry boxes of a schedule line.
#include <gtest/gtest.h>

#include <QFile>

#include "core/clock.h"
#include "demo_issuer.h"
#include "fixtures.h"
#include "log_follower.h"
#include "plant_queue.h"
#include "schedule_day.h"

namespace {

void append(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
  f.write(bytes);
}

TEST(LogFollower, HandsOverCompleteLinesOnceAndWaitsForAPartialOne) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/SE.TXT";
  LogFollower f(path);
  EXPECT_TRUE(f.poll().isEmpty());  // not there yet
  append(path, "09:00:00  one\r\n09:00:01  tw");
  EXPECT_EQ(f.poll(), QStringList{"09:00:00  one"});
  EXPECT_TRUE(f.poll().isEmpty());
  append(path, QString::fromUtf8("o 송장\r\n").toUtf8());
  EXPECT_EQ(f.poll(), QStringList{QString::fromUtf8("09:00:01  two 송장")});

  // Replaced by a shorter file: read again from its start.
  QFile::remove(path);
  append(path, "x\r\n");
  EXPECT_EQ(f.poll(), QStringList{"x"});

  // A new day's file starts from its beginning too.
  const QString other = wf.root() + "/SE2.TXT";
  append(other, "a\r\nb\r\n");
  f.setPath(other);
  EXPECT_EQ(f.poll(), (QStringList{"a", "b"}));
}

TEST(LogFollower, AHugeBacklogArrivesInChunksWithoutLosingALine) {
  TempWorkFolder wf;
  const QString path = wf.root() + "/SE.TXT";
  QByteArray big;
  const int lines = 20000;  // well over one chunk
  for (int i = 0; i < lines; ++i) big += "09:00:00  line " + QByteArray::number(i) + "\r\n";
  ASSERT_GT(big.size(), LogFollower::kChunk);
  append(path, big);
  LogFollower f(path);
  QStringList all;
  for (int polls = 0; polls < 100 && all.size() < lines; ++polls) all += f.poll();
  ASSERT_EQ(all.size(), lines);
  EXPECT_EQ(all.front(), "09:00:00  line 0");
  EXPECT_EQ(all.back(), QStringLiteral("09:00:00  line %1").arg(lines - 1));
}

TEST(LogFollower, ControlCharactersOfReceptionsAreNamed) {
  EXPECT_EQ(LogFollower::visible(QString::fromLatin1("rcv:\x02"
                                                     "0001\x03\x04\x01->")),
            "rcv:<STX>0001<ETX><EOT>\\x01->");
  EXPECT_EQ(LogFollower::visible(QString::fromUtf8("송장 발행")), QString::fromUtf8("송장 발행"));
}

class Numbers final : public TicketNumbers {
 public:
  std::optional<long long> highestCono(const QDate& d, QString* why) override {
    asked = d;
    if (broken) {
      if (why) *why = "down";
      return std::nullopt;
    }
    return highest;
  }
  long long highest = 57;
  bool broken = false;
  QDate asked;
};

struct IssuerRig {
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  LocalStore store{wf.folder()};
  TrafficLog log{wf.folder(), clock};
  Numbers numbers;
  std::unique_ptr<PlantQueue> q;
  DemoIssuer issuer{numbers, log, g};

  IssuerRig() {
    log.setFileName(TrafficLog::dayFileName(QDate(2026, 12, 21)));
    QString err;
    EXPECT_TRUE(store.open(&err)) << err.toStdString();
    q = std::make_unique<PlantQueue>(store, 1, g.sj1_prt);
    EXPECT_TRUE(q->open(&err)) << err.toStdString();
  }
  void put(int row, const QString& truck, long long cono) {
    QueueRow r;
    r.code = 3;
    r.cno = truck;
    r.cono = cono;
    r.lube = r.s_lube = 6;
    ASSERT_TRUE(q->write({{row, r}}, nullptr));
  }
  QString logText() {
    QFile f(wf.folder().path(log.fileName()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
};

TEST(DemoIssuer, NumbersOnFromTheDaysHighestMarksTheRowAndLogsInsteadOfPrinting) {
  IssuerRig r;
  r.put(1, "1001", 58);
  r.put(2, "1002", 59);
  int notified = 0;
  r.issuer.onIssued = [&](const DemoIssuer::Issued&) { ++notified; };

  const auto a = r.issuer.issue(1, 1, *r.q);
  ASSERT_TRUE(a.issued) << a.message.toStdString();
  EXPECT_EQ(a.cono, 58);
  EXPECT_EQ(r.numbers.asked, QDate(2026, 12, 21));
  EXPECT_TRUE(r.q->issued(1));
  EXPECT_EQ(r.q->row(1).s_prt, 1);
  EXPECT_EQ(r.q->row(1).cono, 58);
  // No ticket is stored, so the day's highest stays; the demo counts on.
  const auto b = r.issuer.issue(1, 2, *r.q);
  ASSERT_TRUE(b.issued);
  EXPECT_EQ(b.cono, 59);
  EXPECT_EQ(notified, 2);
  ASSERT_EQ(r.issuer.issued().size(), 2u);
  EXPECT_EQ(r.issuer.issued()[1].provisional, 59);
  EXPECT_EQ(r.issuer.issued()[1].truck, "1002");
  EXPECT_TRUE(
      r.logText().contains(QString::fromUtf8("09:00:00  송장 발행 1호기 1번 줄 차량 1001: 가번호 58 -> 송장번호 58")))
      << r.logText().toStdString();

  // Tickets written meanwhile by someone else raise the next number.
  r.numbers.highest = 70;
  r.put(3, "1003", 60);
  EXPECT_EQ(r.issuer.issue(1, 3, *r.q).cono, 71);
}

TEST(DemoIssuer, AnUnreadableTicketTableIssuesNothing) {
  IssuerRig r;
  r.put(1, "1001", 58);
  r.numbers.broken = true;
  const auto a = r.issuer.issue(1, 1, *r.q);
  EXPECT_FALSE(a.issued);
  EXPECT_TRUE(a.message.contains("down"));
  EXPECT_FALSE(r.q->issued(1));
  EXPECT_EQ(r.q->row(1).s_prt, 0);
  EXPECT_TRUE(r.issuer.issued().empty());
}

TEST(ScheduleEntry, BoxesOfALineCarryTheLineAndTheEntryRow) {
  EXPECT_EQ(productionMixOf("25-240-15"), "240");
  EXPECT_EQ(productionMixOf("M-1"), "1");
  EXPECT_EQ(productionMixOf("1240"), "1240");

  ScheduleLine l;
  l.code = 7;
  l.saho = QString::fromUtf8("한빛건설(주)");
  l.hyun = QString::fromUtf8("세종 한빛아파트 101동");
  l.bcode = "25-240-15";
  l.bhap = "25-24-150";
  const 송장입력 in = boxesFor(l, {" 1001 ", QString::fromUtf8("김기사"), "6.00", "240"});
  EXPECT_EQ(in.차번호, "1001");
  EXPECT_EQ(in.운전자, QString::fromUtf8("김기사"));
  EXPECT_EQ(in.예정번호, "7");
  EXPECT_EQ(in.생산배합, "240");
  EXPECT_EQ(in.송장배합, "25-240-15");
  EXPECT_EQ(in.규격, "25-24-150");
  EXPECT_EQ(in.생산량, "6.00");
  EXPECT_EQ(in.송장량, "6.00");
  EXPECT_EQ(in.현장명, l.hyun);
  EXPECT_EQ(in.현장태그, l.saho);
  // No line selected: no schedule number, which the registration refuses.
  EXPECT_TRUE(boxesFor(ScheduleLine{}, {"1001", "", "6.00", ""}).예정번호.isEmpty());
}

}  // namespace
