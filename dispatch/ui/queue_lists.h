#pragma once
// The queue lists of the console (place "대기열"): `List1` shows the twelve
// rows of the plant-1 queue, line n being queue row n (free rows too); `List2`
// the plant-2 queue, built and hidden. Delete asks and removes the selected
// line, a double-click opens the queue editor, the button "1호기 수동발행"
// issues the selected line's ticket by hand; the line under them says what a
// plant action could not do.

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "dispatch/console/plant_host.h"

// The lines of a queue list as text: 12 lines of 8 columns (plant 1) or 7
// columns (plant 2), as the list shows them.
QStringList queueListLine(int plant, const QueueRow& row);

class QueueList final : public QTableWidget {
  Q_OBJECT
 public:
  QueueList(int plant, QWidget* parent = nullptr);
  int plant() const { return plant_; }
  // `list1_disp` / `list2_disp`.
  void fill(const PlantQueue& queue);
  // The selected line (1-12), 0 when none is selected.
  int selectedLine() const;

 private:
  int plant_;
};

// The queue editor over a copy of the queue (one plant): the columns of
// 생산대기편집; a cell that does not take its typed value says why and keeps
// its value. Closing it, however, keeps the edits.
class QueueEditorDialog final : public QDialog {
  Q_OBJECT
 public:
  QueueEditorDialog(생산대기편집& editor, DialogService& dialogs, QWidget* parent = nullptr);
  QTableWidget* table() const { return table_; }

 private:
  void load();
  생산대기편집& editor_;
  DialogService& dialogs_;
  QTableWidget* table_;
  bool loading_ = false;
};

class QueueListPanel final : public QWidget {
  Q_OBJECT
 public:
  // scheduleExists: the work date has a schedule of that number (the editor's check).
  QueueListPanel(Station& station, PlantHost& plants, std::function<bool(int)> scheduleExists,
                 QWidget* parent = nullptr);

  QueueList* list(int plant) const { return plant == 2 ? list2_ : list1_; }
  QPushButton* manualIssueButton(int plant) const { return plant == 2 ? manual2_ : manual1_; }
  QLabel* statusLine() const { return status_; }
  // Rebuilds both lists from the queues.
  void refresh();

  // Opens the queue editor on the copy and returns when it closes; the editor
  // dialog unless replaced (tests edit the copy themselves).
  std::function<void(생산대기편집&)> editorOpener;

  // The plant actions of the lists (also what their keys and buttons run).
  void removeSelected(int plant);
  void editQueue(int plant);
  void issueSelected(int plant);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void after(int plant, const QString& problemBefore);

  Station& st_;
  PlantHost& plants_;
  std::function<bool(int)> scheduleExists_;
  QueueList* list1_;
  QueueList* list2_;
  QPushButton* manual1_;
  QPushButton* manual2_;
  QLabel* status_;
};
