/*
 * Shows the stored but unprinted tickets of both plants and prints the selected one through the
 * issuer. tickets_ and the table rows are filled together by refresh, so a row number is also the
 * index into tickets_; sorting the table on its own would break that. printSelected ends with a
 * refresh, so the list follows what the store holds.
 */
#include "tickets/issue/ui/unprinted_tickets_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/core/dates.h"

UnprintedTicketsDialog::UnprintedTicketsDialog(PlantTicketIssuer& issuer, std::function<PlantQueue*(int)> queueOf,
                                               DialogService& dialogs, QWidget* parent)
    : QDialog(parent),
      issuer_(issuer),
      queueOf_(std::move(queueOf)),
      dialogs_(dialogs),
      table_(new QTableWidget(this)),
      print_(new QPushButton(QStringLiteral("인쇄"), this)) {
  setWindowTitle(QStringLiteral("미인쇄 송장"));
  setObjectName(QStringLiteral("미인쇄송장"));
  table_->setColumnCount(7);
  table_->setHorizontalHeaderLabels({QStringLiteral("호기"), QStringLiteral("일자"), QStringLiteral("송장No"),
                                     QStringLiteral("예정No"), QStringLiteral("차번"), QStringLiteral("저장 시각"),
                                     QStringLiteral("인쇄 못한 까닭")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  auto* close = new QPushButton(QStringLiteral("닫기"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(print_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  connect(print_, &QPushButton::clicked, this, [this] { printSelected(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(760, 320);
  // Comes last, because refresh fills the table and switches the print button.
  refresh();
}

// When the list cannot be read, the user is told why and the table is emptied, which also disables
// the print button; old lines never stay on show.
void UnprintedTicketsDialog::refresh() {
  QString why;
  const auto listed = issuer_.unprinted().list(0, &why);
  if (!listed) dialogs_.show({QStringLiteral("미인쇄 송장 목록을 읽지 못했습니다: ") + why, windowTitle(),
                              DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  tickets_ = listed.value_or(std::vector<UnprintedTickets::Ticket>{});
  // The row count is set first, as setItem needs an existing row. The table owns the items and
  // deletes the ones they replace.
  table_->setRowCount(int(tickets_.size()));
  for (int r = 0; r < int(tickets_.size()); ++r) {
    const UnprintedTickets::Ticket& t = tickets_[size_t(r)];
    const QStringList cells{QString::number(t.plant), dates::text(t.day), QString::number(t.cono),
                            QString::number(t.code), t.truck, t.since, t.reason};
    for (int c = 0; c < cells.size(); ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  table_->resizeColumnsToContents();
  if (!tickets_.empty()) table_->selectRow(0);
  print_->setEnabled(!tickets_.empty());
}

void UnprintedTicketsDialog::printSelected() {
  const int r = table_->currentRow();
  // currentRow is -1 when no line is current, for instance with an empty list.
  if (r < 0 || r >= int(tickets_.size())) return;
  // A copy, not a reference: a refresh while the print runs would replace tickets_ and leave a
  // reference dangling.
  const UnprintedTickets::Ticket t = tickets_[size_t(r)];
  QString why;
  if (!issuer_.printUnprinted(t, queueOf_ ? queueOf_(t.plant) : nullptr, &why))
    dialogs_.show({QStringLiteral("%1호기 송장 %2 번 인쇄 실패: ").arg(t.plant).arg(t.cono) + why, windowTitle(),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  // Runs after success and failure alike, so a changed reason shows too.
  refresh();
}
