#pragma once
// The state of the dispatch console and what changes it, without any widget:
// the day load `tot_yejung` with its reads (own or legacy by the cut-over
// date), totals and the refresh of every view in its order; the schedule list
// `grid2_ini` and its binding rule; the summary views; the page choices and
// their flags; the truck box. The console's panels show what it holds and
// listen to its signals; other forms reach it through the console.

#include <QDate>
#include <QObject>
#include <functional>
#include <memory>

#include "app/db/legacy_shipments.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "dispatch/console/page_rules.h"
#include "fleet/trips/trip_table.h"
#include "shipments/day_reads.h"
#include "shipments/day_totals.h"
#include "shipments/summary_views.h"

class ConsoleModel : public QObject {
  Q_OBJECT
 public:
  ConsoleModel(Station& station, PickList& picks, QObject* parent = nullptr);
  ~ConsoleModel() override;

  Station& station() { return s_; }
  Globals& g() { return s_.g; }

  // --- start -------------------------------------------------------------------
  // The form's Load: resets the shared state, names the day files after the
  // PC's date (kept for the whole run) and opens the chart table. The truck
  // trip table comes with the day load of the Init that follows.
  void 로드(const QDate& pcDate);
  // The form's Init up to the day load: start values, the page flag
  // `예정관리`; then the day load.
  void 초기화();

  // --- day load ----------------------------------------------------------------
  void tot_yejung();
  // `grid2_ini`: reads the day's schedules and binds the grid (on every day
  // load, whatever page was chosen last).
  void grid2_ini();
  // The day's schedules as the day load reads them (own, or legacy on or
  // before the cut-over date), without changing what the console shows.
  bool 예정읽기(const QDate& day, Cursor* out, QString* error);
  void grid1_ini();
  // Makes the ticket with that number the ticket list's current row.
  void 송장선택(int cono);
  void 거래처별출하현황1(int code);
  void 차량별출하현황1();
  void 시간별출하_grid1();
  void 시간별출하_grid2();
  void 시간별출하_grid3(const QString& panelTruck);
  void list3_disp();
  void 년현황();
  void 물차_grid();
  void 차량별출하();
  void 자차운행내역();
  void 총차량운행현황();
  bool carupdw(const QString& cno, const QString& direction);

  // --- pages -------------------------------------------------------------------
  void 페이지선택(콘솔페이지::페이지 page);
  const 콘솔페이지::플래그들& flags() const { return flags_; }
  bool flag(콘솔페이지::플래그 f) const { return flags_[f]; }
  bool pollEnabled() const { return poll_; }
  void setPollEnabled(bool on);
  // `order_key1` from a header of the per-truck page, then the whole day's hourly list.
  void 시간별정렬(const QString& column);
  // `order_key` from a header of the ticket page (an `order_key` text of the
  // fixed list), then the ticket list.
  void 송장정렬(const QString& orderKey);

  // --- truck box ---------------------------------------------------------------
  const QString& 차번호() const { return truck_; }
  const QString& 기사이름() const { return driver_; }
  void setTruck(const QString& cno, const QString& name);
  // Leaving the truck box with text in it: the truck pick from the trip table.
  void 차번호입력(const QString& typed);
  // Row changes of the lists "예정별 송장발행내역" and "자차운행내역" (a row at or
  // past the end empties the ticket list of one truck).
  void 예정송장행(int row);
  void 자차행(int row);

