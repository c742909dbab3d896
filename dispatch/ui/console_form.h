#pragma once
// The dispatch console `DSPCH`, the dispatcher's main screen: three page
// frames, the totals bar, the clock, the truck box, the lists "예정별
// 송장발행내역" and "자차운행내역", the plant strips and the places of the
// production-entry panel and the queue lists. It runs under the global name
// `dspch` (the Console members) and holds the plant side while it is open.
//
// The form is thin: the state and the day load live in ConsoleModel, the
// plant side in PlantHost, ticket status changes in TicketStatusService; each
// page is a widget of its own that listens to the model.
//
// Other parts put their widgets into the console through installPage (a page
// of a frame) and installPanel (a named place outside the pages).

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/core/console.h"
#include "app/core/plant_timers.h"
#include "app/print/layout_printer.h"
#include "app/print/raw_printer.h"
#include "app/ui/controls/logic/pick_list.h"
#include "app/ui/start/start_program.h"
#include "dispatch/console/console_model.h"
#include "dispatch/console/plant_host.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status_service.h"

class PageFrame;
class TotalsBar;
class ConsoleClock;
class TruckBox;
class CursorList;
class ShipmentPage;
class SchedulePage;
class ConsoleProduction;
class TicketListPage;
class WaterPage;
class PerTruckPage;
class TruckTicketsPage;
class DispatchSettingsPage;
class YearTotalsPage;
class ClassTotalsPage;
class PlantStatusPanel;

class ConsoleForm : public QWidget, public Console {
  Q_OBJECT
 public:
  struct Options {
    TimerFactory* timers = nullptr;  // Qt timers unless given
    PickList* picks = nullptr;       // the pick list window unless given
    // The reissue's preview when the print switch is off; the print preview
    // dialog unless given.
    std::function<void(const PagePlan&)> previewer;
    bool openPlants = true;  // false: no queues, ports or plant timers
    // The editor of a ticket layout file ("송장 인쇄", right click); the text editor unless given.
    std::function<bool(const QString& path)> layoutEditor;
  };

  ConsoleForm(Station& station, QWidget* parent = nullptr);
  ConsoleForm(Station& station, Options options, QWidget* parent = nullptr);
  ~ConsoleForm() override;

  // --- Console -------------------------------------------------------------------
  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override;
  void setPollEnabled(bool e) override { model_.setPollEnabled(e); }
  bool pollEnabled() const override { return model_.pollEnabled(); }
  void focusScheduleGrid() override;
  void setOrderEntry(const OrderEntry& e) override;
  OrderEntry orderEntry() const override { return entry_; }
  void grid2_ini() override;
  void grid1_ini() override;
  void grid3_ini() override;
  void 거래처별출하현황1(int code) override;
  void carupdw(const QString& cno, const QString& direction) override;
  void 총차량운행현황() override { model_.총차량운행현황(); }
  void setTruck(const QString& cno, const QString& name) override { model_.setTruck(cno, name); }
  QString truckNumber() const override { return model_.차번호(); }
  bool pageFlag(const QString& name) const override;
  void closeConsole() override;
  QString mixSetValue() const override;
  void refreshScheduleGrid() override;
  QString workDateText() const override;
  void showTicketPrintSwitch(int 송장인쇄) override;
  void setEntryTruck(const QString& cno, const QString& name) override;

  // --- the console's own members ------------------------------------------------------
  // `del_input`: Del (7) deletes, Ins (22) restores and F3 (-2) reissues the
  // current ticket of the ticket list; every other key does nothing.
  void del_input(int nkey);
  // A key on the ticket page's focused restore button: every status action of
  // the key table on the current ticket (the corrected issue opens the ticket
  // editor `zelk_song`; capital M the water-truck register `o_chul`).
  void 상태작업전체(int nkey);
  // The exit question; true when the operator chose to end the program.
  bool askExit(bool fromButton);
  // "물차에 등록": a water-truck trip of the production-entry panel's truck.
  void registerWaterTrip();
  // The text of a box of the production-entry panel ("Text22", ...); empty
  // when the panel has no box of that name.
  QString entryText(const QString& box) const;
  // Chooses a page as the operator would (frame 1-3, page 1-based).
  void choosePage(int frame, int page);

