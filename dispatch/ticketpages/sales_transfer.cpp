/*
 * Sends one day's counted tickets to the sales system. The tickets are read and grouped by
 * schedule first; then, in one transaction on `nhnd4`, the day's old rows are deleted and each
 * group becomes a worksheet row and an invoice row. Nothing is kept on that side until the final
 * commit, so every error path can simply return. The connection and table checks run before the
 * transaction starts.
 */
#include "dispatch/ticketpages/sales_transfer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <map>

#include "app/core/dates.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"
#include "tickets/status/ticket_status.h"
#include "tickets/status/ticket_status_service.h"

namespace 영업전송 {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Trims before it cuts, so leading blanks don't use up the column's width.
QString part(const QVariant& v, int n) { return v.toString().trimmed().left(n); }

// WHERE 1 = 0 fetches no rows, yet the server still has to resolve the table and each named
// column. A missing column is therefore caught here, before any row is deleted.
const SqlText kChecks[] = {
    "SELECT cust_cd, cust_reg FROM customer WHERE 1 = 0",
    "SELECT prod_cd, prod_reg FROM products WHERE 1 = 0",
    "SELECT work_date, work_cnt, cust_cd, cust_reg, cust_name, site_cd, "
    "site_name, prod_cd, prod_reg, prod_name, "
    "work_qty, bnote, invoice_qty FROM worksheet WHERE 1 = 0",
    "SELECT work_date, work_cnt, invoice_cnt, invoice_time, cust_cd, site_cd, "
    "prod_cd, invoice_qty, truck_cd, "
    "pannel_no, resolve_no, charge_nm, cement_no FROM invoice WHERE 1 = 0",
};

const SqlText kWorksheet =
    "INSERT INTO worksheet (work_date, work_cnt, cust_cd, cust_reg, cust_name, "
    "site_cd, site_name, prod_cd, prod_reg, "
    "prod_name, work_qty, bnote, invoice_qty) VALUES (?work_date, ?work_cnt, "
    "?cust_cd, ?cust_reg, ?cust_name, "
    "?site_cd, ?site_name, ?prod_cd, ?prod_reg, ?prod_name, ?work_qty, ?bnote, "
    "?invoice_qty)";
const SqlText kInvoice =
    "INSERT INTO invoice (work_date, work_cnt, invoice_cnt, invoice_time, "
    "cust_cd, site_cd, prod_cd, invoice_qty, "
    "truck_cd, pannel_no, resolve_no, charge_nm, cement_no) VALUES "
    "(?work_date, ?work_cnt, ?invoice_cnt, "
    "?invoice_time, ?cust_cd, ?site_cd, ?prod_cd, ?invoice_qty, '0001', '1', "
    "'1', ?charge_nm, '1')";

}  // namespace

QString 제품명(const QString& bhap) {
  // The grade's figures without its separators ("25-240-150" ->
  // "25240150"); cutting at fixed places would keep a separator of a
  // grade with a two-digit strength ("25-24-150").
  QString name = bhap.trimmed();
  name.remove(u'-');
  return name.left(30);
}

std::vector<묶음> 묶기(const Cursor& tickets) {
  // Ticket-number order within each schedule, so the last counted ticket gives
  // the texts.
  std::map<int, std::map<int, int>> bySchedule;  // code -> cono -> row
  for (int r = 0; r < tickets.rowCount(); ++r) {
    if (!송장상태::집계(tickets.value(r, S("chek")).toInt())) continue;
    // Keyed by schedule and then ticket number, so the input order doesn't matter. Should a number
    // occur twice in a schedule, the later row replaces the earlier one and its quantity counts
    // once.
    bySchedule[tickets.value(r, S("code")).toInt()][tickets.value(r, S("cono")).toInt()] = r;
  }
  std::vector<묶음> out;
  for (const auto& [code, rows] : bySchedule) {
    묶음 g;
    g.code = code;
    for (const auto& [cono, r] : rows) g.수량 += tickets.value(r, S("lube")).toDouble();
    // A schedule enters the map only together with a row, so `rows` is never empty and rbegin() is
    // valid.
    const int last = rows.rbegin()->second;
    auto v = [&](const char* f) { return tickets.value(last, S(f)).toString(); };
    g.scode = v("scode");
    g.saho = v("saho");
    g.hcode = v("hcode");
    g.hyun = v("hyun");
    g.bcode = v("bcode");
    g.bhap = v("bhap");
    g.remk = v("remk");
    out.push_back(g);
  }
  return out;
}

