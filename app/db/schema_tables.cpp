// The server tables of the sales, shipping, quality, materials and remote
// quality databases. Column order is the table's binding order wherever a
// whole row is copied or a cursor of the same shape is built.

#include <initializer_list>

#include "app/db/schema.h"

namespace {

QStringList keys(std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* n : names) out << QString::fromUtf8(n);
  return out;
}

TableDef makeTable(const char* name, DbRole role, std::vector<ColumnDef> columns, QStringList primaryKey = {}) {
  TableDef t;
  t.name = QString::fromUtf8(name);
  t.role = role;
  t.columns = std::move(columns);
  t.primaryKey = std::move(primaryKey);
  return t;
}

// Appends `prefix` + first .. last as numeric columns (d14_minsu0 .. d14_minsu3, adm4 .. adm9).
void appendNumbered(std::vector<ColumnDef>& cols, const char* prefix, int first, int last, int width, int scale) {
  for (int i = first; i <= last; ++i) {
    const QByteArray n = QByteArray(prefix) + QByteArray::number(i);
    cols.push_back(col::numeric(n.constData(), width, scale));
  }
}

// ---------------------------------------------------------------- shipping

// Delivery tickets: one row per shipped load, keyed by work date and ticket
// number. The day load builds cursors of exactly this shape from the legacy
// shipment database, so the order of the first 52 columns must not change.
TableDef songjangTable() {
  return makeTable("songjang", DbRole::Shipping,
                   {
                       col::date("DATE"),
                       col::integer("CONO"),
                       col::integer("CODE"),
                       col::text("법인코드", 3),
                       col::text("공장코드", 3),
                       col::text("SCODE", 10),
                       col::text("SAHO", 50),
                       col::text("HCODE", 10),
                       col::text("HYUN", 50),
                       col::text("매입코드", 10),
                       col::text("매출코드", 10),
                       col::text("BCODE", 4),
                       col::text("BHAP", 30),
                       col::integer("HON"),
                       col::text("TIME", 4),
                       col::text("CNO", 4),
                       col::text("NAME", 20),
                       col::numeric("LUBE", 5, 2),
                       col::numeric("YE", 6, 2),
                       col::numeric("NUGE2", 7, 2),
                       col::integer("CHEK", 0),  // 0: a new ticket counts at once
                       col::integer("NUGE1"),
                       col::text("DANGA", 10),
                       col::text("MG", 1),
                       col::text("MOLTAL", 1),
                       col::numeric("MOLLUBE", 5, 2),
                       col::text("BNO", 1),
                       col::text("HONHWA", 30),
                       col::text("GOL", 50),
                       col::text("SIMEN", 50),
                       col::integer("PRT"),
                       col::text("M_BCODE", 10),
                       col::text("M_BHAP", 30),
                       col::text("CHEK_CONT", 4, " "),  // blank status word of a normal ticket
                       col::text("F_CARNOL", 20),
                       col::text("S_GER", 30),
                       col::text("S_HYUN", 30),
                       col::text("S_TEL", 20),
                       col::text("H_TEL", 20),
                       col::text("FLY", 50),
                       col::text("SLAG", 20),
                       col::text("CHKMAN", 1),
                       col::text("ORDER_NO", 10),
                       col::text("REMK", 100),
                       col::numeric("BOPRICE", 12, 2),
                       col::numeric("BINCAR", 12, 2),
                       col::numeric("TEMP", 12, 2),
                       col::text("CHULMAN", 20),
                       col::text("MIXOLD", 20),
                       col::text("MIXNEW", 20),
                       col::text("MIXRECYCLE", 20),
                       col::text("RECYCLEQTY", 20),
                       // Appended after the 52 columns of the shape: the token of the
                       // issue that stored the row, by which a dispatch station that
                       // died during an issue finds the ticket again after a restart.
                       col::text("ISSUE_TOKEN", 32),
                   },
                   keys({"DATE", "CONO"}));
}

