/*
 * Prints the ticket held in the manual-ticket buffer and starts the upkeep of its layouts.
 * Printing runs in a fixed order: the buffer is read, the derived values are written back into it,
 * and it is read again to build the print data, so the paper and the buffer agree. The mix design
 * of the console's mix set is added to that data before one of three outputs takes it.
 */
#include "dispatch/ticketpages/manual_ticket_print.h"

#include "app/core/text.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/print/layout_printer.h"
#include "app/print/print_settings.h"
#include "app/print/ticket_layout_upkeep.h"
#include "app/station.h"
#include "dispatch/ticketpages/manual_ticket_buffer.h"
#include "tickets/status/reissue_print.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A null or empty cursor gives an empty map, so every later value() on it reads as blank instead
// of failing.
QVariantMap firstRow(const Cursor* c) {
  QVariantMap out;
  if (!c || c->isEmpty()) return out;
  for (const QString& col : c->columns()) out.insert(col, c->value(0, col));
  return out;
}

// The console's mix set as three digits: "1 번배합" -> "001".
QString mixSet(const QString& mmsx) {
  // Only the first character counts, so the result stays between "000" and "009"; blank text gives
  // "000".
  const QString first = mmsx.trimmed().left(1);
  return QStringLiteral("%1").arg(first.isEmpty() ? 0 : int(text::leadingNumber(first)), 3, 10, QChar(u'0'));
}

}  // namespace

bool 수동송장인쇄::인쇄(수동송장버퍼& buffer, bool preview, const 작업값& work, 출력* route) {
  // Reset before the question, so a No and any failure both leave 없음; the return value tells them
  // apart.
  if (route) *route = 출력::없음;
  if (!s_.dialogs.yes(kQuestion, kTitle)) return true;
  auto failed = [&](const QString& why) {
    s_.log.editlog(S("송장 인쇄: ") + why);
    s_.dialogs.stop(S("송장을 인쇄하지 못했습니다.\n") + why, S("송장 인쇄"));
    return false;
  };

  QString why;
  const QVariantMap before = buffer.레코드(&why);
  if (!why.isEmpty()) return failed(why);
  auto value = [&](const char* f) { return before.value(S(f)); };
  // Any value but 0 becomes 1, so the layout name is either "SONG30" or "SONG31".
  const int prt = value("prt").toInt() == 0 ? 0 : 1;

  // The truck's registration prefix replaces whatever the page shows; a truck
  // that is not in the list leaves it blank.
  DataRouter& router = s_.router;
  const QString cno = value("cno").toString().trimmed();
  const 처리결과 car =
      router.데이타처리("rem", "car", "RTRIM(cno) = ?cno", S("t_manual_car"), S("R"), {{S("cno"), cno}});
  // A failed truck read is only logged: the ticket still prints, with a blank prefix.
  if (!car) s_.log.editlog(S("송장 인쇄 차량: ") + car.오류);
  const QString carnum =
      firstRow(car ? s_.cursors.get(S("t_manual_car")).get() : nullptr).value(S("rem")).toString().trimmed();

  if (!buffer.쓰기({{S("bhap"), 수동송장::규격명정리(value("bhap").toString())},
                    {S("carnum"), carnum},
                    {S("fly"), work.fly},
                    {S("slag"), work.slag}},
                   &why))
    return failed(why);

  // The mix design of the ticket's mix in the console's mix set; none found
  // prints the ticket without it.
  const 처리결과 mde = router.데이타처리(
      "*", "mdesign", "msx = ?msx AND code = ?code", S("mde_data3"), S("R"),
      {{S("msx"), mixSet(s_.g.mmsx)}, {S("code"), int(text::leadingNumber(value("bcode").toString().trimmed()))}});
  if (!mde) s_.log.editlog(S("송장 인쇄 배합설계: ") + mde.오류);

  // Read again after the write, because `before` still holds the old mix name, prefix, fly-ash and
  // slag.
  const QVariantMap record = buffer.레코드();
  PrintData data = PrintData::ofRecord(record);
  재발행인쇄::곁자료(data, s_, firstRow(mde ? s_.cursors.get(S("mde_data3")).get() : nullptr), 재발행인쇄::k수동발행);
  const QString layout = S("SONG3") + QString::number(prt);

  // Tested ahead of `preview`: a station that prints raw never reaches the preview.
  if (rawPrinting(s_.g.prt_use)) {
    if (!printer_.toRaw(layout, data, &why)) return failed(why);
    if (route) *route = 출력::원문;
    return true;
  }
  if (preview) {
    const auto plan = printer_.plan(layout, data, &why);
    if (!plan) return failed(why);
    if (previewer_) previewer_(*plan);
    if (route) *route = 출력::미리보기;
    return true;
  }
  if (!printer_.toPrinter(layout, data, &why, PrintJob::ticket(record, layout))) return failed(why);
  if (route) *route = 출력::인쇄기;
  return true;
}

void 송장양식편집::편집() {
  if (s_.g.viewOnly()) {
    s_.dialogs.show({S("여기서는 조회만 됩니다"), S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return;
  }
  송장양식손질(s_.dialogs, folder_, s_.clock, editor_).실행(s_.g.prt_use);
}