  // --- places for other parts ----------------------------------------------------------
  // Replaces the content of a page, found by its frame and caption:
  //   frame 1: "출하현황", "예정관리", "송장수동발행", "송장관리", "물차현황", "차량별출하현황"
  //   frame 2: "차량별출하현황", "송장설정", "지정사항"
  //   frame 3: "출하설정", "총출하현황", "세부출하현황"
  // False for an unknown page. The console deletes what the page held.
  bool installPage(int frame, const QString& caption, QWidget* content);
  // Fills a named place: "생산입력" (the production-entry panel), "대기열" (the
  // queue lists), "예정상태" (the schedule status group of "출하현황"),
  // "차량운행판" (the truck trip panel of the per-truck page), "물차동작" (the
  // water-truck page's buttons), "출하설정스위치" (the link switches, the print
  // switch and the mix-set choice of "출하설정"). False for an unknown name.
  bool installPanel(const QString& name, QWidget* content);
  QWidget* panel(const QString& name) const;
  // The schedule grid's height of the size button (290 short, 435 tall).
  int scheduleGridHeight() const { return gridHeight_; }

  ConsoleModel& model() { return model_; }
  PlantHost& plants() { return plants_; }
  // "미인쇄 송장" of the page "송장관리": the stored but unprinted tickets.
  void openUnprintedTickets();
  TicketStatusService& ticketStatus() { return status_; }
  PageFrame* frame(int n) const;
  TotalsBar* totalsBar() const { return totals_; }
  ConsoleClock* clockLabel() const { return clock_; }
  TruckBox* truckBox() const { return truckBox_; }
  CursorList* scheduleTickets() const { return scheduleTickets_; }
  CursorList* ownTrucks() const { return ownTrucks_; }
  TicketListPage* ticketPage() const { return ticketPage_; }
  SchedulePage* schedulePage() const { return schedulePage_; }
  // The schedule page, the production-entry panel and the queue lists.
  ConsoleProduction* production() const { return production_; }
  PickList& picks() { return options_.picks ? *options_.picks : *ownPicks_; }
  ShipmentPage* shipmentPage() const { return shipmentPage_; }
  DispatchSettingsPage* settingsPage() const { return settingsPage_; }
  QPushButton* sizeButton() const { return sizeButton_; }
  QPushButton* waterButton() const { return waterButton_; }

  static inline const QString kCaption = QStringLiteral("Kestal레미콘 출하관리");
  static inline const QString kExitQuestion =
      QStringLiteral("레미콘 출하 관리 프로그램 1.0\n을 모두 종료하시겠습니까?");
  static inline const QString kExitTitle = QStringLiteral("종료 확인");
  // The layout of the console's reissue: the own firm's form for every ticket.
  static inline const QString kReissueForm = QStringLiteral("SONG30");

 signals:
  void scheduleGridHeightChanged(int pixels);
  void orderEntryChanged();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void build();
  void start();
  QWidget* plantStrips();
  void toggleGridHeight();

  Station& s_;
  Options options_;
  std::unique_ptr<TimerFactory> ownTimers_;
  std::unique_ptr<PickList> ownPicks_;
  ConsoleModel model_;
  PlantHost plants_;
  ProcessRunner runner_;
  LayoutPrinter printer_;
  재발행인쇄 reissue_;
  TicketStatusService status_;
  OrderEntry entry_;
  int gridHeight_ = 290;

  PageFrame *pf1_ = nullptr, *pf2_ = nullptr, *pf3_ = nullptr;
  TotalsBar* totals_ = nullptr;
  ConsoleClock* clock_ = nullptr;
  TruckBox* truckBox_ = nullptr;
  CursorList* scheduleTickets_ = nullptr;
  CursorList* ownTrucks_ = nullptr;
  ShipmentPage* shipmentPage_ = nullptr;
  SchedulePage* schedulePage_ = nullptr;
  ConsoleProduction* production_ = nullptr;
  TicketListPage* ticketPage_ = nullptr;
  DispatchSettingsPage* settingsPage_ = nullptr;
  QPushButton* sizeButton_ = nullptr;
  QPushButton* waterButton_ = nullptr;
  std::map<QString, QWidget*> panels_;
};

// The console of the dispatch start program (StartProgram::Config::console).
// The option "--page CAPTION" chooses a page of the first frame once the
// console has started, "--schedule N" the schedule picked before it
// (documentation screenshots).
StartProgram::ConsoleParts dispatchConsole(Station& station, QWidget* parent);
