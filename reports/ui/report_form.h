#pragma once
// The window every report form of the report menu shares (caption "일보인쇄",
// application-modal): the title, the two period boxes, the period's and the
// month's totals, the result grid, "미리보기" and the buttons "인쇄",
// "결재난", "엑셀출력", "인쇄설정" and the quit button. The report's own
// controls go into the row beside the period boxes. Every button, key and box
// runs its body through guardedAction; the logic is the frame's.

#include <QWidget>
#include <memory>

#include "app/ui/controls/widgets/period_boxes.h"
#include "reports/frame/report_frame.h"
#include "reports/ui/report_environment.h"
#include "reports/ui/report_grid_model.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPushButton;
class QTableView;

class ReportForm : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString title;         // the title label
    bool closeBox = true;  // the scheduled-shipment report has none
    bool bold = false;     // every heading and cell of the grid bold
  };

  ReportForm(ReportEnvironment& env, std::unique_ptr<일보> report, Options options, QWidget* parent = nullptr);
  ~ReportForm() override;

  // The build with the boxes' dates (the form's `Init`), then the screen. The
  // opener runs it once the form is made; leaving the end box runs it again.
  void Init();
  // The grid and totals shown again from the frame (after a build or a refresh
  // of the list).
  void showResult();

  일보틀& frame() { return *frame_; }
  ReportEnvironment& env() { return env_; }
  // The quit button's path: the question, then closing.
  void quit();

  // Members under the names the system knows them by.
  QLabel* label1 = nullptr;
  gi_form::시작일자* 시작일자1 = nullptr;
  gi_form::끝일자* 끝일자1 = nullptr;
  QLineEdit* 관수_총출하량 = nullptr;
  QLineEdit* 민수_총출하량 = nullptr;
  QLineEdit* 총계_총출하량 = nullptr;
  QLineEdit* 관수_금월출하량 = nullptr;
  QLineEdit* 민수_금월출하량 = nullptr;
  QLineEdit* 총계_금월출하량 = nullptr;
  QTableView* grid1 = nullptr;
  QCheckBox* chk미리보기 = nullptr;
  QPushButton* 인쇄 = nullptr;
  QPushButton* 결재난 = nullptr;
  QPushButton* 엑셀출력 = nullptr;
  QPushButton* 인쇄설정 = nullptr;
  QPushButton* 종료 = nullptr;

 protected:
  // The row beside the period boxes, for the report's own controls.
  QHBoxLayout* extras() const { return extras_; }
  // The row that holds the grid, for a widget beside it (a chart), and the
  // place under the grid (a totals row).
  QHBoxLayout* gridRow() const { return gridRow_; }
  QVBoxLayout* belowGrid() const { return belowGrid_; }
  // The report's own controls hand their state to the report before a build.
  virtual void beforeBuild() {}
  // The report's own controls show the result after the grid did (each build
  // and each refresh of the list).
  virtual void afterResult() {}
  // Runs an operator action's body through the guard.
  void act(const QString& what, const std::function<void()>& body);
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void onRightClick(QWidget* w, const std::function<void()>& body);

  ReportEnvironment& env_;
  std::unique_ptr<출하자료원> source_;
  std::unique_ptr<일보> report_;
  std::unique_ptr<일보틀> frame_;
  Options options_;
  ReportGridModel* model_ = nullptr;
  QHBoxLayout* extras_ = nullptr;
  QHBoxLayout* gridRow_ = nullptr;
  QVBoxLayout* belowGrid_ = nullptr;
  bool quitting_ = false;
};
