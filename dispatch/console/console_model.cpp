#include "dispatch/console/console_model.h"

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/db/schema.h"
#include "dispatch/console/entry_panel.h"
#include "plant/operation_gate.h"

namespace {

Cursor emptyShape(const char* table) {
  const TableDef* t = schema::findServerTable(QString::fromUtf8(table));
  return t ? Cursor(t->columnNames()) : Cursor();
}

}  // namespace

ConsoleModel::ConsoleModel(Station& station, PickList& picks, QObject* parent)
    : QObject(parent),
      s_(station),
      picks_(picks),
      legacy_(station.connections),
      reads_(station.router, legacy_),
      tripTable_(std::make_unique<차량일운행>(station.router, station.local, station.areas, station.g)) {
  tickets_ = std::make_shared<Cursor>(emptyShape("songjang"));
  schedules_ = std::make_shared<Cursor>(emptyShape("yejung"));
  ticketList_ = std::make_shared<Cursor>(emptyShape("songjang"));
  flags_ = 콘솔페이지::시작플래그();
  // The truck trip panel's row change after a one-trip change shows the
  // table's first truck.
  tripTable_->onFirstRow = [this](const 차량일운행::행& first) {
    setTruck(first.cno, first.name);
    시간별출하_grid3(first.cno);
  };
}

ConsoleModel::~ConsoleModel() = default;

QDate ConsoleModel::workDate() const {
  const QDate d = dates::parse(s_.g.yydate);
  return d.isValid() ? d : s_.g.ddate;
}

void ConsoleModel::viewFailed(const QString& what, const QString& detail) {
  s_.log.editlog(what + QStringLiteral(" ") + detail);
  if (loading_) {
    if (loadFailure_.isEmpty()) loadFailure_ = what;
    return;
  }
  showFailure(what);
}

void ConsoleModel::showFailure(const QString& message) {
  // The poll waits while the message is open: a second failing reload would
  // stack its message on the first.
  ScopedWork busy(s_.g.work);
  s_.dialogs.stop(message);
}

// ------------------------------------------------------------------ start

void ConsoleModel::로드(const QDate& pcDate) {
  Globals& g = s_.g;
  // The state a new console starts from.
  g.pbsangsan = g.pbsangsan2 = false;
  g.isediting = false;
  g.prt_chk = 1;
  g.BP1_SELE = 1;
  g.BP2_SELE = 0;
  g.HEAD = 0;
  g.batch_count1 = g.batch_count2 = 0;
  g.now_recno = 1;
  g.송장입력수정 = g.회차발행 = g.재발행 = g.삭제복구 = g.임의발행 = g.수정발행 = 0;
  // Tickets go to the printer; a test installation keeps printing off.
  g.송장인쇄 = g.testMode ? 0 : 1;
  g.BP1_ON = g.com1_use == QLatin1String("1") ? 1 : 0;
  g.BP2_ON = g.com2_use == QLatin1String("1") ? 1 : 0;

  // The day files keep the stamp of the day the console started, whatever
  // work date is chosen later and however long it runs.
  const QString stamp = dates::stamp(pcDate);
  g.lcymd = stamp;
  g.lcyjfname = QStringLiteral("YEDBF\\YE") + stamp + QStringLiteral(".DBF");
  g.lcsjfname = QStringLiteral("SODBF\\SO") + stamp + QStringLiteral(".DBF");
  g.lcsefname = QStringLiteral("SEDBF\\SE") + stamp + QStringLiteral(".TXT");
  g.lcwcfname = QStringLiteral("WADBF\\WA") + stamp + QStringLiteral(".DBF");
  s_.log.setFileName(g.lcsefname);

  QString why;
  const LocalTableDef chart{kChartTable, {{QStringLiteral("gen1"), LocalType::Memo, 10, 0}}, 1};
  if (s_.local.create(chart, &why))
    s_.areas.open({121, QStringLiteral("ZELK_GR1"), WorkAreas::Kind::Table, kChartTable});
  else
    s_.log.editlog(QStringLiteral("차트 테이블을 열 수 없습니다: ") + why);
  // The truck trip table is built by the day load, which the form's Init
  // runs right after: built here too, it would be read twice at every start.
}

void ConsoleModel::초기화() {
  Globals& g = s_.g;
  g.iSelectedPlanCode = 0;
  g.prt_chk = 1;
  g.v_ye_chk = 0;
  flags_ = 콘솔페이지::시작플래그();
  emit pageFlagsChanged();
  tot_yejung();
}

// --------------------------------------------------------------- day load

