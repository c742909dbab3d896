#pragma once
// The form `DBF_확인` (caption "DBF_확인", no close box): the grid, the count
// "총자료수", the position "찾아가기" with its arrows and page buttons, the path
// "이름", "삭제 표시", the sort lists "조 건 1".."조 건 3" and the buttons
// "추가", "종료", "Pack", "Zap", "DBF_선택", "정렬", "복사", "필드수정" (here the
// structure view) and "옮겨오기". While no table is open only "DBF_선택" and
// "종료" can be used. Ctrl+P in the grid's first column notes its column
// widths (`grid_width`, "REPORT1.DOC"). Every button and key runs as one
// guarded action.

#include <QWidget>

#include "app/maintenance/table_browser.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TableBrowserModel;

class TableBrowserForm : public QWidget {
  Q_OBJECT
 public:
  TableBrowserForm(maintenance::TableBrowser& browser, maintenance::TableChooser& chooser, DialogService& dialogs,
                   QWidget* parent = nullptr);

  // The file dialog of the start; a cancelled dialog leaves an empty grid.
  void start();
  // `_exe(button name)`: "_command1" .. "_command9".
  void exe(const QString& button);

  QTableView* grid() const { return grid_; }
  QPushButton* button(int n) const { return buttons_.at(n - 1); }

 signals:
  void finished();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void rebuild();   // after `_exe_ini`: columns, widths, sort lists
  void refresh();   // counts, positions, enabled states
  void applyColumnWidths();
  void showPosition();

  maintenance::TableBrowser& b_;
  maintenance::TableChooser& chooser_;
  DialogService& dialogs_;
  TableBrowserModel* model_;
  QTableView* grid_;
  QLineEdit* count_;
  QSpinBox* position_;
  QPushButton* pageUp_;
  QPushButton* pageDown_;
  QLineEdit* path_;
  QCheckBox* showDeleted_;
  QList<QComboBox*> sortLists_;
  QList<QPushButton*> buttons_;
  bool exiting_ = false;
  bool syncing_ = false;
};
