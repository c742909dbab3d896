#pragma once
// A read-only (or per-column editable) table model over a result cursor, for
// the master forms' lists: headers, fields and an optional display rule per
// column (the masked identity number, amounts).

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "app/db/cursor.h"

class MasterListModel final : public QAbstractTableModel {
 public:
  struct Column {
    QString header;
    QString field;
    std::function<QString(const QVariant&)> show = {};  // empty: the value as text
    bool editable = false;
  };

  explicit MasterListModel(std::vector<Column> columns, QObject* parent = nullptr)
      : QAbstractTableModel(parent), columns_(std::move(columns)) {}

  // The cursor stays owned by its holder; call again after it changed.
  void setRows(const Cursor* rows);
  void setColumns(std::vector<Column> columns);
  const Cursor* rows() const { return rows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // An edit of an editable cell: row, 1-based column, the typed text.
  std::function<void(int row, int column, const QString& text)> onEdit;
  // The highlighted row (the form's record number), painted like the legacy lists.
  int highlighted = -1;

 private:
  std::vector<Column> columns_;
  const Cursor* rows_ = nullptr;
};