  // --- what the views show -----------------------------------------------------
  bool legacyDay() const { return s_.g.qrn_work == 0; }
  const Cursor& 송장() const { return *tickets_; }
  const Cursor& 예정전체() const { return *schedules_; }
  // The schedule grid's rows while bound (filtered by `v_ye_chk`) and its current row.
  bool 예정바인드() const { return gridBound_; }
  const Cursor& 예정격자() const { return gridRows_; }
  int 예정현재() const { return gridCurrent_; }
  const 일집계::결과& 합계() const { return totals_; }
  double 잔량표시() const { return s_.g.tot_jan; }
  const 요약::목록& 예정별() const { return scheduleTickets_; }
  const 요약::차량별& 차량별() const { return truckTickets_; }
  // The trip box `기사탕수` and the volume box `기사총량`: they keep their last
  // figures when a truck has no counted ticket.
  const QString& 기사탕수() const { return tripsText_; }
  double 기사총량() const { return volume_; }
  const 요약::목록& 시간별() const { return hourly_; }
  const Cursor& 최근() const { return newest_; }
  const std::vector<요약::회전>& 회전() const { return trips_; }
  const QString& 차트자료() const { return chartText_; }
  const Cursor& 자차() const { return ownTrucks_; }
  const 요약::년현황결과& 년() const { return year_; }
  const 요약::목록& 물차() const { return water_; }
  const Cursor& 송장목록() const { return *ticketList_; }
  int 송장목록현재() const { return ticketListCurrent_; }
  차량일운행& 운행표() { return *tripTable_; }
  // The message of the last failed day load; empty when it succeeded.
  const QString& 오류() const { return failure_; }

  // The chart table "GRDBF\GRAPH1" (`ZELK_GR1`), whose `gen1` keeps the chart's data text.
  static inline const QString kChartTable = QStringLiteral("GRDBF\\GRAPH1");
  static inline const QString kLegacyClosed =
      QStringLiteral("구 출하 자료(최초사용일자 이전)에 연결되어 있지 않아 이 날짜를 볼 수 없습니다.");
  static inline const QString kReadFailed = QStringLiteral("출하 자료를 읽지 못했습니다.");

 signals:
  void listsCleared();
  void cutOverChanged(bool legacy);
  void yearTotalsChanged();
  void newestChanged();
  void tripTableChanged();
  void chartChanged();
  void ticketListChanged();
  void waterListChanged();
  void hourlyChanged();
  void ownTrucksChanged();
  void scheduleGridChanged();
  void totalsChanged();
  void scheduleTicketsChanged();
  void truckTicketsChanged();
  void truckChanged();
  void focusScheduleGridRequested();
  void pollChanged(bool enabled);
  void pageFlagsChanged();
  void manualTicketPageChosen();
  void dayLoaded();

 private:
  QDate workDate() const;
  // A read of a view failed: the first failure of a day load is shown once at
  // its end; outside a day load at once. The details go to the log.
  void viewFailed(const QString& what, const QString& detail);
  void showFailure(const QString& message);
  void clearDay();
  void 예정표시();
  // The trip table's build; the day load hands the day's trips it counted.
  void 운행표빌드(const 차량일운행::일횟수표* dayTrips);

  Station& s_;
  PickList& picks_;
  LegacyShipments legacy_;
  출하자료 reads_;
  std::unique_ptr<차량일운행> tripTable_;
  // The trip table was built in the running day load: its trucks and month
  // counts are this load's too.
  bool tripsThisLoad_ = false;
  // The day's counted tickets per truck number, as the load counted them.
  요약::트럭하루표 trucksToday_;
  콘솔페이지::플래그들 flags_;
  bool poll_ = true;
  bool loading_ = false;
  QString loadFailure_;
  QString failure_;

  std::shared_ptr<Cursor> tickets_, schedules_, ticketList_;
  Cursor gridRows_;
  bool gridBound_ = false;
  int gridCurrent_ = -1;
  int ticketListCurrent_ = -1;
  일집계::결과 totals_;
  요약::목록 scheduleTickets_;
  요약::차량별 truckTickets_;
  요약::목록 hourly_;
  Cursor newest_;
  std::vector<요약::회전> trips_;
  QString chartText_;
  Cursor ownTrucks_;
  요약::년현황결과 year_;
  요약::목록 water_;
  QString truck_, driver_;
  QString tripsText_;
  double volume_ = 0;
};
