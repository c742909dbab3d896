/*
 * Shows one past day in a window: a schedule grid, a ticket grid, summary boxes and a truck
 * statistics panel, with the day's state held in `day_`. A choice of date, schedule row, view or
 * truck first changes `day_`, then hands its tables to the grid models again and ends in
 * layTickets, which also refreshes the summary boxes. The schedule grid is created by a timer
 * after the constructor, so code using `grid3_` or `model3_` must cope with null until then. The
 * station's console, if there is one, is switched off in the constructor and on again in the
 * destructor.
 */
#include "dispatch/pastday/ui/past_day_viewer.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>

#include "app/core/dates.h"
#include "app/ui/start/action_guard.h"

namespace {

const QColor kScheduleCurrent(128, 0, 0), kScheduleBase(128, 128, 128);

// The ticket view choice in the schedule grid's last column (`CBOCLIENT`).
class ViewChoiceDelegate final : public QStyledItemDelegate {
 public:
  ViewChoiceDelegate(std::function<void(int, int)> chosen, QObject* parent)
      : QStyledItemDelegate(parent), chosen_(std::move(chosen)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("CBOCLIENT"));
    c->addItems(지난출하::kViews);
    return c;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QComboBox*>(editor)->setCurrentIndex(index.data().toInt() - 1);  // 0: nothing chosen
  }
  // The reverse of setEditorData: list index 1 goes out as position 2, and an editor left blank
  // (index -1) goes out as 0, so an untouched editor returns the number it was given. The model
  // argument is ignored; the choice goes through `chosen_`, which must refresh the model itself.
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    chosen_(index.row(), static_cast<QComboBox*>(editor)->currentIndex() + 1);
  }

 private:
  // Receives the row and the position counted from 1, with 0 for no choice.
  std::function<void(int, int)> chosen_;
};

QLineEdit* summaryBox(QWidget* parent, const QString& name, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  e->setGeometry(x, y, w, 22);
  return e;
}

void label(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 22);
}

}  // namespace

