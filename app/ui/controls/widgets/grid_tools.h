#pragma once
// Grid utilities of the master forms: `grid_color` switches a master grid
// between pick mode and manage mode, `grid_width` notes its column widths;
// `MyHeader` and `Mycombobox` pass header clicks and combo choices of grids
// built at run time on to their form.

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "core/dialogs.h"
#include "core/work_folder.h"

class QLabel;
class QTableView;

// What a master form offers to `grid_color`.
struct 목록폼 {
  QLabel* label1 = nullptr;  // the form's title
  QLabel* label2 = nullptr;  // caption of the mode button `_command3`
  QTableView* grid1 = nullptr;
};

// The record numbers that `grid_color` remembers, by record key.
struct 목록위치 {
  int b_recno = 0;    // "BHAP"
  int ger_recno = 0;  // "GER"
  int hyu_recno = 0;  // "HYUN"
  int now_recno = 0;  // any other key
};

// Paints one column by the mode's colours; in pick mode the remembered row is
// shown in the current-row colour and the cells are read-only.
class GridColourDelegate final : public QStyledItemDelegate {
 public:
  GridColourDelegate(bool isediting, int column, int currentRow, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  bool isediting() const { return isediting_; }
  int currentRow() const { return currentRow_; }
  QColor background(const QModelIndex& i, bool selected) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override;

 private:
  bool isediting_;
  int column_;
  int currentRow_;
};

void grid_color(int n, 목록폼& form, bool isediting, const QString& key, 목록위치& rows);

// Writes "REPORT1.DOC" in the working folder and shows the widths.
bool grid_width(int n, const QString& gridNumber, QTableView* grid, const WorkFolder& folder, DialogService& dialogs);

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
