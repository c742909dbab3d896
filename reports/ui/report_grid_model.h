#pragma once
// The report grid's model: chosen columns of a result table (a named cursor),
// editable in place. An edit changes the local result only, and with it what
// is printed and exported, never server data. The row whose record number is
// `NOW_RECNO` is drawn cyan, every other row white.

#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "reports/frame/report_frame.h"

class ReportGridModel final : public QAbstractTableModel {
 public:
  ReportGridModel(const int& nowRecno, QObject* parent = nullptr) : QAbstractTableModel(parent), now_(nowRecno) {}

  void setTable(std::shared_ptr<Cursor> rows, std::vector<격자열> columns);
  const std::vector<격자열>& columns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Repaints the highlight after `NOW_RECNO` moved.
  void highlightMoved();

 private:
  std::shared_ptr<Cursor> rows_;
  std::vector<격자열> columns_;
  const int& now_;
};
