/*
 * Holds the report viewer's logic apart from its widgets: it reads a period's shipments, sums them
 * into private and public volume and water trips, and builds one report kind at a time. 합계계산 comes
 * first, since it fixes the period and stores the trips that dis_grid hands to the kind builder,
 * and it ends by building the opening kind itself. Figures for paper pass through the station's
 * globals, where setLayoutTotals and dis_grid write them and 인쇄자료 picks them up. A failed read in
 * either step ends in failed, which empties totals, view and result together.
 */
#include "reports/viewer/general_viewer.h"

#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/station.h"
#include "reports/export/excel_export.h"
#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
// Only codes 1 and 5 keep a trip out of the count; an empty chek converts to 0 and counts.
bool counted(int chek) { return chek != 1 && chek != 5; }

}  // namespace

일반일보틀::일반일보틀(Station& station, 출하자료원& 자료)
    : s_(station), 자료_(자료), 결재_(station.local, station.g) {}

QString 일반일보틀::요일(const QDate& d) {
  static const QString letters = QStringLiteral("월화수목금토일");  // Qt: Monday is 1
  return d.isValid() ? letters.mid(d.dayOfWeek() - 1, 1) : QString();
}

void 일반일보틀::Load() {
  const QDate work = dates::parse(s_.g.yydate);
  s_.g.start_date = work;
  s_.g.end_date = work;
  시작_ = 끝_ = work;
  검색차번호_.clear();
  s_.g.ExcelFileName.clear();
  s_.cursors.put(kResult, Cursor());
}

// Never null, so 인쇄자료 and 엑셀출력 can dereference it without a test.
std::shared_ptr<Cursor> 일반일보틀::결과() const {
  auto c = s_.cursors.get(kResult);
  return c ? c : std::make_shared<Cursor>();
}

bool 일반일보틀::합계계산(const QDate& 시작상자, const QDate& 끝상자) {
  // A message box of this step takes the focus from the end box; that is no
  // second leaving of the box.
  if (busy_) return false;
  busy_ = true;
  Globals& g = s_.g;
  g.start_date1 = 시작상자;
  g.end_date1 = 끝상자;
  g.D_요일 = 요일(시작상자);
  g.D_요일1 = 요일(끝상자);
  기간_ = {시작상자, 끝상자};
  합계_ = {};
  QString why;
  // ok chains the steps: after a failure no later read runs, so why keeps the reason of the one
  // that failed.
  bool ok = 결재_.열기(&why);
  if (ok) s_.areas.open({40, S("CHUL_SEO"), WorkAreas::Kind::Table, localtables::seo});

  // The water trips and the ticket sums of the period and the whole start
  // month, in one read each; a period past the month's end counts in full.
  const 보고기간 span = 보기종류::읽을기간(기간_);
  Cursor trips, sums;
  std::vector<집계열> tripCols;
  for (송장열 c : {송장열::date, 송장열::cono, 송장열::code, 송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun,
                   송장열::bcode, 송장열::bhap, 송장열::time, 송장열::cno, 송장열::name, 송장열::bno, 송장열::chek})
    tripCols.push_back({집계::묶음, c});
  // The trips come in every status, so chek has to be tested row by row below, while the volume
  // sums carry their own status condition.
  ok = ok && 자료_.목록({출하표::물차, span, tripCols, 상태조건::전부, {}}, &trips, &why) &&
       자료_.집계({출하표::송장,
                   span,
                   {{집계::묶음, 송장열::date}, {집계::묶음, 송장열::scode}, {집계::합계, 송장열::lube}},
                   상태조건::집계대상,
                   {}},
                  &sums, &why);
  if (ok) {
    // The month is the start day's: for 30 January to 2 February it is 1 to 31 January, so the
    // February rows add to the period sums only.
    const QDate first = 기간_.valid() ? QDate(시작상자.year(), 시작상자.month(), 1) : QDate();
    const 보고기간 month{first, first.isValid() ? first.addMonths(1).addDays(-1) : QDate()};
    // Rows are grouped by day, so one read serves both totals: with a period of 10 to 12 March, a
    // row of 5 March adds to the month only and one of 11 March to both.
    for (int r = 0; r < sums.rowCount(); ++r) {
      const QDate d = sums.value(r, S("date")).toDate();
      const bool pub = 보기종류::관급(sums.value(r, S("scode")).toString());
      const double lube = sums.value(r, S("sum_lube")).toDouble();
      if (기간_.contains(d)) (pub ? 합계_.기간관급 : 합계_.기간사급) += lube;
      if (month.contains(d)) (pub ? 합계_.월관급 : 합계_.월사급) += lube;
    }
    // The water boxes count the trips of plant 1 that count.
    for (int r = 0; r < trips.rowCount(); ++r) {
      if (!counted(trips.value(r, S("chek")).toInt()) || trips.value(r, S("bno")).toString().trimmed() != u'1')
        continue;
      const QDate d = trips.value(r, S("date")).toDate();
      if (기간_.contains(d)) ++합계_.기간물차;
      if (month.contains(d)) ++합계_.월물차;
    }
    s_.cursors.put(kTrips, std::move(trips));
    ok = true;
  }
  // Must be cleared before dis_grid, which refuses to run while it is set.
  busy_ = false;
  if (!ok) {
    failed(why);
    return false;
  }
  return dis_grid(보기종류::거래처A5);
}

