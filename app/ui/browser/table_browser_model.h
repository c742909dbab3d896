#pragma once
// The grid model of the table browser: one column per field (after the
// deletion-mark column while marked rows are shown), the current row drawn in
// RGB(240,208,48) and the others in RGB(40,148,255), numbers right-aligned and
// everything else centred, bold cells. Edits go straight into the table.

#include <QAbstractTableModel>

#include "app/maintenance/table_browser.h"

class TableBrowserModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TableBrowserModel(maintenance::TableBrowser& browser, QObject* parent = nullptr)
      : QAbstractTableModel(parent), b_(browser) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Field index of a grid column, -1 for the deletion-mark column.
  int fieldOf(int column) const { return b_.showDeleted() ? column - 1 : column; }
  void reset() {
    beginResetModel();
    endResetModel();
  }
  void currentMoved() { emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole}); }

 private:
  maintenance::TableBrowser& b_;
};
