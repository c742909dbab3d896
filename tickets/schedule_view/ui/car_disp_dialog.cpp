/*
 * Builds the modal ticket window and passes its buttons on to the schedule logic, which owns the
 * list. Opening disables the console, writes the marker file, registers the window as the open
 * view and loads the list. Each action changes or reloads the rows in the logic object first, and
 * show() then rebuilds the grid, header boxes and totals from them. The close button and Esc both
 * end in finish(), which recounts before it removes the marker and enables the console; the
 * destructor gives those two back if finish() did not run.
 */
#include "tickets/schedule_view/ui/car_disp_dialog.h"

#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "app/station.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The one view that is open (it is modal); the ticket editor reloads it.
QPointer<CarDispDialog>& openNow() {
  // QPointer turns null by itself when the dialog is destroyed, so a closed view needs no
  // unregistering.
  static QPointer<CarDispDialog> view;
  return view;
}

// The order must match the cells built in show() and the width table in the constructor; all three
// have eleven entries.
const char* kColumns[] = {"No", "차번호", "이  름", "시간", "루베", "누  계", "대수", "구분", "송No", "호기", "비고"};

}  // namespace

CarDispDialog::CarDispDialog(Station& st, TicketStatusActions* actions, QWidget* parent)
    : QDialog(parent), st_(st), logic_({st.router, st.g, st.dialogs, actions, st.dspch, &st.log}) {
  setWindowTitle(차량현황문구::제목);
  setObjectName(QStringLiteral("car_disp"));
  setModal(true);
  // No close box: the close button or Esc ends the view.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

  auto* layout = new QGridLayout(this);
  auto* heading = new QLabel(차량현황문구::머리, this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading, 0, 0, 1, 6);

  const char* captions[] = {"예정코드", "거래처코드", "거래처명", "현장코드", "현장명", "규격코드", "규격명"};
  for (int i = 0; i < 7; ++i) {
    header_[i] = new QLineEdit(this);
    header_[i]->setReadOnly(true);
    // Four caption and box pairs to a row: index 5 lands in grid row 2, caption in column 2 and
    // box in column 3.
    layout->addWidget(new QLabel(S(captions[i]), this), 1 + i / 4, (i % 4) * 2);
    layout->addWidget(header_[i], 1 + i / 4, (i % 4) * 2 + 1);
  }

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grid1"));
  model_ = new QStandardItemModel(0, 11, this);
  for (int c = 0; c < 11; ++c) model_->setHorizontalHeaderItem(c, new QStandardItem(S(kColumns[c])));
  grid_->setModel(model_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  // The filter sees key presses before the table handles them, which the Ctrl+P check in
  // eventFilter() relies on.
  grid_->installEventFilter(this);
  const int widths[] = {30, 50, 60, 45, 50, 60, 40, 40, 45, 35, 150};
  for (int c = 0; c < 11; ++c) grid_->setColumnWidth(c, widths[c]);
  // Must follow setModel(), which gives the view a new selection model; a connection to the
  // earlier one would report nothing.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) { cnow_recno_ = now.isValid() ? now.row() + 1 : 0; });
  layout->addWidget(grid_, 3, 0, 1, 8);

  total_ = new QLabel(this);
  count_ = new QLabel(this);
  layout->addWidget(new QLabel(S("총합계:"), this), 4, 0);
  layout->addWidget(total_, 4, 1);
  layout->addWidget(new QLabel(S("㎥"), this), 4, 2);
  layout->addWidget(new QLabel(S("총:"), this), 4, 3);
  layout->addWidget(count_, 4, 4);
  layout->addWidget(new QLabel(S("회"), this), 4, 5);

  from_ = new QLineEdit(S("1"), this);
  to_ = new QLineEdit(S("1"), this);
  for (QLineEdit* b : {from_, to_}) {
    // The validator lets 0 through, and an empty box converts to 0 as well; 범위재발행 refuses both
    // with its message.
    b->setValidator(new QIntValidator(0, 999, b));
    b->setMaxLength(3);
    코드칸(b);
  }
  layout->addWidget(from_, 5, 0);
  layout->addWidget(new QLabel(S("부터"), this), 5, 1);
  layout->addWidget(to_, 5, 2);
  layout->addWidget(new QLabel(S("까지"), this), 5, 3);
  print_ = new QPushButton(S("인쇄"), this);
  layout->addWidget(print_, 5, 4);
  renumber_ = new QPushButton(S("누계 및 차대수 수정"), this);
  layout->addWidget(renumber_, 5, 5, 1, 2);
  close_ = new QToolButton(this);
  close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close_->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  layout->addWidget(close_, 0, 7);

  connect(print_, &QPushButton::clicked, this, [this] {
    guardedAction(S("car_disp"), [this] {
      logic_.범위재발행(from_->text().toInt(), to_->text().toInt());
      // The logic has already reloaded its rows after a reprint, so only the display is rebuilt,
      // with the first row current.
      show(0);
    });
  });
  connect(renumber_, &QPushButton::clicked, this, [this] {
    guardedAction(S("car_disp"), [this] {
      // No current row is passed as -1. 누계수정 finishes its reload before show() starts, and the row
      // it returns keeps the same ticket selected where it is still listed.
      const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
      show(logic_.누계수정(row));
    });
  });
  connect(close_, &QToolButton::clicked, this, [this] { guardedAction(S("car_disp"), [this] { finish(); }); });

  // Opening: the console off, the marker file, pick mode, the list.
  if (st_.dspch) st_.dspch->setConsoleEnabled(false);
  QFile marker(st_.folder.path(차량현황문구::표지파일));
  // The content is flushed when the local QFile is destroyed at the end of the constructor. If the
  // file cannot be opened, the view opens without it.
  if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate)) marker.write(차량현황문구::표지내용.toLatin1());
  st_.g.isediting = false;
  openNow() = this;
  reload();
  renumber_->setVisible(st_.g.ch_zelk.trimmed() == QLatin1String("CHUL"));
  resize(720, 480);
}