// Schedules: one order line of a work date, numbered per date. A new row must
// start with nothing shipped, no trucks sent and a blank (in progress) status.
TableDef yejungTable() {
  return makeTable("yejung", DbRole::Shipping,
                   {
                       col::date("date"),
                       col::integer("code"),
                       col::text("scode", 10),
                       col::text("saho", 50),
                       col::text("hcode", 4),
                       col::text("hyun", 50),
                       col::text("bcode", 10),
                       col::text("bhap", 30),
                       col::integer("hon"),
                       col::numeric("ye", 6, 2),
                       col::numeric("ch", 9, 2, 0),
                       col::numeric("jan", 9, 2),
                       col::integer("nuge", 0),
                       col::text("f_time", 4),
                       col::text("f_carno", 4),
                       col::text("spc_time", 3),
                       col::text("STA_TIME", 1, " "),
                       col::text("remk", 100),
                       col::text("jagup", 100),
                       col::text("mg", 1),
                       col::text("법인코드", 3),
                       col::text("공장코드", 3),
                       col::text("매출코드", 10),
                       col::text("gol", 50),
                       col::text("gno", 2),
                       col::text("simen", 50),
                       col::text("sno", 2),
                       col::numeric("fly", 5, 2),
                       col::numeric("slag", 5, 2),
                       col::text("honhwa", 25),
                       col::integer("prt"),
                       col::text("order_no", 10),
                       col::text("s_hyun", 30),
                       col::text("s_ger", 30),
                       col::text("h_tel", 20),
                       col::text("s_tel", 20),
                       col::text("chkman", 1),
                       col::numeric("d31_pri", 10, 0),
                       col::numeric("dc_pri", 5, 1),
                       col::numeric("b_ch", 10, 0),
                       col::text("danga", 10),
                   },
                   keys({"date", "code"}));
}

// Mixer trucks, keyed by truck number. The backup copies the table by
// position, so the stored order is fixed.
TableDef carTable() {
  return makeTable("car", DbRole::Shipping,
                   {
                       col::text("cno", 4),
                       col::text("belong", 5),
                       col::text("name", 10),
                       col::text("cellphone", 16),
                       col::text("rem", 20),
                       col::text("gubun", 1),
                   },
                   keys({"cno"}));
}

// Water-truck trips: a trip without concrete, numbered per work date.
TableDef watorTable() {
  return makeTable("wator", DbRole::Shipping,
                   {
                       col::date("wdate"),
                       col::integer("cono"),
                       col::text("wTime", 5),
                       col::text("cno", 4),
                       col::text("name", 20),
                       col::integer("code"),
                       col::text("scode", 10),
                       col::text("saho", 50),
                       col::text("hcode", 10),
                       col::text("hyun", 50),
                       col::text("bcode", 10),
                       col::text("bhap", 30),
                       col::text("bno", 1),
                       col::integer("chek", 0),
                   },
                   keys({"wdate", "cono"}));
}

// Material code lists: a two-character code and a name each.
TableDef goljaeTable() {
  return makeTable("goljae", DbRole::Shipping, {col::text("gno", 2), col::text("gol", 16)}, keys({"gno"}));
}

// Cement kinds, with the fly-ash and slag shares as typed and two further shares.
TableDef simentTable() {
  return makeTable("siment", DbRole::Shipping,
                   {
                       col::text("sno", 2),
                       col::text("siment", 22),
                       col::text("fly", 3),
                       col::text("slag", 3),
                       col::numeric("sc", 5, 2),
                       col::numeric("silc", 5, 2),
                   },
                   keys({"sno"}));
}

TableDef honhwaTable() {
  return makeTable("honhwa", DbRole::Shipping, {col::text("hno", 2), col::text("honhwa", 20)}, keys({"hno"}));
}

TableDef flyTable() {
  return makeTable("fly", DbRole::Shipping, {col::text("fno", 2), col::text("fly", 50)}, keys({"fno"}));
}

// ------------------------------------------------------------------- sales

