#pragma once
// A read-only list over a copy of a cursor: captioned columns with their
// formats, the current row painted in the list's own colour and the other rows
// in its base colour, as the console's lists are. Only a row change the
// operator makes is reported (rowChosen); binding new rows is silent.
// A column is never narrower than its caption, and a figure column (any
// column not aligned left: numbers, codes, times) widens to its widest text,
// so no figure is cut. Binding the same list again keeps it scrolled where the
// operator left it.

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <functional>
#include <vector>

#include "app/db/cursor.h"

struct ListColumn {
  using Format = std::function<QString(const QVariant&)>;
  ListColumn(QString field, QString caption, int width = 80, Format format = {},
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false, bool hidden = false)
      : field(std::move(field)),
        caption(std::move(caption)),
        width(width),
        format(std::move(format)),
        align(align),
        bold(bold),
        hidden(hidden) {}

  QString field;
  QString caption;
  int width;
  Format format;  // display text of a value; empty: the value as text
  Qt::Alignment align;
  bool bold;
  bool hidden;
};

// Formats the lists share.
namespace listformat {
QString number(const QVariant& v, int decimals);  // "12.50"
QString integer(const QVariant& v);
QString hhmm(const QVariant& v);  // "0745" -> "07:45"
}  // namespace listformat

class CursorTableModel final : public QAbstractTableModel {
 public:
  explicit CursorTableModel(std::vector<ListColumn> columns, QObject* parent = nullptr);
  void setRows(const Cursor& rows);
  const Cursor& rows() const { return rows_; }
  void setHighlight(int row);
  int highlight() const { return highlight_; }
  void setColours(QColor current, QColor base) {
    current_ = current;
    base_ = base;
  }
  const std::vector<ListColumn>& columns() const { return columns_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  std::vector<ListColumn> columns_;
  Cursor rows_;
  int highlight_ = -1;
  QColor current_ = QColor(0, 255, 255);
  QColor base_ = Qt::white;
};

class CursorList : public QTableView {
  Q_OBJECT
 public:
  CursorList(const QString& name, std::vector<ListColumn> columns, QWidget* parent = nullptr);

  // Shows the rows with `current` as the current row (-1: none).
  void bind(const Cursor& rows, int current);
  void clearRows() { bind(Cursor(), -1); }
  int currentRowIndex() const;
  int rowCountShown() const { return model_->rowCount(); }
  CursorTableModel& tableModel() { return *model_; }
  // The text the list shows in a cell.
  QString cellText(int row, int column) const;
  // The list asks its layout for room for every shown column.
  void setShowsAllColumns(bool on);
  // The width of the shown columns with the list's frame and scroll bar.
  int columnsWidth() const;
  QSize minimumSizeHint() const override;

 signals:
  void rowChosen(int row);

 private:
  void fitColumns();
  bool sameList(const Cursor& shown, const Cursor& next) const;

  CursorTableModel* model_;
  bool binding_ = false;
  bool showsAllColumns_ = false;
  std::vector<int> fitted_;  // each column's width as fitted (the last one stretches beyond it)
};