PastDayViewer::PastDayViewer(Station& s, QWidget* parent) : QWidget(parent), s_(s), day_(s) {
  setObjectName(QStringLiteral("O_CHUL1"));
  setWindowTitle(지난출하::kTitle);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no close box
  setFixedSize(kWidth, 740);
  pickColour = [this](QColor now) { return QColorDialog::getColor(now, this); };

  label(this, QStringLiteral("읽어올 날자"), 8, 6, 70);
  date_ = new QLineEdit(dates::text(day_.날짜()), this);
  date_->setObjectName(QStringLiteral("Text6"));
  date_->setGeometry(80, 6, 90, 22);
  date_->installEventFilter(this);
  connect(date_, &QLineEdit::editingFinished, this,
          [this] { guardedAction(QStringLiteral("O_CHUL1.Text6"), [this] { chooseDate(date_->text()); }); });

  hide_ = new QPushButton(QStringLiteral("감 추 기"), this);
  hide_->setObjectName(QStringLiteral("hide"));
  hide_->setGeometry(930, 4, 86, 26);
  // The window has no close box, so this button and Escape are the ways the form offers to leave
  // it.
  connect(hide_, &QPushButton::clicked, this, &QWidget::close);

  container1_ = new QWidget(this);
  container1_->setObjectName(QStringLiteral("Container1"));
  container1_->setGeometry(4, 32, 1020, 237);

  // The resize handler reads both frames, so container1_ must not be resized between this line and
  // the creation of container4_.
  container1_->installEventFilter(this);

  container4_ = new QWidget(this);
  container4_->setObjectName(QStringLiteral("Container4"));
  container4_->installEventFilter(this);
  container4_->setGeometry(2, 274, 1020, 250);
  grid1_ = new QTableView(container4_);
  grid1_->setObjectName(QStringLiteral("Grid1"));
  grid1_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid1_->horizontalHeader()->setFixedHeight(38);
  grid1_->verticalHeader()->setDefaultSectionSize(20);
  grid1_->verticalHeader()->setFixedWidth(10);
  grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  model1_ = new PastDayGridModel(this);
  // A typed ticket value goes to the day's work table, not into the model's own rows.
  model1_->edited = [this](int row, const QString& field, const QVariant& v) { day_.고치기(row, field, v); };
  grid1_->setModel(model1_);
  connect(grid1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { guardedAction(QStringLiteral("O_CHUL1.Grid1"), [&] { ticketHeaderClicked(c); }); });
  // Must follow setModel, because a view gets a new selection model with each model it is given.
  connect(grid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (now.isValid()) model1_->setCurrent(now.row());  // GRID1_REC
  });

  // The summary boxes under the caption "생산".
  const int y = 530;
  label(this, QStringLiteral("예정"), 8, y, 30);
  boxes_["Text1"] = summaryBox(this, "Text1", 40, y, 70);
  label(this, QStringLiteral("출하"), 116, y, 30);
  boxes_["Text2"] = summaryBox(this, "Text2", 148, y, 70);
  label(this, QStringLiteral("잔량"), 224, y, 30);
  boxes_["Text3"] = summaryBox(this, "Text3", 256, y, 70);
  label(this, QStringLiteral("차"), 332, y, 16);
  boxes_["Text4"] = summaryBox(this, "Text4", 350, y, 44);
  label(this, QStringLiteral("m3"), 396, y, 20);
  label(this, QStringLiteral("생산"), 8, y + 28, 30);
  label(this, QStringLiteral("출하1"), 40, y + 28, 34);
  boxes_["Text5"] = summaryBox(this, "Text5", 76, y + 28, 70);
  label(this, QStringLiteral("차1"), 150, y + 28, 24);
  boxes_["Text16"] = summaryBox(this, "Text16", 176, y + 28, 44);
  label(this, QStringLiteral("출하2"), 226, y + 28, 34);
  boxes_["Text30"] = summaryBox(this, "Text30", 262, y + 28, 70);
  label(this, QStringLiteral("차2"), 336, y + 28, 24);
  boxes_["Text31"] = summaryBox(this, "Text31", 362, y + 28, 44);
  label(this, QStringLiteral("합계"), 412, y + 28, 30);
  boxes_["Text7"] = summaryBox(this, "Text7", 444, y + 28, 70);
  label(this, QStringLiteral("합계"), 518, y + 28, 30);
  boxes_["Text8"] = summaryBox(this, "Text8", 550, y + 28, 44);

  // The panel asks for the date through this callback at every read, so it follows `day_` without
  // being told of a change. With y at 530 it starts at 586 and is 152 high, ending 2 pixels above
  // the form's lower edge.
  panel_ = new TruckStatsPanel(s_.router, [this] { return day_.날짜(); }, this);
  panel_->log = [this](const QString& t) { log(t); };
  panel_->setGeometry(2, y + 56, 1020, 740 - y - 58);
  connect(panel_, &TruckStatsPanel::truckTickets, this, [this](const QString& cno) {
    guardedAction(QStringLiteral("_grid_car1.Grid2"), [&] { onTruckTickets(cno); });
  });

  // layTickets writes to the summary boxes, so all of them must be in `boxes_` before this call.
  layTickets();
  showTotals();
  if (s_.dspch) {
    s_.dspch->setConsoleEnabled(false);
    // Remembered so that the destructor switches on only a console that this form switched off.
    consoleSwitched_ = true;
  }
  // With `this` as context the timer is dropped if the form is destroyed within the 200 ms.
  QTimer::singleShot(200, this, [this] { guardedAction(QStringLiteral("O_CHUL1.Timer1"), [this] { createScheduleGrid(); }); });
}

PastDayViewer::~PastDayViewer() {
  // The widgets go first, while the day they call back into still exists: the
  // date box losing the focus on the way out must not load a day.
  date_->blockSignals(true);
  // Members are destroyed before the QWidget base, which would otherwise delete the children only
  // after `day_` was gone. The grid models are plain QObject children, not widgets, so they
  // outlive the views here and go with the base.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  if (consoleSwitched_ && s_.dspch) s_.dspch->setConsoleEnabled(true);
}

void PastDayViewer::log(const QString& text) { s_.log.editlog(text); }

QString PastDayViewer::box(const QString& name) const {
  // Uses find, since operator[] would add a null box for an unknown name; such a name gives an
  // empty string.
  auto it = boxes_.find(name);
  return it == boxes_.end() ? QString() : it->second->text();
}