void ConsoleModel::clearDay() {
  *tickets_ = emptyShape("songjang");
  *schedules_ = emptyShape("yejung");
  *ticketList_ = emptyShape("songjang");
  gridRows_ = Cursor(schedules_->columns());
  gridBound_ = false;
  gridCurrent_ = ticketListCurrent_ = -1;
  totals_ = {};
  s_.g.tot_ye = s_.g.tot_ch = s_.g.tot_jan = 0;
  // The next poll sees a change and tries the day again.
  s_.g.oye_tlastmodified = 0;
  scheduleTickets_ = {};
  truckTickets_ = {};
  // The truck box's figures belong to the day that could not be read.
  tripsText_.clear();
  volume_ = 0;
  hourly_ = {};
  newest_ = Cursor();
  trips_.clear();
  chartText_ = 요약::차트자료({});
  ownTrucks_ = Cursor();
  year_ = 요약::년현황(std::vector<요약::일자별량>{}, workDate());
  water_ = {};
  emit listsCleared();
  emit yearTotalsChanged();
  emit newestChanged();
  emit chartChanged();
  emit ticketListChanged();
  emit waterListChanged();
  emit hourlyChanged();
  emit ownTrucksChanged();
  emit scheduleGridChanged();
  emit totalsChanged();
  emit scheduleTicketsChanged();
  emit truckTicketsChanged();
}

void ConsoleModel::tot_yejung() {
  Globals& g = s_.g;
  loading_ = true;
  tripsThisLoad_ = false;
  loadFailure_.clear();
  failure_.clear();
  const QDate day = workDate();

  // 1: the lists that follow the chosen schedule and truck start empty.
  scheduleTickets_ = {};
  truckTickets_ = {};
  emit listsCleared();

  // 2: a date on or before the cut-over date is the legacy database's, read-only.
  const bool legacy = g.최초사용일자.isValid() && day <= g.최초사용일자;
  g.qrn_work = legacy ? 0 : 1;
  emit cutOverChanged(legacy);

  // 3: tickets and schedules. A failed read shows one message and clears the
  // console, so the previous day is never shown under the new date.
  QString why;
  std::shared_ptr<Cursor> tickets, schedules;
  if (legacy && !reads_.legacyOpen()) {
    failure_ = kLegacyClosed;
    why = QStringLiteral("legacy connection not open");
  } else if (!(tickets = reads_.송장(day, legacy, &why)) || !(schedules = reads_.예정(day, legacy, &why))) {
    failure_ = kReadFailed;
  }
  if (!failure_.isEmpty()) {
    loading_ = false;
    s_.log.editlog(QStringLiteral("tot_yejung ") + dates::text(day) + QStringLiteral(": ") + why);
    s_.cursors.put(출하자료::kTickets, emptyShape("songjang"));
    s_.cursors.put(출하자료::kSchedules, emptyShape("yejung"));
    tickets_ = s_.cursors.get(출하자료::kTickets);
    schedules_ = s_.cursors.get(출하자료::kSchedules);
    clearDay();
    showFailure(failure_);
    emit dayLoaded();
    return;
  }
  tickets_ = tickets;
  schedules_ = schedules;

  // 4, 5, 7, 8: the totals over every counted ticket and every schedule.
  totals_ = 일집계::집계(*tickets_, *schedules_);

  // 6: the views, in their order. The trip table takes the day's trips from
  // the tickets just read (an own day's; a legacy day's are not the own
  // database's, which the table counts).
  년현황();
  list3_disp();
  trucksToday_ = 요약::트럭별하루(*tickets_);
  const 차량일운행::일횟수표 dayTrips = 요약::트럭별회전(trucksToday_);
  운행표빌드(legacy ? nullptr : &dayTrips);
  if (flags_[콘솔페이지::플래그::출하현황]) 차량별출하();
  if (flags_[콘솔페이지::플래그::송장관리]) grid1_ini();
  if (flags_[콘솔페이지::플래그::물차현황]) 물차_grid();
  시간별출하_grid2();
  자차운행내역();
  예정표시();

  g.tot_ye = totals_.tot_ye;
  g.tot_ch = totals_.tot_ch;
  g.tot_jan = totals_.tot_jan;
  g.oye_tlastmodified = totals_.tot_ye;

  // 9: with the schedule page chosen, "잔량" is what the shown schedules still
  // have to ship by their stored counters, and the grid returns to the
  // schedule of the ticket issued last.
  if (flags_[콘솔페이지::플래그::예정관리]) {
    g.tot_jan = 일집계::잔량합(gridRows_);
    gridCurrent_ = -1;
    for (int r = 0; r < gridRows_.rowCount(); ++r)
      if (gridRows_.value(r, QStringLiteral("code")).toInt() == g.v_ccode) gridCurrent_ = r;
    if (gridBound_) gridRows_.go(std::max(gridCurrent_, 0));
    emit scheduleGridChanged();
    emit focusScheduleGridRequested();
  }
  emit totalsChanged();

  loading_ = false;
  if (!loadFailure_.isEmpty()) {
    failure_ = loadFailure_;
    showFailure(loadFailure_);
  }
  emit dayLoaded();
}

