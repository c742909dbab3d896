/*
 * Copies legacy mixes, customers and sites into the sales and quality databases. An import reads
 * its legacy rows into memory, lets a mapping function turn each record into a map from column to
 * value, then hands the maps to replaceRows, which deletes the target rows and inserts the new
 * ones. The ServerTransaction has to be opened on the same handle before that call, since
 * replaceRows neither begins nor commits. The first failure is shown to the user and the import
 * returns without reaching its commit. The KS refresh is the exception: it updates existing rows
 * in place.
 */
#include "schedules/master_import.h"

#include <QSqlQuery>
#include <algorithm>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/text.h"
#include "app/core/traffic_log.h"
#include "app/db/connections.h"
#include "app/db/data_router.h"
#include "app/db/schema.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"
#include "schedules/schedule_writes.h"
#include "schedules/statement.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A null becomes an empty string here, so the mapped text columns receive "" and not NULL.
QString textOf(const QVariant& v) { return v.isNull() ? QStringLiteral("") : v.toString().trimmed(); }
// Trimming comes before cutting, so leading blanks do not use up the n characters. The limit
// counts QString characters, not bytes: a Hangul syllable counts as one.
QString firstOf(const QVariant& v, int n) { return textOf(v).left(n); }
// Keeps the tail: "00123456" with n = 6 gives "123456", and a shorter text comes back whole.
QString lastOf(const QVariant& v, int n) { return textOf(v).right(n); }

// The full row of a table: the given values, every other column 0 or empty
// text (dates stay null), each value in its column's kind.
QVariantMap fullRow(const QString& table, const QVariantMap& given) {
  QVariantMap row;
  const TableDef* def = schema::findServerTable(table);
  // A table without a definition gets the given map back untouched: nothing is filled in and no
  // key is dropped.
  if (!def) return given;
  // The walk follows the table definition, not the given map, so a given key that matches no
  // column is silently left out. Matching ignores case, and the result carries the definition's
  // spelling of the name.
  for (const ColumnDef& c : def->columns) {
    QVariant v;
    bool found = false;
    for (auto it = given.begin(); it != given.end(); ++it)
      if (it.key().compare(c.name, Qt::CaseInsensitive) == 0) {
        v = it.value();
        found = true;
        break;
      }
    if (!found) {
      // A missing date is left out of the map altogether, so the INSERT does not name the column
      // and the database decides what it holds.
      if (c.type == ColType::Date || c.type == ColType::DateTime) continue;
      v = c.type == ColType::Text ? QVariant(QStringLiteral("")) : QVariant(0);
    }
    // A number given for a text column is turned into text before it is bound; a null stays null.
    if (c.type == ColType::Text && !v.isNull()) v = v.toString();
    row.insert(c.name, v);
  }
  return row;
}

// INSERT of the row's columns; serverNow columns take the server's clock.
QString insertText(const SqlDialect& d, const QString& table, const QVariantMap& row,
                   const QStringList& serverNow = {}) {
  // The placeholders are numbered by position in the map, which QVariantMap keeps sorted by key. A
  // row with `adm` and `code` gives (adm, code) VALUES (?v0, ?v1). numbered() walks the same map
  // in the same order, so the two loops must change together.
  QStringList cols, marks;
  int i = 0;
  for (auto it = row.begin(); it != row.end(); ++it, ++i) {
    cols << d.quote(it.key());
    marks << QStringLiteral("?v%1").arg(i);
  }
  // These columns bind no value. They must not be in the row as well, or the INSERT would list
  // them twice.
  for (const QString& c : serverNow) {
    cols << d.quote(c);
    marks << QStringLiteral("CURRENT_TIMESTAMP");
  }
  return S("INSERT INTO ") + d.quote(table) + S(" (") + cols.join(S(", ")) + S(") VALUES (") + marks.join(S(", ")) +
         u')';
}

// The values for insertText's placeholders: the first key's value becomes v0, the next v1. It must
// be given the very row the statement was built from.
QVariantMap numbered(const QVariantMap& row) {
  QVariantMap v;
  int i = 0;
  for (auto it = row.begin(); it != row.end(); ++it, ++i) v.insert(QStringLiteral("v%1").arg(i), it.value());
  return v;
}