void PastDayViewer::createScheduleGrid() {
  if (grid3_) return;
  grid3_ = new QTableView(container1_);
  grid3_->setObjectName(QStringLiteral("grid3"));
  grid3_->horizontalHeader()->setFixedHeight(21);
  grid3_->verticalHeader()->setDefaultSectionSize(21);
  grid3_->verticalHeader()->setFixedWidth(10);
  grid3_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid3_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid3_->setContextMenuPolicy(Qt::CustomContextMenu);
  // With CurrentChanged an editor opens as soon as a cell becomes current, so the view list needs
  // no double click.
  grid3_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked);
  model3_ = new PastDayGridModel(this);
  model3_->setRowColours(kScheduleCurrent, kScheduleBase);
  // The first character of `scode` picks the colour pair and `jan` the shade: a code starting with
  // 2 is green at 0 or below and yellow at 5.5, while other codes are cyan and white.
  model3_->textColour = [](const Cursor& c, int r) {
    const bool done = c.value(r, "jan").toDouble() <= 0;
    if (c.value(r, "scode").toString().startsWith(u'2')) return done ? QColor(0, 255, 0) : QColor(255, 255, 0);
    return done ? QColor(0, 255, 255) : QColor(255, 255, 255);
  };
  grid3_->setModel(model3_);
  // Columns count from 0 here, so 14 is the fifteenth; the right-click handler below tests the
  // same number and must change with it.
  grid3_->setItemDelegateForColumn(14, new ViewChoiceDelegate(
                                          [this](int r, int p) {
                                            guardedAction(QStringLiteral("O_CHUL1.CBOCLIENT"), [&] { chooseView(r, p); });
                                          },
                                          grid3_));
  // A row that is already the model's current one is skipped, so the day is not asked to select it
  // again.
  connect(grid3_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (now.isValid() && now.row() != model3_->current())
      guardedAction(QStringLiteral("O_CHUL1.grid3"), [&] { chooseSchedule(now.row()); });
  });
  // A right click on a view cell lists that row's tickets; anywhere else, empty space included, it
  // opens the colour choice.
  connect(grid3_, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
    const QModelIndex i = grid3_->indexAt(p);
    if (i.isValid() && i.column() == 14)
      scheduleViewRightClick(i.row());
    else
      scheduleRightClick();
  });
  // A child added to a parent that is already visible stays hidden until it is shown explicitly.
  grid3_->show();
  layScheduleGrid();
}

void PastDayViewer::layScheduleGrid() {
  // A date can be chosen before the timer has run. Nothing is lost by returning, as
  // createScheduleGrid lays out whatever day is current when it runs.
  if (!grid3_) return;
  applyPastDayLayout(격자설정::grid_ini(격자설정::예정목록(s_.g.company), 지난출하표::예정필드()), grid3_, container1_,
                     model3_, [this](const QString& t) { log(t); });
  model3_->setRows(day_.예정표());
  model3_->setCurrent(day_.현재예정());
}

void PastDayViewer::layTickets() {
  using L = 지난출하::송장목록;
  const L list = day_.목록();
  // The kind of list decides the layout, the row colours and the starting row together; a kind
  // that is neither of the two truck lists gets the layout of the full list.
  const 격자설정::격자문자열 strings = list == L::차량간이   ? 격자설정::차량간이목록()
                                      : list == L::차량송장 ? 격자설정::차량송장목록()
                                                             : 격자설정::전체송장목록();
  applyPastDayLayout(격자설정::grid_ini(strings, 지난출하표::송장필드()), grid1_, container4_, model1_,
                     [this](const QString& t) { log(t); });
  model1_->setRows(day_.송장표());
  if (list == L::전체) {
    model1_->setRowColours(QColor(0, 255, 255), Qt::white);
    // Starts on the last ticket: 12 rows give row 11, and an empty table gives -1, which means no
    // current row.
    model1_->setCurrent(day_.송장표().rowCount() - 1);
  } else {
    model1_->setRowColours(QColor(240, 208, 48), QColor(40, 148, 255));
    // The 차량송장 list starts on its first row and the other truck list on its last; both give -1
    // when empty.
    model1_->setCurrent(list == L::차량송장 ? (day_.송장표().isEmpty() ? -1 : 0) : day_.송장표().rowCount() - 1);
  }
  // Done here so that a caller that changed the day or the list need not refresh the boxes itself.
  showTotals();
}

// Volumes are shown with two decimals (12.5 becomes "12.50") and truck counts as plain numbers.
// Each name used here must have been created in the constructor, as a missing one would yield a
// null pointer.
void PastDayViewer::showTotals() {
  const auto& t = day_.합계값();
  const auto m3 = [](double v) { return QString::number(v, 'f', 2); };
  boxes_["Text1"]->setText(m3(t.예정));
  boxes_["Text2"]->setText(m3(t.출하));
  boxes_["Text3"]->setText(m3(t.잔량));
  boxes_["Text4"]->setText(QString::number(t.차));
  boxes_["Text5"]->setText(m3(t.출하1));
  boxes_["Text30"]->setText(m3(t.출하2));
  boxes_["Text16"]->setText(QString::number(t.차1));
  boxes_["Text31"]->setText(QString::number(t.차2));
  boxes_["Text7"]->setText(m3(t.출하합계));
  boxes_["Text8"]->setText(QString::number(t.차합계));
}

