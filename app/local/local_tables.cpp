/*
 * Holds the layout of the station's local tables as code and creates them in the store. Small
 * builders turn a name and width into a field, and field-list functions combine these into
 * layouts, some shared by several tables and some derived from the server schema. The table list
 * is built from them once, on first use, and is then read-only. Lookup by path and installation
 * both walk that one list, so a table added there is found and created without further
 * registration.
 */
#include "app/local/local_tables.h"

#include "app/db/schema.h"

namespace localtables {

namespace {

// The names are read as UTF-8 because several fields have Korean names.
LocalField c(const char* name, int width) { return {QString::fromUtf8(name), LocalType::Char, width, 0}; }
// Without the third argument the field holds whole numbers: n("lq1", 3) has no decimals, n("yum",
// 6, 3) has three.
LocalField n(const char* name, int width, int decimals = 0) {
  return {QString::fromUtf8(name), LocalType::Numeric, width, decimals};
}
LocalField d(const char* name) { return {QString::fromUtf8(name), LocalType::Date, 8, 0}; }

// Local copies of server tables keep the server's columns.
std::vector<LocalField> fromServer(const char* table) {
  // A server table unknown to the schema gives an empty list, not an error. A LocalTable without
  // fields does not count as valid, so the name passed in has to match the schema.
  std::vector<LocalField> out;
  const TableDef* t = schema::findServerTable(QString::fromUtf8(table));
  if (!t) return out;
  for (const auto& col : t->columns) {
    // A text column without a declared width gets 50. The type and width set here stand for text
    // columns; the other cases below overwrite them.
    LocalField f{col.name, LocalType::Char, col.width > 0 ? col.width : 50, 0};
    switch (col.type) {
      case ColType::Text: break;
      case ColType::Integer: f.type = LocalType::Numeric; f.width = 10; break;
      case ColType::Numeric: f.type = LocalType::Numeric; f.width = col.width; f.decimals = col.scale; break;
      // Date and date-time columns share one local type, so the local definition no longer tells
      // them apart.
      case ColType::Date:
      case ColType::DateTime: f.type = LocalType::Date; f.width = 8; break;
    }
    out.push_back(f);
  }
  return out;
}

// The list order is the field order of the definition. Numbered names are generated in loops, so
// changing a loop bound adds or drops a whole group of fields.
std::vector<LocalField> ppFields() {
  std::vector<LocalField> f = {c("time", 4), n("smg1", 5, 2), n("smg2", 5, 2), n("smg3", 5, 2), n("smg4", 5, 2),
                               n("sms1", 5, 2), n("sms2", 5, 2), n("sms3", 5, 2)};
  // Gives twelve fields with s running fastest: ejg1s1, ejg1s2, ejg1s3, ejg2s1 and so on to
  // ejg4s3. The temporary byte array behind constData() lives until the end of the statement, and
  // n() has copied the name by then.
  for (int g = 1; g <= 4; ++g)
    for (int s = 1; s <= 3; ++s) f.push_back(n(QStringLiteral("ejg%1s%2").arg(g).arg(s).toUtf8().constData(), 5, 2));
  // The mirrored set, with g running fastest: ejs1g1 to ejs1g4, then ejs2g1, up to ejs3g4.
  for (int s = 1; s <= 3; ++s)
    for (int g = 1; g <= 4; ++g) f.push_back(n(QStringLiteral("ejs%1g%2").arg(s).arg(g).toUtf8().constData(), 5, 2));
  for (const char* x : {"hoy1", "hoy2"}) f.push_back(n(x, 5, 2));
  for (const char* x : {"lq1", "lq2"}) f.push_back(n(x, 3));
  f.push_back(c("sx", 3));
  for (const char* x : {"g1", "g2", "g3", "g4", "g5", "sand", "sand2", "sand3", "cement", "cement2", "cement3", "water",
                        "water2", "water3", "adm", "adm1", "adm2", "adm3"})
    f.push_back(n(x, 2));
  f.push_back(n("spc_time", 3));
  f.push_back(c("wqc", 2));
  f.push_back(c("W1W2", 5));
  return f;
}

}  // namespace

std::vector<LocalField> chartFields() { return {c("종류", 10), c("제목", 40), c("색", 7), n("값표시", 1)}; }

// Both queue tables use this layout and the unissued loads embed it, so a field added here reaches
// three tables. Stations that already have them receive it through LocalStore::create, which adds
// fields a newer definition has.
std::vector<LocalField> queueFields() {
  return {n("code", 2),     n("cono", 10),   c("name", 10),   c("cno", 4),      c("saho", 50),  c("hyun", 50),
          c("bcode", 10),   c("type", 30),   c("t_bcode", 10), c("t_type", 30), n("s_lube", 5, 2), n("lube", 5, 2),
          c("time", 5),     c("bno", 1),     c("m_bcode", 10), n("mollube", 5, 2), c("moltal", 1), c("m_bhap", 30),
          n("slmp", 5, 1),  n("s_prt", 1),   n("chk", 1),
          // progress of the row's ticket issue (token, work date, mark)
          c("s_token", 32), c("s_tday", 10), n("s_mark", 1),
          // the identity the row keeps from its registration to leaving the queue
          c("s_rid", 32),
          // what the panel reported of the load while it was at the head
          n("s_seen", 1)};
}

// A full queue row preceded by five fields of its own. Their names must stay different from every
// queue field, since a table cannot have two columns of the same name; the queue already uses
// "time", for instance, and this part has "clock".
std::vector<LocalField> unissuedLoadFields() {
  std::vector<LocalField> f = {d("date"), c("plant", 1), c("clock", 8), n("row", 2), c("reason", 100)};
  for (const LocalField& q : queueFields()) f.push_back(q);
  return f;
}

// s_token has the same type and width as in the queue layout, so a token fits in both.
std::vector<LocalField> unprintedTicketFields() {
  return {d("date"),     c("plant", 1), n("cono", 6),    c("s_token", 32), n("code", 2),
          c("cno", 4),   c("since", 19), c("reason", 100)};
}

// Returns a fresh list on each call, so a caller can extend its copy without affecting the other
// print buffers.
std::vector<LocalField> printBufferFields() {
  return {n("code", 2),      c("scode", 10),   c("saho", 50),   c("hcode", 4),    c("hyun", 50),    c("bcode", 4),
          c("bhap", 30),     d("date"),        c("time", 4),    n("cono", 4),     n("lube", 5, 2),  c("cno", 4),
          c("name", 10),     c("carnum", 20),  n("nuge1", 4),   n("nuge2", 7, 2), c("moltal", 1),   c("m_bcode", 10),
          c("m_bhap", 30),   n("mollube", 5, 2), c("bno", 1),   c("honhwa", 30),  c("simen", 30),   c("fly", 30),
          c("gol", 30),      c("slag", 30),    n("prt", 1),     c("f_carno", 4),  c("s_ger", 30),   c("s_hyun", 30),
          c("s_tel", 20),    c("h_tel", 20),   n("hon", 1),     c("j_cno1", 4),   c("j_name1", 10), c("j_cno2", 4),
          c("j_name2", 10),  c("j_cno3", 4),   c("j_name3", 10), c("remk", 60),   n("air1", 5, 1),  n("air2", 5, 1),
          n("yum", 6, 3),    c("KS구분", 10)};
}

// Built on the first call and kept until the program ends, so references to the list and pointers
// to its entries stay valid. The order is also the order of installation.
const std::vector<LocalTableDef>& all() {
  static const std::vector<LocalTableDef> defs = [] {
    std::vector<LocalTableDef> v;
    // The last value is the number of blank records a new table starts with. Here record numbers 1
    // to kQueueRows exist as soon as the table is made; a table with 1 has a record to update at
    // once, and one with 0 starts empty.
    v.push_back({ch_ip1, queueFields(), kQueueRows});
    v.push_back({ch_ip2, queueFields(), kQueueRows});
    v.push_back({hoching,
                 {n("air1", 5, 1), n("air2", 5, 1), n("yum", 6, 3), c("출하자", 20), c("표특", 30), c("모래", 30),
                  c("비고1", 60), c("시멘c", 30), c("골재c", 30), c("잔골c", 30), c("혼화c", 30), c("기타", 60),
                  n("배치수1", 5, 2), n("배치수2", 5, 2)},
                 1});
    v.push_back({song_prt, printBufferFields(), 1});
    v.push_back({song2_prt, printBufferFields(), 1});
    // The third buffer is the common layout plus two fields at the end; the first two buffers do
    // not get them.
    auto third = printBufferFields();
    third.push_back(c("sno", 2));
    third.push_back(c("gno", 2));
    v.push_back({song3_prt, third, 1});
    v.push_back({song_miss, unissuedLoadFields(), 0});
    v.push_back({song_unprinted, unprintedTicketFields(), 0});
    v.push_back({pp, ppFields(), 1});
    v.push_back({process_etc,
                 {c("fdrv_name", 20), c("sdrv_name", 20), c("COM_NAME", 20), c("SHA_NAME", 20), c("QC_DIR", 60),
                  n("mdes_chk", 1)},
                 1});
    v.push_back({sprint, {d("date"), n("cono", 4), c("line", 200)}, 0});
    v.push_back({station_etc,
                 {c("name_tel", 30), c("edit1", 1), c("yejung", 1), c("dong", 1), c("fdrv_name", 20),
                  c("sdrv_name", 20), c("f_dir", 60), c("s_dir", 60), c("com_name", 20), c("sha_name", 20),
                  c("prt_ini", 10)},
                 1});
    // The template and the working table take their columns from the same server table, so a row
    // of one fits the other.
    v.push_back({im_song_template, fromServer("songjang"), 0});
    v.push_back({im_song, fromServer("songjang"), 0});
    v.push_back({mdesign, fromServer("mdesign"), 0});
    // Customer and site masters.
    v.push_back({zip, {c("zipcode", 7), c("sido", 20), c("gugun", 30), c("dong", 60), c("bunji", 40)}, 0});
    v.push_back({work_ger, fromServer("pdmx110"), 0});
    v.push_back({work_hyun, fromServer("pdmx165"), 0});
    v.push_back({work_iwol, {c("d11_code", 6), c("d11_cname", 50), c("d16_code", 4), c("d16_cname", 30),
                             n("d_amt000", 15)},
                 0});
    v.push_back({work_careng, {c("cno", 4), c("name", 10), c("cellphone", 20), c("rem", 60)}, 0});
    v.push_back({work_car, {c("d13_code", 4), c("d13_name", 20), c("d13_carno", 20), c("d13_carday", 10),
                            c("d13_machin", 20), c("d13_gubun", 10), n("d13_amt", 12), c("d12_code", 3),
                            c("d12_name", 10), c("d13_remk", 60)},
                 0});
    v.push_back({ma_ger, {c("d11_code", 6), c("d11_cname", 30), c("d16_code", 4), c("d16_cname", 50),
                          c("d16_tele", 20), c("d16_juso", 30)},
                 0});
    v.push_back({seo,
                 {c("seo", 30), n("no1", 2), c("man1", 20), c("man2", 20), c("man3", 20), c("man4", 20), c("man5", 20),
                  c("man6", 20), c("man7", 20)},
                 0});
    v.push_back({month1, {c("scode", 10), n("chek", 1), n("월", 2), d("date"), n("관수량", 12, 2), n("민수량", 12, 2)}, 0});
    v.push_back({월집계, {n("월", 2), n("관수량", 12, 2), n("민수량", 12, 2)}, 0});
    // The month is text in this table but numeric in the two above, so code carrying a month
    // between them changes its type.
    v.push_back({월별출하내역, {c("월", 2), n("관수량", 14, 2), n("민수량", 14, 2), n("합계량", 14, 2)}, 0});
    v.push_back({graph2, chartFields(), 0});
    return v;
  }();
  return defs;
}

// Compares the whole path, folder included, ignoring case. Unlike LocalStore::split it does not
// drop an extension, so a path with one finds nothing. Returns null for an unknown path; a found
// pointer refers to the permanent list and must not be deleted.
const LocalTableDef* find(const QString& legacyPath) {
  for (const auto& d : all())
    if (d.path.compare(legacyPath, Qt::CaseInsensitive) == 0) return &d;
  return nullptr;
}

// Stops at the first table that fails and reports it as path, colon, reason. The loop opens no
// transaction around the whole run, and a repeated run passes over the same list again, with
// create making only what is missing. On success the error text is left untouched.
bool installAll(LocalStore& store, QString* error) {
  for (const auto& def : all()) {
    QString why;
    if (!store.create(def, &why)) {
      if (error) *error = def.path + QStringLiteral(": ") + why;
      return false;
    }
  }
  return true;
}

}  // namespace localtables