// Customers. The sales bookkeeping shares this table; the backup copies whole
// rows by position, so all 66 columns stand in the server's order.
TableDef pdmx110Table() {
  return makeTable("pdmx110", DbRole::Sales,
                   {
                       col::text("d11_code", 6),
                       col::text("d11_cname", 50),
                       col::text("d11_tel", 20),
                       col::text("d11_name", 30),
                       col::numeric("d11_cmcase", 15, 2),
                       col::numeric("d11_cmposi", 15, 2),
                       col::text("d11_ename", 50),
                       col::text("d11_법인상호", 20),
                       col::text("d11_시공구분", 10),
                       col::text("d11_거래처담당자", 10),
                       col::text("d11_거래처담당자직급", 10),
                       col::text("d11_회계거래처코드", 10),
                       col::text("d11_최근동향", 10),
                       col::text("d11_매입처코드", 10),
                       col::text("d11_매입처명", 50),
                       col::text("d11_주사업장코드", 10),
                       col::text("d11_주사업장명", 50),
                       col::text("d11_주사업장사용여부", 10),
                       col::numeric("d11_현금비율", 15, 2),
                       col::datetime("d11_수금기일"),
                       col::text("d11_부가세구분", 10),
                       col::datetime("d11_창립일"),
                       col::text("d11_관리번호", 10),
                       col::text("d11_cno", 15),
                       col::text("d11_jmno", 14),
                       col::text("d11_uptae", 30),
                       col::text("d11_jong", 30),
                       col::text("d11_addr", 100),
                       col::text("d11_post", 7),
                       col::text("d11_cgubun", 1),
                       col::text("d11_remk", 60),
                       col::numeric("old", 15, 2),
                       col::text("d11_fax", 20),
                       col::text("remk", 60),
                       col::text("d11_hp", 20),
                       col::text("y11_cname", 30),
                       col::text("y11_name", 10),
                       col::text("y11_jmno", 14),
                       col::text("y11_cno", 12),
                       col::text("y11_post", 7),
                       col::text("y11_addr", 50),
                       col::text("y11_tel", 30),
                       col::text("y11_uptae", 20),
                       col::text("y11_jong", 20),
                       col::text("y11_suryu", 40),
                       col::text("y11_fax", 20),
                       col::text("y11_hp", 20),
                       col::numeric("d11_여신액", 15, 2),
                       col::text("d11_BillRemk", 60),
                       col::datetime("d11_sdate"),
                       col::text("d11_email", 30),
                       col::text("d11_email1", 30),
                       col::text("d15_code", 3),
                       col::text("d15_name", 10),
                       col::text("d11_mgcode", 1),
                       col::text("d11_거래구분", 10),
                       col::numeric("d11_공급구분", 15, 2),
                       col::numeric("d11_단가코드", 15, 2),
                       col::numeric("d11_절사구분", 15, 2),
                       col::numeric("d11_부과구분", 15, 2),
                       col::text("d11_결재조건", 30),
                       col::text("d11_수신자명", 20),
                       col::text("d11_수신주소", 40),
                       col::text("d11_발신주소", 40),
                       col::text("d11_거래부서", 20),
                       col::text("d11_거래처담당", 20),
                   },
                   keys({"d11_code"}));
}

// Construction sites; the site code is unique within its customer only.
TableDef pdmx165Table() {
  return makeTable("pdmx165", DbRole::Sales,
                   {
                       col::text("d11_code", 6),
                       col::text("d16_code", 4),
                       col::text("d16_cname", 30),
                       col::text("d15_code", 3),
                       col::text("d16_15name", 10),
                       col::numeric("d16_여신액", 15, 2),
                       col::numeric("d16_time", 8, 2),
                       col::numeric("d16_kiro", 8, 2),
                       col::text("d16_addr", 100),
                       col::text("d16_post", 7),
                       col::text("d16_tele", 30),
                       col::text("d16_remk", 30),
                       col::text("d16_posi", 60),
                       col::text("현장구분", 10),
                       col::text("d31_code", 1),
                       col::numeric("d31_priper", 6, 2),
                       col::text("d17_jogun", 1),
                       col::text("d16_g", 10),
                       col::numeric("d16_급지", 8, 2),
                   },
                   keys({"d11_code", "d16_code"}));
}