// Deletes with the given statement, then inserts every row, inside the open
// transaction of the handle. The failing row's index in *at.
bool replaceRows(Connections& c, const QString& handle, const QString& deleteSql, const QVariantMap& deleteValues,
                 const QString& table, const std::vector<QVariantMap>& rows, QSqlError* error, int* at, TrafficLog* log,
                 const QStringList& serverNow = {}) {
  QSqlDatabase db = c.database(handle);
  const SqlDialect d = c.dialect(handle);
  *at = -1;
  // An empty delete text skips the delete, and the rows are then added to what is there. When the
  // delete itself fails, *at stays -1, so a value of 0 or more means that one row's INSERT failed.
  if (!deleteSql.isEmpty()) {
    const 문장::결과 del = 문장::실행(db, deleteSql, deleteValues, log);
    if (!del) {
      *error = del.오류;
      return false;
    }
  }
  // One statement per row, stopping at the first that fails. The delete and the earlier inserts
  // are still pending in the transaction then, so a caller must not commit after false.
  for (size_t i = 0; i < rows.size(); ++i) {
    const 문장::결과 ins = 문장::실행(db, insertText(d, table, rows[i], serverNow), numbered(rows[i]), log);
    if (!ins) {
      *error = ins.오류;
      *at = int(i);
      return false;
    }
  }
  return true;
}

// The browse window of legacy rows: every column under its own name.
목록모양 browseShape(const QString& table, const Cursor& rows) {
  목록모양 m;
  m.제목 = table;
  for (const QString& c : rows.columns()) m.열.push_back({c, 12, c, {}});
  return m;
}

// The result of the pick is dropped: the window only shows the rows, and the import continues with
// all of them whatever is chosen.
void browse(PickList& list, const QString& table, const Cursor& rows) { list.pick(browseShape(table, rows), rows, 0); }

}  // namespace

// -------------------------------------------------------------- row mapping

규격분해 규격나누기(const QString& standard) {
  // "25-240-150" has hyphens at 2 and 6: gmax is "25", the strength is read from "240-150" as 240
  // and the slump from "150" as 150. "25-240" has one hyphen, so the strength is 0 and the slump
  // 25.
  const QString t = standard.trimmed();
  규격분해 r;
  r.gmax = t.left(2);
  const int first = t.indexOf(u'-');
  const int second = first < 0 ? -1 : t.indexOf(u'-', first + 1);
  if (second < 0) {
    r.hcgd = 0;
    r.slmp = text::leadingNumber(t);
  } else {
    r.hcgd = text::leadingNumber(t.mid(first + 1));
    r.slmp = text::leadingNumber(t.mid(second + 1));
  }
  return r;
}

// Leading zeros are lost, so the legacy codes "0123" and "123" end up as the same number in the
// target tables.
long long 배합코드값(const QString& remi_code) { return text::leadingNumber(remi_code.trimmed()); }

// The first three gravel quantities are written twice, once under g25, g40, g19 and once under
// gol1 to gol3; the fourth goes to gol4 only. The map has no 법인코드, so the caller has to add it.
// ks_gu is "1" for a KS mix here, while 품질배합행 writes "1" for a mix with a rul_ks that is not KS.
QVariantMap 업로드배합행(const 레거시배합& m) {
  const 규격분해 s = 규격나누기(m.규격());
  return {
      {S("msx"), S("001")},
      {S("code"), 배합코드값(m.코드())},
      {S("gmax"), s.gmax},
      {S("hcgd"), s.hcgd},
      {S("slmp"), s.slmp},
      {S("g25"), m.gravel[0]},
      {S("g40"), m.gravel[1]},
      {S("g19"), m.gravel[2]},
      {S("gol1"), m.gravel[0]},
      {S("gol2"), m.gravel[1]},
      {S("gol3"), m.gravel[2]},
      {S("gol4"), m.gravel[3]},
      {S("sand"), m.sand[0]},
      {S("sand2"), m.sand[1]},
      {S("sand3"), m.sand[2]},
      {S("cement"), m.cement[0]},
      {S("cement2"), m.cement[1]},
      {S("cement3"), m.cement[2]},
      {S("cement4"), m.cement[3]},
      {S("cement5"), m.cement[4]},
      {S("water"), m.water[0]},
      {S("water2"), m.water[1]},
      {S("adm"), m.ad[0]},
      {S("adm1"), m.ad[1]},
      {S("adm2"), m.ad[2]},
      {S("adm3"), m.ad[3]},
      {S("wc"), m.wc},
      {S("sa"), m.sa},
      {S("sa1"), m.slg},
      {S("mname"), m.규격()},
      {S("type"), m.규격()},
      {S("ks_gu"), m.KS() ? S("1") : S("0")},
      {S("ad_gu"), QStringLiteral("")},
  };
}