void 일반일보틀::setLayoutTotals() {
  Globals& g = s_.g;
  g.LUBE_TOTAL = 합계_.기간총계();
  g.GA_TOTAL = 합계_.기간관급;
  g.PO_TOTAL = 합계_.기간사급;
  g.TMG1 = 합계_.월사급;
  g.TMG2 = 합계_.월관급;
}

bool 일반일보틀::dis_grid(int 종류) {
  const 보기종류::정의* kind = 보기종류::찾기(종류);
  if (!kind || busy_) return false;
  busy_ = true;
  Globals& g = s_.g;
  // Recorded before the build, so after a failed one this kind still supplies the title, layout
  // and key.
  종류_ = 종류;
  g.prt_chk = 종류;
  g.FINAME = kind->키;
  // Each kind prints the period's figures unless it sets its own.
  setLayoutTotals();
  보기종류::입력 in{기간_, s_.cursors.get(kTrips).get(), 검색차번호_};
  QString why;
  const bool ok = 보기종류::만들기(종류, 자료_, in, &보기_, &why);
  busy_ = false;
  if (!ok) {
    failed(why);
    return false;
  }
  // Only values the kind has set replace the period's; PO_TOTAL, TMG1 and TMG2 stay as
  // setLayoutTotals wrote them.
  if (보기_.LUBE_TOTAL) g.LUBE_TOTAL = *보기_.LUBE_TOTAL;
  if (보기_.GA_TOTAL) g.GA_TOTAL = *보기_.GA_TOTAL;
  if (보기_.총회전수) g.총회전수 = *보기_.총회전수;
  if (보기_.CNT1_TOTAL) g.CNT1_TOTAL = *보기_.CNT1_TOTAL;
  Cursor rows = 보기_.행;
  rows.goTop();
  s_.cursors.put(kResult, std::move(rows));
  g.now_recno = 1;
  return true;
}

