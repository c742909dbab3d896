/*
 * Sets up a demonstration station: seed creates the working folder, has the servers checked for
 * their tables, then writes the settings files, the local station record and the server rows. A
 * stage that fails returns false with its reason and ends the run. seedServers writes customers,
 * mixes, trucks and schedule lines before it calls the day, month, office and order seeders on the
 * same connections, and seedDay reads those schedule lines back from the table. Rows are looked up
 * by key before they are inserted, and the SeedReport counts new ones. parseArguments only turns
 * the command line into options and touches no file.
 */
#include "tools/seed/demo_seed.h"
#include "tools/seed/seed_check.h"

#include <QDir>
#include <iterator>
#include <functional>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

#include "app/core/dialogs.h"
#include "app/core/text.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/settings/com_ini.h"
#include "tools/seed/seed_customers.h"
#include "tools/seed/seed_day.h"
#include "tools/seed/seed_fleet.h"
#include "tools/seed/seed_mixes.h"
#include "tools/seed/seed_month.h"
#include "tools/seed/seed_office.h"
#include "tools/seed/seed_orders.h"
#include "tools/seed/seed_process.h"
#include "tools/seed/seed_schedules.h"
#include "tools/seed/seed_settings.h"
#include "tools/seed/seed_ticket_pages.h"
#include "tools/seed/seed_trucks.h"