void ConsoleModel::예정표시() {
  // The grid's rows: with the in-progress filter only schedules whose status is
  // blank; legacy orders are all finished and are shown unfiltered.
  gridRows_ = *schedules_;
  if (s_.g.qrn_work == 1 && s_.g.v_ye_chk == 1)
    gridRows_ = schedules_->filtered([](const Cursor& c, int r) {
      return text::leadingNumber(c.value(r, QStringLiteral("STA_TIME")).toString()) == 0;
    });
  gridBound_ = false;
  gridCurrent_ = -1;
  // Every day load binds the grid, whatever page was chosen last: a grid left
  // bound to an older load would show old 출하량 and 잔량 beside new totals.
  if (gridRows_.isEmpty()) {
    emit scheduleGridChanged();
    return;
  }
  gridRows_.goTop();
  gridBound_ = true;
  gridCurrent_ = 0;
  s_.g.now_recno1 = 1;
  emit scheduleGridChanged();
  // The focus goes to the grid only on its own page.
  if (!loading_ || flags_[콘솔페이지::플래그::예정관리]) emit focusScheduleGridRequested();
}

void ConsoleModel::grid2_ini() {
  QString why;
  const bool legacy = s_.g.qrn_work == 0;
  if (legacy && !reads_.legacyOpen()) {
    viewFailed(kLegacyClosed, QStringLiteral("grid2_ini"));
    return;
  }
  auto rows = reads_.예정(workDate(), legacy, &why);
  if (!rows) {
    gridBound_ = false;
    gridRows_ = Cursor(schedules_->columns());
    emit scheduleGridChanged();
    viewFailed(QStringLiteral("출하 예정을 읽지 못했습니다."), why);
    return;
  }
  schedules_ = rows;
  예정표시();
}

bool ConsoleModel::예정읽기(const QDate& day, Cursor* out, QString* error) {
  const bool legacy = s_.g.최초사용일자.isValid() && day <= s_.g.최초사용일자;
  if (legacy && !reads_.legacyOpen()) {
    if (error) *error = kLegacyClosed;
    return false;
  }
  const auto rows = reads_.예정(day, legacy, error);
  if (!rows) return false;
  *out = *rows;
  return true;
}

void ConsoleModel::grid1_ini() {
  Globals& g = s_.g;
  g.old_colm = QStringLiteral("Column1");
  g.so_pos = 1;
  ticketListCurrent_ = -1;
  QString why;
  const bool legacy = g.qrn_work == 0;
  출하자료::목록조건 c;
  c.hideDeleted = g.DEL_CHK == 1;
  c.oneSchedule = g.code_chk == 1;
  c.code = g.ccode;
  c.orderKey = g.order_key.isEmpty() ? QStringLiteral("CONO") : g.order_key;
  std::shared_ptr<Cursor> rows;
  if (!(legacy && !reads_.legacyOpen())) rows = reads_.송장목록(workDate(), legacy, c, &why);
  if (!rows) {
    *ticketList_ = emptyShape("songjang");
    emit ticketListChanged();
    viewFailed(legacy ? kLegacyClosed : QStringLiteral("송장 목록을 읽지 못했습니다."), why);
    return;
  }
  ticketList_ = rows;
  // The last ticket is the current row.
  if (!ticketList_->isEmpty()) {
    ticketListCurrent_ = ticketList_->rowCount() - 1;
    ticketList_->go(ticketListCurrent_);
  }
  emit ticketListChanged();
}

void ConsoleModel::송장선택(int cono) {
  for (int r = 0; r < ticketList_->rowCount(); ++r)
    if (ticketList_->value(r, QStringLiteral("cono")).toInt() == cono) {
      ticketListCurrent_ = r;
      ticketList_->go(r);
      emit ticketListChanged();
      return;
    }
}

