#pragma once
// A grid laid out by `grid_ini`: the table model over a work table's rows with
// the columns, masks, fonts and colours of a layout, and the applier that puts
// the layout's widths and geometry onto a table view and its frame.

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <functional>

#include "app/db/cursor.h"
#include "dispatch/pastday/grid_layout.h"

class PastDayGridModel final : public QAbstractTableModel {
 public:
  explicit PastDayGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void setColumns(const std::vector<격자설정::열사양>& columns);
  void setRows(const Cursor& rows);
  const Cursor& rows() const { return rows_; }
  const std::vector<격자설정::열사양>& columns() const { return columns_; }
  // The current row (painted `current`), every other row `base`.
  void setRowColours(QColor current, QColor base);
  void setCurrent(int row);
  int current() const { return current_; }
  // Optional text colour per row (the schedule grid's public/finished colours).
  std::function<QColor(const Cursor&, int row)> textColour;
  // A typed cell goes to the work table through this; empty: read-only.
  std::function<void(int row, const QString& field, const QVariant& value)> edited;
  // Tool tip of the cells of column 1.
  QString firstColumnTip;
  // The column whose header is marked (yellow cells, red caption); -1 none.
  void setMarkedColumn(int column);

  // The cell as shown, by the column's mask ("9999.99" two decimals).
  QString cellText(int row, int column) const;
  static QString formatted(const QVariant& v, const QString& mask);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  std::vector<격자설정::열사양> columns_;
  Cursor rows_;
  QColor currentColour_ = QColor(0, 255, 255), baseColour_ = Qt::white;
  int current_ = -1;
  int marked_ = -1;
};

// Puts a layout onto a grid and the frame around it: columns and widths,
// fixed headers, the frame's left and width, the grid 3 pixels inside it.
// A refused layout (a caller's mistake) is logged and leaves the grid as it was.
bool applyPastDayLayout(const 격자설정::격자배치& layout, QTableView* grid, QWidget* frame, PastDayGridModel* model,
                        const std::function<void(const QString&)>& log);
// Widens the columns whose caption or values the layout's widths would cut,
// and the frame with them (the applier runs it for every new set of rows).
void fitPastDayColumns(QTableView* grid, QWidget* frame, const PastDayGridModel* model);
