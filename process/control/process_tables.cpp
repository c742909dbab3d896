/*
 * Describes the columns of the work tables in the local store and of the day, batch-record,
 * standard-mix and plant-room settings files. Nothing is opened or created here; the functions
 * only return names, types and widths, many of them generated by loops. The band columns tie the
 * two kinds together: bandFields() pairs names from the PP table with day-file names, and
 * dayFileLayout() appends the day-file half. Renaming a band column therefore means changing
 * ppFields() and bandFields() together.
 */
#include "process/control/process_tables.h"

namespace process {

namespace {

LocalField ch(const char* n, int w) { return {QString::fromUtf8(n), LocalType::Char, w, 0}; }
LocalField num(const QString& n, int w, int d = 0) { return {n, LocalType::Numeric, w, d}; }
LocalField num(const char* n, int w, int d = 0) { return num(QString::fromUtf8(n), w, d); }

// Both ends are included and the number goes straight after the stem: "smg", 1, 4 appends smg1,
// smg2, smg3 and smg4.
void numbered(std::vector<LocalField>& f, const char* stem, int from, int to, int w, int d) {
  for (int i = from; i <= to; ++i) f.push_back(num(QString::fromUtf8(stem) + QString::number(i), w, d));
}

// One row holds a time and its band values, followed by the settings columns, which exist on every
// row although only the first row's are meant.
std::vector<LocalField> ppFields() {
  std::vector<LocalField> f{ch("time", 4)};
  numbered(f, "smg", 1, 4, 5, 2);
  numbered(f, "sms", 1, 3, 5, 2);
  for (int g = 1; g <= 4; ++g)
    for (int s = 1; s <= 3; ++s) f.push_back(num(QStringLiteral("ejg%1s%2").arg(g).arg(s), 5, 2));
  // The digits swap roles against the loop above: ejg1s2 and ejs2g1 are two separate columns, so
  // neither set can stand in for the other.
  for (int s = 1; s <= 3; ++s)
    for (int g = 1; g <= 4; ++g) f.push_back(num(QStringLiteral("ejs%1g%2").arg(s).arg(g), 5, 2));
  numbered(f, "hoy", 1, 2, 5, 2);
  numbered(f, "lq", 1, 2, 3, 0);
  // The settings of the first row.
  f.push_back(ch("sx", 2));
  numbered(f, "g", 1, 5, 2, 0);
  for (const char* n : {"sand", "sand2", "sand3", "cement", "cement2", "cement3", "water", "water2", "water3", "adm",
                        "adm1", "adm2", "adm3"})
    f.push_back(num(n, 2));
  f.push_back(num("spc_time", 3));
  f.push_back(ch("wqc", 2));
  f.push_back(ch("W1W2", 5));
  f.push_back(num("ad1", 1));
  return f;
}

// Two parallel sets share the same numbering, the E names with one decimal and the plain names
// with two, so EG1 sits beside G1 and EAD10 beside AD10.
std::vector<LocalField> randFields() {
  std::vector<LocalField> f;
  numbered(f, "EG", 1, 5, 5, 1);
  numbered(f, "ES", 1, 3, 5, 1);
  numbered(f, "EC", 1, 3, 5, 1);
  numbered(f, "EW", 1, 3, 5, 1);
  numbered(f, "EAD", 1, 10, 5, 1);
  numbered(f, "G", 1, 5, 5, 2);
  numbered(f, "S", 1, 3, 5, 2);
  numbered(f, "C", 1, 3, 5, 2);
  numbered(f, "W", 1, 3, 5, 2);
  numbered(f, "AD", 1, 10, 5, 2);
  f.push_back(num("BNO", 6));
  f.push_back(num("KAN", 3));
  return f;
}

}  // namespace

// Each name listed here has a branch in workTable(); a new table needs an entry in both places.
QStringList workTableNames() {
  return {tables::ETC,  tables::DAYHAB2, tables::MONHAB2, tables::RAND,  tables::PP,
          tables::HAB2, tables::REV,     tables::BATCH,   tables::VANPAN};
}

// An unknown name is not refused: the definition comes back with its path set and an empty field
// list.
LocalTableDef workTable(const QString& plantBase, const QString& name) {
  LocalTableDef d;
  d.path = plantBase + QStringLiteral("\\SDBF\\") + name;
  if (name == tables::ETC) {
    d.fields = {ch("fdrv_name", 10), ch("sdrv_name", 10), ch("COM_NAME", 20),
                ch("SHA_NAME", 20),  ch("QC_DIR", 60),    num("mdes_chk", 1)};
  } else if (name == tables::PP) {
    d.fields = ppFields();
  } else if (name == tables::RAND) {
    d.fields = randFields();
  } else if (name == tables::BATCH) {
    d.fields = {num("BM3", 5, 2)};
    numbered(d.fields, "BNO", 1, 8, 5, 2);
  } else if (name == tables::VANPAN) {
    d.fields = {num("no", 4),      {QStringLiteral("date"), LocalType::Date, 8, 0},
                ch("time", 4),     ch("sno", 6),
                ch("bcode", 6),    ch("bhap", 30),
                num("lube", 5, 2), ch("cno", 4),
                ch("msx", 1),      ch("scode", 10),
                ch("saho", 50),    ch("hcode", 10),
                ch("hyun", 50),    ch("bno", 1)};
  } else if (name == tables::DAYHAB2 || name == tables::MONHAB2) {
    // Totals of the print runs: one row per day (per month), replaced by each run.
    d.fields = {ch("date", 10), num("loads", 5), num("batches", 6), num("lube", 9, 2)};
  } else if (name == tables::HAB2) {
    // The last print run's totals per grade.
    d.fields = {ch("bhap", 12), num("loads", 5), num("lube", 9, 2)};
  } else if (name == tables::REV) {
    // One row per print run.
    d.fields = {ch("date", 10), ch("reday", 12), num("hhon", 1), num("loads", 5), num("batches", 6), ch("made", 19)};
  }
  return d;
}

// The list is built on the first call and then shared, so the returned reference stays valid for
// the rest of the program. Its order also sets the order of the band columns in the day file.
const std::vector<BandField>& bandFields() {
  static const std::vector<BandField> list = [] {
    std::vector<BandField> f;
    for (int s = 1; s <= 3; ++s) f.push_back({QStringLiteral("sms%1").arg(s), QStringLiteral("MOISS%1").arg(s)});
    for (int g = 1; g <= 4; ++g) f.push_back({QStringLiteral("smg%1").arg(g), QStringLiteral("MOISG%1").arg(g)});
    // The digits must stay in the same order in both names of a pair: s = 2, g = 3 gives ejs2g3
    // and JANS2G3. Swapping them on one side would attach a value to the wrong combination.
    for (int s = 1; s <= 3; ++s)
      for (int g = 1; g <= 4; ++g)
        f.push_back({QStringLiteral("ejs%1g%2").arg(s).arg(g), QStringLiteral("JANS%1G%2").arg(s).arg(g)});
    for (int g = 1; g <= 4; ++g)
      for (int s = 1; s <= 3; ++s)
        f.push_back({QStringLiteral("ejg%1s%2").arg(g).arg(s), QStringLiteral("GULG%1S%2").arg(g).arg(s)});
    for (int w = 1; w <= 2; ++w) f.push_back({QStringLiteral("hoy%1").arg(w), QStringLiteral("HOY%1").arg(w)});
    for (int w = 1; w <= 2; ++w) f.push_back({QStringLiteral("lq%1").arg(w), QStringLiteral("LQ%1").arg(w)});
    return f;
  }();
  return list;
}

// Fifteen fixed columns come first, then the 35 band columns. BHAP, SAHO and HYUN are narrower
// here than in VANPAN (12, 30 and 30 against 30, 50 and 50), so text that fits there may not fit
// here.
std::vector<dbf::Field> dayFileLayout() {
  using dbf::Type;
  std::vector<dbf::Field> f{{"NO", Type::Numeric, 4, 0},  {"MSX", Type::Char, 1, 0},     {"BCODE", Type::Char, 6, 0},
                            {"BHAP", Type::Char, 12, 0},  {"LUBE", Type::Numeric, 6, 2}, {"TIME", Type::Char, 4, 0},
                            {"CNO", Type::Char, 4, 0},    {"date", Type::Date, 8, 0},    {"NUGE1", Type::Numeric, 5, 0},
                            {"SNO", Type::Char, 6, 0},    {"SCODE", Type::Char, 10, 0},  {"SAHO", Type::Char, 30, 0},
                            {"HCODE", Type::Char, 10, 0}, {"HYUN", Type::Char, 30, 0},   {"BNO", Type::Char, 1, 0}};
  // LQ columns are whole numbers of width 3 and the others are 5 wide with two decimals, the same
  // sizes that ppFields() gives their partners.
  for (const BandField& b : bandFields())
    f.push_back({b.day, Type::Numeric, b.day.startsWith(QLatin1String("LQ")) ? 3 : 5,
                 b.day.startsWith(QLatin1String("LQ")) ? 0 : 2});
  return f;
}

const QStringList& weighedFields() {
  static const QStringList f{"g1", "g2", "s1", "s2", "c1", "c2", "c3", "c4", "w1", "w2", "a1", "a2", "a3", "a4"};
  return f;
}

// This list has one name more than weighedFields(): qa5 has no a5 beside it, so the two cannot be
// walked by a common index to the end.
const QStringList& setFields() {
  static const QStringList f{"qg1", "qg2", "qs1", "qs2", "qc1", "qc2", "qc3", "qc4",
                             "qw1", "qw2", "qa1", "qa2", "qa3", "qa4", "qa5"};
  return f;
}

// DBF field names hold at most ten characters, which gongsa_nam fills exactly.
std::vector<dbf::Field> batchRecordLayout() {
  using dbf::Type;
  std::vector<dbf::Field> f{{"xdate", Type::Char, 10, 0},     {"xno", Type::Numeric, 6, 0},
                            {"car_inc", Type::Numeric, 4, 0}, {"xtime", Type::Char, 8, 0},
                            {"xvol", Type::Numeric, 6, 2},    {"car_no", Type::Char, 4, 0},
                            {"sno", Type::Char, 6, 0},        {"scode", Type::Char, 10, 0},
                            {"comp_name", Type::Char, 30, 0}, {"gongsa_nam", Type::Char, 30, 0}};
  // The name's first letter picks the decimals: a1 to a4 get two, the rest none. Any new name
  // starting with "a" would get two as well.
  for (const QString& w : weighedFields()) f.push_back({w, Type::Numeric, 8, w.startsWith(u'a') ? 2 : 0});
  for (const QString& q : setFields()) f.push_back({q, Type::Numeric, 8, q.startsWith(QLatin1String("qa")) ? 2 : 0});
  for (const char* n :
       {"g1s1", "g1s2", "g2s1", "g2s2", "s1g1", "s1g2", "s2g1", "s2g2", "rsug1", "rsug2", "rsus1", "rsus2"})
    f.push_back({QString::fromLatin1(n), Type::Numeric, 5, 2});
  return f;
}

// Numeric widths include the decimal point, so a 7-wide column with one decimal holds up to
// 99999.9, and an ADM column with two decimals only up to 9999.99.
std::vector<dbf::Field> standardMixLayout() {
  using dbf::Type;
  std::vector<dbf::Field> f{{"MSX", Type::Char, 3, 0},     {"CODE", Type::Numeric, 4, 0}, {"GMAX", Type::Char, 2, 0},
                            {"HCGD", Type::Numeric, 5, 0}, {"SLMP", Type::Numeric, 6, 1}, {"WC", Type::Numeric, 6, 2},
                            {"SA", Type::Numeric, 6, 2}};
  for (const char* n : {"G40", "G25", "G19", "G13", "SAND", "SAND2", "SAND3", "CEMENT", "CEMENT2", "CEMENT3", "WATER",
                        "WATER2", "WATER3"})
    f.push_back({QString::fromLatin1(n), Type::Numeric, 7, 1});
  for (const char* n : {"ADM", "ADM1", "ADM2", "ADM3", "ADM4", "ADM5"})
    f.push_back({QString::fromLatin1(n), Type::Numeric, 7, 2});
  f.push_back({"UTW", Type::Numeric, 7, 1});
  return f;
}

// Gives G1 to G5, each a whole number of at most two digits.
std::vector<dbf::Field> plantRoomSettingsLayout() {
  using dbf::Type;
  std::vector<dbf::Field> f;
  for (int i = 1; i <= 5; ++i) f.push_back({QStringLiteral("G%1").arg(i), Type::Numeric, 2, 0});
  return f;
}

}  // namespace process