// Mix master (규격): code, name, price families, material notes and the
// per-material figures, in the order the whole-table transfer writes them.
TableDef pdmx140Table() {
  std::vector<ColumnDef> c{
      col::text("d14_code", 10),
      col::text("d14_name", 30),
      col::date("s_date"),
      col::date("e_date"),
      col::text("honhwa", 20),
  };
  appendNumbered(c, "d14_minsu", 0, 3, 12, 2);
  appendNumbered(c, "d14_sang", 0, 3, 12, 2);
  appendNumbered(c, "d14_imga", 0, 3, 12, 2);
  appendNumbered(c, "d14_imsan", 0, 3, 12, 2);
  appendNumbered(c, "d14_goan", 0, 3, 12, 2);
  c.push_back(col::text("관리코드", 10));
  c.push_back(col::integer("현장구분"));
  c.push_back(col::integer("믹서구분"));
  c.push_back(col::text("혼화제", 20));
  c.push_back(col::integer("ks구분"));  // 0 KS, 1 non-KS
  appendNumbered(c, "g", 1, 4, 12, 2);
  appendNumbered(c, "s", 1, 2, 12, 2);
  appendNumbered(c, "c", 1, 4, 12, 2);
  appendNumbered(c, "w", 1, 3, 12, 2);
  appendNumbered(c, "ad", 1, 8, 12, 2);
  c.push_back(col::numeric("pp", 12, 2));
  c.push_back(col::text("비고1", 50));
  c.push_back(col::text("비고2", 50));
  c.push_back(col::text("염화물", 10));
  c.push_back(col::text("공기량1", 10));
  c.push_back(col::text("공기량2", 10));
  c.push_back(col::text("시멘트종류", 50));
  c.push_back(col::integer("저열"));
  c.push_back(col::numeric("d14_bunno", 12, 2));
  return makeTable("pdmx140", DbRole::Sales, std::move(c), keys({"d14_code"}));
}

// Sales staff.
TableDef pdmx150Table() {
  return makeTable("pdmx150", DbRole::Sales, {col::text("d15_code", 3), col::text("d15_name", 10)},
                   keys({"d15_code"}));
}

// Sales records of the bookkeeping side; several lines per customer, site and day.
TableDef pdmx310Table() {
  return makeTable("pdmx310", DbRole::Sales,
                   {
                       col::date("d31_date"),
                       col::text("d11_code", 6),
                       col::text("d16_code", 4),
                       col::text("d14_code", 10),
                       col::text("d14_name", 30),
                       col::numeric("d31_qty", 9, 2),
                       col::numeric("d31_pri", 12, 0),
                       col::numeric("d31_amt", 15, 0),
                   });
}

// Collections of the bookkeeping side.
TableDef pdmx320Table() {
  return makeTable("pdmx320", DbRole::Sales,
                   {
                       col::date("d32_date"),
                       col::text("d11_code", 6),
                       col::text("d16_code", 4),
                       col::numeric("d32_amt", 15, 0),
                   });
}

// Private order sheets; the date is text "YYYY.MM.DD".
TableDef k17aTable() {
  return makeTable("K17A", DbRole::Sales,
                   {
                       col::text("D17_ORDER", 10),
                       col::text("date", 10),
                       col::text("d11_code", 6),
                       col::text("d16_code", 4),
                       col::text("d14_code", 10),
                       col::text("d14_name", 30),
                   });
}

// Public order sheet lines: the allotted volume of one mix (규격) for a
// customer's site; the first delivery day is text "YYYY.MM.DD".
TableDef k18aTable() {
  return makeTable("K18A", DbRole::Sales,
                   {
                       col::text("D18_ORDER", 10),
                       col::text("D18_FSTDAY", 10),
                       col::text("d11_code", 6),
                       col::text("d16_code", 4),
                       col::text("d14_code", 10),
                       col::text("d14_name", 30),
                       col::numeric("d18_qty", 9, 2),
                   });
}

// Customer orders imported from the customers' ordering system: one row per
// order of a delivery day and sequence, with its pouring location; `gubun` "2"
// marks a cancelled order. The older production-entry panel reads them.
TableDef deliveryTable() {
  return makeTable("delivery", DbRole::Sales,
                   {
                       col::text("scode", 6),
                       col::text("hcode", 4),
                       col::text("deli_ymd", 10),
                       col::integer("deli_seq"),
                       col::text("tasul_cd", 10),
                       col::text("tasul_nm", 40),
                       col::text("gubun", 1),
                   });
}

