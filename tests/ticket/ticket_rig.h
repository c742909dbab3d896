#pragma once
// A dispatch station's ticket side on one backend: the sales, shipping,
// quality and materials handles migrated on SQLite or on the PostgreSQL test
// server, the local tables, both plant queues, the shipped ticket layouts, a
// hand-set clock, scripted message boxes and a console that counts reloads.
// Printer output goes to one PDF per print, named by the ticket and the
// print time; raw text goes to a recorded print queue.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/db/schema_migrator.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tickets/issue/plant_ticket_issuer.h"

// Records what the raw printer hands to the print queue.
class RecordingRunner final : public CommandRunner {
 public:
  int run(const QString& program, const QStringList& args, QString*) override {
    QFile f(args.last());
    f.open(QIODevice::ReadOnly);
    sent.push_back(f.readAll());
    programs << program;
    return 0;
  }
  std::vector<QByteArray> sent;
  QStringList programs;
};

struct TicketRig {
  QString backend;
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 50))};
  ScriptedDialogs dialogs;
  FakeConsole console;
  RecordingRunner runner;
  std::unique_ptr<Station> s;
  std::unique_ptr<LayoutPrinter> printer;
  std::unique_ptr<PlantTicketIssuer> issuer;
  std::unique_ptr<PlantQueue> q1, q2;
  QString error;

  static QDate day() { return QDate(2026, 12, 21); }

  explicit TicketRig(const QString& backendName) : backend(backendName) {
    s = std::make_unique<Station>(wf.root(), Globals::forDispatch(day()), clock, dialogs);
    Globals& g = s->g;
    g.yydate = QStringLiteral("2026.12.21");
    g.prt_use = QStringLiteral("WIN");
    g.nname_tel = QString::fromUtf8("한빛레미콘(주) TEL 044-000-1234");
    s->log.setFileName(TrafficLog::dayFileName(day()));
    s->dspch = &console;
    EXPECT_TRUE(s->local.open(&error)) << error.toStdString();
    EXPECT_TRUE(localtables::installAll(s->local, &error)) << error.toStdString();
    for (DbRole role : {DbRole::Sales, DbRole::Shipping, DbRole::Quality, DbRole::Materials})
      EXPECT_TRUE(dbtest::openMigrated(s->connections, handles::handleOf(role), role, backend, wf.folder(), &error))
          << error.toStdString();
    usePrintSettings(PrintSettings{});
    q1 = std::make_unique<PlantQueue>(s->local, 1, g.sj1_prt);
    q2 = std::make_unique<PlantQueue>(s->local, 2, g.sj2_prt);
    EXPECT_TRUE(q1->open(&error)) << error.toStdString();
    EXPECT_TRUE(q2->open(&error)) << error.toStdString();
  }

  // The station's print settings (the issuer is built anew over them).
  void usePrintSettings(const PrintSettings& settings) {
    issuer.reset();
    printer = std::make_unique<LayoutPrinter>(LayoutFolder::at(CHULHA_PRINT_FOLDER), settings, runner);
    printer->clock = &clock;  // the PDF files are named by the station's clock
    issuer = std::make_unique<PlantTicketIssuer>(*s, *printer);
    issuer->printer().pdfFolder = pdfFolder();
  }

  // The station's own copy of the layouts (as a station that edits them).
  void useStationLayouts(const PrintSettings& settings) {
    QString why;
    EXPECT_GT(LayoutFolder(s->folder).installMissing(CHULHA_PRINT_FOLDER, &why), 0) << why.toStdString();
    issuer.reset();
    printer = std::make_unique<LayoutPrinter>(LayoutFolder(s->folder), settings, runner);
    printer->clock = &clock;
    issuer = std::make_unique<PlantTicketIssuer>(*s, *printer);
    issuer->printer().pdfFolder = pdfFolder();
  }

  Globals& g() { return s->g; }
  QString pdfFolder() const { return wf.root() + "/TICKETS"; }
  QStringList pdfs() const { return QDir(pdfFolder()).entryList({"*.pdf"}, QDir::Files, QDir::Name); }
  PlantQueue& queue(int plant) { return plant == 2 ? *q2 : *q1; }

  QSqlDatabase db(const QString& handle) { return s->connections.database(handle); }
  SqlDialect dialect(const QString& handle) { return s->connections.dialect(handle); }

  // One row into a server table, every value bound.
  void put(const QString& handle, const QString& table, const QVariantMap& row) {
    const SqlDialect d = dialect(handle);
    QStringList cols, marks;
    for (auto it = row.begin(); it != row.end(); ++it) {
      cols << d.quote(it.key());
      marks << "?";
    }
    QSqlQuery q(db(handle));
    q.prepare("INSERT INTO " + d.quote(table) + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    for (auto it = row.begin(); it != row.end(); ++it) q.addBindValue(it.value());
    ASSERT_TRUE(q.exec()) << table.toStdString() << ": " << q.lastError().text().toStdString();
  }
  void exec(const QString& handle, const QString& sql) {
    QSqlQuery q(db(handle));
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // The first row of a bound query, by column name in lower case.
  QVariantMap one(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db(handle));
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    QVariantMap out;
    if (!q.exec()) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return out;
    }
    if (!q.next()) return out;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) out.insert(rec.fieldName(i).toLower(), q.value(i));
    return out;
  }
  long long count(const QString& table, const QString& where = {}, const QVariantList& binds = {}) {
    return one(handles::nhnd1, "SELECT COUNT(*) AS n FROM " + table + (where.isEmpty() ? "" : " WHERE " + where), binds)
        .value("n")
        .toLongLong();
  }

  // --- master and day data -----------------------------------------------------------
  void line(int code, double ye, double ch, int nuge, const QString& bcode = "1240", const QString& spc = "15") {
    put(handles::nhnd1, "yejung",
        {{"date", day()},
         {"code", code},
         {"scode", "100001"},
         {"saho", QString::fromUtf8("한빛건설(주)")},
         {"hcode", "0001"},
         {"hyun", QString::fromUtf8("세종 한빛아파트 101동")},
         {"bcode", " " + bcode + " "},
         {"bhap", " 25-240-15 "},
         {"honhwa", QString::fromUtf8("AE감수제")},
         {"ye", ye},
         {"ch", ch},
         {"jan", ye - ch},
         {"nuge", nuge},
         {"spc_time", spc},
         {"gol", QString::fromUtf8("25mm 쇄석")},
         {"simen", QString::fromUtf8("보통포틀랜드")},
         {"fly", 15.0},
         {"slag", 0.0},
         {"prt", 0},
         {"hon", 1},
         {"remk", QString::fromUtf8("펌프카 타설")},
         {"s_ger", QString::fromUtf8("김소장")},
         {"h_tel", "044-123-4567"}});
  }
  void truck(const QString& cno, const QString& name, const QString& rem = QString::fromUtf8("세종12가")) {
    put(handles::nhnd1, "car", {{"cno", cno}, {"name", name}, {"rem", rem}, {"gubun", "1"}});
  }
  void mix(const QString& code, int ks = 0) {
    put(handles::nhnd, "pdmx140",
        {{"d14_code", code},
         {"d14_name", "25-240-15"},
         {"honhwa", QString::fromUtf8("고성능감수제")},
         {QString::fromUtf8("비고1"), QString::fromUtf8(" 플라이애시 15% ")},
         {QString::fromUtf8("비고2"), QString::fromUtf8(" 쇄석 25mm ")},
         {QString::fromUtf8("시멘트종류"), QString::fromUtf8("1종 보통")},
         {QString::fromUtf8("공기량1"), "4.5"},
         {QString::fromUtf8("공기량2"), "1.5"},
         {QString::fromUtf8("염화물"), "0.3"},
         {QString::fromUtf8("ks구분"), ks}});
  }
  void design(const QString& handle, const QString& msx, int code, double cement) {
    put(handle, "mdesign", {{"msx", msx}, {"code", code}, {"cement", cement}, {"water", 175.0}, {"wc", 54.7}});
  }
  // A ticket stored earlier (by the office, another station or an older issue).
  void ticket(long long cono, int code, const QString& cno, const QString& name, int chek, int nuge1,
              double lube = 6.0) {
    put(handles::nhnd1, "songjang",
        {{"DATE", day()},
         {"CONO", cono},
         {"CODE", code},
         {"CNO", cno},
         {"NAME", name},
         {"CHEK", chek},
         {"NUGE1", nuge1},
         {"LUBE", lube},
         {"BNO", "1"}});
  }
  // A waiting load in the plant's queue.
  void load(int plant, int row, int code, const QString& cno, double qty = 6.0, long long provisional = 58,
            const QString& time = "    ") {
    QueueRow r;
    r.code = code;
    r.cono = provisional;
    r.cno = cno;
    r.name = QString::fromUtf8("김기사");
    r.saho = QString::fromUtf8("한빛건설(주)");
    r.hyun = QString::fromUtf8("세종 한빛아파트 101동");
    r.bcode = "1240";
    r.type = "25-240-15";
    r.t_bcode = "1240";
    r.s_lube = r.lube = qty;
    r.time = time;
    r.bno = QString::number(plant);
    ASSERT_TRUE(queue(plant).write({{row, r}}, &error)) << error.toStdString();
  }

  // The stored ticket of a number, by lower-case column name.
  QVariantMap stored(long long cono) {
    return one(handles::nhnd1,
               "SELECT * FROM " + dialect(handles::nhnd1).quote("songjang") + " WHERE " +
                   dialect(handles::nhnd1).quote("DATE") + " = ? AND " + dialect(handles::nhnd1).quote("CONO") + " = ?",
               {day(), cono});
  }
  QVariantMap schedule(int code) {
    return one(handles::nhnd1, "SELECT * FROM yejung WHERE date = ? AND code = ?", {day(), code});
  }
  QVariantMap buffer(int plant) {
    return s->local.table(plant == 2 ? localtables::song2_prt : localtables::song_prt).first();
  }
  QString logText() {
    QFile f(wf.folder().path(s->log.fileName()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Text of a PDF (poppler's pdftotext; Korean loses its blanks there).
  static QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {path, "-"});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // The insert of tickets fails inside the database (a full disk, a broken
  // trigger): everything of the transaction must roll back.
  void breakTicketInsert() {
    if (backend == "postgres") {
      exec(handles::nhnd1,
           "CREATE FUNCTION boom() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk full'; END $$ LANGUAGE plpgsql");
      exec(handles::nhnd1, "CREATE TRIGGER boom BEFORE INSERT ON songjang FOR EACH ROW EXECUTE FUNCTION boom()");
    } else {
      exec(handles::nhnd1, "CREATE TRIGGER boom BEFORE INSERT ON songjang BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
  }
  void repairTicketInsert() {
    exec(handles::nhnd1, backend == "postgres" ? "DROP TRIGGER boom ON songjang" : "DROP TRIGGER boom");
  }
};