// Unlike the upload row, this one carries 법인코드 itself and cuts the grade text to 10 characters for
// mname and 13 for type. cement3 and adm3 are missing from the common part because their source
// depends on the target.
QVariantMap 품질배합행(const 레거시배합& m, const QString& 법인코드, bool local) {
  const 규격분해 s = 규격나누기(m.규격());
  QVariantMap r{
      {S("msx"), S("001")},
      {S("code"), 배합코드값(m.코드())},
      {S("gmax"), s.gmax},
      {S("hcgd"), s.hcgd},
      {S("slmp"), s.slmp},
      {S("g25"), m.gravel[0]},
      {S("g40"), m.gravel[1]},
      {S("g19"), m.gravel[2]},
      {S("gol1"), m.gravel[0]},
      {S("gol2"), m.gravel[1]},
      {S("gol3"), m.gravel[2]},
      {S("gol4"), m.gravel[3]},
      {S("sand"), m.sand[0]},
      {S("sand2"), m.sand[1]},
      {S("sand3"), m.sand[2]},
      {S("cement"), m.cement[0]},
      {S("cement2"), m.cement[1]},
      {S("cement4"), m.cement[3]},
      {S("cement5"), m.cement[4]},
      {S("water"), m.water[0]},
      {S("water2"), m.water[1]},
      {S("adm"), m.ad[0]},
      {S("adm1"), m.ad[1]},
      {S("adm2"), m.ad[2]},
      {S("wc"), m.wc},
      {S("sa"), m.sa},
      {S("mname"), m.규격().left(10)},
      {S("type"), m.규격().left(13)},
      // Present and not KS: "1"; KS or missing: "0".
      {S("ks_gu"), !m.rul_ks.isNull() && !m.KS() ? S("1") : S("0")},
      {S("법인코드"), 법인코드},
  };
  if (local) {
    // The local copy keeps the fourth admixture where its own form reads it.
    r.insert(S("cement3"), m.ad[3]);
    // The fourth admixture has moved to cement3, so adm3 is zeroed to keep it from being counted
    // in both. The legacy third cement has no place in the local row.
    r.insert(S("adm3"), 0.0);
  } else {
    // On the servers the third cement and the fourth admixture keep their own columns. sa1 and
    // ad_gu are set for the servers only.
    r.insert(S("cement3"), m.cement[2]);
    r.insert(S("adm3"), m.ad[3]);
    r.insert(S("sa1"), m.slg);
    r.insert(S("ad_gu"), QStringLiteral(""));
  }
  return r;
}

// ks구분 runs the other way from KS(): 0 is a KS mix, 1 is not. With ksFromLegacy true, a mix whose
// rul_ks is null or does not start with "KS" gets 1. The code is stored as text without leading
// zeros, "0123" as "123", and KS갱신 relies on that form to find the row again. Both dates are set
// to the given day.
QVariantMap 규격행(const 레거시배합& m, const QDate& today, bool ksFromLegacy) {
  return {{S("d14_code"), QString::number(배합코드값(m.코드()))},
          {S("d14_name"), m.규격()},
          {S("ks구분"), ksFromLegacy && !m.KS() ? 1 : 0},
          {S("s_date"), today},
          {S("e_date"), today}};
}

