/*
 * Runs the build, printing and export around the parts a 일보 supplies. Init calls build, which
 * loads the customer classes, reads the period's tickets, computes the totals, stores them in the
 * local tables and the globals, and lets grid fill the named result cursor. Printing and export
 * work from that cursor and the globals, so they show the state the last build or refresh left.
 * Init and 격자다시 share building_ against re-entry, and both hand a failure to failed, which blanks
 * result and totals.
 */
#include "reports/frame/report_frame.h"

#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/station.h"
#include "reports/export/excel_export.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The same field under the name the general viewer's rows use, both ways.
const std::pair<const char*, const char*> kAliases[] = {
    {"거래처", "saho"}, {"현장명", "hyun"}, {"규격명", "bhap"}, {"혼화제", "honhwa"}};

// QVariantMap's own lookup minds case, so the keys are scanned: a column "SAHO" counts as "saho"
// and gets no second entry.
bool hasKey(const QVariantMap& m, const QString& key) {
  for (auto it = m.constBegin(); it != m.constEnd(); ++it)
    if (it.key().compare(key, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QVariant valueOf(const QVariantMap& m, const QString& key) {
  for (auto it = m.constBegin(); it != m.constEnd(); ++it)
    if (it.key().compare(key, Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

}  // namespace

QVariantMap 일보전역(const Globals& g) {
  QVariantMap m{{S("D_관수량"), g.D_관수량},       {S("D_민수량"), g.D_민수량},   {S("D_총계1"), g.D_총계1},
                {S("M_관수량"), g.M_관수량},       {S("M_민수량"), g.M_민수량},   {S("M_총계1"), g.M_총계1},
                {S("start_date1"), g.start_date1}, {S("end_date1"), g.end_date1}, {S("start_date"), g.start_date},
                {S("end_date"), g.end_date},       {S("yydate"), g.yydate},       {S("FINAME"), g.FINAME},
                {S("결재칸수"), g.결재칸수}};
  // The first digit is the number of boxes, the second the box: two boxes give 결재21 and 결재22.
  for (int n = 1; n <= 결재난::kMaxBoxes; ++n)
    for (int k = 1; k <= n; ++k) m.insert(QStringLiteral("결재%1%2").arg(n).arg(k), g.결재[size_t(n)][size_t(k)]);
  return m;
}

PrintData 일보인쇄자료(const Cursor& result, const Globals& g,
                       const std::function<void(int row, QVariantMap& 행)>& 보탬) {
  std::vector<QVariantMap> rows;
  rows.reserve(size_t(result.rowCount()));
  const QStringList cols = result.columns();
  for (int r = 0; r < result.rowCount(); ++r) {
    QVariantMap m;
    const QVariantList& values = result.row(r);
    for (int c = 0; c < cols.size(); ++c) m.insert(cols.at(c), values.value(c));
    for (const auto& [ours, viewers] : kAliases) {
      const QString a = S(ours), b = S(viewers);
      // A row with both names keeps both values as they are, and a row with neither gets neither.
      if (hasKey(m, a) && !hasKey(m, b))
        m.insert(b, valueOf(m, a));
      else if (hasKey(m, b) && !hasKey(m, a))
        m.insert(a, valueOf(m, b));
    }
    // This runs after the aliases, so it can replace a field under either name, but what it adds
    // gets no alias.
    if (보탬) 보탬(r, m);
    rows.push_back(std::move(m));
  }
  PrintData d = PrintData::ofRows(std::move(rows));
  d.side[S("g")] = 일보전역(g);
  return d;
}

일보틀::일보틀(Station& station, 출하자료원& 자료, 일보& 보고)
    : s_(station), 자료_(자료), 보고_(보고), 결재_(station.local, station.g) {}

void 일보틀::Load() {
  const QDate work = dates::parse(s_.g.yydate);
  s_.g.start_date = work;
  s_.g.end_date = work;
  s_.g.ExcelFileName.clear();
  s_.cursors.put(보고_.결과이름(), Cursor(보고_.결과열()));
}

// Without a cursor of that name an empty one with the report's columns is returned, so printing
// and export can dereference the result unchecked.
std::shared_ptr<Cursor> 일보틀::결과() const {
  auto c = s_.cursors.get(보고_.결과이름());
  return c ? c : std::make_shared<Cursor>(보고_.결과열());
}

bool 일보틀::Init(const QDate& 시작상자, const QDate& 끝상자) {
  // A message box of the build takes the focus from the end box; that is no
  // second leaving of the box.
  if (building_) return false;
  building_ = true;
  QString why;
  // The build starts from the default key; printing and export set FINAME anew from 키(), which a
  // report may let depend on what was built.
  s_.g.FINAME = 보고_.기본키();
  s_.g.start_date1 = 시작상자;
  s_.g.end_date1 = 끝상자;
  failed_ = !build({시작상자, 끝상자}, &why);
  if (failed_) failed(why);
  const QStringList missing = 분류_.없는코드();
  if (!missing.isEmpty())
    s_.log.editlog(QStringLiteral("일보 %1: 거래처 자료에 없는 거래처코드 (민수로 집계): %2")
                       .arg(보고_.양식명(), missing.join(QStringLiteral(", "))));
  // The flag falls only after failed has shown its message, so leaving the end box during that
  // message starts no second build.
  building_ = false;
  return !failed_;
}

bool 일보틀::build(const 보고기간& 기간, QString* error) {
  // The approval-box table stands in its work area before any button is used.
  if (!결재_.열기(error)) return false;
  s_.areas.open({40, S("CHUL_SEO"), WorkAreas::Kind::Table, localtables::seo});

  Cursor customers;
  if (!자료_.거래처분류(&customers, error)) return false;
  // The public class comes from the globals and replaces the table's own default. The classes must
  // be loaded before the totals, which split each sum by them, and before the cursor is moved away
  // below.
  분류_.채우기(customers, s_.g.MG_관수);
  s_.cursors.put(S("v_ger1"), std::move(customers));

  // The report's period read, when it makes one the totals can come from.
  std::optional<일보::기간읽기> shared = 보고_.기간송장(기간);
  Cursor period;
  // 합계로쓰기 may add columns to the request, so it has to run before the read. When it refuses, the
  // request is dropped and the report gets a null 기간송장.
  if (shared && !합계로쓰기(&shared->요청, shared->묶음, 기간)) shared.reset();
  if (shared && !(shared->묶음 ? 자료_.집계(shared->요청, &period, error) : 자료_.목록(shared->요청, &period, error)))
    return false;
  if (!송장일월집계(자료_, 분류_, 기간, shared ? &period : nullptr, &집계_, error)) return false;

  // `month1` and `월집계` for the console and the month report, brought up to date at
  // every build (a table that would not change is not written again).
  for (const QString& t : {localtables::month1, localtables::월집계})
    if (!s_.local.create(*localtables::find(t), error)) return false;
  std::vector<QVariantMap> days;
  days.reserve(집계_.month1.size());
  for (const 일자합계& d : 집계_.month1)
    days.push_back({{S("scode"), d.scode},
                    {S("chek"), 0},
                    {S("월"), d.date.month()},
                    {S("date"), d.date},
                    {S("관수량"), d.량.관수량},
                    {S("민수량"), d.량.민수량}});
  if (!s_.local.table(localtables::month1).replaceAllIfChanged(days, error)) return false;
  std::vector<QVariantMap> month;
  // Without counted tickets in the month stretch the list stays empty, which leaves the table
  // without a row instead of one with zeros.
  if (집계_.당월있음)
    month.push_back(
        {{S("월"), 기간.시작.month()}, {S("관수량"), 집계_.당월합계.관수량}, {S("민수량"), 집계_.당월합계.민수량}});
  if (!s_.local.table(localtables::월집계).replaceAllIfChanged(month, error)) return false;
  // The globals are set before the grid routine, which can read them through its context.
  setTotals();

  // The grid routine comes last because it may take the rows out of period, and the totals have
  // been drawn from them by now.
  return grid(기간, shared ? &period : nullptr, error);
}

bool 일보틀::grid(const 보고기간& 기간, Cursor* 기간송장, QString* error) {
  일보문맥 문맥{s_.g, 자료_, 분류_, 집계_, s_.cursors, 기간, s_.local, s_.areas, 기간송장};
  // The rows are collected in a local cursor and published only on success, so a failed routine
  // never shows a half-filled result.
  Cursor result(보고_.결과열());
  if (!보고_.dis_grid(문맥, &result, error)) return false;
  result.goTop();
  s_.cursors.put(보고_.결과이름(), std::move(result));
  s_.g.now_recno = 1;
  return true;
}

bool 일보틀::격자다시() {
  if (building_) return false;
  building_ = true;
  QString why;
  // Null makes the report read its tickets itself, since the rows shared during the build lived
  // only as long as that build.
  failed_ = !grid(집계_.기간, nullptr, &why);
  if (failed_) failed(why);
  building_ = false;
  return !failed_;
}

void 일보틀::failed(const QString& why) {
  empty();
  s_.log.editlog(QStringLiteral("일보 %1: 자료 읽기 실패: %2").arg(보고_.양식명(), why));
  s_.dialogs.show({kReadFailed, kTitle, DialogService::Icon::Stop, DialogService::Buttons::Ok});
}

void 일보틀::setTotals() {
  Globals& g = s_.g;
  g.D_관수량 = 집계_.기간합계.관수량;
  g.D_민수량 = 집계_.기간합계.민수량;
  g.D_총계1 = 집계_.기간합계.총계();
  g.M_관수량 = 집계_.당월합계.관수량;
  g.M_민수량 = 집계_.당월합계.민수량;
  g.M_총계1 = 집계_.당월합계.총계();
}

void 일보틀::empty() {
  // The period outlives the reset because 격자다시 takes its period from 집계_.
  const 보고기간 기간 = 집계_.기간;
  집계_ = 송장집계결과{};
  집계_.기간 = 기간;
  setTotals();
  s_.cursors.put(보고_.결과이름(), Cursor(보고_.결과열()));
  s_.g.now_recno = 1;
  // No earlier build's day and month totals stay behind for the console either.
  for (const QString& t : {localtables::month1, localtables::월집계})
    if (s_.local.tableExists(t)) s_.local.table(t).zap();
}

// NOW_RECNO counts from 1: grid row 0 becomes record 1.
void 일보틀::행이동(int row) { s_.g.now_recno = row + 1; }

PrintData 일보틀::인쇄자료() const {
  return 일보인쇄자료(*결과(), s_.g, [this](int row, QVariantMap& m) { 보고_.인쇄행(row, m); });
}

QString 일보틀::양식파일() const { return LayoutFolder(s_.folder).fileOf(보고_.편집양식()); }

bool 일보틀::인쇄(bool 미리보기, 일보출력& out) {
  s_.g.FINAME = 보고_.키();
  QString why;
  if (!결재_.gul(&why)) {
    s_.dialogs.show({QStringLiteral("결재란 자료를 읽을 수 없습니다.\n") + why, kTitle, DialogService::Icon::Stop,
                     DialogService::Buttons::Ok});
    return false;
  }
  LayoutError le;
  const auto layout = LayoutFolder(s_.folder).load(보고_.인쇄양식(), &le);
  if (!layout) {
    s_.dialogs.show({le.message(), kTitle, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // 인쇄자료 copies FINAME and the approval titles out of the globals, so it must follow both the
  // key's assignment and gul. One plan serves all copies.
  const PagePlan plan = planLayout(*layout, 인쇄자료());
  // A count of 0 or less still gives one copy, and the preview is called once per copy too. A
  // failure stops the loop, but copies already sent stay sent.
  for (int copy = 0; copy < std::max(1, 보고_.인쇄매수()); ++copy) {
    const bool ok = 미리보기 ? out.미리보기(plan, &why) : out.인쇄(plan, &why);
    if (!ok) {
      s_.dialogs.show({QStringLiteral("인쇄할 수 없습니다.\n") + why, kTitle, DialogService::Icon::Exclamation,
                       DialogService::Buttons::Ok});
      return false;
    }
  }
  return true;
}

bool 일보틀::엑셀출력(DesktopFileOpener& opener) {
  s_.g.FINAME = 보고_.키();
  s_.folder.ensureFolder(S("MADBF"));
  ExcelExport excel(s_.folder, s_.dialogs);
  const 엑셀결과 r = excel.make_excel(*결과(), 보고_.양식명(), s_.g.FINAME, s_.g.ExcelFileName);
  // The file is opened only after a successful export, and the result is true only when both steps
  // succeed.
  return r.ok && excel.엑셀파일열기(s_.g.ExcelFileName, opener);
}

void 일보틀::결재난우클릭() { 미리보기설정(s_.g, s_.dialogs, s_.log, s_.dspch); }

bool 일보틀::종료확인() {
  DialogService::Message m{kQuit, kTitle, DialogService::Icon::Question, DialogService::Buttons::YesNo};
  m.defaultButton = DialogService::Answer::Yes;
  return s_.dialogs.show(m) == DialogService::Answer::Yes;
}
