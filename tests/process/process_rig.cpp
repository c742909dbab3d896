/*
 * Builds a station in a temporary work folder with shipping and quality databases, and fills it
 * with the data the process tests read. The constructor opens the stores and seeds the standard
 * mixes; tickets then go to the shipping database under the clock's current date. plantSettings()
 * creates the local work tables, and bands() follows it to append the time bands. Failed inserts
 * are only logged and other failures leave their reason in error, so a broken setup shows up at a
 * test's later expectation.
 */
#include "tests/process/process_rig.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/update/profile_strings.h"
#include "process/control/process_tables.h"

namespace {
// Values are bound by position, so they must stand in the order of the question marks in the
// statement.
void exec(QSqlDatabase db, const QString& sql, const QVariantList& values) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}
}  // namespace

ProcessRig::ProcessRig(const QString& backend, bool mapDrive) {
  // The mapping is written before the station is built, so drive C already points into the
  // temporary folder when the station starts.
  if (mapDrive) ProfileStrings(wf.folder().path("connections.ini")).write("drives", "C", wf.root() + "/drive_c");
  station = std::make_unique<Station>(wf.root(), Globals::forDispatch(clock.today()), clock, dialogs);
  station->local.open(&error);
  // Tickets live in the shipping database under nhnd1 and mixes in the quality database under
  // nhnd2. Both are opened with the chosen backend, so SQL below takes its quoting from the
  // dialect of the handle it uses.
  dbtest::openMigrated(station->connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &error);
  dbtest::openMigrated(station->connections, handles::nhnd2, DbRole::Quality, backend, wf.folder(), &error);
  QSqlDatabase q = station->connections.database(handles::nhnd2);
  const SqlDialect d = station->connections.dialect(handles::nhnd2);
  // Series 1: code, strength, slump (x10), gravel 25/19, sand 1/2, cement, water 1/2, admixture.
  const double mixes[][10] = {{240, 240, 150, 530, 360, 500, 320, 340, 128, 50},
                              {210, 210, 120, 540, 370, 510, 320, 310, 125, 50},
                              {270, 270, 150, 520, 350, 490, 310, 370, 130, 50}};
  for (const auto& m : mixes)
    exec(q,
         QStringLiteral(
             "INSERT INTO %1 (msx, code, gmax, hcgd, slmp, g25, g19, sand, sand2, cement, water, water2, adm) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
             .arg(d.quote("mdesign")),
         {"001", int(m[0]), "25", m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[7] * 0.006});
  // One mix of a second series, with only part of its columns filled, gives lookups a series other
  // than 1 to tell apart.
  exec(q,
       QStringLiteral("INSERT INTO %1 (msx, code, gmax, hcgd, slmp, g25) VALUES (?, ?, ?, ?, ?, ?)")
           .arg(d.quote("mdesign")),
       {"002", 150, "19", 150.0, 80.0, 500.0});
}

// The values follow the column list one by one, so a new column needs its value at the same place.
// The grade is fixed at 25-240-15 whatever code is passed.
void ProcessRig::ticket(int cono, const QString& time, const QString& bcode, double lube, double mortar, int chek,
                        const QString& bno, const QString& cno) {
  const SqlDialect d = station->connections.dialect(handles::nhnd1);
  QStringList cols, marks;
  for (const char* c :
       {"DATE", "CONO", "TIME", "BCODE", "BHAP", "LUBE", "MOLLUBE", "CHEK", "BNO", "CNO", "SAHO", "HYUN"}) {
    // Names are quoted because DATE and TIME are keywords in some databases.
    cols << d.quote(QString::fromLatin1(c));
    marks << QStringLiteral("?");
  }
  exec(station->connections.database(handles::nhnd1),
       QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote("songjang"), cols.join(", "), marks.join(", ")),
       {clock.today(), cono, time, bcode, "25-240-15", lube, mortar, chek, bno, cno, QStringLiteral("한빛건설(주)"),
        QStringLiteral("세종 한빛아파트 101동 신축공사 현장")});
}

