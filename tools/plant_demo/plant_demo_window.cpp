/*
 * Shows a started station in one window and passes the operator's actions to it. The constructor
 * builds the widgets, hangs callbacks on the links, the issuer and the station, and fills the
 * lists for the first time. From then on an action or a callback changes the station first, and
 * the tables are then redrawn from the station's data, so they hold no state of their own beyond
 * the selection. A timer feeds the log pane separately. The station must have started successfully
 * before the window is built, and the destructor removes the callbacks again.
 */
#include "plant_demo_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSplitter>
#include <QVBoxLayout>

#include "painter_output.h"
#include "start/action_guard.h"

namespace {

// Leaves out the editable flag, so the cell can be selected but not typed into. The table that
// receives the item owns it and deletes it when another takes its place.
QTableWidgetItem* cell(const QString& text, bool number = false) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (number) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return it;
}

QString m3(double v) { return QString::number(v, 'f', 2); }

}  // namespace

// The order is shared with the column numbers in fillQueue() and the widths in makeQueueTable(); a
// change here must be made in both.
QStringList PlantDemoWindow::queueColumns() {
  return {QStringLiteral("예정"), QStringLiteral("송장번호"), QStringLiteral("차량"),   QStringLiteral("현장"),
          QStringLiteral("배합"), QStringLiteral("생산량"),   QStringLiteral("송장량"), QStringLiteral("발행")};
}

// Runs from the constructor's initializer list, while later members are still unset, so it may use
// this only as the parent widget.
QTableWidget* PlantDemoWindow::makeQueueTable() {
  auto* t = new QTableWidget(PlantQueue::kRows, int(queueColumns().size()), this);
  t->setHorizontalHeaderLabels(queueColumns());
  QStringList rows;
  for (int n = 1; n <= PlantQueue::kRows; ++n) rows << QString::number(n);
  t->setVerticalHeaderLabels(rows);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->verticalHeader()->setDefaultSectionSize(20);
  // One entry per queue column, since the loop below runs over the table's column count. The 0
  // marks column 3, which gets no fixed width because it stretches to fill the rest.
  const int widths[] = {44, 72, 50, 0, 50, 56, 56, 44};
  for (int c = 0; c < t->columnCount(); ++c)
    if (widths[c] > 0) t->setColumnWidth(c, widths[c]);
  t->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
  return t;
}

