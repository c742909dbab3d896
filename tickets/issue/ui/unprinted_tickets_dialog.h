#pragma once
// "미인쇄 송장": the tickets that were stored but not printed, with the button
// that prints the chosen one. A ticket printed leaves the list; one that
// fails again stays, with the reason shown.

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "app/core/dialogs.h"
#include "tickets/issue/plant_ticket_issuer.h"

class UnprintedTicketsDialog : public QDialog {
 public:
  // queueOf gives the plant's queue (its row is marked printed too), or null.
  UnprintedTicketsDialog(PlantTicketIssuer& issuer, std::function<PlantQueue*(int)> queueOf, DialogService& dialogs,
                         QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }
  QPushButton* printButton() const { return print_; }
  // Reads the list again.
  void refresh();
  // Prints the ticket of the selected line.
  void printSelected();

 private:
  PlantTicketIssuer& issuer_;
  std::function<PlantQueue*(int)> queueOf_;
  DialogService& dialogs_;
  QTableWidget* table_;
  QPushButton* print_;
  std::vector<UnprintedTickets::Ticket> tickets_;
};