namespace demo {

namespace {

// Places texts at 1-based positions of a blank line of the given length.
class FixedLine {
 public:
  // The line starts as spaces, so a position that no at() call fills reads as a blank and not as a
  // zero byte.
  explicit FixedLine(int length) : bytes_(length, ' ') {}
  // Positions count bytes, not characters: the text is converted to CP949 first, where a Korean
  // syllable takes two bytes. The value overwrites as many bytes as it has, so at(10, "9600")
  // fills positions 10 to 13 and the line keeps its length. A value that ran past the end would
  // make the line longer.
  FixedLine& at(int position, const char* value) {
    const QByteArray v = text::toCp949(QString::fromUtf8(value));
    bytes_.replace(position - 1, v.size(), v);
    return *this;
  }
  QByteArray bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Fills the positions both settings files share. The last value covers 40 to 46, so the length
// must be at least 46, and a file's own values belong behind that.
FixedLine commonSettings(int length) {
  FixedLine l(length);
  l.at(1, "1").at(2, "1").at(3, "1").at(4, "C").at(5, "2");
  // The next row repeats this layout 12 positions further on: 9, 10, 15, 16 and 17 become 21, 22,
  // 27, 28 and 29. Values are left-aligned in their fields, so positions 14 and 26 stay blank.
  l.at(9, "1").at(10, "9600").at(15, "N").at(16, "8").at(17, "1");
  l.at(21, "2").at(22, "9600").at(27, "N").at(28, "8").at(29, "1");
  // Positions 32-35: the station's mode word.
  l.at(30, "D").at(31, "1").at(32, "CHUL").at(36, "0").at(37, "G").at(38, "25").at(40, "REMICON");
  return l;
}

// One entry becomes one row in pdmx110 and, for each of its sites, a row in pdmx165, one in 거래처정보
// and one schedule line.
struct Customer {
  const char* code;
  const char* name;
  const char* owner;
  // Class, also the code's first character: "1" corporations, "2" public
  // sector, "3" individuals, "4" negotiated contracts.
  const char* mgcode;
  // Site code and site name. The codes start again at 0001 for each customer, so a site is
  // identified only by customer code and site code together.
  std::vector<std::pair<const char*, const char*>> sites;
};

// The order matters: schedule codes are given out by walking customers and sites in this order. A
// site inserted in the middle shifts the mix, quantity, time, truck and notes of the sites after
// it.
const std::vector<Customer>& customers() {
  static const std::vector<Customer> list{
      {"100001", "한빛건설(주)", "김한빛", "1", {{"0001", "세종 한빛아파트 101동"}, {"0002", "대전 둔산 오피스텔"}}},
      {"100002", "대성종합건설", "이대성", "1", {{"0001", "청주 오창 물류센터"}}},
      {"200001", "국방시설본부", "박국방", "2", {{"0001", "계룡대 관사 신축"}}},
      {"200002", "세종특별자치시청", "정시청", "2", {{"0001", "세종 도로 확포장 공사"}, {"0002", "조치원 하수관로"}}},
      {"300001", "최미래", "최미래", "3", {{"0001", "천안 단독주택 신축"}, {"0002", "아산 배방 상가주택"}}},
      {"400001", "한국도로공사", "오도로", "4", {{"0001", "당진-영덕 고속도로 3공구"}}},
  };
  return list;
}

struct Mix {
  const char* code;  // four digits: the number of the mix design
  const char* name;
  double price;
};

// The mortar mix has to stay last, because the schedule picks among the entries before the last
// one.
const std::vector<Mix>& mixes() {
  static const std::vector<Mix> list{
      {"1180", "25-18-80", 68000},  {"1210", "25-21-120", 72000}, {"1240", "25-24-150", 76000},
      {"1270", "25-27-150", 80000}, {"1300", "25-30-180", 85000}, {"9001", "몰탈 1:3", 95000},
  };
  return list;
}

struct Truck {
  const char* number;
  const char* driver;
  const char* phone;
  const char* plate;  // the registration prefix a ticket prints before the number
};

// The first digit of the number is written as the truck's gubun, so 1001 to 1005 get "1" and 2001
// to 2003 get "2".
const std::vector<Truck>& trucks() {
  static const std::vector<Truck> list{
      {"1001", "김기사", "010-1111-1001", "세종12가"}, {"1002", "이기사", "010-1111-1002", "세종12나"},
      {"1003", "박기사", "010-1111-1003", "세종12다"}, {"1004", "최기사", "010-1111-1004", "세종12라"},
      {"1005", "정기사", "010-1111-1005", "세종12마"}, {"2001", "강기사", "010-2222-2001", "충남34바"},
      {"2002", "조기사", "010-2222-2002", "충남34사"}, {"2003", "윤기사", "010-2222-2003", "충남34아"},
  };
  return list;
}

// What a schedule line of a site prints on its tickets besides the order: the
// site's telephone and the remark; every demo schedule replaces 15 % of its
// cement with slag.
struct SiteNotes {
  const char* phone;
  const char* remark;
};
// Matched by position to the sites in customers(), nine of each: the fourth entry, 관사 기초, goes
// with the fourth site, 계룡대 관사 신축. Changes to one list need the same change in the other.
const SiteNotes kSiteNotes[] = {{"044-861-1001", "펌프카 타설"},    {"042-471-2002", "지하 2층 슬래브"},
                                {"043-215-3003", "오전 중 타설"},   {"042-551-4004", "관사 기초"},
                                {"044-300-5005", "도로 측구"},      {"044-862-6006", "하수관로 되메우기"},
                                {"041-551-7007", "주택 기초"},      {"041-544-8008", "상가 1층 슬래브"},
                                {"043-820-9009", "교각 기초 3공구"}};
constexpr double kSlagPercent = 15;

// Fills the columns of existing rows that are still blank (a folder seeded
// by an older seeder); filled columns stay as a plant changed them.
bool fillBlank(Connections& c, const QString& handle, const QString& table, const QString& column,
               const QVariant& value, const QString& where, const QVariantList& binds, QString* error) {
  // The dialect quotes table and column for the database behind the handle. The where text goes in
  // as it stands, so it must be valid SQL with one ? for each entry of binds.
  const SqlDialect d = c.dialect(handle);
  const QString col = d.quote(column);
  QSqlQuery q(c.database(handle));
  q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE (%2 IS NULL OR %2 = '') AND %3")
                .arg(d.quote(table), col, where));
  // Values are bound by position: the one in SET stands first in the statement, those in the where
  // text follow.
  q.addBindValue(value);
  for (const QVariant& v : binds) q.addBindValue(v);
  // An update that matches no row is a success too, which is the normal case once the column is
  // filled.
  if (q.exec()) return true;
  if (error && error->isEmpty()) *error = table + QStringLiteral(": ") + q.lastError().text();
  return false;
}

// Inserts a row unless one with the same key is there; true when inserted.
class RowWriter {
 public:
  // The connections are held by reference and the error by pointer, so both must outlive the
  // writer. The error text has to start empty, or the reason of a failure is not recorded.
  RowWriter(Connections& c, QString* error) : c_(c), error_(error) {}

