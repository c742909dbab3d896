#pragma once
// The pick list window: titled, read-only, movable and resizable, with fixed
// column widths in characters. However it is closed (Enter, Esc, double-click,
// the close box) the highlighted row is the choice: there is no cancel.

#include <QDialog>

#include "pick_list.h"

class QTableView;
class QStandardItemModel;

class PickListDialog final : public QDialog {
 public:
  PickListDialog(const 목록모양& shape, const Cursor& rows, int startRow, QWidget* mainWindow);
  int chosenRow() const;  // -1 for an empty list
  QTableView* view() const { return view_; }

  // Pixel rectangle of a window given in text cells of the main window.
  static QRect cellRect(const 목록모양& shape, QWidget* mainWindow);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QTableView* view_;
  QStandardItemModel* model_;
};

// The pick list of the running program: a modal PickListDialog.
class WidgetPickList final : public PickList {
 public:
  explicit WidgetPickList(QWidget* mainWindow = nullptr) : main_(mainWindow) {}
  int pick(const 목록모양& shape, const Cursor& rows, int startRow) override;

 private:
  QWidget* main_;
};
