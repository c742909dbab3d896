#pragma once
// The pick list window: titled, read-only, movable and resizable, with fixed
// column widths in characters. However it is closed (Enter, Esc, double-click,
// the close box) the highlighted row is the choice: there is no cancel.
//
// The window is as wide as its columns and as tall as its rows (a few at
// least, a screenful at most), never larger than the screen, and opens under
// the box that called it (the box holding the focus), or above it where the
// screen ends below.

#include <QDialog>

#include "app/ui/controls/logic/pick_list.h"

class QTableView;
class QStandardItemModel;

class PickListDialog final : public QDialog {
 public:
  // The rows shown without scrolling: at least kMinRows, at most kMaxRows.
  static constexpr int kMinRows = 6;
  static constexpr int kMaxRows = 20;

  // anchor: the box the list opens at; the focused widget when not given.
  PickListDialog(const 목록모양& shape, const Cursor& rows, int startRow, QWidget* mainWindow,
                 QWidget* anchor = nullptr);
  int chosenRow() const;  // -1 for an empty list
  QTableView* view() const { return view_; }

  // Pixel rectangle of a window given in text cells of the main window; where
  // the list opens when no box called it.
  static QRect cellRect(const 목록모양& shape, QWidget* mainWindow);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QSize fittingSize(int rowCount) const;
  void place(const 목록모양& shape, QWidget* mainWindow, QWidget* anchor);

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
