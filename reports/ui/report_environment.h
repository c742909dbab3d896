#pragma once
// What the report forms of one station run share: the seams tests and tools
// answer (pick lists, the spreadsheet opener, the preview, the layout editor,
// the page set-up dialog, the shipping source) and the page set-up an operator
// chose with "인쇄설정", which holds for the run's reports.

#include <QPrinter>
#include <functional>
#include <memory>

#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "reports/export/excel_export.h"
#include "reports/frame/report_frame.h"

struct Station;

struct ReportSeams {
  PickList* pickList = nullptr;                                 // the pick list window otherwise
  DesktopFileOpener* fileOpener = nullptr;                      // the desktop's handler otherwise
  std::function<void(const PagePlan&)> previewer;               // QPrintPreviewDialog otherwise
  std::function<void(const QString& file)> layoutEditor;        // the desktop's editor otherwise
  std::function<bool(QPrinter&)> pageSetup;                     // QPageSetupDialog otherwise
  std::function<std::unique_ptr<출하자료원>(Station&)> source;  // the router's otherwise
};

class ReportEnvironment {
 public:
  ReportEnvironment(Station& station, ReportSeams seams);

  Station& station() { return station_; }
  PickList& pickList() { return seams_.pickList ? *seams_.pickList : widgetPicks_; }
  DesktopFileOpener& fileOpener() { return seams_.fileOpener ? *seams_.fileOpener : desktop_; }
  std::unique_ptr<출하자료원> makeSource();
  void editLayout(const QString& file);
  // "인쇄설정": the page set-up dialog on the run's printer.
  void pageSetup(QWidget* parent);

  // The printed pages' way out: the preview, or the station's printer as
  // print.ini says (its PDF file instead where one is set), with the page set
  // up by "인쇄설정" when there is one.
  class Output final : public 일보출력 {
   public:
    Output(ReportEnvironment& env, QWidget* parent) : env_(env), parent_(parent) {}
    bool 미리보기(const PagePlan& plan, QString* error) override;
    bool 인쇄(const PagePlan& plan, QString* error) override;

   private:
    ReportEnvironment& env_;
    QWidget* parent_;
  };

  void setPickListParent(QWidget* w) { widgetPicks_ = WidgetPickList(w); }

 private:
  Station& station_;
  ReportSeams seams_;
  WidgetPickList widgetPicks_;
  QtDesktopFileOpener desktop_;
  QPrinter printer_{QPrinter::HighResolution};
  bool pageChosen_ = false;
};
