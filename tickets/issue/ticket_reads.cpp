/*
 * Fetches the values a ticket is made from, one table per method, through the router method of the
 * plant. The truck, schedule and mix grade reads share one pattern: select into a named cursor,
 * copy the first row into a struct, drop the cursor. mixDesign() differs: it leaves its cursor
 * open because the ticket layout reads it later. A failed read returns before the cursor is looked
 * at.
 */
#include "tickets/issue/ticket_reads.h"

#include "app/core/text.h"

namespace {

const QString kTruckCursor = QStringLiteral("issue_car");
const QString kLineCursor = QStringLiteral("issue_yejung");
const QString kMixCursor = QStringLiteral("issue_pdmx140");

// Reads row 0 without a check of its own; callers test rowCount() first.
QVariant at(const Cursor& c, const char* column) { return c.value(0, QString::fromUtf8(column)); }
QString textAt(const Cursor& c, const char* column) { return at(c, column).toString().trimmed(); }

// Returns true on failure and passes the router's reason on, so each read can leave with nullopt
// in one line.
bool failed(const 처리결과& r, QString* error) {
  if (r) return false;
  if (error) *error = r.오류;
  return true;
}

}  // namespace

처리결과 TicketReads::read(int plant, const SqlText& columns, const SqlText& table, const SqlText& condition,
                           const QString& cursor, const QVariantMap& values) {
  return plant == 2 ? router_.데이타처리2(columns, table, condition, cursor, QStringLiteral("R"), values)
                    : router_.데이타처리(columns, table, condition, cursor, QStringLiteral("R"), values);
}

std::optional<TruckValues> TicketReads::truck(int plant, const QString& cno, QString* error) {
  const 처리결과 r = read(plant, "cno, name, rem", "car", "cno = ?cno", kTruckCursor, {{"cno", cno.trimmed()}});
  if (failed(r, error)) return std::nullopt;
  TruckValues t;
  // The number comes from the argument and not from the row, so a truck missing from the table
  // still has its number on the ticket, with blank name and remark.
  t.cno = cno.trimmed();
  if (const auto c = router_.cursors().get(kTruckCursor); c && c->rowCount() > 0) {
    t.name = textAt(*c, "name");
    t.rem = textAt(*c, "rem");
  }
  router_.cursors().drop(kTruckCursor);
  return t;
}

std::optional<std::optional<ScheduleLineValues>> TicketReads::scheduleLine(int plant, const QDate& day, int code,
                                                                           QString* error) {
  const 처리결과 r =
      read(plant, "*", "yejung", "date = ?v_date AND code = ?v_code", kLineCursor, {{"v_date", day}, {"v_code", code}});
  if (failed(r, error)) return std::nullopt;
  // Two levels: the outer optional is empty only when the read failed, the inner one when the date
  // has no line of this number. Callers must test both before using the values.
  std::optional<ScheduleLineValues> out;
  if (const auto c = router_.cursors().get(kLineCursor); c && c->rowCount() > 0) {
    ScheduleLineValues l;
    l.code = at(*c, "code").toInt();
    l.scode = textAt(*c, "scode");
    l.saho = textAt(*c, "saho");
    l.hcode = textAt(*c, "hcode");
    l.hyun = textAt(*c, "hyun");
    l.bcode = textAt(*c, "bcode");
    l.bhap = textAt(*c, "bhap");
    l.honhwa = textAt(*c, "honhwa");
    l.gol = textAt(*c, "gol");
    l.simen = textAt(*c, "simen");
    l.fly = ticketvalues::lineText(at(*c, "fly"));
    l.slag = ticketvalues::lineText(at(*c, "slag"));
    l.remk = textAt(*c, "remk");
    l.s_ger = textAt(*c, "s_ger");
    l.s_hyun = textAt(*c, "s_hyun");
    l.s_tel = textAt(*c, "s_tel");
    l.h_tel = textAt(*c, "h_tel");
    l.spc_time = textAt(*c, "spc_time");
    l.ye = at(*c, "ye").toDouble();
    l.ch = at(*c, "ch").toDouble();
    l.nuge = at(*c, "nuge").toInt();
    l.prt = at(*c, "prt").toInt();
    l.hon = at(*c, "hon").toInt();
    out = l;
  }
  // The values were copied into the struct above, so nothing refers to the cursor once it is
  // dropped.
  router_.cursors().drop(kLineCursor);
  return out;
}

std::optional<std::optional<MixGradeValues>> TicketReads::mixGrade(const QString& bcode, QString* error) {
  // The plant is fixed at 1 here, which keeps this read on the first router method.
  const 처리결과 r = read(1, "*", "pdmx140", "d14_code = ?code", kMixCursor, {{"code", bcode.trimmed()}});
  if (failed(r, error)) return std::nullopt;
  std::optional<MixGradeValues> out;
  if (const auto c = router_.cursors().get(kMixCursor); c && c->rowCount() > 0) {
    MixGradeValues m;
    m.비고1 = textAt(*c, "비고1");
    m.비고2 = textAt(*c, "비고2");
    m.시멘트종류 = textAt(*c, "시멘트종류");
    m.honhwa = textAt(*c, "honhwa");
    m.공기량1 = textAt(*c, "공기량1");
    m.공기량2 = textAt(*c, "공기량2");
    m.염화물 = textAt(*c, "염화물");
    m.ks구분 = at(*c, "ks구분").toInt();
    out = m;
  }
  router_.cursors().drop(kMixCursor);
  return out;
}

QString TicketReads::mixSet(const QString& mmsx) {
  const QString digit = mmsx.trimmed().left(1);
  // Only the first character counts and a blank selector falls back to set 1: "2" gives "002",
  // "12" gives "001", blank gives "001".
  return QStringLiteral("00") + (digit.isEmpty() ? QStringLiteral("1") : digit);
}

std::optional<QVariantMap> TicketReads::mixDesign(int plant, const QString& mmsx, const QString& bcode,
                                                  QString* error) {
  const QString cursor = mixDesignCursor(plant);
  // The code is compared as a number, while mixGrade() compares the trimmed text. The cursor is
  // not dropped afterwards, since the layout still needs its rows.
  const 처리결과 r = read(plant, "*", "mdesign", "msx = ?msx AND code = ?code", cursor,
                          {{"msx", mixSet(mmsx)}, {"code", text::leadingNumber(bcode.trimmed())}});
  if (failed(r, error)) return std::nullopt;
  QVariantMap first;
  // The map is keyed by the cursor's own column names; without a row it stays empty, which is not
  // a failure.
  if (const auto c = router_.cursors().get(cursor); c && c->rowCount() > 0)
    for (const QString& col : c->columns()) first.insert(col, c->value(0, col));
  return first;
}