// The map goes into the INSERT without passing through fullRow, so a column that needs 0 or an
// empty text has to be named here.
QVariantMap 거래처행(const 레거시거래처& c) {
  const QString tel = textOf(c.tel);
  const QString fax = textOf(c.fax);
  // A telephone field holding a semicolon is dropped whole, not split: "02-111;02-222" gives an
  // empty text. The result fills both d11_tel and d11_hp. A fax number with an opening bracket is
  // dropped in the same way below.
  const QString phone = tel.contains(u';') ? QStringLiteral("") : tel.left(20);
  QVariantMap r{
      {S("d11_code"), lastOf(c.grcd, 6)},
      {S("d11_cname"), firstOf(c.name, 50)},
      {S("d11_tel"), phone},
      {S("d11_hp"), phone},
      {S("d11_cno"), firstOf(c.saupja, 15)},
      {S("d11_name"), firstOf(c.daepyo, 30)},
      {S("d11_uptae"), firstOf(c.uptae, 30)},
      {S("d11_jong"), firstOf(c.jongmok, 30)},
      {S("d11_addr"), firstOf(c.address1, 100)},
      {S("d11_post"), firstOf(c.post, 7)},
      {S("d11_fax"), fax.contains(u'(') ? QStringLiteral("") : fax.left(20)},
      {S("d11_mgcode"), textOf(c.kawn_sa) == QLatin1String("K") ? S("2") : S("1")},
      {S("old"), 0},
      {S("d11_여신액"), 0},
  };
  // Columns without a legacy source, written as empty texts so that they do not end up null.
  for (const char* empty : {"d11_jmno", "d11_cgubun", "d11_remk", "remk", "y11_cname", "y11_name", "y11_jmno",
                            "y11_cno", "y11_post", "y11_addr", "y11_tel", "y11_uptae", "y11_jong", "y11_suryu",
                            "y11_fax", "y11_hp", "d11_email", "d15_code", "d15_name"})
    r.insert(S(empty), QStringLiteral(""));
  return r;
}

// As with customers, this map is inserted as it stands, so the zero and empty columns are spelled
// out here. The code columns are cut to fixed lengths: 4 for the site, 6 for the customer and 3
// for man_code.
QVariantMap 현장행(const 레거시현장& s) {
  QVariantMap r{
      {S("d16_code"), firstOf(s.code, 4)},        {S("d16_cname"), firstOf(s.name, 30)},
      {S("d11_code"), firstOf(s.grcd, 6)},        {S("d15_code"), firstOf(s.man_code, 3)},
      {S("d16_15name"), firstOf(s.man_name, 10)}, {S("d17_jogun"), S("0")},
  };
  for (const char* zero : {"d16_time", "d16_kiro", "d31_priper", "d16_여신액", "d16_급지"}) r.insert(S(zero), 0);
  for (const char* empty : {"d16_addr", "d16_post", "d16_tele", "d16_posi", "d16_remk", "d16_g"})
    r.insert(S(empty), QStringLiteral(""));
  return r;
}

// ------------------------------------------------------------------ imports