void ConsoleModel::거래처별출하현황1(int code) {
  scheduleTickets_ = {};
  if (code == 0) {
    emit scheduleTicketsChanged();
    return;
  }
  QString chkman;
  for (int r = 0; r < schedules_->rowCount(); ++r)
    if (schedules_->value(r, QStringLiteral("code")).toInt() == code)
      chkman = schedules_->value(r, QStringLiteral("chkman")).toString();
  QString why;
  const bool legacy = s_.g.qrn_work == 0;
  std::optional<Cursor> rows;
  if (!(legacy && !reads_.legacyOpen())) rows = reads_.예정별송장(workDate(), code, legacy, &why);
  if (!rows) {
    emit scheduleTicketsChanged();
    viewFailed(legacy ? kLegacyClosed : QStringLiteral("예정별 송장을 읽지 못했습니다."), why);
    return;
  }
  scheduleTickets_ = 요약::예정별송장(*rows, chkman, legacy);
  emit scheduleTicketsChanged();
  // The list's first truck goes into the truck box, and its tickets are shown.
  const Cursor& list = scheduleTickets_.rows;
  setTruck(list.value(0, QStringLiteral("cno")).toString(), list.value(0, QStringLiteral("name")).toString());
  if (!list.isEmpty()) 차량별출하현황1();
}

void ConsoleModel::차량별출하현황1() {
  truckTickets_ = 요약::차량별출하현황1(*tickets_, truck_);
  if (!truckTickets_.list.rows.isEmpty()) {
    tripsText_ = truckTickets_.탕수글();
    volume_ = truckTickets_.총량;
  }
  emit truckTicketsChanged();
}

void ConsoleModel::시간별출하_grid1() {
  hourly_ = 요약::시간별출하(*tickets_, QString(), s_.g.order_key1);
  if (hourly_.current >= 0) s_.g.now_recno4 = hourly_.current + 1;
  emit hourlyChanged();
}

void ConsoleModel::시간별출하_grid2() {
  hourly_ = 요약::시간별출하(*tickets_, truck_, s_.g.order_key1);
  if (hourly_.current >= 0) s_.g.now_recno4 = hourly_.current + 1;
  emit hourlyChanged();
}

void ConsoleModel::시간별출하_grid3(const QString& panelTruck) {
  hourly_ = 요약::시간별출하(*tickets_, panelTruck, s_.g.order_key1);
  if (hourly_.current >= 0) s_.g.now_recno4 = hourly_.current + 1;
  emit hourlyChanged();
}

void ConsoleModel::list3_disp() {
  newest_ = 요약::최근송장(*tickets_);
  emit newestChanged();
}

void ConsoleModel::년현황() {
  // The year runs from 1 January to the work date; the shared month range
  // `s_date`/`e_date` of the reports stays as it is.
  const QDate day = workDate();
  QString why;
  const auto rows = reads_.일자별량(QDate(day.year(), 1, 1), day, &why);
  if (!rows) {
    year_ = 요약::년현황(std::vector<요약::일자별량>{}, day);
    emit yearTotalsChanged();
    viewFailed(QStringLiteral("월별 출하량을 읽지 못했습니다."), why);
    return;
  }
  year_ = 요약::년현황(*rows, day);
  emit yearTotalsChanged();
}

void ConsoleModel::물차_grid() {
  QString why;
  const auto rows = reads_.물차(workDate(), &why);
  if (!rows) {
    water_ = {};
    emit waterListChanged();
    viewFailed(QStringLiteral("물차 자료를 읽지 못했습니다."), why);
    return;
  }
  water_ = 요약::물차(*rows);
  if (water_.current >= 0) s_.g.w_cono = water_.rows.value(0, QStringLiteral("cono")).toInt();
  emit waterListChanged();
}

void ConsoleModel::차량별출하() {
  trips_ = 요약::차량별출하(*tickets_);
  chartText_ = 요약::차트자료(trips_);
  // The chart table keeps the data text, as the stored chart object did.
  LocalTable chart = s_.local.table(kChartTable);
  const std::vector<int> recnos = chart.valid() ? chart.recnos() : std::vector<int>{};
  if (!recnos.empty()) chart.update(recnos.front(), {{QStringLiteral("gen1"), chartText_}});
  emit chartChanged();
}

void ConsoleModel::자차운행내역() {
  QString why;
  std::optional<std::vector<요약::월운행>> month;
  std::optional<Cursor> own;
  if (tripsThisLoad_) {
    // The trip table of this load has just read the month's counts and the trucks.
    month.emplace();
    for (const 차량일운행::월횟수& m : tripTable_->월운행()) month->push_back({m.cno, m.회전});
    own = tripTable_->차량().filtered(
        [](const Cursor& c, int r) { return c.value(r, QStringLiteral("gubun")).toString() == QLatin1String("1"); });
  } else {
    month = reads_.월운행(workDate(), &why);
    if (month) own = reads_.자차(&why);
  }
  if (!month || !own) {
    ownTrucks_ = Cursor();
    emit ownTrucksChanged();
    viewFailed(QStringLiteral("자차 운행 자료를 읽지 못했습니다."), why);
    return;
  }
  ownTrucks_ = 요약::자차운행내역(trucksToday_, *own, *month);
  emit ownTrucksChanged();
}