// Inserts many equal tickets, numbered from 1, in one transaction with one prepared statement,
// which spares a commit and a parse per row.
void ProcessRig::manyTickets(int count) {
  const SqlDialect d = station->connections.dialect(handles::nhnd1);
  QSqlDatabase db = station->connections.database(handles::nhnd1);
  QStringList cols, marks;
  for (const char* c : {"DATE", "CONO", "TIME", "BCODE", "BHAP", "LUBE", "CHEK", "BNO", "CNO"}) {
    cols << d.quote(QString::fromLatin1(c));
    marks << QStringLiteral("?");
  }
  db.transaction();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote("songjang"), cols.join(", "), marks.join(", ")));
  // Running the query resets the bind position, so each round binds from the first column again.
  // The first failure ends the loop, and the rows before it are still committed.
  for (int n = 1; n <= count; ++n) {
    for (const QVariant& v : QVariantList{clock.today(), n, QStringLiteral("0900"), QStringLiteral("1240"),
                                          QStringLiteral("25-240-15"), 6.0, 0, QStringLiteral("1"),
                                          QStringLiteral("1001")})
      q.addBindValue(v);
    if (!q.exec()) {
      qWarning("%s", qPrintable(q.lastError().text()));
      break;
    }
  }
  db.commit();
}

// Call it once per rig: the rows are appended, so a second call would double the settings.
void ProcessRig::plantSettings() {
  using namespace process;
  LocalStore& s = station->local;
  for (const QString& n : workTableNames()) s.create(workTable("VANTO1", n), &error);
  auto t = [&](const QString& n) { return s.table("VANTO1\\SDBF\\" + n); };
  QVariantMap rand{{"BNO", 101}, {"KAN", 4}};
  for (const char* m : {"G1", "G2", "S1", "S2"}) rand.insert(m, 5);
  for (const char* m : {"C1", "C2", "C3", "W1", "W2"}) rand.insert(m, 1);
  rand.insert("AD1", 0.01);
  t(tables::RAND).append(rand);
  // The parts of each row add up to its load: 1.5 + 1.5 = 3.0 and three times 2.0 = 6.0.
  t(tables::BATCH).append({{"BM3", 3.0}, {"BNO1", 1.5}, {"BNO2", 1.5}});
  t(tables::BATCH).append({{"BM3", 6.0}, {"BNO1", 2.0}, {"BNO2", 2.0}, {"BNO3", 2.0}});
  t(tables::ETC).append({{"QC_DIR", "C:\\"}});
}

// Adds one row per edge, the closing 2400 included. Several values grow with the index, sms1 being
// 4, 5, 6 and hoy2 0, 2, 4, so a result shows which band it came from.
void ProcessRig::bands(const QStringList& times) {
  LocalTable pp = station->local.table("VANTO1\\SDBF\\PP");
  for (int i = 0; i < times.size(); ++i) {
    QVariantMap r{{"time", times[i]}, {"sx", "1"},       {"sms1", 4.0 + i}, {"sms2", 3.0 + i}, {"smg1", 0.5 * (i + 1)},
                  {"smg2", 0.4},      {"smg3", 9.0},     {"ejg1s1", 3.0},   {"ejs1g1", 4.0},   {"ejs2g2", 2.0 + i},
                  {"hoy1", 0.0},      {"hoy2", 2.0 * i}, {"lq1", 70},       {"lq2", 30}};
    // Settings that hold for the whole table are kept in its first row only, the one the settings
    // form test changes as record 1.
    if (i == 0)
      for (const auto& [k, v] : std::vector<std::pair<const char*, int>>{{"g1", 9},
                                                                         {"g2", 10},
                                                                         {"sand", 12},
                                                                         {"sand2", 13},
                                                                         {"cement", 15},
                                                                         {"water", 18},
                                                                         {"water2", 19},
                                                                         {"adm", 21},
                                                                         {"spc_time", 45}})
        r.insert(k, v);
    if (i == 0) r.insert("W1W2", "W1/W2");
    pp.append(r);
  }
}