void PastDayViewer::chooseDate(const QString& text) {
  const QDate d = dates::parse(text);
  if (!d.isValid()) {
    // Text that is no date changes nothing; the box returns to the day still on show.
    date_->setText(dates::text(day_.날짜()));
    return;
  }
  const 지난출하::선택결과 r = day_.날짜선택(d);
  // Refused: the box goes back to the day the lists show.
  date_->setText(dates::text(day_.날짜()));
  if (r == 지난출하::선택결과::오늘) return;
  // The day has been changed by now, which the panel's reload depends on, since it reads the date
  // back from `day_`.
  layScheduleGrid();
  panel_->reload();
  layTickets();
  // The panel can be dragged about the form, so it is brought to the front again.
  panel_->raise();
}

void PastDayViewer::chooseSchedule(int row) {
  day_.예정선택(row);
  // The model exists only once the timer has run; the tickets below are laid out either way.
  if (model3_) {
    model3_->setRows(day_.예정표());
    model3_->setCurrent(row);
  }
  layTickets();
}

// `position` counts from 1, as the delegate sends it. The schedule rows are set again so that the
// grid shows the choice as the day now holds it.
void PastDayViewer::chooseView(int row, int position) {
  day_.보기선택(row, position);
  if (model3_) {
    model3_->setRows(day_.예정표());
    model3_->setCurrent(row);
  }
  layTickets();
}

// Only the ticket list changes; the schedule model keeps its rows and its current row.
void PastDayViewer::scheduleViewRightClick(int row) {
  day_.예정송장(row);
  layTickets();
}

void PastDayViewer::scheduleRightClick() {
  if (!grid3_) return;
  const QColor c = pickColour(grid3_->palette().color(QPalette::Base));
  // An invalid colour means that the dialog was cancelled.
  if (!c.isValid()) return;
  QPalette p = grid3_->palette();
  p.setColor(QPalette::Base, c);
  grid3_->setPalette(p);
}

void PastDayViewer::ticketHeaderClicked(int column) {
  if (column != 0) return;
  // Takes the current row and returns the row to make current after sorting. That index belongs to
  // the sorted table, so the new rows are set before it is applied.
  const int now = day_.번호순(model1_->current());
  model1_->setRows(day_.송장표());
  model1_->setMarkedColumn(0);
  s_.g.old_colm = QStringLiteral("Column1");
  model1_->setCurrent(now);
}

// The end of the path from the statistics panel: its truckTickets signal brings the truck's `cno`,
// and the day fills the ticket table for it.
void PastDayViewer::onTruckTickets(const QString& cno) {
  day_.차량송장(cno);
  layTickets();
}

void PastDayViewer::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

bool PastDayViewer::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == container1_ || watched == container4_) && event->type() == QEvent::Resize) {
    keepGridsInView();
    // Not consumed, so the frame still handles its own resize.
    return false;
  }
  // Keys typed in the date box go to the box first, so Escape is caught here and kept from it.
  if (watched == date_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void PastDayViewer::keepGridsInView() {
  // A grid widened to its values widens the form with it, as far as the screen goes.
  int right = kWidth;
  // QRect::right() is x + width - 1, so a frame at x 2 and 1200 wide gives 1201, and 1204 with the
  // margin.
  for (const QWidget* frame : {container1_, container4_}) right = std::max(right, frame->geometry().right() + 3);
  const int screenWidth = screen() ? screen()->availableGeometry().width() - 16 : right;
  // The screen caps the width but never below kWidth: a wanted 1204 stays 1204 on a 1920 screen,
  // becomes 1084 on an 1100 one and 1024 on a 1000 one.
  const int width = std::min(right, std::max(kWidth, screenWidth));
  if (width != this->width()) setFixedWidth(width);
}

QWidget* createPastDayViewer(Station& s, QWidget* parent) {
  // Over the console's window, not inside the console: the console is switched
  // off while the viewer is open, and a switched-off widget takes its children with it.
  auto* v = new PastDayViewer(s, parent ? parent->window() : nullptr);
  // Closing must destroy the form, because it is the destructor that switches the console on
  // again.
  v->setAttribute(Qt::WA_DeleteOnClose);
  return v;
}