void ConsoleModel::총차량운행현황() { 운행표빌드(nullptr); }

void ConsoleModel::운행표빌드(const 차량일운행::일횟수표* dayTrips) {
  QString why;
  const bool built = tripTable_->총차량운행현황(&why, dayTrips);
  if (loading_) tripsThisLoad_ = built;
  if (!built) viewFailed(QStringLiteral("차량 운행현황을 읽지 못했습니다."), why);
  emit tripTableChanged();
}

bool ConsoleModel::carupdw(const QString& cno, const QString& direction) {
  const bool found = tripTable_->carupdw(cno, direction);
  if (found) emit tripTableChanged();
  return found;
}

// ------------------------------------------------------------------ pages

void ConsoleModel::setPollEnabled(bool on) {
  if (poll_ == on) return;
  poll_ = on;
  emit pollChanged(on);
}

void ConsoleModel::페이지선택(콘솔페이지::페이지 page) {
  const 콘솔페이지::선택효과 e = 콘솔페이지::선택(page);
  if (e.플래그변경) {
    flags_ = e.flags;
    emit pageFlagsChanged();
  }
  if (e.poll == 콘솔페이지::선택효과::폴::켬) setPollEnabled(true);
  if (e.poll == 콘솔페이지::선택효과::폴::끔) setPollEnabled(false);
  if (e.전체재조회) tot_yejung();
  if (e.차트) 차량별출하();
  if (e.예정목록) grid2_ini();
  if (e.송장목록) {
    s_.g.order_key = QStringLiteral("CONO");
    grid1_ini();
  }
  if (e.물차목록) 물차_grid();
  if (e.수동송장) emit manualTicketPageChosen();
}

void ConsoleModel::시간별정렬(const QString& column) {
  s_.g.order_key1 = column;
  시간별출하_grid1();
}

void ConsoleModel::송장정렬(const QString& orderKey) {
  s_.g.order_key = orderKey;
  grid1_ini();
}

// -------------------------------------------------------------- truck box

void ConsoleModel::setTruck(const QString& cno, const QString& name) {
  truck_ = cno;
  driver_ = name;
  emit truckChanged();
}

void ConsoleModel::차번호입력(const QString& typed) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) return;
  // A text beginning with a digit finds trucks by number, any other by driver.
  const bool byNumber = text.at(0).isDigit();
  std::vector<차량일운행::행> found;
  for (const 차량일운행::행& r : tripTable_->rows())
    if ((byNumber ? r.cno : r.name).contains(text)) found.push_back(r);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  Cursor picks(QStringList{"cno", "name"});
  for (const auto& r : found) picks.appendRow({r.cno, r.name});
  picks.goTop();
  int chosen = picks.isEmpty() ? -1 : 0;
  if (picks.rowCount() > 1) {
    // Where the entry panel's truck picker of plant 1 stands.
    const 목록모양 shape = 차량선택모양(1);
    chosen = picks_.pick(shape, picks, 0);
  }
  s_.cursors.put(QStringLiteral("v_차량일운행"), picks);
  // The box shows the truck it filters by: the picked one, or what was typed
  // when no truck matched.
  truck_ = chosen >= 0 ? picks.value(chosen, QStringLiteral("cno")).toString().trimmed() : typed;
  driver_ = chosen >= 0 ? picks.value(chosen, QStringLiteral("name")).toString() : QString();
  emit truckChanged();
  차량별출하현황1();
  시간별출하_grid2();
}

void ConsoleModel::예정송장행(int row) {
  const Cursor& list = scheduleTickets_.rows;
  s_.g.NOW_RECNO_거 = row + 1;
  setTruck(list.value(row, QStringLiteral("cno")).toString(), list.value(row, QStringLiteral("name")).toString());
  if (row >= 0 && row < list.rowCount()) {
    차량별출하현황1();
    시간별출하_grid2();
  } else {
    truckTickets_ = {};
    emit truckTicketsChanged();
  }
}

void ConsoleModel::자차행(int row) {
  setTruck(ownTrucks_.value(row, QStringLiteral("cno")).toString(),
           ownTrucks_.value(row, QStringLiteral("name")).toString());
  if (row >= 0 && row < ownTrucks_.rowCount()) {
    차량별출하현황1();
  } else {
    truckTickets_ = {};
    emit truckTicketsChanged();
  }
}
