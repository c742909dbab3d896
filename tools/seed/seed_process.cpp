/*
 * Fills a demo installation in three steps: drive mappings in connections.ini, the local plant
 * folder VANTO1 with its tables and config.va1, then mix designs and tickets on the servers.
 * seedProcess runs them in that order and stops at the first failure, leaving what is already
 * written in place. The steps look for existing data before they write, by key, by row count or by
 * file, so a repeated run adds what is absent. The reason for a failure travels up through the
 * shared `error` pointer, which must not be null.
 */
#include "tools/seed/seed_process.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include "app/core/dialogs.h"
#include "app/core/text.h"
#include "app/db/connections.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/local/local_store.h"
#include "app/update/profile_strings.h"
#include "process/control/process_tables.h"

namespace demo {

namespace {

// Counts the rows that match `row` in the `key` columns and inserts `row` when there are none; an
// existing row is neither compared further nor updated. Every key column has to be in `row`: a
// missing one would be bound as NULL, and `= NULL` matches nothing, so the row would be inserted
// again on the next run.
bool insertOnce(Connections& c, const QString& handle, const QString& table, const QStringList& key,
                const QVariantMap& row, QString* error) {
  QSqlDatabase db = c.database(handle);
  const SqlDialect d = c.dialect(handle);
  QStringList where;
  for (const QString& k : key) where << d.quote(k) + QStringLiteral(" = ?");
  QSqlQuery probe(db);
  probe.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d.quote(table), where.join(" AND ")));
  for (const QString& k : key) probe.addBindValue(row.value(k));
  if (!probe.exec() || !probe.next()) {
    *error = table + QStringLiteral(": ") + probe.lastError().text();
    return false;
  }
  if (probe.value(0).toInt() > 0) return true;
  QStringList cols, marks;
  // QVariantMap iterates in key order, so this loop and the binding loop below walk the columns
  // alike and each value meets its own placeholder.
  for (auto it = row.begin(); it != row.end(); ++it) {
    cols << d.quote(it.key());
    marks << QStringLiteral("?");
  }
  QSqlQuery insert(db);
  insert.prepare(
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote(table), cols.join(", "), marks.join(", ")));
  for (auto it = row.begin(); it != row.end(); ++it) insert.addBindValue(it.value());
  if (!insert.exec()) {
    *error = table + QStringLiteral(": ") + insert.lastError().text();
    return false;
  }
  return true;
}