// Reads plant1() and plant2() already in the initializer list, and both dereference pointers that
// exist only while the plant side is open.
PlantDemoWindow::PlantDemoWindow(PlantDemoStation& station, QWidget* parent)
    : QWidget(parent),
      s_(station),
      schedule_(new QTableWidget(this)),
      truck_(new QLineEdit(this)),
      quantity_(new QLineEdit(QStringLiteral("6.00"), this)),
      mix_(new QLineEdit(this)),
      plant_(new QComboBox(this)),
      register_(new QPushButton(QStringLiteral("등록"), this)),
      queue1_(makeQueueTable()),
      queue2_(makeQueueTable()),
      status1_(new PlantStatusPanel(station.plant1(), this)),
      caption2_(new QLabel(station.plant2().caption(), this)),
      warning2_(new QLabel(this)),
      resend2_(new QPushButton(QStringLiteral("2호기 재전송"), this)),
      log_(new QPlainTextEdit(this)),
      manual1_(new QPushButton(QStringLiteral("1호기 수동발행"), this)),
      manual2_(new QPushButton(QStringLiteral("2호기 수동발행"), this)),
      ports_(new QLabel(this)),
      follower_(station.logPath()) {
  setWindowTitle(QStringLiteral("레미콘 출하관리 - 생산 연결 데모 (") + station.g().yydate + u')');

  const QStringList heads{QStringLiteral("예정번호"), QStringLiteral("거래처"), QStringLiteral("현장"),
                          QStringLiteral("배합"),     QStringLiteral("규격"),   QStringLiteral("예정량"),
                          QStringLiteral("출하량"),   QStringLiteral("잔량"),   QStringLiteral("시간"),
                          QStringLiteral("차량")};
  schedule_->setColumnCount(int(heads.size()));
  schedule_->setHorizontalHeaderLabels(heads);
  schedule_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  schedule_->setSelectionBehavior(QAbstractItemView::SelectRows);
  schedule_->setSelectionMode(QAbstractItemView::SingleSelection);
  schedule_->verticalHeader()->hide();
  schedule_->verticalHeader()->setDefaultSectionSize(20);
  schedule_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

  truck_->setObjectName(QStringLiteral("차번호"));
  truck_->setMaxLength(4);
  truck_->setPlaceholderText(QStringLiteral("1001"));
  quantity_->setObjectName(QStringLiteral("생산량"));
  mix_->setObjectName(QStringLiteral("생산배합"));
  mix_->setMaxLength(4);
  // The item data carries the plant number that registerSelected() reads, while main selects by
  // index, so plant 1 has to stay at index 0 and plant 2 at index 1.
  plant_->addItem(QStringLiteral("1호기"), 1);
  plant_->addItem(QStringLiteral("2호기"), 2);
  log_->setReadOnly(true);
  log_->setMaximumBlockCount(5000);
  log_->setObjectName(QStringLiteral("log"));
  caption2_->setObjectName(QStringLiteral("통신메세지2"));
  warning2_->setStyleSheet(QStringLiteral("color: red"));

  // Entry row.
  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(QStringLiteral("차번호"), this));
  entry->addWidget(truck_);
  entry->addWidget(new QLabel(QStringLiteral("수량(㎥)"), this));
  entry->addWidget(quantity_);
  entry->addWidget(new QLabel(QStringLiteral("생산배합"), this));
  entry->addWidget(mix_);
  entry->addWidget(new QLabel(QStringLiteral("호기"), this));
  entry->addWidget(plant_);
  entry->addWidget(register_);
  entry->addStretch(1);
  entry->addWidget(ports_);

  auto* scheduleBox = new QGroupBox(QStringLiteral("예정 (") + station.g().yydate + u')', this);
  auto* sb = new QVBoxLayout(scheduleBox);
  sb->addWidget(schedule_);
  sb->addLayout(entry);

  auto* q1Box = new QGroupBox(QStringLiteral("1호기 생산대기"), this);
  auto* q1l = new QVBoxLayout(q1Box);
  q1l->addWidget(queue1_);
  q1l->addWidget(status1_);
  q1l->addWidget(manual1_, 0, Qt::AlignRight);
  auto* q2Box = new QGroupBox(QStringLiteral("2호기 생산대기"), this);
  auto* q2l = new QVBoxLayout(q2Box);
  q2l->addWidget(queue2_);
  auto* strip2 = new QHBoxLayout;
  strip2->setContentsMargins(0, 0, 0, 0);
  strip2->addWidget(caption2_, 1);
  strip2->addWidget(warning2_, 1);
  strip2->addWidget(resend2_);
  q2l->addLayout(strip2);
  q2l->addWidget(manual2_, 0, Qt::AlignRight);
  auto* queues = new QHBoxLayout;
  queues->addWidget(q1Box);
  queues->addWidget(q2Box);
  // The splitter takes widgets, not layouts, so the two queue boxes need a widget around them.
  auto* queuesWidget = new QWidget(this);
  queuesWidget->setLayout(queues);
  queues->setContentsMargins(0, 0, 0, 0);

  auto* logBox = new QGroupBox(QStringLiteral("통신 기록 ") + station.station().log.fileName(), this);
  auto* ll = new QVBoxLayout(logBox);
  ll->addWidget(log_);

  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(scheduleBox);
  split->addWidget(queuesWidget);
  split->addWidget(logBox);
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 4);
  split->setStretchFactor(2, 3);
  auto* top = new QVBoxLayout(this);
  top->addWidget(split);

  // Set once: the port texts change only while the station opens its console, which is over by
  // now.
  ports_->setText(QStringLiteral("1호기: ") + station.portState(1) + QStringLiteral("   2호기: ") +
                  station.portState(2));

  // What changes the queues refreshes them; the plant-1 strip keeps the link's
  // caption and warning hooks for itself.
  for (int p : {1, 2}) station.link(p).onQueueChanged = [this] { refreshQueues(); };
  station.plant2().onCaption = [this](const QString& c) { caption2_->setText(c); };
  station.plant2().onProblem = [this](const QString& p) { warning2_->setText(p); };
  // These callbacks capture this and are stored in objects that the window does not own, so a hook
  // added here must also be cleared in the destructor.
  station.issuer().onIssued = [this](const PlantTicketIssuer::Issued&) { refreshQueues(); };
  station.issuer().printer().previewer = [this](const PagePlan& plan) { previewTicket(plan); };
  station.onScheduleChanged = [this] { refreshSchedule(); };
  connect(resend2_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("2호기 재전송"), [this] {
      // The warning stays visible unless the resend reports success.
      if (s_.plant2().재전송()) warning2_->clear();
    });
  });
  connect(register_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("송장등록"), [this] { registerSelected(); }); });
  connect(truck_, &QLineEdit::returnPressed, this,
          [this] { guardedAction(QStringLiteral("송장등록"), [this] { registerSelected(); }); });
  // The queue lists: Delete asks and removes the selected line, the button
  // issues the selected line's ticket by hand.
  for (int p : {1, 2}) queueTable(p)->installEventFilter(this);
  connect(manual1_, &QPushButton::clicked, this, [this] { issueByHand(1); });
  connect(manual2_, &QPushButton::clicked, this, [this] { issueByHand(2); });
  // Selecting another line replaces whatever mix was typed with that line's production mix. Row is
  // -1 when the table loses its current cell, and the mix is then left alone.
  connect(schedule_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (row < 0) return;
    if (const ScheduleLine* l = s_.line(selectedCode())) mix_->setText(productionMixOf(l->bcode));
  });

  // The log is appended and closed line by line: reading on from the last
  // offset a few times a second shows each line soon after it is written.
  logTimer_.setInterval(200);
  connect(&logTimer_, &QTimer::timeout, this, [this] { followLog(); });
  logTimer_.start();

  refreshSchedule();
  refreshQueues();
  followLog();
  // Comes after the connect and the first fill, so that selecting row 0 also fills in the mix.
  if (schedule_->rowCount() > 0) schedule_->setCurrentCell(0, 0);
}

