#pragma once
// The office console `zelk` ("통합 출하 현황"), the office PC's main screen:
// the work-date box, the clock, the summary block and month list, the
// schedule grid and the ticket list of the chosen schedule, the entry area,
// the action list, the exit button and the tool buttons the marker files
// show. It runs under the global name `dspch` (the Console members) and holds
// no plant link.
//
// The form is thin: the day, the poll and the totals live in
// OfficeConsoleModel, the entry and change in 사무예정입력, the openers and
// tool buttons in 사무동작실행; each panel listens to the model.

#include <QWidget>
#include <functional>
#include <memory>

#include "app/core/console.h"
#include "app/core/plant_timers.h"
#include "app/print/layout_printer.h"
#include "app/print/raw_printer.h"
#include "app/ui/start/start_program.h"
#include "office/console/office_actions.h"
#include "office/console/office_entry.h"
#include "office/console/office_model.h"
#include "tickets/status/reissue_print.h"
#include "tickets/status/ticket_status_service.h"

class OfficeTotalsPanel;
class OfficeScheduleGrid;
class OfficeTicketGrid;
class OfficeEntryPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
namespace gi_form2 {
class 끝일자;
}

class OfficeConsoleForm : public QWidget, public Console {
  Q_OBJECT
 public:
  struct Options {
    TimerFactory* timers = nullptr;  // Qt timers unless given
    PickList* picks = nullptr;       // the pick list window unless given
    사무폼열기* forms = nullptr;     // the station's registry unless given
    사무도구 tools;                  // services of the tool buttons
    // How the program ends (true: quit; false: back to the start program);
    // both end the event loop, after which the start program closes the
    // tables and connections.
    std::function<void(bool quit)> endProgram;
  };

  OfficeConsoleForm(Station& station, Options options, QWidget* parent = nullptr);
  ~OfficeConsoleForm() override;

  // --- Console -------------------------------------------------------------------
  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override;
  void setPollEnabled(bool e) override { model_.setPollEnabled(e); }
  bool pollEnabled() const override { return model_.pollEnabled(); }
  void focusScheduleGrid() override;
  void setOrderEntry(const OrderEntry& entry) override;
  OrderEntry orderEntry() const override;
  void focusOrderEntry(const QString& box) override;
  QString mixSetValue() const override;
  void refreshScheduleGrid() override;
  QString workDateText() const override;
  void closeConsole() override;

  // --- the parts -------------------------------------------------------------------
  OfficeConsoleModel& model() { return model_; }
  사무예정입력& entry() { return *entry_; }
  사무동작실행& actions() { return *actions_; }
  gi_form2::끝일자* dateBox() const { return dateBox_; }
  OfficeTotalsPanel* totals() const { return totals_; }
  OfficeScheduleGrid* scheduleGrid() const { return grid3_; }
  OfficeTicketGrid* ticketGrid() const { return grid1_; }
  OfficeEntryPanel* entryPanel() const { return entryPanel_; }
  QComboBox* actionList() const { return combo1_; }
  QPushButton* exitButton() const { return exit_; }
  QPushButton* toolButton(const QString& caption) const;
  QCheckBox* doneShown() const { return shown_; }
  QCheckBox* doneHidden() const { return hidden_; }
  QLabel* statusLine() const { return status_; }
  QLabel* clockLabel() const { return clock_; }

  // A choice of the action list by its text, as the operator makes it.
  void chooseAction(const QString& text);
  // The exit button's question and what follows it.
  void askExit();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void build();
  QWidget* buildToolBar();
  void end(사무동작::끝 how);
  void showDay();

  Station& s_;
  Options options_;
  std::unique_ptr<TimerFactory> ownTimers_;
  std::unique_ptr<PickList> ownPicks_;
  ProcessRunner runner_;
  LayoutPrinter printer_;
  재발행인쇄 reissue_;
  TicketStatusService ticketStatus_;
  std::unique_ptr<사무폼열기> ownForms_;
  std::unique_ptr<레거시전송> pushes_;
  OfficeConsoleModel model_;
  OfficeEntryPanel* entryPanel_ = nullptr;
  std::unique_ptr<사무예정입력> entry_;
  std::unique_ptr<사무동작실행> actions_;

  gi_form2::끝일자* dateBox_ = nullptr;
  QLabel* clock_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  OfficeTotalsPanel* totals_ = nullptr;
  OfficeScheduleGrid* grid3_ = nullptr;
  OfficeTicketGrid* grid1_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QPushButton* exit_ = nullptr;
  QCheckBox* shown_ = nullptr;
  QCheckBox* hidden_ = nullptr;
  QLabel* status_ = nullptr;
  std::vector<std::pair<QString, QPushButton*>> tools_;
};

// The console of the office start program (StartProgram::Config::console).
StartProgram::ConsoleParts officeConsole(Station& station, QWidget* parent, 사무도구 tools = {});
