/*
 * Prepares the data behind the manual-ticket pages in two stages. The first connects to the
 * shipping database and adds missing entries to the cement and admixture lists; the second opens
 * the local store and fills one record of the ticket buffer. The server connections are closed
 * before the local stage starts, and a failure in the first stage means the buffer is not touched.
 */
#include "tools/seed/seed_ticket_pages.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"

namespace demo {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Inserts a row unless one with the same key exists. The key's value has to come first in
// `values`, because the probe uses values.front(), and the rest must follow the placeholder order
// of `insert`. Table and key names are pasted into the SQL as they are, so they must be fixed
// names.
bool putOnce(QSqlDatabase db, const char* table, const char* key, const QVariantList& values, const char* insert,
             QString* error) {
  QSqlQuery probe(db);
  probe.prepare(S("SELECT COUNT(*) FROM ") + S(table) + S(" WHERE ") + S(key) + S(" = ?"));
  probe.addBindValue(values.front());
  if (!probe.exec() || !probe.next()) {
    *error = probe.lastError().text();
    return false;
  }
  if (probe.value(0).toInt() > 0) return true;
  QSqlQuery q(db);
  q.prepare(S(insert));
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    *error = S(table) + S(": ") + q.lastError().text();
    return false;
  }
  return true;
}

}  // namespace

bool seedTicketPages(const WorkFolder& folder, const QDate& today, QString* error) {
  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  QtDatabaseOpener opener;
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(S(" / "));
    return false;
  }
  {
    // The enclosing block ends the life of this handle copy before closeAll() runs below.
    QSqlDatabase shipping = connections.database(handles::nhnd1);
    const char* cements[][4] = {
        {"02", "보통 포틀랜드", "0", "0"}, {"03", "플라이애시 2종", "15", "0"}, {"04", "고로슬래그 2종", "0", "40"}};
    for (const auto& c : cements)
      if (!putOnce(shipping, "siment", "sno", {S(c[0]), S(c[1]), S(c[2]), S(c[3])},
                   "INSERT INTO siment (sno, siment, fly, slag) VALUES (?, ?, ?, ?)", error))
        return false;
    const char* admixtures[][2] = {{"01", "AE감수제"}, {"02", "고성능 감수제"}, {"03", "유동화제"}};
    for (const auto& a : admixtures)
      if (!putOnce(shipping, "honhwa", "hno", {S(a[0]), S(a[1])}, "INSERT INTO honhwa (hno, honhwa) VALUES (?, ?)",
                   error))
        return false;
  }
  connections.closeAll();

  LocalStore store(folder);
  if (!store.open(error) || !store.create(*localtables::find(localtables::song3_prt), error)) return false;
  LocalTable buffer = store.table(localtables::song3_prt, error);
  if (!buffer.valid()) return false;
  const std::vector<int> recnos = buffer.recnos(false, error);
  // The buffer is used through one record: the first if there is one, otherwise a new empty one. A
  // record number of 0 or less is taken as a failed append.
  const int recno = recnos.empty() ? buffer.append({}, error) : recnos.front();
  if (recno <= 0) return false;
  // A customer name in `saho` is the sign that the buffer holds a ticket; a record with a blank
  // name is filled even if its other fields have values.
  if (!buffer.record(recno).value(S("saho")).toString().trimmed().isEmpty()) return true;
  // The values fit together and with the lists above: the third load of 6.0 brings `nuge2` to 3 *
  // 6.0 = 18.0, cement 03 has the same name and `fly` 15 as in `siment`, and the admixture is
  // entry 01 of `honhwa`.
  return buffer.update(recno,
                       {{S("date"), today},
                        {S("cono"), 12},
                        {S("code"), 1},
                        {S("time"), S("0930")},
                        {S("bno"), S("1")},
                        {S("prt"), 0},
                        {S("scode"), S("100001")},
                        {S("saho"), S("한빛건설(주)")},
                        {S("hcode"), S("0001")},
                        {S("hyun"), S("세종 한빛아파트 101동")},
                        {S("cno"), S("1001")},
                        {S("name"), S("김철수")},
                        {S("carnum"), S("충남12가")},
                        {S("nuge1"), 3},
                        {S("lube"), 6.0},
                        {S("nuge2"), 18.0},
                        {S("j_cno3"), S("1002")},
                        {S("j_name3"), S("이영호")},
                        {S("bcode"), S("1240")},
                        {S("bhap"), S("25-24-15")},
                        {S("moltal"), S("0")},
                        {S("mollube"), 0.0},
                        {S("gno"), S("01")},
                        {S("gol"), S("25mm 쇄석")},
                        {S("sno"), S("03")},
                        {S("simen"), S("플라이애시 2종")},
                        {S("honhwa"), S("AE감수제")},
                        {S("fly"), S("15")},
                        {S("slag"), S("0")},
                        {S("remk"), S("타설 전 연락 바람")}},
                       error);
}

}  // namespace demo