  // Returns 0 both for a row that is already there and for a failure, so the result can be added
  // straight to a counter. Only failed() tells the two apart, and a failure does not stop later
  // calls by itself.
  int put(const QString& handle, const QString& table, const QStringList& key, const QVariantMap& row) {
    QSqlDatabase db = c_.database(handle);
    const SqlDialect d = c_.dialect(handle);
    QStringList where;
    for (const QString& k : key) where << d.quote(k) + QStringLiteral(" = ?");
    QSqlQuery probe(db);
    probe.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d.quote(table), where.join(" AND ")));
    // Each key column must also be in row. A missing one would bind a null, which equals nothing
    // in SQL, so the probe would find no row on any run.
    for (const QString& k : key) probe.addBindValue(row.value(k));
    if (!probe.exec() || !probe.next()) return fail(table, probe.lastError().text());
    if (probe.value(0).toInt() > 0) return 0;
    QStringList cols, marks;
    // A QVariantMap iterates in key order, so this loop and the binding loop below give columns
    // and values in the same sequence.
    for (auto it = row.begin(); it != row.end(); ++it) {
      cols << d.quote(it.key());
      marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote(table), cols.join(", "), marks.join(", ")));
    for (auto it = row.begin(); it != row.end(); ++it) insert.addBindValue(it.value());
    if (!insert.exec()) return fail(table, insert.lastError().text());
    return 1;
  }
  bool failed() const { return failed_; }

 private:
  // Writes the reason only while the text is empty, so the first failure is the one reported. The
  // 0 lets put pass it on as nothing inserted.
  int fail(const QString& table, const QString& why) {
    failed_ = true;
    if (error_ && error_->isEmpty()) *error_ = table + QStringLiteral(": ") + why;
    return 0;
  }
  Connections& c_;
  QString* error_;
  // Stays set once a call has failed; nothing resets it.
  bool failed_ = false;
};

bool writeFile(const WorkFolder& folder, const char* name, const QByteArray& content, QString* error) {
  if (folder.exists(QString::fromLatin1(name))) return true;  // a plant's own settings stay
  QFile f(folder.path(QString::fromLatin1(name)));
  // A write that stores fewer bytes than given counts as a failure, just like a file that cannot
  // be opened.
  if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
    *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(name), f.errorString());
    return false;
  }
  return true;
}

// Whether a station record was never filled in (a new table's blank record).
bool blank(const QVariantMap& record, const QStringList& fields) {
  // A 0 counts as unset, so a numeric column still at zero does not protect the record. One other
  // value in the fields asked for is enough to return false.
  for (const QString& f : fields)
    if (!record.value(f).toString().trimmed().isEmpty() && record.value(f).toString() != QLatin1String("0")) return false;
  return true;
}

// Fills a one-record station table when its record is blank; a record a
// plant has set up stays as it is.
bool fillRecord(LocalStore& store, const QString& table, const QVariantMap& values, QString* error) {
  LocalTable t = store.table(table);
  if (!t.valid()) {
    *error = table + QStringLiteral(": 테이블이 없습니다");
    return false;
  }
  const std::vector<int> recnos = t.recnos();
  // An empty table gets its record appended; otherwise the first record is the one looked at.
  if (recnos.empty()) return t.append(values, error) > 0;
  // The check covers just the columns about to be written. If one of them holds a value the whole
  // record stays, so a half-filled record is not completed.
  if (!blank(t.record(recnos.front()), values.keys())) return true;
  return t.update(recnos.front(), values, error);
}

