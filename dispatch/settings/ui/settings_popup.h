#pragma once
// The settings popup `설정메뉴` (caption "설정"): the ticket items of the page
// "송장설정" and each plant's concrete volume of one batch, bound to the
// settings record, and the buttons "임의발행", "일보인쇄", "지정사항" and
// "물차현황". A right-click on plant 1's volume box opens the station table
// `etc` as a grid. While the popup is open the console's schedule poll waits
// (the plant link goes on sending); "닫기", the close box and Esc close it,
// after which the poll resumes and the console reloads the work date (trip
// table included) and is enabled again.

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <optional>

#include "app/core/scoped_work.h"
#include "dispatch/settings/station_table.h"
#include "dispatch/settings/ui/hoching_box.h"

class StationTableDialog : public QDialog {
  Q_OBJECT
 public:
  StationTableDialog(Station& station, QWidget* parent = nullptr);
  QTableWidget* grid() const { return grid_; }

 protected:
  void done(int r) override;

 private:
  void cellEdited(QTableWidgetItem* item);
  Station& s_;
  역설정표 table_;
  QTableWidget* grid_;
  bool filling_ = false;
};

class SettingsPopup : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsPopup(Station& station, QWidget* parent = nullptr);
  ~SettingsPopup() override;

  QPushButton* button(const QString& caption) const;
  HochingBox* box(const QString& field) const;
  // The right-click of plant 1's volume box; returns when the grid is closed.
  void openStationTable();
  // Where the station table's grid goes (a modal dialog unless set; tests answer it).
  std::function<void(StationTableDialog&)> runStationTable;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void open(const QString& form);
  void closing();

  Station& s_;
  std::optional<ScopedPollHold> pollHold_;
  std::vector<HochingBox*> boxes_;
  std::vector<QPushButton*> buttons_;
  bool closed_ = false;
};

// The form's factory for the registry (name "설정메뉴").
QWidget* createSettingsPopup(Station& station, QWidget* parent);
