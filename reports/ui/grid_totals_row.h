#pragma once
// A totals row that stands under a report grid: the box "합   계" under the
// first columns and one read-only box per totalled column, each exactly as
// wide as its column and moving with it when columns are resized or the grid
// scrolls sideways.

#include <QWidget>
#include <vector>

class QLineEdit;
class QTableView;

class GridTotalsRow final : public QWidget {
 public:
  GridTotalsRow(QTableView* grid, QWidget* parent = nullptr);

  // "합   계" under columns 0 .. labelColumns-1; a box under each column the
  // texts give one for (an empty text: no box); the texts stand right-aligned.
  void setTotals(int labelColumns, const std::vector<QString>& texts);

  QLineEdit* label() const { return label_; }
  // The box under a column; nullptr where there is none.
  QLineEdit* box(int column) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void place();

  QTableView* grid_;
  QLineEdit* label_;
  int labelColumns_ = 0;
  std::vector<QLineEdit*> boxes_;
};