// The production orders of a plant as the sales side keeps them, one row per
// order the older production-entry panel registered (`slmp` is its queue
// position).
TableDef salesQueueTable(const char* name) {
  return makeTable(name, DbRole::Sales,
                   {
                       col::integer("code"),
                       col::text("saho", 50),
                       col::text("hyun", 50),
                       col::text("bhap", 30),
                       col::numeric("slmp", 5, 1),
                       col::text("bno", 1),
                       col::text("cno", 4),
                       col::numeric("lube", 5, 2),
                       col::numeric("s_lube", 5, 2),
                       col::text("t_bcode", 10),
                       col::text("t_bhap", 30),
                   });
}

// Register of issued order-sheet numbers: one row per number handed out, so two
// stations asking at once never receive the same number (the key refuses the
// second insert and the generator takes the next sequence).
TableDef pdmxDocuTable() {
  TableDef t = makeTable("pdmx_docu", DbRole::Sales,
                         {col::text("docu_no", 10), col::text("docu_tab", 4), col::text("docu_date", 10)},
                         keys({"docu_no"}));
  t.addedHere = true;
  return t;
}

// Counters of numbers that are never given twice (one row per key, see
// NumberCounter), in each database whose rows they number.
TableDef counterTable(DbRole role) {
  TableDef t = makeTable("chulha_counter", role, {col::text("counter_key", 40), col::integer("last_no")},
                         keys({"counter_key"}));
  t.addedHere = true;
  return t;
}

// ----------------------------------------------------------------- quality

// Mix designs: one row per mix of a mix set. The quantity columns follow the
// order of the full insert; 법인코드 defaults to this plant's company key so
// that a rerun of the set-1 import removes the rows of the previous run.
TableDef mdesignTable(DbRole role) {
  std::vector<ColumnDef> c{
      col::text("msx", 3),
      col::integer("code"),
      col::text("gmax", 2),
  };
  for (const char* n : {"hcgd", "slmp", "g40", "g25", "g19", "g13", "sand", "sand2", "cement", "cement2", "water",
                        "water2", "adm", "adm1", "adm2", "adm3", "cement3", "g44", "sand3", "utw", "wc", "wc1", "sa",
                        "sa1"})
    c.push_back(col::numeric(n, 12, 3));
  c.push_back(col::text("mname", 30));
  for (const char* n : {"hhsy", "bdgs", "mc1", "mabw", "mbsa", "psa", "mw", "mabsa"}) c.push_back(col::numeric(n, 12, 3));
  appendNumbered(c, "adm", 4, 9, 12, 3);
  c.push_back(col::numeric("mmult", 12, 3));
  appendNumbered(c, "mmult", 1, 9, 12, 3);
  c.push_back(col::text("type", 30));
  appendNumbered(c, "gol", 1, 4, 12, 3);
  c.push_back(col::text("ks_gu", 1));
  c.push_back(col::text("ad_gu", 10));
  c.push_back(col::numeric("ad_sei", 12, 3));
  c.push_back(col::numeric("cement4", 12, 3));
  c.push_back(col::numeric("cement5", 12, 3));
  appendNumbered(c, "adm", 10, 15, 12, 3);
  appendNumbered(c, "mmult", 10, 15, 12, 3);
  c.push_back(col::text("법인코드", 3, "095"));
  return makeTable("mdesign", role, std::move(c), keys({"msx", "code"}));
}

// Product list of the older mix form.
TableDef 제품정보Table() {
  return makeTable("제품정보", DbRole::Quality,
                   {
                       col::text("제품코드", 10),
                       col::text("품명", 30),
                       col::text("규격", 30),
                       col::numeric("민수단가", 12, 0),
                       col::numeric("관수단가", 12, 0),
                       col::text("특기사항", 100),
                       col::text("비고", 100),
                   },
                   keys({"제품코드"}));
}

