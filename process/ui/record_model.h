#pragma once
// Grids that edit their table in place: a value typed into a cell goes
// straight into the table (a work table of the local store or a dBase file),
// a down arrow on the last row adds a row, the Delete key marks the current
// row deleted. The model shows a chosen order of the rows and can mark one
// column (yellow cells, red bold heading).

#include <QAbstractTableModel>
#include <QTableView>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "app/local/local_store.h"

struct GridColumn {
  QString caption;
  QString field;      // empty: the record number
  int decimals = -1;  // -1 text; otherwise a number shown with that many places
  bool editable = true;
  int width = 0;  // characters; 0 = by content
  bool grouped = false;  // a number shown with thousands separators ("9,999,999.9")
};

// Where the rows of a grid live.
class RowSource {
 public:
  virtual ~RowSource() = default;
  // (record number, record) of the visible rows in record order.
  virtual std::vector<std::pair<int, QVariantMap>> load(QString* error) = 0;
  virtual bool write(int recno, const QVariantMap& values, QString* error) = 0;
  virtual int append(QString* error) = 0;
  virtual bool remove(int recno, QString* error) = 0;
};

std::unique_ptr<RowSource> localRows(LocalStore& store, const QString& legacyPath);
std::unique_ptr<RowSource> dbfRows(const QString& path);

class RecordModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordModel(std::unique_ptr<RowSource> source, std::vector<GridColumn> columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // Reads the rows again (keeping the order by record numbers where given).
  void reload();
  void setSource(std::unique_ptr<RowSource> source);
  void setColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& columns() const { return columns_; }
  // Shows the rows in this order of record numbers (others after them).
  void setOrder(const std::vector<int>& recnos);
  int recnoAt(int row) const;
  int rowOf(int recno) const;
  QVariantMap record(int row) const;
  std::vector<QVariantMap> records() const;
  bool appendRow();
  bool removeRowAt(int row);
  void setMarkedColumn(int column);
  int markedColumn() const { return marked_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void setRowLimit(int limit) { limit_ = limit; }

  // A refusal text for a value before it is stored (empty: store it).
  std::function<QString(int row, const QString& field, const QVariant& value)> validate;
  // Takes over the write of a field (true when done, the row is read again).
  std::function<bool(int row, const QString& field, const QVariant& oldValue, const QVariant& value)> handle;
  // Shows a refusal or a failed write.
  std::function<void(const QString& message)> refused;
  // Gives the value shown in a cell instead of the field's (e.g. by a column position).
  std::function<QVariant(const QVariantMap& record, const GridColumn& column)> valueOf;

 signals:
  void written(int row, const QString& field);

 private:
  void fail(const QString& message) const;
  bool store(const QModelIndex& index, const QVariant& value, int role);

  std::unique_ptr<RowSource> source_;
  std::vector<GridColumn> columns_;
  std::vector<std::pair<int, QVariantMap>> rows_;
  std::vector<int> order_;
  int marked_ = -1;
  bool readOnly_ = false;
  int limit_ = 0;
};

// The grid of a RecordModel: rows are added by the down arrow on the last row
// and marked deleted by the Delete key where allowed; the current row is drawn
// light blue.
class RecordGrid : public QTableView {
  Q_OBJECT
 public:
  explicit RecordGrid(QWidget* parent = nullptr);
  bool canAppend = true;
  bool canDelete = true;
  // Called when the down arrow is pressed on the last row and no row may be added.
  std::function<void()> belowLast;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool rowKey(QKeyEvent* e);
};
