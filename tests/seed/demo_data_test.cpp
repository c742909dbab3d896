// The demo data follows the rules the stations apply: a ticket issued from a
// seeded schedule prints every field of its paper (the mix design row
// included), the seeded rows agree with the masters they name, and every
// seeded schedule can be changed from the office console.
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/core/text.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/print/layout_printer.h"
#include "app/startup/start_sequence.h"
#include "plant/plant_queue.h"
#include "process/control/batch_computation.h"
#include "process/control/process_tables.h"
#include "schedules/schedule_writes.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tickets/issue/plant_ticket_issuer.h"
#include "tools/seed/demo_seed.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class NoScreen : public StartHost {
 public:
  void sizeMainWindow() override {}
  void setIconAndLayouts() override {}
  void installErrorHandler() override {}
  bool runUpdateStep() override { return true; }
  void installMenu() override {}
  bool openConsole() override { return true; }
};

// What the raw printer hands to its queue.
class RecordingRunner final : public CommandRunner {
 public:
  int run(const QString&, const QStringList& args, QString*) override {
    QFile f(args.last());
    if (f.open(QIODevice::ReadOnly)) sent.push_back(f.readAll());
    return 0;
  }
  std::vector<QByteArray> sent;
};

class DemoData : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    ASSERT_TRUE(demo::seed(wf.root(), today, nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
    station = std::make_unique<Station>(wf.root(), Globals::forDispatch(today), clock, dialogs);
    sequence = std::make_unique<StartSequence>(*station, host, opener);
    ASSERT_TRUE(sequence->start()) << dialogs.texts().join("|").toStdString();
  }
  void TearDown() override {
    if (sequence) sequence->exitSteps();
  }
  QSqlDatabase ship() { return station->connections.database(handles::nhnd1); }
  // Every row of a query, each as its column values.
  std::vector<QVariantList> rows(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(station->connections.database(handle));
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    std::vector<QVariantList> out;
    while (q.next()) {
      QVariantList r;
      for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
      out.push_back(r);
    }
    return out;
  }

  const QDate today{2026, 12, 21};
  TempWorkFolder wf;
  ManualClock clock{QDateTime(today, QTime(9, 40))};
  ScriptedDialogs dialogs;
  NoScreen host;
  QtDatabaseOpener opener;
  std::unique_ptr<Station> station;
  std::unique_ptr<StartSequence> sequence;
};

TEST_F(DemoData, ATicketIssuedFromASeededSchedulePrintsEveryFieldOfItsPaper) {
  Globals& g = station->g;
  g.yydate = S("2026.12.21");
  g.prt_use = S("DOS");
  g.송장인쇄 = 1;
  g.mmsx = S("1");  // the mix set the console starts with
  PlantQueue queue(station->local, 1, g.sj1_prt);
  QString why;
  ASSERT_TRUE(queue.open(&why)) << why.toStdString();
  // The first seeded schedule with its truck, as the entry panel registers it.
  const auto line = rows(handles::nhnd1, "SELECT code, bcode, bhap, f_carno FROM yejung WHERE date = ? AND code = 1",
                         {today});
  ASSERT_EQ(line.size(), 1u);
  QueueRow r;
  r.code = 1;
  r.cono = 501;
  r.cno = S("1001");
  r.bcode = r.t_bcode = line[0][1].toString();
  r.type = line[0][2].toString();
  r.s_lube = r.lube = 6.0;
  r.time = S("0945");
  r.bno = S("1");
  ASSERT_TRUE(queue.write({{1, r}}, &why)) << why.toStdString();

  RecordingRunner runner;
  PrintSettings settings;
  settings.rawTarget = S("lp:tickets");
  settings.reportFile = wf.root() + S("/REPORT.txt");
  LayoutPrinter printer(LayoutFolder(station->folder), settings, runner);
  PlantTicketIssuer issuer(*station, printer);
  const auto issued = issuer.issue(1, 1, queue);
  ASSERT_TRUE(issued.issued) << issued.message.toStdString();
  EXPECT_TRUE(issued.warning.isEmpty()) << issued.warning.toStdString();
  ASSERT_EQ(runner.sent.size(), 1u);
  const QString paper = text::fromCp949(runner.sent[0]);

  // Each field of the paper with what the demo data gives it (the mortar
  // fields stay blank: the load carries no mortar).
  const std::pair<const char*, const char*> fields[] = {
      {"customer", "한빛건설(주)"},
      {"site", "세종 한빛아파트 101동"},
      {"site telephone", "044-861-1001"},
      {"plate", "세종12가"},
      {"truck", "1001"},
      {"driver", "김기사"},
      {"time", "09:45"},
      {"mix", "25-18-80"},
      {"mix code", "1180"},
      {"cement kind", "1종 보통포틀랜드"},
      {"aggregate", "25mm 쇄석"},
      {"fly ash", "플라이애쉬"},  // the raw paper cuts a text to its box
      {"slag", "슬래그 15"},
      {"admixture", "AE감수제"},
      {"air", "4.5 %"},
      {"air tolerance", "± 1.5 %"},
      {"chloride", "0.300"},
      {"standard", "KS"},
      // The mix design row of 1180 in set 001.
      {"design cement", "280"},
      {"design water", "120"},
      {"design sand", "520"},
      {"design coarse aggregate", "560"},
      {"design admixture", "1.7"},
      {"design W/C", "42.9"},
      {"remark", "펌프카 타설"},
      {"shipper", "김출하"},
      {"plant", "세종레미콘(주)"},
  };
  for (const auto& [what, shown] : fields) EXPECT_TRUE(paper.contains(S(shown))) << what << "\n" << paper.toStdString();
  // The previous truck of the schedule is a truck of the master.
  const QString previous = station->local.table(localtables::song_prt).first().value(S("j_cno3")).toString().trimmed();
  EXPECT_FALSE(previous.isEmpty());
  EXPECT_EQ(rows(handles::nhnd1, "SELECT cno FROM car WHERE cno = ?", {previous}).size(), 1u) << previous.toStdString();
  EXPECT_FALSE(paper.contains(S("재발행"))) << "an automatic ticket carries no reissue mark";
}

