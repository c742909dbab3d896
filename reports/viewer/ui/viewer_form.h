#pragma once
// The general report viewer's window `rview` (form name `View`, caption
// "일보인쇄", modal): the period boxes, the period and month total groups, the
// kind buttons, the grid with its two charts and the totals row, and the
// buttons "인쇄", "결재난 수정", "엑셀출력" and quit. Every button, key and box
// runs its body through guardedAction; the logic is the viewer frame's.

#include <QWidget>
#include <map>
#include <memory>

#include "reports/frame/chart_settings.h"
#include "reports/ui/report_environment.h"
#include "reports/viewer/general_viewer.h"

class GridTotalsRow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QPushButton;
class QTableView;
class ReportGridModel;
class VolumeChartView;
namespace gi_form {
class 날짜상자;
}

class ViewerForm : public QWidget {
  Q_OBJECT
 public:
  ViewerForm(ReportEnvironment& env, QWidget* parent = nullptr);
  ~ViewerForm() override;

  // The opening's totals and kind 51 (run by the opener once the form is made).
  void Init();
  // A kind button's path.
  void showKind(int kind);
  void quit();

  일반일보틀& frame() { return *frame_; }
  QPushButton* kindButton(int kind) const;
  // The chart drawn beside the grid for the kind on screen (nullptr: none).
  VolumeChartView* visibleChart() const;
  // A larger window of a chart (the double-click on either chart).
  std::function<void(const QString& dataText, const 차트설정& look)> openLargeChart;

  QLabel* label1 = nullptr;
  gi_form::날짜상자* 시작일자 = nullptr;
  gi_form::날짜상자* 종료일자 = nullptr;
  QLineEdit* 검색차번호 = nullptr;
  QLineEdit* 총합계 = nullptr;
  QLineEdit* 사급 = nullptr;
  QLineEdit* 관급 = nullptr;
  QLineEdit* 물차 = nullptr;
  QLineEdit* 월총합계 = nullptr;
  QLineEdit* 월사급 = nullptr;
  QLineEdit* 월관급 = nullptr;
  QLineEdit* 월물차 = nullptr;
  QTableView* Grid1 = nullptr;
  VolumeChartView* 규격차트 = nullptr;
  VolumeChartView* 차량차트 = nullptr;
  GridTotalsRow* 합계행 = nullptr;
  QCheckBox* chk미리보기 = nullptr;
  QPushButton* 인쇄 = nullptr;
  QPushButton* 결재난 = nullptr;
  QPushButton* 엑셀출력 = nullptr;
  QPushButton* 종료 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void recompute();
  void showTotals();
  void showResult();
  void lookupTruck();
  void act(const QString& what, const std::function<void()>& body);
  void onRightClick(QWidget* w, const std::function<void()>& body);

  ReportEnvironment& env_;
  std::unique_ptr<출하자료원> source_;
  std::unique_ptr<일반일보틀> frame_;
  ReportGridModel* model_ = nullptr;
  QHBoxLayout* gridRow_ = nullptr;  // the grid and the charts beside it
  std::map<int, QPushButton*> buttons_;
  차트설정 mixLook_, tripLook_;
  bool looking_ = false;
};
