/*
 * Shows the tickets in an editable grid with their total above it. The page starts with a model
 * that has no row source; read() has the session read the tickets and then points the model at the
 * VANPAN work table. Cell edits go through the model into that table, and refusals come back as a
 * dialog. The hourly, add and delete buttons only show a notice that the data must be read first.
 */
#include "process/ui/tickets_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "process/control/process_tables.h"
#include "process/ui/record_model.h"

TicketsPage::TicketsPage(process::ProcessSession& session) : s_(session) {
  read_ = new QPushButton(QStringLiteral("송장 데이타 입력"));
  hourly_ = new QPushButton(QStringLiteral("시간별인쇄"));
  auto* add = new QPushButton(QStringLiteral("데이타 추가"));
  auto* remove = new QPushButton(QStringLiteral("데이타 삭제"));
  total_ = new QLineEdit;
  total_->setReadOnly(true);
  total_->setAlignment(Qt::AlignRight);
  total_->setMaximumWidth(100);
  // The number after the field name is the count of decimals, with -1 for text: a "lube" of 6.5 is
  // shown as "6.50". Three columns share one caption, so they can be told apart only by their
  // fields bcode, scode and hcode.
  std::vector<GridColumn> c{{QStringLiteral("NO"), QStringLiteral("no"), 0, true, 4},
                            {QStringLiteral("시간"), QStringLiteral("time"), -1, true, 4},
                            {QStringLiteral("코드"), QStringLiteral("bcode"), -1, true, 6},
                            {QStringLiteral("규격"), QStringLiteral("bhap"), -1, true, 10},
                            {QStringLiteral("출하량"), QStringLiteral("lube"), 2, true, 5},
                            {QStringLiteral("차번"), QStringLiteral("cno"), -1, true, 4},
                            {QStringLiteral("BP"), QStringLiteral("bno"), -1, true, 1},
                            {QStringLiteral("코드"), QStringLiteral("scode"), -1, true, 8},
                            {QStringLiteral("거래처명"), QStringLiteral("saho"), -1, true, 20},
                            {QStringLiteral("코드"), QStringLiteral("hcode"), -1, true, 4},
                            {QStringLiteral("현장명"), QStringLiteral("hyun"), -1, true, 20}};
  // Before the first read of a form run the grid shows nothing.
  model_ = new RecordModel(nullptr, c, this);
  model_->setReadOnly(s_.g().viewOnly());
  model_->refused = [this](const QString& m) { s_.dialogs().stop(m, QStringLiteral("송장입력")); };
  // canAppend and canDelete keep their default of true here, unlike in the settings grid, so the
  // grid's keys are not switched off on this page.
  grid_ = new RecordGrid;
  grid_->setObjectName(QStringLiteral("vanpan"));
  grid_->setModel(model_);
  grid_->horizontalHeader()->setStretchLastSection(true);

  connect(read_, &QPushButton::clicked, this, [this] { guardedAction(QStringLiteral("VANTO1"), [this] { read(); }); });
  auto remind = [this] {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      s_.dialogs().inform(QStringLiteral("자료읽기 작업하세요!!!"), {}, DialogService::Icon::None);
    });
  };
  connect(hourly_, &QPushButton::clicked, this, remind);
  // The panel weighing file these rows belong to is made only by a panel-data read.
  auto first = [this] {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      s_.dialogs().inform(QStringLiteral("자료읽기 먼저 하세요!!"), {}, DialogService::Icon::None);
    });
  };
  connect(add, &QPushButton::clicked, this, first);
  connect(remove, &QPushButton::clicked, this, first);

  auto* top = new QHBoxLayout;
  top->addWidget(read_);
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("총생산량")));
  top->addWidget(total_);
  top->addWidget(hourly_);
  top->addWidget(add);
  top->addWidget(remove);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(grid_, 1);
}

// Runs the ticket read first and touches the page only when it succeeds, so grid and total change
// together.
void TicketsPage::read() {
  double total = 0;
  // A date without tickets leaves the grid and the total as they were.
  if (!s_.readTickets(&total)) return;
  // The total comes from the ticket read and is set nowhere else on this page; 123.5 appears as
  // "123.50".
  total_->setText(QString::number(total, 'f', 2));
  // A new source is made after each successful read, which replaces the empty start state or the
  // previous source. The columns are fitted afterwards, because their widths depend on the rows
  // just loaded.
  model_->setSource(localRows(s_.station().local, s_.plant().table(process::tables::VANPAN)));
  grid_->resizeColumnsToContents();
}