// Works whether or not the station has been finished. In main, finish() runs first, so the links
// and the issuer are already gone and only the station's own callback can be cleared; going on to
// link() would dereference null.
PlantDemoWindow::~PlantDemoWindow() {
  s_.onScheduleChanged = nullptr;
  if (!s_.plantSideOpen()) return;
  for (int p : {1, 2}) {
    s_.link(p).onQueueChanged = nullptr;
    s_.link(p).onCaption = nullptr;  // plant 1's are the status strip's
    s_.link(p).onProblem = nullptr;
  }
  s_.issuer().onIssued = nullptr;
  s_.issuer().printer().previewer = nullptr;
}

// The schedule number is read back from the text in column 0, so that column must keep holding the
// plain code.
int PlantDemoWindow::selectedCode() const {
  const int row = schedule_->currentRow();
  if (row < 0 || !schedule_->item(row, 0)) return 0;
  return schedule_->item(row, 0)->text().toInt();
}

// When no row has the code, the selection stays where it is.
void PlantDemoWindow::selectCode(int code) {
  for (int r = 0; r < schedule_->rowCount(); ++r)
    if (schedule_->item(r, 0) && schedule_->item(r, 0)->text().toInt() == code) schedule_->setCurrentCell(r, 0);
}

// Remembers the selection by code rather than by row, because a new read can move lines. If the
// chosen line slips from row 3 to row 5, the next load is still registered on it and not on the
// line now in row 3.
void PlantDemoWindow::refreshSchedule() {
  const int keep = selectedCode();
  const auto& lines = s_.lines();
  schedule_->setRowCount(int(lines.size()));
  for (int r = 0; r < int(lines.size()); ++r) {
    const ScheduleLine& l = lines[size_t(r)];
    schedule_->setItem(r, 0, cell(QString::number(l.code), true));
    schedule_->setItem(r, 1, cell(l.saho));
    schedule_->setItem(r, 2, cell(l.hyun));
    schedule_->setItem(r, 3, cell(l.bcode));
    schedule_->setItem(r, 4, cell(l.bhap));
    schedule_->setItem(r, 5, cell(m3(l.ye), true));
    schedule_->setItem(r, 6, cell(m3(l.ch), true));
    schedule_->setItem(r, 7, cell(m3(l.jan), true));
    schedule_->setItem(r, 8, cell(l.f_time));
    schedule_->setItem(r, 9, cell(l.f_carno));
  }
  if (keep) selectCode(keep);
}