// Customer-site rows of the quality side, in the order of the full insert.
TableDef 거래처정보Table() {
  return makeTable("거래처정보", DbRole::Quality,
                   {
                       col::text("업체코드", 6),
                       col::text("현장코드", 4),
                       col::text("거래처명", 30),
                       col::text("현장명", 50),
                       col::text("약식상호", 12),
                       col::text("업체구분", 1),
                       col::text("영업담당", 10),
                       col::text("대표자", 30),
                       col::text("주민번호", 14),
                       col::text("휴대전화", 20),
                       col::text("등록번호", 15),
                       col::text("우편번호", 7),
                       col::text("주소", 100),
                       col::text("상세주소", 30),
                       col::text("업태", 30),
                       col::text("종목", 30),
                       col::text("전화번호", 20),
                       col::text("팩스번호", 20),
                       col::text("담당자", 20),
                       col::text("연락처", 20),
                       col::text("단가율", 10),
                       col::text("최초거래", 10),
                       col::text("최종매출", 8),
                       col::text("최종수금", 8),
                       col::text("신용도", 1),
                       col::text("관리구분", 1),
                       col::text("거래상태", 1),
                       col::text("지역구분", 1),
                       col::text("특기사항1", 100),
                       col::text("특기사항2", 100),
                       col::text("보증유무", 1),
                       col::text("계약구분", 1),
                   },
                   keys({"업체코드", "현장코드"}));
}

// Sales staff of the quality side.
TableDef 담당자정보Table() {
  return makeTable("담당자정보", DbRole::Quality, {col::text("담당코드", 10), col::text("담당자", 20)},
                   keys({"담당코드"}));
}

// ---------------------------------------------------------- remote quality

// Panel-data replacement requests; several rows of one date may stand side by side.
TableDef wBatcherTable() {
  return makeTable("wBatcher", DbRole::RemoteQuality,
                   {
                       col::date("dateX"),
                       col::text("법인코드", 3),
                       col::integer("delCheck"),
                   });
}

// ------------------------------------------------------------ sales system

// The sales system's tables that the sales transfer reads and fills. They are
// that system's own: this system creates them only as stand-ins (test and
// demonstration servers), never on a plant's sales system.
TableDef salesCustomerTable() {
  return makeTable("customer", DbRole::SalesSystem,
                   {col::text("cust_cd", 10), col::text("cust_reg", 4), col::text("cust_name", 30)}, keys({"cust_cd"}));
}

TableDef salesProductsTable() {
  return makeTable("products", DbRole::SalesSystem,
                   {col::text("prod_cd", 10), col::text("prod_reg", 4), col::text("prod_name", 30)}, keys({"prod_cd"}));
}

// One row per schedule and day of the transfer.
TableDef salesWorksheetTable() {
  return makeTable("worksheet", DbRole::SalesSystem,
                   {
                       col::date("work_date"),
                       col::text("work_cnt", 2),
                       col::text("cust_cd", 10),
                       col::text("cust_reg", 4),
                       col::text("cust_name", 30),
                       col::text("site_cd", 4),
                       col::text("site_name", 30),
                       col::text("prod_cd", 10),
                       col::text("prod_reg", 4),
                       col::text("prod_name", 30),
                       col::numeric("work_qty", 9, 2),
                       col::text("bnote", 20),
                       col::numeric("invoice_qty", 9, 2),
                   },
                   keys({"work_date", "work_cnt"}));
}

// One invoice per schedule and day, numbered within the transfer.
TableDef salesInvoiceTable() {
  return makeTable("invoice", DbRole::SalesSystem,
                   {
                       col::date("work_date"),
                       col::text("work_cnt", 2),
                       col::text("invoice_cnt", 3),
                       col::datetime("invoice_time"),
                       col::text("cust_cd", 10),
                       col::text("site_cd", 4),
                       col::text("prod_cd", 10),
                       col::numeric("invoice_qty", 9, 2),
                       col::text("truck_cd", 4),
                       col::text("pannel_no", 2),
                       col::text("resolve_no", 2),
                       col::text("charge_nm", 10),  // the person in charge: the shipping office
                       col::text("cement_no", 2),
                   },
                   keys({"work_date", "invoice_cnt"}));
}

// ------------------------------------------------------------------- truck