// Empties everything before the message opens, so figures of an earlier period cannot be printed
// or exported under the new one. The reason goes to the log only.
void 일반일보틀::failed(const QString& why) {
  합계_ = {};
  setLayoutTotals();
  보기_ = {};
  s_.cursors.put(kResult, Cursor());
  s_.g.now_recno = 1;
  s_.log.editlog(QStringLiteral("일보 View: 자료 읽기 실패: %1").arg(why));
  s_.dialogs.show({kReadFailed, kTitle, DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

bool 일반일보틀::차량목록(QString* error) {
  Cursor cars;
  if (!자료_.차량전부(&cars, error)) return false;
  s_.cursors.put(S("IM_CAR"), std::move(cars));
  return true;
}

// Grid rows start at 0 and now_recno at 1: row 4 becomes record 5.
void 일반일보틀::행이동(int row) { s_.g.now_recno = row + 1; }

PrintData 일반일보틀::인쇄자료() const {
  // A kind may supply separate rows for paper; without them the rows on screen are printed.
  PrintData d = 일보인쇄자료(보기_.인쇄행 ? *보기_.인쇄행 : *결과(), s_.g);
  QVariantMap& g = d.side[S("g")];
  g.insert(S("LUBE_TOTAL"), s_.g.LUBE_TOTAL);
  g.insert(S("GA_TOTAL"), s_.g.GA_TOTAL);
  g.insert(S("PO_TOTAL"), s_.g.PO_TOTAL);
  g.insert(S("TMG1"), s_.g.TMG1);
  g.insert(S("TMG2"), s_.g.TMG2);
  g.insert(S("총회전수"), s_.g.총회전수);
  g.insert(S("CNT1_TOTAL"), s_.g.CNT1_TOTAL);
  g.insert(S("D_요일"), s_.g.D_요일);
  g.insert(S("D_요일1"), s_.g.D_요일1);
  g.insert(S("prt_chk"), s_.g.prt_chk);
  // The layouts are shared with the report forms, which print the period and
  // month totals under their own names: those names carry this screen's figures.
  g.insert(S("D_관수량"), s_.g.GA_TOTAL);
  // Derived by subtraction so it follows a kind's own totals: 100 with 30 public gives 70,
  // whatever PO_TOTAL holds.
  g.insert(S("D_민수량"), s_.g.LUBE_TOTAL - s_.g.GA_TOTAL);
  g.insert(S("D_총계1"), s_.g.LUBE_TOTAL);
  g.insert(S("M_관수량"), s_.g.TMG2);
  g.insert(S("M_민수량"), s_.g.TMG1);
  g.insert(S("M_총계1"), s_.g.TMG1 + s_.g.TMG2);
  return d;
}

QString 일반일보틀::양식파일() const {
  const 보기종류::정의* kind = 보기종류::찾기(종류_);
  return kind ? LayoutFolder(s_.folder).fileOf(kind->양식) : QString();
}

bool 일반일보틀::인쇄(bool 미리보기, 일보출력& out) {
  const 보기종류::정의* kind = 보기종류::찾기(종류_);
  if (!kind) return false;
  s_.g.FINAME = kind->키;
  QString why;
  if (!결재_.gul(&why)) {
    s_.dialogs.show({QStringLiteral("결재란 자료를 읽을 수 없습니다.\n") + why, kTitle, DialogService::Icon::Stop,
                     DialogService::Buttons::Ok});
    return false;
  }
  LayoutError le;
  const auto layout = LayoutFolder(s_.folder).load(kind->양식, &le);
  if (!layout) {
    s_.dialogs.show({le.message(), kTitle, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  const PagePlan plan = planLayout(*layout, 인쇄자료());
  if (!(미리보기 ? out.미리보기(plan, &why) : out.인쇄(plan, &why))) {
    s_.dialogs.show({QStringLiteral("인쇄할 수 없습니다.\n") + why, kTitle, DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
    return false;
  }
  return true;
}

bool 일반일보틀::엑셀출력() {
  const 보기종류::정의* kind = 보기종류::찾기(종류_);
  if (!kind) return false;
  s_.g.FINAME = kind->키;
  s_.folder.ensureFolder(S("MADBF"));
  ExcelExport excel(s_.folder, s_.dialogs);
  // Exports the rows on screen, not a kind's separate print rows.
  return excel.make_excel(*결과(), kFormName, kind->키, s_.g.ExcelFileName).ok;
}

bool 일반일보틀::엑셀열기(DesktopFileOpener& opener) {
  return ExcelExport(s_.folder, s_.dialogs).엑셀파일열기(s_.g.ExcelFileName, opener);
}

void 일반일보틀::결재난우클릭() { 미리보기설정(s_.g, s_.dialogs, s_.log, s_.dspch); }

bool 일반일보틀::종료확인() {
  DialogService::Message m{kQuit, kTitle, DialogService::Icon::Question, DialogService::Buttons::YesNo};
  m.defaultButton = DialogService::Answer::Yes;
  return s_.dialogs.show(m) == DialogService::Answer::Yes;
}
