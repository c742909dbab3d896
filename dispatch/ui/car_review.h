#pragma once
// `car_review`, the per-truck panel of the console's page "차량별출하현황": the
// day's trip table (`c_차량일운행`) with every truck's delivery and water trips
// of the day and the month and its hired mark. Picking a truck puts it into
// the production-entry panel's truck and driver boxes of both plants and lists
// its tickets in the hourly list; its truck box finds a truck by the end of its
// number and opens the truck's ticket view; the frame and the caption open the
// older truck form. A double-click on a truck number marks the truck hired, a
// right-click clears the mark; both are written to the truck table.

#include <QAbstractTableModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/core/scoped_work.h"
#include "dispatch/console/console_model.h"
#include "fleet/trips/trip_table.h"

class FormRegistry;

// The trip table's rows as the panel shows them: the highlighted row yellow,
// hired trucks pink, the rest white.
class TruckTripModel final : public QAbstractTableModel {
 public:
  explicit TruckTripModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setRows(std::vector<차량일운행::행> rows);
  const std::vector<차량일운행::행>& rows() const { return rows_; }
  void setHighlight(int row);
  int highlight() const { return highlight_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  static const QStringList& headers();  // "차번", "기사", "일", "월", "일물", "월물", "비고"
  static bool hired(const 차량일운행::행& r) { return r.구분.contains(QStringLiteral("용차")); }

 private:
  std::vector<차량일운행::행> rows_;
  int highlight_ = -1;
};

class CarReviewPanel : public QWidget {
  Q_OBJECT
 public:
  // console: where a picked truck goes (the entry boxes) and whose schedule
  // grid takes the focus when the truck box finds nothing.
  CarReviewPanel(ConsoleModel& model, Console& console, QWidget* parent = nullptr);

  QTableView* grid() const { return grid_; }
  TruckTripModel& rows() { return *rows_; }
  QLineEdit* countBox() const { return count_; }
  QLineEdit* truckBox() const { return truck_; }
  QLabel* truckCaption() const { return caption_; }
  QPushButton* enlargeButton() const { return enlarge_; }

  // The grid's set-up: the table as the last build left it, the count box.
  void setUp();
  // A truck becomes current (row of the shown rows).
  void rowChanged(int row);
  // The truck box's search (a click on it).
  void findTruck();
  // The hired mark of a row's truck: "용차" or one blank.
  void markHired(int row, bool hired);
  // A header: "차번" orders by number, "기사" by driver, until the next set-up.
  void sortBy(int section);
  // The older truck form, for picking (frame) or for management (caption).
  void openTruckForm(bool manage);
  void toggleTall();
  // The count box's text for rows.
  static QString countText(const std::vector<차량일운행::행>& rows);
  // The row, from the top, whose number (blanks ignored) ends with the text.
  static int endingWith(const std::vector<차량일운행::행>& rows, const QString& typed);

  static constexpr int kTallStep = 350;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void holdWork();

  ConsoleModel& model_;
  Console& console_;
  TruckTripModel* rows_ = nullptr;
  QTableView* grid_ = nullptr;
  QLineEdit* count_ = nullptr;
  QLineEdit* truck_ = nullptr;
  QLabel* caption_ = nullptr;
  QPushButton* enlarge_ = nullptr;
  bool tall_ = false;
  bool binding_ = false;  // the program moves the current row, not the operator
  int baseHeight_ = 0;
  // A click on the list's empty area holds the busy flag while the list has
  // the focus (at most a minute), so no day reload moves it meanwhile.
  std::optional<ScopedWork> work_;
  QTimer workLimit_;
};
