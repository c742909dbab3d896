#pragma once
// Demo host forms that place the class-library components: an order sheet
// with the customer/site and mix containers, and a mix master form with both
// button bars, the print dialog and the print containers (page range and
// display choice). Master tables live in memory.

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/print/layout_printer.h"
#include "app/ui/classlib/classlib_widgets.h"
#include "app/ui/classlib/widget_host.h"

// Pick lists over rows in memory: the first row that matches.
class MemoryPicks final : public 조회목록 {
 public:
  std::vector<QVariantMap> customers, sites, mixes, sheets;
  std::optional<QVariantMap> 거래처(const QString& cls, const QString& code, const QString& name, 조회키) override;
  std::optional<QVariantMap> 현장(const QString& cls, const QString& customer, const QString& site, const QString& name,
                                   조회키) override;
  std::optional<QVariantMap> 배합(const QString& code, const QString& name, 조회키) override;
  std::optional<QVariantMap> 관수주문서(const QString& customer, const QString& site) override;
  static MemoryPicks demo();
};

class DemoOrderForm : public QWidget {
  Q_OBJECT
 public:
  DemoOrderForm(Globals& g, 조회목록& picks, QWidget* parent = nullptr);
  WidgetHost& host() { return host_; }
  QStringList validated;  // member validations the containers ran
  CustomerSiteBox* customerSite = nullptr;
  MixBox* mix = nullptr;

 private:
  WidgetHost host_{this};
};

class DemoMasterForm : public QWidget {
  Q_OBJECT
 public:
  DemoMasterForm(Globals& g, DialogService& dialogs, const Clock& clock, const LayoutPrinter& printer,
                 조회목록& picks, QWidget* parent = nullptr);
  WidgetHost& host() { return host_; }
  메모리작업테이블 baehap;
  InputButtonBar* bar = nullptr;
  PicInputButtonBar* picBar = nullptr;
  PrintDialog* printDialog = nullptr;
  QTableWidget* grid1 = nullptr;
  PrintRangeBox* printRange = nullptr;
  DisplayChoiceBox* displayChoice = nullptr;

 private:
  void fillGrid();
  WidgetHost host_{this};
};