TEST_F(DemoData, SeededRowsAgreeWithTheMastersAndTheStationsRules) {
  // Every mix of a seeded schedule has its design in the console's mix set.
  for (const QVariantList& r : rows(handles::nhnd1, "SELECT DISTINCT bcode FROM yejung")) {
    const int code = int(text::leadingNumber(r[0].toString().trimmed()));
    EXPECT_EQ(rows(handles::nhnd2, "SELECT code FROM mdesign WHERE msx = '001' AND code = ?", {code}).size(), 1u)
        << code;
  }
  // Every truck of a seeded ticket or water trip is in the truck master, with
  // its plate.
  for (const char* sql : {"SELECT DISTINCT cno FROM songjang", "SELECT DISTINCT cno FROM wator"})
    for (const QVariantList& r : rows(handles::nhnd1, S(sql))) {
      const auto car = rows(handles::nhnd1, "SELECT rem FROM car WHERE cno = ?", {r[0].toString().trimmed()});
      ASSERT_EQ(car.size(), 1u) << sql << " " << r[0].toString().toStdString();
      EXPECT_FALSE(car[0][0].toString().trimmed().isEmpty()) << r[0].toString().toStdString();
    }
  // Water-trip times as the console stores them.
  const QRegularExpression hhmm(S("^[0-9]{4}$"));
  for (const QVariantList& r : rows(handles::nhnd1, "SELECT wtime FROM wator"))
    EXPECT_TRUE(hhmm.match(r[0].toString().trimmed()).hasMatch()) << r[0].toString().toStdString();
  // A mortar portion of 0.50 m3 is one batch.
  std::vector<QVariantMap> batchRows;
  LocalTable batch = station->local.table(S("VANTO1\\SDBF\\") + process::tables::BATCH);
  ASSERT_TRUE(batch.valid());
  for (int recno : batch.recnos()) batchRows.push_back(batch.record(recno));
  QString why;
  EXPECT_EQ(process::batchVolumes(0.5, batchRows, &why), std::vector<double>{0.5}) << why.toStdString();
}

TEST_F(DemoData, EverySeededScheduleCanBeChangedFromTheOfficeConsole) {
  예정쓰기 writes(station->router, station->g);
  writes.회사키비교(true);  // the office console keeps to its company and plant
  const auto lines = rows(handles::nhnd1,
                          "SELECT date, code, scode, saho, hcode, hyun, bcode, bhap, remk, jagup, hon, ye, mg FROM yejung "
                          "WHERE date >= ? AND date <= ? ORDER BY date, code",
                          {QDate(today.year(), 1, 1), today});
  ASSERT_GT(lines.size(), 10u);
  for (const QVariantList& l : lines) {
    예정입력 in;
    in.거래처코드 = l[2].toString();
    in.거래처명 = l[3].toString();
    in.현장코드 = l[4].toString();
    in.현장명 = l[5].toString();
    in.규격코드 = l[6].toString();
    in.규격명 = l[7].toString();
    in.비고 = l[8].toString();
    in.현장주소 = l[9].toString();
    in.배합종류 = l[10].toInt();
    in.예정량 = l[11].toDouble();
    const 쓰기결과 r = writes.수정(l[0].toDate(), l[1].toInt(), std::nullopt, in, l[12].toString(), std::nullopt, std::nullopt);
    EXPECT_TRUE(r.ok()) << l[0].toDate().toString(Qt::ISODate).toStdString() << " " << l[1].toInt() << ": "
                        << r.메시지.toStdString();
  }
}

}  // namespace