bool 마스터가져오기::refuse() {
  // True means stop, and the user has already been told why, so callers return without a message
  // of their own. The view-only check comes first, so such a user gets that message whatever the
  // state of the legacy connection.
  if (e_.g.viewOnly()) {
    e_.dialogs.show({예정문구::조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return true;
  }
  if (!레거시::연결됨(e_.connections)) {
    e_.dialogs.show({레거시::연결없음, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return true;
  }
  return false;
}

void 마스터가져오기::showError(const QSqlError& e, const QString& handle, const QString& extra) {
  // The extra text is joined directly to the error description, with no separator.
  e_.dialogs.show(
      {문장::오류설명(e, handle) + extra, 문장::kErrorTitle, DialogService::Icon::None, DialogService::Buttons::Ok});
}

// On false the error has already been shown under the legacy handle, so callers just return.
bool 마스터가져오기::readMixes(std::vector<레거시배합>* out) {
  QSqlError e;
  if (레거시::배합읽기(e_.connections, out, &e)) return true;
  showError(e, handles::onhnd1);
  return false;
}

bool 마스터가져오기::배합업로드() {
  if (!e_.dialogs.yesDeleting(S("배합을 서버에 업로드하시겠습니까?"), S("전송 확인"))) return false;
  if (refuse()) return false;
  std::vector<레거시배합> mixes;
  if (!readMixes(&mixes)) return false;

  // The two lists are filtered differently: a design needs both a code and a grade text, a mix
  // grade only a code. A mix with a code and a blank grade therefore reaches `pdmx140` but not
  // `mdesign`.
  std::vector<QVariantMap> designs, grades;
  for (const 레거시배합& m : mixes) {
    if (m.코드있음() && m.규격있음()) {
      QVariantMap row = 업로드배합행(m);
      row.insert(S("법인코드"), e_.g.V_법인코드);
      designs.push_back(fullRow(S("mdesign"), row));
    }
    if (m.코드있음()) grades.push_back(fullRow(S("pdmx140"), 규격행(m, e_.today, false)));
  }

  // Both transactions are opened before anything is deleted, so if one database cannot begin, the
  // other has not been touched.
  ServerTransaction quality(e_.connections, handles::nhnd2);
  ServerTransaction sales(e_.connections, handles::nhnd);
  QSqlError err;
  int at = -1;
  // A failed begin leaves nothing in err, so the message comes from the connection's own last
  // error. If both failed, the quality database's error is the one shown.
  if (!quality.active() || !sales.active()) {
    showError(quality.active() ? e_.connections.database(handles::nhnd).lastError()
                               : e_.connections.database(handles::nhnd2).lastError(),
              quality.active() ? handles::nhnd : handles::nhnd2);
    return false;
  }
  // The delete has no condition: all of `mdesign` is replaced, whereas the quality import limits
  // itself to one mix set and one 법인코드.
  if (!replaceRows(e_.connections, handles::nhnd2, S("DELETE FROM mdesign"), {}, S("mdesign"), designs, &err, &at,
                   e_.log)) {
    showError(err, handles::nhnd2);
    return false;
  }
  // `ttype` follows: its browse window, then the mix grades.
  browse(e_.browse, S("r_size"), 레거시::배합목록(mixes));
  // This repeats the work of ttype() instead of calling it, because ttype() opens and commits a
  // transaction of its own, and here the commit has to wait for both tables.
  if (!replaceRows(e_.connections, handles::nhnd, S("DELETE FROM pdmx140"), {}, S("pdmx140"), grades, &err, &at,
                   e_.log)) {
    showError(err, handles::nhnd);
    return false;
  }
  QString why;
  // Neither commit is reached until both tables are filled, so a rejected row in `pdmx140` also
  // keeps the new `mdesign` rows from being committed.
  if (!quality.commit(&why)) {
    showError(QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd2);
    return false;
  }
  if (!sales.commit(&why)) {
    showError(QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd);
    return false;
  }
  return true;
}

// Runs without asking first and without a closing message; only refusals and errors are reported.
bool 마스터가져오기::ttype() {
  if (refuse()) return false;
  std::vector<레거시배합> mixes;
  if (!readMixes(&mixes)) return false;
  browse(e_.browse, S("r_size"), 레거시::배합목록(mixes));
  std::vector<QVariantMap> grades;
  for (const 레거시배합& m : mixes)
    if (m.코드있음()) grades.push_back(fullRow(S("pdmx140"), 규격행(m, e_.today, false)));
  ServerTransaction sales(e_.connections, handles::nhnd);
  QSqlError err;
  int at = -1;
  QString why;
  // The order of the test matters: without an active transaction replaceRows is not called, so the
  // delete cannot run outside one. The message then comes from the connection, otherwise from the
  // failing statement.
  if (!sales.active() || !replaceRows(e_.connections, handles::nhnd, S("DELETE FROM pdmx140"), {}, S("pdmx140"), grades,
                                      &err, &at, e_.log)) {
    showError(sales.active() ? err : e_.connections.database(handles::nhnd).lastError(), handles::nhnd);
    return false;
  }
  if (!sales.commit(&why)) {
    showError(QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd);
    return false;
  }
  return true;
}

// Builds the same rows as ttype() except that ks구분 follows the legacy KS mark. It asks first,
// opens no browse window and reports when done.
bool 마스터가져오기::규격가져오기() {
  if (!e_.dialogs.yesDeleting(S("Varo규격 정보를 서버로 전송하시겠습니까?"), S("전송 확인"))) return false;
  if (refuse()) return false;
  std::vector<레거시배합> mixes;
  if (!readMixes(&mixes)) return false;
  std::vector<QVariantMap> grades;
  for (const 레거시배합& m : mixes)
    if (m.코드있음()) grades.push_back(fullRow(S("pdmx140"), 규격행(m, e_.today, true)));
  ServerTransaction sales(e_.connections, handles::nhnd);
  QSqlError err;
  int at = -1;
  QString why;
  // The steps are chained so that each runs only if the one before it succeeded; the commit is the
  // last.
  if (!sales.active() ||
      !replaceRows(e_.connections, handles::nhnd, S("DELETE FROM pdmx140"), {}, S("pdmx140"), grades, &err, &at,
                   e_.log) ||
      !sales.commit(&why)) {
    // replaceRows sets err only when a statement fails. If err is still not valid after a failed
    // commit, the reason is in `why`, which is wrapped as a transaction error.
    showError(err.isValid() ? err : QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd);
    return false;
  }
  e_.dialogs.inform(kDone);
  return true;
}

// Changes only the KS flag of the grades already in `pdmx140`; it neither adds nor deletes rows,
// so dates and names stay as they are.
bool 마스터가져오기::KS갱신() {
  if (!e_.dialogs.yesDeleting(S("Varo규격 정보를 서버로 전송하시겠습니까?"), S("전송 확인"))) return false;
  if (refuse()) return false;
  std::vector<레거시배합> mixes;
  if (!readMixes(&mixes)) return false;
  ServerTransaction sales(e_.connections, handles::nhnd);
  QSqlDatabase db = e_.connections.database(handles::nhnd);
  for (const 레거시배합& m : mixes) {
    // A mix without a code is passed over; its code would otherwise be turned into a number and
    // used to pick a row.
    if (!m.코드있음()) continue;
    // RTRIM lets "123" match a code stored with trailing blanks. The value is the one 규격행 writes
    // with ksFromLegacy true: 0 for KS, 1 otherwise. If two legacy codes give the same number, the
    // one read later decides the flag.
    const 문장::결과 r =
        문장::실행(db, S("UPDATE pdmx140 SET ks구분 = ?ks WHERE RTRIM(d14_code) = ?code"),
                   {{S("ks"), m.KS() ? 0 : 1}, {S("code"), QString::number(배합코드값(m.코드()))}}, e_.log);
    if (!r) {
      showError(r.오류, handles::nhnd);
      return false;
    }
  }
  QString why;
  if (!sales.commit(&why)) {
    showError(QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd);
    return false;
  }
  e_.dialogs.inform(kDone);
  return true;
}

// Customers are mapped without a filter: a legacy row with a null code is sent too, with an empty
// d11_code.
bool 마스터가져오기::거래처가져오기() {
  if (!e_.dialogs.yesDeleting(S("Varo거래처 정보를 서버로 전송하시겠습니까?\n(전송에 1분가량 소요됩니다)"), S("전송 확인")))
    return false;
  if (refuse()) return false;
  std::vector<레거시거래처> legacy;
  QSqlError err;
  if (!레거시::거래처읽기(e_.connections, &legacy, &err)) {
    showError(err, handles::onhnd1);
    return false;
  }
  browse(e_.browse, S("customer"), 레거시::거래처목록(legacy));
  std::vector<QVariantMap> rows;
  for (const 레거시거래처& c : legacy) rows.push_back(거래처행(c));
  // Sorts by the code as text, so "10" comes before "9". Being stable, the sort keeps customers
  // with equal codes in the order they were read.
  std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return a.value(S("d11_code")).toString() < b.value(S("d11_code")).toString();
  });
  ServerTransaction sales(e_.connections, handles::nhnd);
  int at = -1;
  QString why;
  // d11_sdate takes the database server's time and not the PC's, which is why 거래처행 does not set
  // it.
  if (!sales.active() ||
      !replaceRows(e_.connections, handles::nhnd, S("DELETE FROM pdmx110"), {}, S("pdmx110"), rows, &err, &at, e_.log,
                   {S("d11_sdate")}) ||
      !sales.commit(&why)) {
    showError(err.isValid() ? err : QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd);
    return false;
  }
  e_.dialogs.inform(kDone);
  return true;
}

// Follows the customer import, but a row that fails is also identified in the error message.
bool 마스터가져오기::현장가져오기() {
  if (!e_.dialogs.yesDeleting(S("Varo현장 정보를 서버로 전송하시겠습니까?\n(전송에 1분가량 소요됩니다)"), S("전송 확인")))
    return false;
  if (refuse()) return false;
  std::vector<레거시현장> legacy;
  QSqlError err;
  if (!레거시::현장읽기(e_.connections, &legacy, &err)) {
    showError(err, handles::onhnd1);
    return false;
  }
  browse(e_.browse, S("r_hyunjang"), 레거시::현장목록(legacy));
  std::vector<QVariantMap> rows;
  for (const 레거시현장& s : legacy) rows.push_back(현장행(s));
  // The order is by customer code, not by site code, so the sites of one customer are inserted
  // together in the order they were read.
  std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return a.value(S("d11_code")).toString() < b.value(S("d11_code")).toString();
  });
  ServerTransaction sales(e_.connections, handles::nhnd);
  int at = -1;
  QString why;
  if (!sales.active() ||
      !replaceRows(e_.connections, handles::nhnd, S("DELETE FROM pdmx165"), {}, S("pdmx165"), rows, &err, &at,
                   e_.log) ||
      !sales.commit(&why)) {
    // `at` indexes the sorted rows, the same vector replaceRows went through, so the sort must
    // stay ahead of that call. It is -1 when the delete or the commit failed, and nothing is
    // appended then.
    const QString failingCustomer = at >= 0 ? rows[size_t(at)].value(S("d11_code")).toString() : QString();
    showError(err.isValid() ? err : QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd, failingCustomer);
    return false;
  }
  e_.dialogs.inform(kDone);
  return true;
}