bool seedStation(const WorkFolder& folder, QString* error) {
  LocalStore store(folder);
  if (!store.open(error)) return false;
  // A folder the seeder creates is a new installation: every local table.
  if (!store.tableExists(localtables::station_etc) && !localtables::installAll(store, error)) return false;
  // The station's rights are "Y" or "N"; this demonstration station may do everything.
  const QVariantMap etc{{"name_tel", "세종레미콘(주) TEL 044-123-4567"},
                        {"edit1", "Y"},
                        {"yejung", "Y"},
                        {"dong", "Y"},
                        {"com_name", "출하"},
                        {"sha_name", "C"},
                        {"prt_ini", "WIN"}};
  // Ticket-print and plant settings: the shipper on the ticket and each plant's
  // volume per batch in m3.
  const QVariantMap hoching{{"출하자", "김출하"}, {"배치수1", 3.0}, {"배치수2", 2.5}};
  return fillRecord(store, localtables::station_etc, etc, error) &&
         fillRecord(store, localtables::hoching, hoching, error);
}

// The counters in r grow only by rows this run inserted, so rows found in place add nothing. The
// connections opened here are handed on to the later seeders and closed when those are done.
bool seedServers(const WorkFolder& folder, const QDate& today, SeedReport* r, QString* error) {
  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  QtDatabaseOpener opener;
  // The dialogs collect the connector's messages as texts, and these become the error when
  // connecting fails.
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(QStringLiteral(" / "));
    return false;
  }
  RowWriter w(connections, error);
  const QString sales = handles::nhnd, shipping = handles::nhnd1, quality = handles::nhnd2;

  for (const Customer& c : customers()) {
    r->customers += w.put(sales, "pdmx110", {"d11_code"},
                          {{"d11_code", c.code}, {"d11_cname", c.name}, {"d11_name", c.owner},
                           {"d11_mgcode", c.mgcode}, {"d11_tel", "044-000-0000"}, {"d11_addr", "세종특별자치시"}});
    for (const auto& [siteCode, siteName] : c.sites) {
      r->sites += w.put(sales, "pdmx165", {"d11_code", "d16_code"},
                        {{"d11_code", c.code}, {"d16_code", siteCode}, {"d16_cname", siteName},
                         {"d16_addr", siteName}, {"d16_kiro", 12.5}});
      // The quality database holds its own copy of customer and site in one row, keyed by both
      // codes.
      w.put(quality, "거래처정보", {"업체코드", "현장코드"},
            {{"업체코드", c.code}, {"현장코드", siteCode}, {"거래처명", c.name}, {"현장명", siteName},
             {"업체구분", c.mgcode}, {"대표자", c.owner}});
    }
  }
  // Each mix goes into both databases, with 관수단가 at 95 percent of 민수단가: 68000 gives 64600.
  for (const Mix& m : mixes()) {
    r->mixes += w.put(sales, "pdmx140", {"d14_code"},
                      {{"d14_code", m.code}, {"d14_name", m.name}, {"d14_minsu1", m.price},
                       {"d14_goan1", m.price * 0.95}});
    w.put(quality, "제품정보", {"제품코드"},
          {{"제품코드", m.code}, {"품명", "레미콘"}, {"규격", m.name}, {"민수단가", m.price}, {"관수단가", m.price * 0.95}});
  }
  for (const Truck& t : trucks()) {
    r->trucks += w.put(shipping, "car", {"cno"},
                       {{"cno", t.number}, {"belong", "자차"}, {"name", t.driver}, {"cellphone", t.phone},
                        {"rem", t.plate}, {"gubun", QString(QChar(t.number[0]))}});
    // put leaves an existing truck alone, so a row whose rem is still blank gets its plate here. A
    // row inserted just now already has it and is not matched.
    if (!w.failed() && !fillBlank(connections, shipping, "car", "rem", QString::fromUtf8(t.plate), "cno = ?",
                                  {QString::fromLatin1(t.number)}, error))
      return false;
  }
  // The schedule lines below carry gno "01" together with 25mm 쇄석, so the first entry must stay in
  // step with them.
  const char* materials[][2] = {{"01", "25mm 쇄석"}, {"02", "19mm 쇄석"}};
  for (auto& m : materials) w.put(shipping, "goljae", {"gno"}, {{"gno", m[0]}, {"gol", m[1]}});
  w.put(shipping, "siment", {"sno"}, {{"sno", "01"}});

  // Today's schedule: one line per site with a mix, quantity and first truck.
  int code = 1;
  for (const Customer& c : customers()) {
    // f_time is the hour 7 + code, so code 1 gives 0800 and code 9 gives 1600. The first truck
    // wraps round after eight, so code 9 takes truck 1001 again.
    for (const auto& [siteCode, siteName] : c.sites) {
      // The size less one keeps the mortar out of the schedule. With six mixes, codes 1 to 5 take
      // entries 0 to 4 and code 6 starts again at entry 0, mix 1180.
      const Mix& m = mixes().at(std::size_t(code - 1) % (mixes().size() - 1));
      // From 30 for the first site to 270 for the ninth. jan starts at the same quantity because
      // ch starts at 0.
      const double ordered = 30.0 * code;
      const SiteNotes& notes = kSiteNotes[std::size_t(code - 1) % std::size(kSiteNotes)];
      // The company keys as the consoles write them: the office console finds
      // a schedule by them.
      r->scheduleLines += w.put(
          shipping, "yejung", {"date", "code"},
          {{"date", today}, {"code", code}, {"scode", c.code}, {"saho", c.name}, {"hcode", siteCode},
           {"hyun", siteName}, {"bcode", m.code}, {"bhap", m.name}, {"ye", ordered}, {"ch", 0.0}, {"jan", ordered},
           {"f_time", QStringLiteral("%1").arg(7 + code, 2, 10, QChar('0')) + "00"},
           {"f_carno", trucks().at(std::size_t(code - 1) % trucks().size()).number}, {"mg", c.mgcode},
           {"gol", "25mm 쇄석"}, {"gno", "01"}, {"honhwa", "AE감수제"}, {"h_tel", notes.phone},
           {"remk", notes.remark}, {"slag", kSlagPercent}, {"법인코드", "095"}, {"공장코드", "001"}});
      ++code;
    }
  }
  if (!seedScheduleStates(connections, today, &r->scheduleLines, error)) return false;
  // After a failed put the remaining seeders are skipped, and the return at the end reports the
  // failure.
  if (!w.failed() && !seedDay(connections, today, r, error)) return false;
  // Every demo schedule of the seeded days, also one an older seeder wrote,
  // carries the company keys and what its tickets print.
  const std::pair<const char*, QVariant> scheduleFills[] = {{"법인코드", QStringLiteral("095")},
                                                             {"공장코드", QStringLiteral("001")}};
  // The range runs from 1 January of the seeded year to the seeded day, both included.
  for (const auto& [column, value] : scheduleFills)
    if (!w.failed() && !fillBlank(connections, shipping, "yejung", QString::fromUtf8(column), value,
                                  "date >= ? AND date <= ?", {QDate(today.year(), 1, 1), today}, error))
      return false;
  // A negative number is this seeder's sign of failure, where its neighbours return a bool.
  if (!w.failed() && seedMonth(connections, today, error) < 0) return false;
  if (!w.failed() && !seedOffice(connections, today, error)) return false;
  if (!w.failed() && !seedOrders(connections, today, error)) return false;
  connections.closeAll();
  return !w.failed();
}

}  // namespace