// Covers a dialog destroyed without passing through finish(). After a normal close finished_ is
// set and nothing is done twice.
CarDispDialog::~CarDispDialog() {
  if (!finished_) {
    st_.folder.remove(차량현황문구::표지파일);
    if (st_.dspch) st_.dspch->setConsoleEnabled(true);
  }
}

CarDispDialog* CarDispDialog::openView() { return openNow().data(); }

// A failed read leaves the logic's list empty, so show() then clears the grid, the header and the
// totals.
void CarDispDialog::reload() {
  logic_.불러오기();
  show(0);
}

// Rebuilds the whole display from the rows in memory without reading the database. The name hides
// QWidget::show() inside this class; the window itself is brought up by exec().
void CarDispDialog::show(int currentRow) {
  const auto& rows = logic_.목록();
  model_->setRowCount(0);
  int n = 0;
  for (const 현장송장& s : rows) {
    ++n;
    const QStringList cells{QString::number(n),
                            s.cno,
                            s.name,
                            s.time,
                            QString::number(s.lube, 'f', 2),
                            QString::number(s.nuge2, 'f', 2),
                            QString::number(s.nuge1),
                            s.chek_cont,
                            QString::number(s.cono),
                            s.bno,
                            s.remk};
    QList<QStandardItem*> items;
    for (const QString& c : cells) items << new QStandardItem(c);
    model_->appendRow(items);
  }
  // The rows belong to one schedule, so the first supplies customer, site and mix for the header;
  // without rows the boxes are blanked.
  const 현장송장* first = rows.empty() ? nullptr : &rows.front();
  // Padded to at least two digits: 7 shows as "07", 123 stays "123".
  header_[0]->setText(first ? QStringLiteral("%1").arg(logic_.예정코드(), 2, 10, QChar(u'0')) : QString());
  header_[1]->setText(first ? first->scode : QString());
  header_[2]->setText(first ? first->saho : QString());
  header_[3]->setText(first ? first->hcode : QString());
  header_[4]->setText(first ? first->hyun : QString());
  header_[5]->setText(first ? first->bcode : QString());
  header_[6]->setText(first ? first->bhap : QString());
  // The English locale fixes comma grouping and the decimal point whatever the system setting:
  // 1234.5 shows as "1,234.50".
  total_->setText(QLocale(QLocale::English).toString(logic_.lube_total(), 'f', 2));
  count_->setText(QLocale(QLocale::English).toString(logic_.건수()));
  // A row outside the list, such as -1, is not selected. Choosing column 0 also meets the
  // condition of the Ctrl+P check.
  if (currentRow >= 0 && currentRow < model_->rowCount()) grid_->setCurrentIndex(model_->index(currentRow, 0));
  grid_->setFocus();
}

void CarDispDialog::finish() {
  if (finished_) return;
  // Set before the recount, which can open a message box, so a second close request meanwhile
  // returns at once.
  finished_ = true;
  // The recount runs while the console is still disabled and the marker still stands.
  logic_.닫기();
  st_.folder.remove(차량현황문구::표지파일);
  if (st_.dspch) st_.dspch->setConsoleEnabled(true);
  QDialog::accept();
}

// QDialog::reject() is not called, so the dialog ends through accept() here too.
void CarDispDialog::reject() {
  // Esc and the window's own close end the view as its button does.
  guardedAction(S("car_disp"), [this] { finish(); });
}

bool CarDispDialog::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Ctrl+P counts only with the current cell in the "No" column. Returning true keeps the key
    // from the table; other keys go on as usual.
    if (k->key() == Qt::Key_P && (k->modifiers() & Qt::ControlModifier) && grid_->currentIndex().column() == 0) {
      grid_width(9, S("1"), grid_, st_.folder, st_.dialogs);
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void openCarDisp(Station& st, TicketStatusActions* actions, int code, QWidget* parent) {
  // Must be set before the dialog is constructed, because the constructor already loads the list
  // by this code.
  st.g.iSelectedPlanCode = code;
  CarDispDialog dialog(st, actions, parent);
  dialog.exec();
}
