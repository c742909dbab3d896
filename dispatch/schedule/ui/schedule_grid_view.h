#pragma once
// The schedule grid `Grid3`: a read-only table over the day's schedule list
// with the 19 columns, widths, hidden columns and row colours of the grid's
// description, and the grid's own events (current cell moved, right click in
// a column, Enter in a column, click) handed to its page.

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "dispatch/schedule/schedule_grid.h"

class ScheduleGridModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setRows(const Cursor& rows);
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 예정격자::kColumns; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const 예정& row(int r) const { return rows_.at(size_t(r)); }
  int rowOf(int code) const;  // -1 when not listed

  // The highlighted row (`NOW_RECNO1`, 0-based here); -1 for none.
  void setHighlighted(int row);
  int highlighted() const { return highlighted_; }
  // Column 5 shows white on dark red once its caption has been dragged.
  void setSiteColumnMoved(bool moved);

 private:
  std::vector<예정> rows_;
  int highlighted_ = -1;
  bool siteMoved_ = false;
};

class ScheduleGridView final : public QTableView {
 public:
  explicit ScheduleGridView(QWidget* parent = nullptr);
  ScheduleGridModel* gridModel() const { return model_; }

  // Shows the rows; the first becomes current and highlighted without a pick.
  void bind(const Cursor& rows);
  // Makes the row of that schedule current and highlighted without a pick.
  bool placeOn(int code);

  // column: 1-based as on the form
  std::function<void(int row, int column)> onCurrentMoved;
  std::function<void(int row, int column)> onRightClick;
  std::function<void(int row, int column)> onEnter;
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void applyColumns();
  ScheduleGridModel* model_;
  bool quiet_ = false;  // set while the program moves the current cell
};
