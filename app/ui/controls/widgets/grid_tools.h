#pragma once
// Grid utilities of the master forms: `grid_color` switches a master grid
// between pick mode and manage mode, `grid_width` notes its column widths;
// `MyHeader` and `Mycombobox` pass header clicks and combo choices of grids
// built at run time on to their form.

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"

class QAbstractButton;
class QLabel;
class QTableView;

// What a master form offers to `grid_color`.
struct 목록폼 {
  QLabel* label1 = nullptr;  // the form's title
  QLabel* label2 = nullptr;  // caption of the mode button `_command3`
  QTableView* grid1 = nullptr;
  QAbstractButton* command3 = nullptr;  // or the mode button itself, captioned as label2
};

// The role under which a master list's model gives each row's record number
// (on any column). A model without it is taken in record order: row + 1.
inline constexpr int kRecordNumberRole = Qt::UserRole + 1;

// The record number of a grid row by that rule; 0 for an invalid index.
int recordNumberOf(const QModelIndex& index);

// Paints one of the first n columns by the mode's colours; in pick mode the
// cells are read-only. The current-row mark follows the remembered record
// number as it is at each paint (the global of the record key).
class GridColourDelegate final : public QStyledItemDelegate {
 public:
  GridColourDelegate(bool isediting, int column, const int& currentRecno, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  bool isediting() const { return isediting_; }
  int currentRecno() const { return currentRecno_; }
  QColor background(const QModelIndex& i, bool selected) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override;

 private:
  bool isediting_;
  int column_;
  const int& currentRecno_;
};

// The current-row mark on a column beyond the first n: the column keeps its
// own delegate (colours, editors), and in pick mode the row with the
// remembered record number is drawn 0,255,255 beneath it.
class RowMarkDelegate final : public QStyledItemDelegate {
 public:
  RowMarkDelegate(QAbstractItemDelegate* own, bool isediting, const int& currentRecno, QObject* parent);
  QAbstractItemDelegate* own() const { return own_; }
  bool marked(const QModelIndex& i) const;

  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  void setEditorData(QWidget* editor, const QModelIndex& i) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex& i) const override;

 private:
  QAbstractItemDelegate* own_;  // null: the grid's default delegate
  bool isediting_;
  const int& currentRecno_;
};

// Sets the form's mode captions and colours columns 1..n of grid1 for
// `g.isediting`, remembers the current record number in the key's global
// (`b_recno` "BHAP", `ger_recno` "GER", `hyu_recno` "HYUN", `CAR_RECNO` "CAR",
// `now_recno` otherwise) and gives every column the current-row mark by that global.
void grid_color(int n, 목록폼& form, Globals& g, const QString& key = {});

// Writes "REPORT1.DOC" in the working folder and shows the widths of columns
// 1..n (counted from the grid's column firstColumn, 0-based).
bool grid_width(int n, const QString& gridNumber, QTableView* grid, const WorkFolder& folder, DialogService& dialogs,
                int firstColumn = 0);

// The width a grid needs to show all its shown columns side by side: the row
// numbers, the columns, the frame and the vertical scroll bar.
int columnsWidth(const QTableView* grid);

// The form side of MyHeader and Mycombobox.
class 격자폼 {
 public:
  virtual ~격자폼() = default;
  virtual void headerclick(const QString& column, const QString& grid) = 0;
  virtual void comboclick(int index, const QString& column, const QString& grid) = 0;
};

// Column header of a grid; a click calls the form's `headerclick` with the
// column's name (its header text) and the grid's object name.
class MyHeader final : public QHeaderView {
 public:
  MyHeader(격자폼& form, QTableView* grid);
};

// Combo box of a grid column; a choice calls the form's `comboclick` with the
// list index (counted from 1) minus 2.
class Mycombobox final : public QComboBox {
 public:
  Mycombobox(격자폼& form, QString column, QString grid, QWidget* parent = nullptr);
};