QString usage() {
  return QStringLiteral("usage: chulha_seed [--work DIR] [--date yyyy-MM-dd] [--layouts DIR] [--migrate]\n"
                        "  demo data for a station's working folder (the current folder by default);\n"
                        "  --migrate also creates the tables on the servers connections.ini names (test servers only)");
}

std::optional<SeedOptions> parseArguments(const QStringList& args, SeedOptions o, QString* error) {
  auto refuse = [&](const QString& why) -> std::optional<SeedOptions> {
    *error = why;
    return std::nullopt;
  };
  // Entry 0 is the program's name. When an option is given twice, the later value replaces the
  // earlier one.
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      // Parsing goes on after this, so a bad argument behind --help is still refused.
      o.help = true;
      continue;
    }
    if (a == QLatin1String("--migrate")) {
      o.migrate = true;
      continue;
    }
    const bool takesValue = a == QLatin1String("--work") || a == QLatin1String("--date") || a == QLatin1String("--layouts");
    if (!takesValue) return refuse(QStringLiteral("unknown argument: ") + a);
    if (i + 1 >= args.size()) return refuse(a + QStringLiteral(" needs a value"));
    // Steps over the value, so that the loop does not read it as the next option.
    const QString v = args.at(++i);
    if (a == QLatin1String("--work")) o.root = v;
    else if (a == QLatin1String("--layouts")) o.layouts = v;
    else {
      // A text that is no calendar day, such as 30 February, gives an invalid date and is refused
      // below.
      o.today = QDate::fromString(v, Qt::ISODate);
      if (!o.today.isValid()) return refuse(QStringLiteral("bad --date: ") + v);
    }
  }
  return o;
}

