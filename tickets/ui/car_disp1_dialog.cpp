/*
 * Fills a modal table with the loads that view_ reads for the truck in `ccno`. The constructor
 * does all the work in order: it builds the widgets, turns the console off, reads, then copies the
 * results into the boxes and the model. Nothing is read again while the dialog is open. The close
 * button and Enter both end in finish(), which turns the console on again; the destructor does so
 * for any other way out.
 */
#include "tickets/ui/car_disp1_dialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include "app/station.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/start/action_guard.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
// The order here must match the cells and the widths in the constructor, since columns are matched
// by position alone.
const char* kHeaders[] = {"거래처", "현장명", "배합", "시간", "루베", "호기", "구분", "도서"};
}  // namespace

CarDisp1Dialog::CarDisp1Dialog(Station& station, QWidget* parent)
    : QDialog(parent), s_(station), view_(station.router, station.local, station.g) {
  setObjectName(S("CAR_DISP1"));
  setWindowTitle(S("차량관리"));
  setModal(true);
  auto* layout = new QGridLayout(this);
  auto* heading = new QLabel(S("차량별 현장 현황"), this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading, 0, 0, 1, 4);
  close_ = new QToolButton(this);
  close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close_->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  layout->addWidget(close_, 0, 5);
  truck_ = new QLineEdit(this);
  trips_ = new QLineEdit(this);
  total_ = new QLineEdit(this);
  // None of the boxes takes the focus, so the keyboard stays with the list, whose event filter
  // handles Enter.
  for (QLineEdit* b : {truck_, trips_, total_}) {
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(truck_, 1, 0);
  layout->addWidget(trips_, 1, 1);
  layout->addWidget(new QLabel(S("총합계:"), this), 1, 2);
  layout->addWidget(total_, 1, 3);
  layout->addWidget(new QLabel(S("m3"), this), 1, 4);

  list_ = new QTableView(this);
  list_->setObjectName(S("Grid1"));
  model_ = new QStandardItemModel(0, 8, this);
  for (int c = 0; c < 8; ++c) model_->setHorizontalHeaderItem(c, new QStandardItem(S(kHeaders[c])));
  list_->setModel(model_);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->verticalHeader()->hide();
  const int widths[] = {140, 160, 90, 50, 55, 40, 45, 40};
  for (int c = 0; c < 8; ++c) list_->setColumnWidth(c, widths[c]);
  list_->installEventFilter(this);
  layout->addWidget(list_, 2, 0, 1, 6);

  connect(close_, &QToolButton::clicked, this, [this] { guardedAction(S("car_disp1"), [this] { finish(); }); });
  // Connected after setModel(), which creates the selection model, and before the rows are added,
  // so selecting the first row below already sets current_.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    // Counts rows from 1: the top row gives 1, and 0 means no row is current.
    current_ = now.isValid() ? now.row() + 1 : 0;
    // The focus goes back to the first column.
    if (now.isValid() && now.column() != 0) list_->setCurrentIndex(model_->index(now.row(), 0));
  });

  // Opening: the console off, the truck in focus, its loads of the day.
  if (s_.dspch) s_.dspch->setConsoleEnabled(false);
  QString error;
  if (!view_.불러오기(s_.g.ccno, &error))
    s_.dialogs.show({S("송장 자료를 읽을 수 없습니다.\n") + error, S("확인"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
  truck_->setText(view_.차량표시());
  trips_->setText(view_.회수표시());
  total_->setText(view_.총량표시());
  for (const 차량송장& r : view_.목록()) {
    // Same order as kHeaders. A load of 6 is shown as "6.00".
    const QStringList cells{
        r.saho, r.hyun, r.bhap, r.time, QString::number(r.lube, 'f', 2), r.bno, r.chek_cont, QString::number(r.hon)};
    QList<QStandardItem*> items;
    for (const QString& c : cells) items << new QStandardItem(c);
    items[4]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    model_->appendRow(items);
  }
  // An empty list keeps no current cell, and current_ stays 0.
  if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(0, 0));
  list_->setFocus();
  resize(720, 420);
}

// Esc rejects the dialog without passing through finish(), so the console then stays off until
// this object is destroyed. The station must outlive the dialog.
CarDisp1Dialog::~CarDisp1Dialog() {
  if (!finished_ && s_.dspch) s_.dspch->setConsoleEnabled(true);
}

// The flag is set before anything else happens, so a second call does nothing and the destructor
// does not enable the console again.
void CarDisp1Dialog::finish() {
  if (finished_) return;
  finished_ = true;
  if (s_.dspch) s_.dspch->setConsoleEnabled(true);
  accept();
}

bool CarDisp1Dialog::eventFilter(QObject* watched, QEvent* e) {
  if (watched == list_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Without a current cell the column is -1, which passes as first, so Enter also closes an
    // empty list. After a click on another column of the same row, Enter goes to the table
    // instead.
    const bool first = list_->currentIndex().column() <= 0;
    if (first && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      guardedAction(S("car_disp1"), [this] { finish(); });
      return true;
    }
    if (first && k->key() == Qt::Key_P && (k->modifiers() & Qt::ControlModifier)) {
      grid_width(8, S("1"), list_, s_.folder, s_.dialogs);
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}
