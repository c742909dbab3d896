#pragma once
// `sujung1` (form name `SUJUNG`, "송장관리"): the older ticket management form
// over the tickets of one schedule (`ccode`). Volume, time and truck are
// edited in the grid and written at once; the buttons run the status
// routine's return trip, reissue and delete. Nothing in the stations opens
// it; the ticket forms' demo host does.

#include <QDialog>
#include <map>

#include "tickets/manage/older_tickets.h"
#include "tickets/ui/ticket_form_kit.h"

class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

class Sujung1Form final : public QDialog {
  Q_OBJECT
 public:
  Sujung1Form(Station& station, const TicketFormSeams& seams, QWidget* parent = nullptr);
  ~Sujung1Form() override;

  옛송장관리& logic() { return tickets_; }
  QTableView* grid() const { return grid_; }
  QPushButton* button(const QString& caption) const;
  // The grid's columns that take edits.
  static constexpr int kLubeColumn = 8, kTimeColumn = 10, kTruckColumn = 11;

  void reload();
  // Closing, however it comes: the last row's counters written back, the
  // console on again and reloaded, then the form goes.
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void finish();
  void fill();
  void edited(int row, int column, const QString& text);

  Station& s_;
  TicketFormKit kit_;
  옛송장관리 tickets_;
  QTableView* grid_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  std::map<QString, QPushButton*> buttons_;
  QToolButton* quit_ = nullptr;
  bool filling_ = false;
  bool closed_ = false;
};