// Replaces one mix set in two server databases, then in the local copy if there is one. Success is
// returned without a closing message.
bool 마스터가져오기::품질배합가져오기() {
  if (!e_.dialogs.yesDeleting(S("Varo출하배합을 품질 1번배합에 사용하시겠습니까?"), S("전송 확인"))) return false;
  if (refuse()) return false;
  std::vector<레거시배합> mixes;
  if (!readMixes(&mixes)) return false;
  // Without legacy mixes nothing is replaced anywhere.
  if (mixes.empty()) return false;
  browse(e_.browse, S("r_size"), 레거시::배합목록(mixes));

  std::vector<QVariantMap> server, local;
  for (const 레거시배합& m : mixes) {
    if (!m.코드있음() || !m.규격있음()) continue;
    server.push_back(fullRow(S("mdesign"), 품질배합행(m, e_.g.V_법인코드, false)));
    // The local row skips fullRow and holds just the columns 품질배합행 sets; the server row is
    // completed from the table definition.
    local.push_back(품질배합행(m, e_.g.V_법인코드, true));
  }
  // Only mix set "001" of this 법인코드 is deleted, so other sets and other 법인코드 values in `mdesign`
  // are kept.
  const QString deleteSet = S("DELETE FROM mdesign WHERE msx = ?msx AND 법인코드 = ?corp");
  const QVariantMap setKey{{S("msx"), S("001")}, {S("corp"), e_.g.V_법인코드}};
  ServerTransaction remote(e_.connections, handles::nhnd0);
  ServerTransaction quality(e_.connections, handles::nhnd2);
  QSqlError err;
  int at = -1;
  // Both databases receive the same rows, and the commits wait until the loop is through, so a row
  // rejected by the second also leaves the first uncommitted.
  for (const auto& [tx, handle] : {std::pair<ServerTransaction*, QString>{&remote, handles::nhnd0},
                                   std::pair<ServerTransaction*, QString>{&quality, handles::nhnd2}}) {
    if (!tx->active() ||
        !replaceRows(e_.connections, handle, deleteSet, setKey, S("mdesign"), server, &err, &at, e_.log)) {
      showError(tx->active() ? err : e_.connections.database(handle).lastError(), handle);
      return false;
    }
  }
  QString why;
  if (!remote.commit(&why)) {
    showError(QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd0);
    return false;
  }
  if (!quality.commit(&why)) {
    showError(QSqlError(why, {}, QSqlError::TransactionError), handles::nhnd2);
    return false;
  }
  // The servers hold the new set: the local copy follows.
  if (e_.local) {
    // Old local rows are found by msx alone, with blanks trimmed; 법인코드 is not compared here,
    // unlike in the server delete.
    LocalTable t = e_.local->table(localtables::mdesign);
    LocalTransaction ltx(*e_.local);
    bool ok = t.valid() && ltx.active();
    if (ok)
      for (int recno : t.recnos())
        if (t.record(recno).value(S("msx")).toString().trimmed() == QLatin1String("001") && !t.setDeleted(recno, true))
          ok = false;
    // An append counts as successful when it returns a number above 0. After a failed deletion or
    // append the loop ends and the local commit is not tried.
    for (size_t i = 0; ok && i < local.size(); ++i) ok = t.append(local[i], &why) > 0;
    // The servers are already committed at this point, so false from here concerns the local copy
    // alone.
    if (!ok || !ltx.commit(&why)) {
      e_.dialogs.show({S("로컬 배합 자료를 바꾸지 못했습니다.\n") + why, 문장::kErrorTitle, DialogService::Icon::None,
                       DialogService::Buttons::Ok});
      return false;
    }
  }
  return true;
}
