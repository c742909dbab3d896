#pragma once
// The ticket-file editor "송장입력(1)" (van_song) over the running
// process-control form: the day file in a 26-column grid that writes each
// edit at once, the total volume, the moisture-correction method, the print
// run with the panel's day totals, and the panel's month totals in a local
// copy. It fills the screen, has no close box and disables the
// process-control form while open.

#include <QWidget>
#include <memory>

#include "process/tools/van_song.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class RecordGrid;
class RecordModel;
class QDialog;

class VanSongForm : public QWidget {
  Q_OBJECT
 public:
  VanSongForm(process::ProcessSession& session, QWidget* over, QWidget* parent = nullptr);
  ~VanSongForm() override;

  process::VanSong& editor() { return vs_; }
  RecordModel* model() const { return model_; }
  RecordGrid* grid() const { return grid_; }
  QLineEdit* totalBox() const { return total_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* transferButton() const { return transfer_; }
  QPushButton* totalsButton() const { return totals_; }
  QPushButton* totalsTransferButton() const { return totalsTransfer_; }
  QToolButton* exitButton() const { return exit_; }
  QRadioButton* surfaceDry() const { return dry_; }
  QRadioButton* wet() const { return wet_; }

  // Opens the editable list of the month's totals; tests answer it.
  std::function<void(const QString& copyPath)> showTotals;

 public slots:
  void printReport();
  void monthTotals();
  void exitForm();
  void headingClicked(int column);

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void showTotal();

  process::VanSong vs_;
  QWidget* over_ = nullptr;
  bool closing_ = false;
  RecordModel* model_ = nullptr;
  RecordGrid* grid_ = nullptr;
  QLineEdit* total_ = nullptr;
  QRadioButton* dry_ = nullptr;
  QRadioButton* wet_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* transfer_ = nullptr;
  QPushButton* totals_ = nullptr;
  QPushButton* totalsTransfer_ = nullptr;
  QToolButton* exit_ = nullptr;
};

// The list window of the month's totals over the local copy (edits stay in the copy).
QDialog* makeMonthTotalsList(const QString& copyPath, QWidget* parent);
