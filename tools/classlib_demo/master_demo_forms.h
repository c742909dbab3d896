#pragma once
// Demo host forms for the parts no station opens: the master forms of
// customers, sites, drivers and trucks with the button bar `입력버튼` over the
// local work tables (MADBF\ger, hyun, iwol, careng, car) and the real
// `거래처등록`; a customer-site entry form that runs `거래처정보입력`; and a
// launcher that opens the pickers `ger` and `hyun` in their calling modes
// over a small console that shows what they hand back.

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <memory>

#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"
#include "app/ui/classlib/classlib_widgets.h"
#include "app/ui/classlib/customer_register.h"
#include "app/ui/classlib/local_work_table.h"
#include "app/ui/classlib/widget_host.h"
#include "app/ui/controls/logic/pick_list.h"

struct Station;

class DemoWorkTableForm : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Customer, Site, Driver, Truck };
  DemoWorkTableForm(Kind kind, const Globals& station, DialogService& dialogs, const Clock& clock, LocalStore& store,
                    QWidget* parent = nullptr);
  ~DemoWorkTableForm() override;

  WidgetHost& host() { return host_; }
  // The table the list shows (ger, hyun, careng or car).
  로컬작업테이블& shown();
  QString openError;  // why a work table could not be opened

  Globals g;  // the form's own FINAME
  로컬작업테이블 ger, hyun, iwol, careng, car;
  InputButtonBar* bar = nullptr;
  QTableWidget* grid1 = nullptr;

 private:
  void fillGrid();
  Kind kind_;
  WidgetHost host_{this};
  std::unique_ptr<거래처등록기> registrar_;
};

// Boxes and option buttons of an older customer-site entry form; "저장" runs
// `거래처정보입력` on the quality database.
class DemoCustomerSiteEntryForm : public QWidget {
  Q_OBJECT
 public:
  DemoCustomerSiteEntryForm(Globals& g, DialogService& dialogs, DataRouter& router, QWidget* parent = nullptr);
  ~DemoCustomerSiteEntryForm() override;
  void save();
  const Cursor& rows() const { return ger_; }
  QTableWidget* grid1 = nullptr;

 private:
  class Host;
  void reload();
  Globals& g_;
  DialogService& dialogs_;
  DataRouter& router_;
  std::unique_ptr<Host> host_;
  Cursor ger_;
};

// The running console as the demo shows it: the order entry the pickers fill.
class DemoConsole final : public QLabel, public Console {
  Q_OBJECT
 public:
  explicit DemoConsole(QWidget* parent = nullptr);
  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override {}
  void setPollEnabled(bool) override {}
  bool pollEnabled() const override { return false; }
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry& e) override;
  OrderEntry orderEntry() const override { return entry_; }

 private:
  OrderEntry entry_;
};

// Opens `ger` and `hyun` over a station in their calling modes.
class DemoPickerLauncher : public QWidget {
  Q_OBJECT
 public:
  DemoPickerLauncher(Station& station, PickList& picks, QWidget* parent = nullptr);
  DemoConsole* console = nullptr;
  QLabel* buffer = nullptr;  // the ticket print buffer after a hand-back

 private:
  void showBuffer();
  Station& station_;
  PickList& picks_;
};