// Queue lines count from 1 and table rows from 0: rows[1] goes to table row 0, and rows[0] is not
// shown.
void PlantDemoWindow::fillQueue(QTableWidget* t, int plant) {
  const auto rows = s_.queue(plant).rows();
  for (int n = 1; n <= PlantQueue::kRows; ++n) {
    const QueueRow& r = rows[size_t(n)];
    const int i = n - 1;
    if (r.isFree()) {
      // A freed line must be blanked cell by cell, or the load that stood there before would
      // remain on screen.
      for (int c = 0; c < t->columnCount(); ++c) t->setItem(i, c, cell(QString()));
      continue;
    }
    t->setItem(i, 0, cell(QString::number(r.code), true));
    t->setItem(i, 1, cell(QString::number(r.cono), true));
    t->setItem(i, 2, cell(r.cno));
    t->setItem(i, 3, cell(r.hyun));
    // Plant 1 shows t_bcode and plant 2 bcode; the two lists share the column but not the field.
    t->setItem(i, 4, cell(plant == 1 ? r.t_bcode : r.bcode));
    t->setItem(i, 5, cell(m3(r.lube), true));
    t->setItem(i, 6, cell(m3(r.s_lube), true));
    t->setItem(i, 7, cell(s_.queue(plant).issued(n) ? QStringLiteral("발행") : QString()));
  }
}

void PlantDemoWindow::refreshQueues() {
  fillQueue(queue1_, 1);
  fillQueue(queue2_, 2);
}

// Asks for the path on each call, so a new day's file is picked up without a restart; an unchanged
// path keeps the offset. One call takes at most 256 KiB, so a 1 MiB backlog needs four calls,
// about 0.8 seconds at the 200 ms timer.
void PlantDemoWindow::followLog() {
  follower_.setPath(s_.logPath());
  const QStringList lines = follower_.poll();
  for (const QString& l : lines) log_->appendPlainText(LogFollower::visible(l));
}

// Passes the texts on as typed. With no line selected the code is 0, and the station is still
// asked.
void PlantDemoWindow::registerSelected() {
  DemoEntry e;
  e.truck = truck_->text();
  e.quantity = quantity_->text();
  e.productionMix = mix_->text();
  const int plant = plant_->currentData().toInt() == 2 ? 2 : 1;
  const RegistrationResult r = s_.registerLoad(plant, selectedCode(), e);
  refreshQueues();
  // Only the truck is cleared after a success, so the next truck can be entered with the same
  // quantity and mix. After a refusal everything stays for correction.
  if (r.registered) {
    truck_->clear();
    truck_->setFocus();
  }
}

void PlantDemoWindow::issueByHand(int plant) {
  guardedAction(QStringLiteral("수동발행"), [this, plant] {
    const int line = queueTable(plant)->currentRow() + 1;
    if (line <= 0) return;
    s_.link(plant).수동발행(line);
    refreshQueues();
  });
}

void PlantDemoWindow::previewTicket(const PagePlan& plan) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  // The page must be set up before the preview is created on this printer, since the preview lays
  // out its pages from the printer's settings.
  painteroutput::preparePage(printer, plan);
  QPrintPreviewDialog preview(&printer, this);
  // The preview can ask for painting more than once, for example after a change of page setup, so
  // the whole plan is drawn anew each time. Holding plan by reference works because exec() blocks
  // until the dialog closes.
  connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&plan](QPrinter* p) {
    QString error;
    painteroutput::draw(*p, plan, &error);
  });
  preview.exec();
}

// Sees the events of both queue tables before they do. Delete is consumed there even when no line
// is selected or nothing is removed; other events go on to the base class.
bool PlantDemoWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    for (int p : {1, 2}) {
      if (watched != queueTable(p)) continue;
      guardedAction(QStringLiteral("입력삭제"), [this, p] {
        const int line = queueTable(p)->currentRow() + 1;
        // The line is tested first, so without a selection the question is not asked, and the
        // lists are redrawn only when the call reports true.
        if (line > 0 && s_.link(p).입력삭제질문(line)) refreshQueues();
      });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