// The truck standby database belongs to the plant's standby system (card
// readers, other stations): this system creates its tables only as stand-ins
// (the embedded default, test and demonstration servers).
// Registered trucks: fixed base position and the priority of the last rotation.
TableDef truckCarTable() {
  return makeTable("Car", DbRole::Truck,
                   {
                       col::text("CarNo", 4),
                       col::integer("GroupID"),
                       col::integer("CarIndex"),
                       col::integer("PriorOrder"),
                       col::text("DriverName", 20),
                       col::text("IdCardNo", 10),
                   },
                   keys({"CarNo"}));
}

// One work-day row per truck and plan date ("YYYY-MM-DD").
TableDef truckCarWorkTable() {
  return makeTable("CarWork", DbRole::Truck,
                   {
                       col::text("PlanDate", 10),
                       col::text("CarNo", 4),
                       col::text("DriverName", 20),
                       col::text("CarStatus", 2),
                       col::integer("StandbyOrder"),
                       col::text("TagTime", 8),
                       col::integer("DayTotal"),
                       col::integer("DayReal"),
                       col::integer("DayAdjust"),
                       col::integer("MonthTotal"),
                       col::integer("YearTotal"),
                       col::integer("GroupID"),
                       col::integer("PriorOrder"),
                       col::text("InvoiceNo", 12),
                       col::text("InvoiceTime", 8),
                       col::text("PlanNo", 12),
                   },
                   keys({"PlanDate", "CarNo"}));
}

TableDef truckConfTable() {
  return makeTable("Conf_Config", DbRole::Truck,
                   {col::text("SectionKey", 30), col::text("ItemKey", 30), col::text("ItemValue", 100),
                    col::datetime("EditDate")},
                   keys({"SectionKey", "ItemKey"}));
}

// Change stamps ("CarWork": the standby queue), HH:MM:SS of the writing station.
TableDef truckDataUpdatedTable() {
  return makeTable("DataUpdated", DbRole::Truck, {col::text("TableName", 30), col::text("UpdateTime", 8)},
                   keys({"TableName"}));
}

// The card reader's log; "Error" as truck number for a card no truck carries.
TableDef truckTagLogTable() {
  return makeTable("CarTagLog", DbRole::Truck,
                   {col::text("CarNo", 10), col::text("DriverName", 20), col::text("IdCardNo", 10),
                    col::text("TagTime", 19)},
                   {});
}

}  // namespace

namespace schema {

// Balances carried over into a new year, one per customer and site (the sales
// side's table, copied whole to the backup server).
TableDef pdmx0001Table() {
  return makeTable("pdmx0001", DbRole::Sales,
                   {
                       col::text("d11_code", 6),
                       col::text("d16_code", 4),
                       col::text("d01_year", 4),
                       col::numeric("d01_amount", 15, 0),
                   });
}

const std::vector<TableDef>& serverTables() {
  // The quality copy of mdesign comes first: a look-up by name finds it.
  static const std::vector<TableDef> tables{
      // shipping
      songjangTable(),
      yejungTable(),
      carTable(),
      watorTable(),
      goljaeTable(),
      simentTable(),
      honhwaTable(),
      flyTable(),
      counterTable(DbRole::Shipping),
      // sales
      pdmx110Table(),
      pdmx165Table(),
      pdmx140Table(),
      pdmx150Table(),
      pdmx310Table(),
      pdmx320Table(),
      k17aTable(),
      k18aTable(),
      pdmxDocuTable(),
      counterTable(DbRole::Sales),
      deliveryTable(),
      salesQueueTable("ch_ip1"),
      salesQueueTable("ch_ip2"),
      // quality
      mdesignTable(DbRole::Quality),
      제품정보Table(),
      거래처정보Table(),
      담당자정보Table(),
      // materials: its own copy of the mix designs
      mdesignTable(DbRole::Materials),
      // remote quality database of the other site
      mdesignTable(DbRole::RemoteQuality),
      wBatcherTable(),
      // the sales system (stand-ins only)
      salesCustomerTable(),
      salesProductsTable(),
      salesWorksheetTable(),
      salesInvoiceTable(),
      // the sales side's carried-over balances
      pdmx0001Table(),
      // the truck standby database (stand-ins only)
      truckCarTable(),
      truckCarWorkTable(),
      truckConfTable(),
      truckDataUpdatedTable(),
      truckTagLogTable(),
  };
  return tables;
}

}  // namespace schema
