/*
 * Completes the master data that the demo tickets draw on. The material lists go into the shipping
 * database first, then the cement shares, which update rows of the cement list and so need them to
 * exist, and last the notes of the mix grades in the other database. There is no transaction: each
 * step looks for what is still blank or absent, so a run after a failure carries on with the rest.
 */
#include "tools/seed/seed_mixes.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"

namespace demo {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Table and column names are placed into the SQL text, so they must come from constants like the
// list below; code and name are bound as values.
struct Material {
  const char* table;
  const char* codeField;
  const char* nameField;
  const char* code;
  const char* name;
};

// The plant's material lists, as an office would have typed them.
const Material kMaterials[] = {
    {"goljae", "gno", "gol", "01", "25mm 쇄석"},
    {"goljae", "gno", "gol", "02", "19mm 쇄석"},
    {"goljae", "gno", "gol", "03", "13mm 쇄석"},
    {"goljae", "gno", "gol", "04", "세척 강모래"},
    {"goljae", "gno", "gol", "05", "부순모래"},
    {"siment", "sno", "siment", "01", "1종 보통포틀랜드"},
    {"siment", "sno", "siment", "02", "고로슬래그시멘트"},
    {"siment", "sno", "siment", "03", "플라이애쉬시멘트"},
    {"honhwa", "hno", "honhwa", "01", "AE감수제"},
    {"honhwa", "hno", "honhwa", "02", "고성능AE감수제"},
    {"honhwa", "hno", "honhwa", "03", "지연형 감수제"},
    {"fly", "fno", "fly", "01", "플라이애쉬 2종"},
    {"fly", "fno", "fly", "02", "고로슬래그 미분말 3종"},
};

// The cement shares: slag cement 40 %, fly-ash cement 20 %.
const char* const kShares[][3] = {{"02", "", "40"}, {"03", "20", ""}};

// The caller prepares and binds first; what, the table name, is put before the driver's message.
bool run(QSqlQuery& q, QString* error, const QString& what) {
  if (q.exec()) return true;
  *error = what + QStringLiteral(": ") + q.lastError().text();
  return false;
}

// Three outcomes: a row with a name is left as it is, a row with a blank name gets the name filled
// in, and a code not found is inserted.
bool putMaterial(QSqlDatabase db, const Material& m, QString* error) {
  const QString table = S(m.table), code = S(m.codeField), name = S(m.nameField);
  QSqlQuery probe(db);
  // Placeholders cannot stand for identifiers, hence arg() for the names. The code alone is bound.
  probe.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(name, table, code));
  probe.addBindValue(S(m.code));
  if (!run(probe, error, table)) return false;
  if (probe.next()) {
    if (!probe.value(0).toString().trimmed().isEmpty()) return true;
    QSqlQuery fill(db);
    fill.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, name, code));
    fill.addBindValue(S(m.name));
    fill.addBindValue(S(m.code));
    return run(fill, error, table);
  }
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, code, name));
  insert.addBindValue(S(m.code));
  insert.addBindValue(S(m.name));
  return run(insert, error, table);
}

// The notes a ticket prints, by the mix's strength: the demo codes are
// "1180" .. "1300" (maximum aggregate 25 mm) and the mortar "9001".
bool fillMixNotes(QSqlDatabase db, QString* error) {
  // Blank 비고2 marks a grade as not yet filled. The update below sets that column, so a filled
  // grade is not picked up again.
  QSqlQuery read(db);
  read.prepare(QStringLiteral("SELECT d14_code, d14_minsu1, d14_goan1 FROM pdmx140 WHERE 비고2 = '' OR 비고2 IS NULL"));
  if (!run(read, error, S("pdmx140"))) return false;
  struct Row {
    QString code;
    double minsu, goan;
  };
  // The rows are gathered before the first update, since the updates change the very column the
  // query selects by.
  std::vector<Row> rows;
  while (read.next()) rows.push_back({read.value(0).toString(), read.value(1).toDouble(), read.value(2).toDouble()});
  for (const Row& r : rows) {
    const bool mortar = r.code.trimmed().startsWith(u'9');
    // 1270 and 1300 count as strong, 1180 does not. A code that is not a number converts to 0 and
    // so is not strong.
    const bool strong = r.code.trimmed().toInt() >= 1270;
    QSqlQuery u(db);
    u.prepare(QStringLiteral(
        "UPDATE pdmx140 SET 비고2 = ?, 시멘트종류 = ?, honhwa = ?, 비고1 = ?, 염화물 = ?, 공기량1 = ?, 공기량2 = ?, "
        "ks구분 = ?, d14_minsu0 = ?, d14_goan0 = ? WHERE d14_code = ?"));
    u.addBindValue(mortar ? S("세척 강모래") : S("25mm 쇄석"));
    // Mortar is tested first, because 9001 also lies above the 1270 limit.
    u.addBindValue(mortar ? S("1종 보통포틀랜드") : strong ? S("고로슬래그시멘트") : S("1종 보통포틀랜드"));
    u.addBindValue(strong ? S("고성능AE감수제") : S("AE감수제"));
    u.addBindValue(mortar ? QString() : S("플라이애쉬 2종"));
    u.addBindValue(S("0.3"));
    u.addBindValue(mortar ? S("0.0") : S("4.5"));
    u.addBindValue(mortar ? S("0.0") : S("1.5"));
    u.addBindValue(mortar ? 1 : 0);
    // The first set of water and fine aggregate values, d14_minsu1 and d14_goan1, is copied into
    // the columns ending in 0.
    u.addBindValue(r.minsu);
    u.addBindValue(r.goan);
    // The code is bound untrimmed, exactly as read, so that it matches the stored key even when
    // that is padded.
    u.addBindValue(r.code);
    if (!run(u, error, S("pdmx140"))) return false;
  }
  return true;
}

}  // namespace

bool seedMixMasters(const WorkFolder& folder, QString* error) {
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
  bool ok = true;
  {
    // The handles' databases go out of scope before the connections close.
    const QSqlDatabase shipping = connections.database(handles::nhnd1);
    // Once ok is false the && keeps putMaterial() from being called again, so error holds the
    // first failure.
    for (const Material& m : kMaterials) ok = ok && putMaterial(shipping, m, error);
    for (const auto& s : kShares) {
      if (!ok) break;
      QSqlQuery q(shipping);
      // A share is written just where both columns are empty strings, so shares someone has typed
      // stay. For code 02 this sets fly to empty and slag to 40.
      q.prepare(QStringLiteral("UPDATE siment SET fly = ?, slag = ? WHERE sno = ? AND fly = '' AND slag = ''"));
      q.addBindValue(S(s[1]));
      q.addBindValue(S(s[2]));
      q.addBindValue(S(s[0]));
      ok = run(q, error, S("siment"));
    }
    ok = ok && fillMixNotes(connections.database(handles::nhnd), error);
  }
  connections.closeAll();
  return ok;
}

}  // namespace demo