// The shared values end at position 46; the rest up to 60 stays blank.
QByteArray dispatchSettingsFile() { return commonSettings(60).bytes(); }

// "office" takes positions 60 to 65, clear of the shared values before it; the rest up to 85 stays
// blank.
QByteArray officeSettingsFile() { return commonSettings(85).at(60, "office").bytes(); }

bool seed(const QString& root, const QDate& today, SeedReport* report, QString* error, const QString& layoutSource) {
  SeedReport dummy;
  // Both outputs are optional. With local targets in their place the steps can write through r and
  // e without testing for null, and the counts or the reason are simply dropped.
  SeedReport* r = report ? report : &dummy;
  QString why;
  QString* e = error ? error : &why;
  const WorkFolder folder(root);
  // mkpath also succeeds for a folder that already exists, so seeding a folder again passes here.
  if (!QDir().mkpath(root)) {
    *e = QStringLiteral("cannot create %1").arg(root);
    return false;
  }
  // One step a line, in order; the first that fails stops the seeding. The
  // first writes nothing: it checks that the servers hold every table.
  const std::vector<std::function<bool()>> steps = {
      [&] { return seedcheck::serversReady(folder, e); },
      [&] { return writeFile(folder, settings::kDispatchFile, dispatchSettingsFile(), e); },
      [&] { return writeFile(folder, settings::kOfficeFile, officeSettingsFile(), e); },
      [&] { return seedStation(folder, e); },
      [&] { return seedServers(folder, today, r, e); },
      [&] { return seedProcess(root, today, e); },
      [&] { return seedCustomerMasters(folder, e); },
      [&] { return seedMixMasters(folder, e); },
      [&] { return seedTruckMasters(folder, e); },
      [&] { return seedTicketPages(folder, today, e); },
      [&] { return seedFleetStandby(folder, today, e); },
  };
  for (const auto& step : steps)
    if (!step()) return false;
  if (!writeFile(folder, settings::kDispatchFile, dispatchSettingsFile(), e) ||
      !writeFile(folder, settings::kOfficeFile, officeSettingsFile(), e) || !seedStation(folder, e) ||
      !seedServers(folder, today, r, e) || !seedProcess(root, today, e) || !seedTicketSettings(root, e) ||
      !seedCustomerMasters(folder, e))
    return false;
  if (layoutSource.isEmpty()) return true;
  // The result goes into the report as it comes; a negative one means failure and turns into
  // false.
  r->layouts = LayoutFolder(folder).installMissing(layoutSource, e);
  return r->layouts >= 0;
}

}  // namespace demo