// Maps a drive to a subfolder of the working folder when the ini has no entry for it, creating the
// folder first: with root /w, key C gets /w/drive_c. A drive already mapped keeps its path, and no
// folder is made for it.
bool seedDrives(const WorkFolder& folder, QString* error) {
  const ProfileStrings ini(folder.path(QStringLiteral("connections.ini")));
  const std::pair<const char*, const char*> drives[] = {
      {"C", "drive_c"}, {"C:\\server", "server"}, {"Z", "panel_z"}, {"L", "panel_l"}, {"J", "share_j"}};
  for (const auto& [drive, sub] : drives) {
    const QString key = QString::fromLatin1(drive);
    if (!ini.read(QStringLiteral("drives"), key).isEmpty()) continue;
    const QString path = folder.root() + u'/' + QString::fromLatin1(sub);
    QDir().mkpath(path);
    if (!ini.write(QStringLiteral("drives"), key, path, error)) return false;
  }
  QFile::setPermissions(ini.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

// ETC, RAND and PP get demo rows when they are empty, so a single row of the plant's own keeps the
// demo rows out; BATCH is completed row by row instead. The tables have to be created before the
// first count.
bool seedPlantFolder(const WorkFolder& folder, QString* error) {
  using namespace process;
  LocalStore store(folder);
  if (!store.open(error)) return false;
  for (const QString& name : workTableNames())
    if (!store.create(workTable(QStringLiteral("VANTO1"), name), error)) return false;
  auto t = [&](const QString& name) { return store.table(QStringLiteral("VANTO1\\SDBF\\") + name); };
  if (t(tables::ETC).count() == 0 &&
      !t(tables::ETC).append({{"COM_NAME", "출하"}, {"SHA_NAME", "C"}, {"QC_DIR", "C:\\"}, {"mdes_chk", 1}}, error))
    return false;
  if (t(tables::RAND).count() == 0) {
    // The loops set a name and its E-prefixed partner together: G1 becomes 5 with EG1 2, C1
    // becomes 1 with EC1 1, and AD1 becomes 0.01 with EAD1 3.
    QVariantMap r{{"BNO", 1}, {"KAN", 40}};
    for (const char* m : {"G1", "G2", "S1", "S2"}) {
      r.insert(QString::fromLatin1(m), 5);
      r.insert(QStringLiteral("E") + QString::fromLatin1(m), 2);
    }
    for (const char* m : {"C1", "C2", "C3", "W1", "W2"}) {
      r.insert(QString::fromLatin1(m), 1);
      r.insert(QStringLiteral("E") + QString::fromLatin1(m), 1);
    }
    for (int i = 1; i <= 4; ++i) {
      r.insert(QStringLiteral("AD%1").arg(i), 0.01);
      r.insert(QStringLiteral("EAD%1").arg(i), 3);
    }
    if (!t(tables::RAND).append(r, error)) return false;
  }
  {
    // Batches by load: a load up to a row's m3 is mixed in that row's
    // batches. Small loads (a mortar portion, the last of a schedule) are one
    // batch; a row a plant already has stays as it is.
    const double rows[][4] = {{1.0, 1.0, 0, 0},       {2.0, 2.0, 0, 0},       {3.0, 1.5, 1.5, 0},
                              {4.5, 1.5, 1.5, 1.5}, {6.0, 2.0, 2.0, 2.0}, {7.0, 2.5, 2.5, 2.0}};
    LocalTable batch = t(tables::BATCH);
    std::vector<double> have;
    for (int recno : batch.recnos()) have.push_back(batch.record(recno).value(QStringLiteral("BM3")).toDouble());
    for (const auto& r : rows) {
      // The volumes are floating point, hence the tolerance: a stored 4.504 counts as 4.5 and
      // keeps that row out, 4.51 does not. `have` needs no update after an append, since the rows
      // here lie at least 1.0 apart.
      if (std::any_of(have.begin(), have.end(), [&](double m3) { return std::abs(m3 - r[0]) < 0.005; })) continue;
      if (!batch.append({{"BM3", r[0]}, {"BNO1", r[1]}, {"BNO2", r[2]}, {"BNO3", r[3]}}, error)) return false;
    }
  }
  if (t(tables::PP).count() == 0) {
    QVariantMap first{{"time", "0000"}, {"smg1", 0.5},    {"smg2", 0.4},   {"sms1", 4.5},    {"sms2", 3.8},
                      {"ejg1s1", 3.0},  {"ejg2s2", 2.0},  {"ejs1g1", 4.0}, {"ejs2g2", 3.0},  {"hoy1", 0},
                      {"hoy2", 2.0},    {"lq1", 70},      {"lq2", 30},     {"sx", "1"},      {"g1", 9},
                      {"g2", 10},       {"g3", 8},        {"g4", 11},      {"sand", 12},     {"sand2", 13},
                      {"sand3", 14},    {"cement", 15},   {"cement2", 16}, {"cement3", 17},  {"water", 18},
                      {"water2", 19},   {"water3", 20},   {"adm", 21},     {"adm1", 22},     {"adm2", 23},
                      {"adm3", 24},     {"spc_time", 60}, {"wqc", "W1"},   {"W1W2", "W1/W2"}};
    QVariantMap noon{{"time", "1200"}, {"smg1", 0.8},   {"smg2", 0.6},   {"sms1", 5.5},   {"sms2", 4.2},
                     {"ejg1s1", 3.0},  {"ejg2s2", 2.0}, {"ejs1g1", 4.0}, {"ejs2g2", 3.0}, {"hoy2", 2.0},
                     {"lq1", 70},      {"lq2", 30},     {"sx", "1"}};
    for (const QVariantMap& r : {first, noon, QVariantMap{{"time", "2400"}, {"sx", "1"}}})
      if (!t(tables::PP).append(r, error)) return false;
  }
  QFile va(folder.path(QStringLiteral("config.va1")));
  if (!va.exists()) {
    QByteArray line(60, ' ');
    line[36] = 'I';
    line.replace(39, 6, "CHULHA");
    if (!va.open(QIODevice::WriteOnly) || va.write(line) != line.size()) {
      *error = QStringLiteral("config.va1: ") + va.errorString();
      return false;
    }
  }
  return true;
}

// Connects with the settings found in the working folder. The texts gathered by HeadlessDialogs
// during the attempt become the reason when connecting fails.
bool seedServerRows(const WorkFolder& folder, const QDate& today, QString* error) {
  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  QtDatabaseOpener opener;
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(QStringLiteral(" / "));
    return false;
  }
  struct Mix {
    int code;
    double hcgd, slmp, g25, g19, sand, sand2, cement, water, water2, adm;
  };
  // The design of each demo mix, the mortar too, under its own code (a
  // ticket reads the design of the numeric value of its mix code, "1180" ->
  // 1180), in the mix set the console starts with ("001"). The coarse
  // aggregates are also in `gol1`/`gol3`, where the mix-design upload puts
  // them and the ticket reads them.
  const Mix mixes[] = {{1180, 180, 80, 560, 380, 520, 330, 280, 120, 50, 1.68},
                       {1210, 210, 120, 540, 370, 510, 320, 310, 125, 50, 1.86},
                       {1240, 240, 150, 530, 360, 500, 320, 340, 128, 50, 2.04},
                       {1270, 270, 150, 520, 350, 490, 310, 370, 130, 50, 2.22},
                       {1300, 300, 180, 510, 340, 480, 300, 400, 132, 50, 2.40},
                       // The mortar: sand and cement only.
                       {9001, 0, 0, 0, 0, 1300, 0, 600, 300, 0, 0}};
  for (const Mix& m : mixes) {
    const bool mortar = m.g25 == 0;
    // `wc` is water as a percentage of cement: mix 1180 gives 120 / 280 * 100, about 42.9, and the
    // mortar 300 / 600 * 100 = 50. A mix added with cement 0 would divide by zero.
    const QVariantMap row{{"msx", "001"},     {"code", m.code},
                          {"gmax", mortar ? "" : "25"}, {"hcgd", m.hcgd},
                          {"slmp", m.slmp},   {"g25", m.g25},
                          {"g19", m.g19},     {"gol1", m.g25},
                          {"gol3", m.g19},    {"sand", m.sand},
                          {"sand2", m.sand2}, {"cement", m.cement},
                          {"water", m.water}, {"water2", m.water2},
                          {"adm", m.adm},     {"wc", m.water / m.cement * 100},
                          {"sa", 45}};
    if (!insertOnce(connections, handles::nhnd2, QStringLiteral("mdesign"), {"msx", "code"}, row, error)) return false;
  }
  struct Ticket {
    int cono;
    const char* time;
    const char* bcode;
    const char* bhap;
    double lube, mortar;
    const char* cno;
    const char* scode;
    const char* saho;
    const char* hyun;
    int chek;
  };
  // Each `bcode` here is the code of a design stored above; a ticket with another code needs its
  // mix added too. Times before 10:00 start with a blank, which keeps them four characters wide.
  const Ticket tickets[] = {
      {1, " 730", "1240", "25-240-15", 6.0, 0.0, "1001", "100001", "한빛건설(주)", "세종 한빛아파트 101동", 0},
      {2, " 815", "1210", "25-210-12", 6.0, 0.0, "1002", "100002", "대성종합건설", "청주 오창 물류센터", 0},
      {3, " 940", "1240", "25-240-15", 4.5, 0.5, "1003", "100001", "한빛건설(주)", "세종 한빛아파트 101동", 0},
      {4, "1110", "1270", "25-270-15", 7.0, 0.0, "1004", "400001", "세종특별자치시청", "세종 도로 확포장 공사", 0},
      {5, "1305", "1240", "25-240-15", 6.0, 0.0, "1005", "100001", "한빛건설(주)", "세종 한빛아파트 101동", 1},
      {6, "1420", "1300", "25-300-18", 3.0, 0.0, "2001", "200001", "국방시설본부", "계룡대 관사 신축", 0},
  };
  for (const Ticket& k : tickets) {
    const QVariantMap row{{"DATE", today},       {"CONO", k.cono},  {"CODE", 1},      {"SCODE", k.scode},
                          {"SAHO", k.saho},      {"HCODE", "0001"}, {"HYUN", k.hyun}, {"BCODE", k.bcode},
                          {"BHAP", k.bhap},      {"TIME", k.time},  {"CNO", k.cno},   {"LUBE", k.lube},
                          {"MOLLUBE", k.mortar}, {"CHEK", k.chek},  {"BNO", "1"},     {"법인코드", "095"},
                          {"공장코드", "001"}};
    // The key is date and ticket number: a second run for the same day adds nothing, while a run
    // for the next day stores the six tickets under the new date.
    if (!insertOnce(connections, handles::nhnd1, QStringLiteral("songjang"), {"DATE", "CONO"}, row, error))
      return false;
  }
  // insertOnce holds its database handle in a local variable, so its copies are gone by the time
  // the connections close.
  connections.closeAll();
  return true;
}

}  // namespace

bool seedProcess(const QString& root, const QDate& today, QString* error) {
  const WorkFolder folder(root);
  return seedDrives(folder, error) && seedPlantFolder(folder, error) && seedServerRows(folder, today, error);
}

}  // namespace demo