bool 연결(Station& s, QString* message) {
  Connections& conns = s.connections;
  // An open connection is reused without reading the settings again; the table checks below run
  // either way.
  if (!conns.isOpen(handles::nhnd4)) {
    ServerSettings settings;
    QString why;
    if (!settings.load(s.folder, &why)) {
      *message = why;
      return false;
    }
    const std::optional<ConnectionSpec> spec = settings.salesSystem();
    if (!spec) {
      *message = kNotConfigured;
      return false;
    }
    QtDatabaseOpener opener;
    QString failure;
    if (!openToolConnection(*spec, conns, opener, &failure)) {
      s.log.editlog(S("영업전송 ") + spec->describe() + S(": ") + failure);
      *message = kCannotConnect;
      return false;
    }
  }
  for (const SqlText& check : kChecks) {
    const 처리결과 r = s.router.데이타처리(check, "worksheet", "", QString(), S("W"), {}, handles::nhnd4);
    if (!r) {
      *message = S("영업 시스템 데이타베이스에 전송할 표가 없습니다.\n전송하지 "
                   "않았습니다.\n") +
                 r.오류;
      return false;
    }
  }
  return true;
}

bool 전송(Station& s) {
  Globals& g = s.g;
  const QDate day = dates::parse(g.yydate);
  if (g.viewOnly()) {
    s.dialogs.show({TicketStatusService::kViewOnly, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  // The first day itself may be sent; an unreadable working date is refused with the same message.
  if (!day.isValid() || day < kFirstDay) {
    s.dialogs.inform(kTooEarly, kTitle, DialogService::Icon::Exclamation);
    return false;
  }
  // The legacy program's days are in the legacy database; their tickets here
  // are not the record.
  if (g.최초사용일자.isValid() && day <= g.최초사용일자) {
    s.dialogs.inform(TicketStatusService::cutOverMessage(g.최초사용일자), kTitle, DialogService::Icon::Exclamation);
    return false;
  }
  if (!s.dialogs.yesDeleting(kQuestion, kTitle)) return false;
  QString message;
  if (!연결(s, &message)) {
    s.dialogs.stop(message, kTitle);
    return false;
  }
  // Logs the detail but shows the operator only the short text, with the assurance that nothing
  // changed. That holds only while every use after the transaction begins returns before the
  // commit.
  auto failed = [&](const QString& shown, const QString& detail) {
    s.log.editlog(S("영업전송 ") + dates::text(day) + S(": ") + shown + S(": ") + detail);
    s.dialogs.stop(shown + kNothingChanged, kTitle);
    return false;
  };

  // The tickets first: nothing on the sales side is touched when they cannot be
  // read.
  const QString ticketsCursor = S("t_sales_tickets");
  const 처리결과 read =
      s.router.데이타처리("*", "songjang", "date = ?d", OrderBy("code, cono"), ticketsCursor, S("R"), {{S("d"), day}});
  if (!read) return failed(S("출하 자료를 읽지 못했습니다."), read.오류);
  // The groups hold copies of the values, so the cursor can be dropped before the transaction
  // starts.
  const std::vector<묶음> groups = 묶기(*s.cursors.get(ticketsCursor));
  s.cursors.drop(ticketsCursor);

  ServerTransaction tx(s.connections, handles::nhnd4);
  if (!tx.active()) return failed(S("전송실패"), s.connections.database(handles::nhnd4).lastError().text());
  const QVariantMap dayValue{{S("d"), day}};
  // Clearing the day first lets it be sent repeatedly without duplicates. A day without counted
  // tickets also gets this far: the loop below adds nothing and the commit leaves the day empty on
  // the sales side.
  for (const SqlText& table : {SqlText("worksheet"), SqlText("invoice")}) {
    const 처리결과 del = s.router.데이타처리("", table, "work_date = ?d", QString(), S("D"), dayValue, handles::nhnd4);
    if (!del) return failed(S("전송실패"), del.오류);
  }
  // Finds the sales system's own code for a registration number. The rows are ordered by that
  // code, so the first one wins when several share the number. No match gives an empty code and
  // still returns true; false means the read failed.
  auto keyOf = [&](const SqlText& columns, const SqlText& table, const SqlText& condition, const QString& reg,
                   const char* key, QString* out) {
    const QString c = S("t_sales_key");
    const 처리결과 r =
        s.router.데이타처리(columns, table, condition, OrderBy(columns), c, S("R"), {{S("reg"), reg}}, handles::nhnd4);
    if (!r) return false;
    const auto rows = s.cursors.get(c);
    *out = rows->isEmpty() ? QString() : rows->value(0, S(key)).toString().trimmed();
    s.cursors.drop(c);
    return true;
  };
  // Counts through the whole day, not per schedule: with schedules 3 and 12, their invoices are
  // numbered "001" and "002".
  int invoiceNo = 0;
  for (const 묶음& grp : groups) {
    const QString custReg = part(grp.scode, 4), prodReg = part(grp.bcode, 4);
    QString custCd, prodCd;
    if (!keyOf("cust_cd", "customer", "cust_reg = ?reg", custReg, "cust_cd", &custCd) ||
        !keyOf("prod_cd", "products", "prod_reg = ?reg", prodReg, "prod_cd", &prodCd))
      return failed(S("전송실패"), S("customer/products"));
    // Padded to at least two digits: 7 becomes "07", while 123 stays "123".
    const QString workCnt = QStringLiteral("%1").arg(grp.code, 2, 10, QChar(u'0'));
    const QVariantMap row{{S("work_date"), day},
                          {S("work_cnt"), workCnt},
                          {S("cust_cd"), custCd},
                          {S("cust_reg"), custReg},
                          {S("cust_name"), part(grp.saho, 30)},
                          {S("site_cd"), part(grp.hcode, 4)},
                          {S("site_name"), part(grp.hyun, 30)},
                          {S("prod_cd"), prodCd},
                          {S("prod_reg"), prodReg},
                          {S("prod_name"), 제품명(grp.bhap)},
                          {S("work_qty"), grp.수량},
                          {S("bnote"), grp.remk.left(20)},
                          {S("invoice_qty"), grp.수량}};
    const 처리결과 w = s.router.데이타처리(kWorksheet, "worksheet", "", QString(), S("W"), row, handles::nhnd4);
    // Anything but exactly one inserted row ends the transfer, even when the statement reported no
    // error.
    if (!w || w.행수 != 1) return failed(kWorksheetFailed, w.오류);
    ++invoiceNo;
    // The invoice starts from the worksheet's values, so its work_cnt, codes and quantity always
    // match the worksheet row just written.
    QVariantMap inv = row;
    inv.insert(S("invoice_cnt"), QStringLiteral("%1").arg(invoiceNo, 3, 10, QChar(u'0')));
    inv.insert(S("invoice_time"), s.clock.now());
    inv.insert(S("charge_nm"), S("출하실"));
    const 처리결과 i = s.router.데이타처리(kInvoice, "invoice", "", QString(), S("W"), inv, handles::nhnd4);
    if (!i || i.행수 != 1) return failed(kInvoiceFailed, i.오류);
  }
  QString why;
  // The deletes and inserts take effect together here; a refused commit is reported like any other
  // failure.
  if (!tx.commit(&why)) return failed(S("전송실패"), why);
  s.log.editlog(S("영업전송 %1: %2 예정").arg(dates::text(day)).arg(groups.size()));
  s.dialogs.inform(kDone, kTitle);
  return true;
}

}  // namespace 영업전송
