/*
 * Edits the register of water trucks in a grid where every accepted change is stored at once. Grid
 * row r belongs to rows_[r], whose recno identifies the record for changes and deletions. fill()
 * reads the register again and rebuilds rows_ and the grid together; the other methods call it
 * after adding, deleting or a refused edit, and before a search. While it writes cells, filling_
 * keeps them from being taken for user input. The window closes only through putAway(), which sets
 * leaving_ first.
 */
#include "fleet/water/ui/water_register_form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"

namespace {
// The cells written in fill() and the field names in cellEdited() follow this column order.
const QStringList kHeadings{"코드", "운전자", "회전수", "구분"};
}

WaterRegisterForm::WaterRegisterForm(Station& station, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      s_(station),
      register_(station.local) {
  setObjectName(QStringLiteral("o_chul"));
  setWindowTitle(QStringLiteral("물차 확인 및 입력"));
  today_ = new QLineEdit(dates::text(s_.clock.today()), this);
  today_->setReadOnly(true);
  today_->setFocusPolicy(Qt::NoFocus);
  grid_ = new QTableWidget(0, 4, this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setHorizontalHeaderLabels(kHeadings);
  grid_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  // Two filters are needed: key presses arrive at the grid itself, mouse presses at its viewport.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  number_ = new QLineEdit(this);
  number_->setObjectName(QStringLiteral("Text1"));
  number_->setInputMask(QStringLiteral("9999"));
  number_->setToolTip(QStringLiteral("찾는번호의 일부 또는 전부를 입력 하고 엔터를 치십시오!!!"));
  코드칸(number_);
  // The mask asks for four digits, and QLineEdit holds back returnPressed until a mask is
  // satisfied. The search therefore hangs on the loss of focus, which also works for part of a
  // number.
  number_->installEventFilter(this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("Text2"));
  이름칸(name_);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("오늘은"), this));
  top->addWidget(today_);
  top->addStretch(1);
  auto* title = new QLabel(QStringLiteral("차량별 물차"), this);
  QFont f = title->font();
  f.setBold(true);
  title->setFont(f);
  auto* finds = new QGridLayout;
  finds->addWidget(new QLabel(QStringLiteral("찾는번호"), this), 0, 0);
  finds->addWidget(number_, 0, 1);
  finds->addWidget(new QLabel(QStringLiteral("찾는이름"), this), 1, 0);
  finds->addWidget(name_, 1, 1);
  auto* buttons = new QHBoxLayout;
  for (const char* caption : {"추가", "삭제", "감추기", "차 등록"}) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(caption));
    buttons->addWidget(b);
    buttons_.push_back(b);
  }
  // Decided once, so the form CAR has to be available before this form is built.
  button(QStringLiteral("차 등록"))->setEnabled(formAvailable(s_.forms, QStringLiteral("CAR")));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(title);
  layout->addWidget(grid_, 1);
  layout->addLayout(finds);
  layout->addLayout(buttons);
  resize(420, 520);

  QString why;
  // The register has to be opened before the first fill() reads it. A failure is reported, and the
  // form still comes up.
  if (!register_.열기(&why)) s_.dialogs.stop(QStringLiteral("물차 대장을 열 수 없습니다.\n") + why);
  // Wraps a method into a slot that runs under guardedAction. The name is kept as a bare pointer,
  // so it must be a string literal or live as long as the connection.
  auto act = [this](const char* name, std::function<void()> f) {
    return [this, name, f] { guardedAction(QStringLiteral("o_chul.") + QString::fromUtf8(name), f); };
  };
  connect(button(QStringLiteral("추가")), &QPushButton::clicked, this, act("추가", [this] { add(true); }));
  connect(button(QStringLiteral("삭제")), &QPushButton::clicked, this, act("삭제", [this] { deleteCurrent(false); }));
  connect(button(QStringLiteral("감추기")), &QPushButton::clicked, this, act("감추기", [this] { putAway(); }));
  connect(button(QStringLiteral("차 등록")), &QPushButton::clicked, this, act("차등록", [this] { registerTruck(); }));
  connect(name_, &QLineEdit::returnPressed, this, act("Text2", [this] { findName(); }));
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
    if (c == 0 || c == 1)
      guardedAction(QStringLiteral("o_chul.grid1"),
                    [this, c] { fill(c == 0 ? 물차대장::순서::차번 : 물차대장::순서::이름, currentRecno()); });
  });
  // Qt sends itemChanged for cells and colours set by the program as well, hence the test of
  // filling_.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    if (!filling_) guardedAction(QStringLiteral("o_chul.grid1"), [this, i] { cellEdited(i); });
  });
  // Record order marks neither of the two headings, so the form opens with no column coloured.
  fill(물차대장::순서::기록, -1);
  grid_->setFocus();
}

// Looks a button up by its visible text and gives null for an unknown one. The constructor uses
// the result directly, so its captions must match the list there letter by letter.
QPushButton* WaterRegisterForm::button(const QString& caption) const {
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

// Gives -1 when no row is current, which fill() takes as no record to keep.
int WaterRegisterForm::currentRecno() const {
  const int r = grid_->currentRow();
  return r >= 0 && r < int(rows_.size()) ? rows_[size_t(r)].recno : -1;
}

// Remembers the order for later calls and makes the record keepRecno current; with -1, or if that
// record is gone, the first row.
void WaterRegisterForm::fill(물차대장::순서 order, int keepRecno) {
  order_ = order;
  QString why;
  rows_ = register_.목록(order, &why);
  if (!why.isEmpty()) s_.dialogs.stop(QStringLiteral("물차 대장을 읽지 못했습니다.\n") + why);
  // Set before the first cell is written. Otherwise each cell would go to cellEdited() and be
  // written back to the register.
  filling_ = true;
  grid_->setRowCount(int(rows_.size()));
  int current = rows_.empty() ? -1 : 0;
  for (int r = 0; r < int(rows_.size()); ++r) {
    const 물차대장::행& x = rows_[size_t(r)];
    const QString cells[] = {x.cno, x.name, QString::number(x.회전수), x.구분};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c == 0) item->setToolTip(QStringLiteral("추가 하려면 오른쪽 마우스를 클릭하세요"));
      grid_->setItem(r, c, item);
    }
    if (x.recno == keepRecno) current = r;
  }
  // The ordering column yellow with a red heading, the other back to white.
  for (int c = 0; c < 2; ++c) {
    const bool marked = (c == 0 && order == 물차대장::순서::차번) || (c == 1 && order == 물차대장::순서::이름);
    for (int r = 0; r < grid_->rowCount(); ++r)
      grid_->item(r, c)->setBackground(marked ? QColor(255, 255, 0) : QColor(Qt::white));
    auto* h = new QTableWidgetItem(kHeadings.at(c));
    h->setForeground(marked ? QColor(Qt::red) : QColor(Qt::black));
    grid_->setHorizontalHeaderItem(c, h);
  }
  filling_ = false;
  if (current >= 0) grid_->setCurrentCell(current, 0);
}

// Tells the user why nothing happens on a view-only station, so a caller just returns on false.
bool WaterRegisterForm::writable() {
  if (!s_.g.viewOnly()) return true;
  s_.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
  return false;
}

void WaterRegisterForm::add(bool dated) {
  if (!writable()) return;
  QString why;
  // The "추가" button enters today's date; Insert and a right click pass a null date. A record
  // number of 0 means failure, so it cannot stand for a record.
  const int recno = register_.추가(dated ? s_.clock.today() : QDate(), &why);
  if (recno == 0) {
    s_.dialogs.stop(QStringLiteral("물차 대장에 추가하지 못했습니다.\n") + why);
    return;
  }
  fill(order_, recno);
  grid_->setFocus();
  // fill() has made the new record current, so the editor opens on its truck number.
  grid_->editItem(grid_->item(grid_->currentRow(), 0));
}

void WaterRegisterForm::deleteCurrent(bool fromKey) {
  const int row = grid_->currentRow();
  // The row is tested first, so an empty list brings no message about viewing only.
  if (row < 0 || row >= int(rows_.size()) || !writable()) return;
  // This reference points into rows_, which fill() replaces, so it must not be used after that
  // call.
  const 물차대장::행& x = rows_[size_t(row)];
  const QString text = fromKey ? QStringLiteral("자료를 지움니까?")
                               : QStringLiteral("차번호:") + x.cno + QStringLiteral(" 운전자:") + x.name +
                                     QStringLiteral("\n\n자료를 정말로 지움니까?");
  if (s_.dialogs.show({text, QStringLiteral("삭제"), DialogService::Icon::Stop, DialogService::Buttons::YesNo,
                       DialogService::Answer::No}) !=
      DialogService::Answer::Yes)
    return;
  QString why;
  if (!register_.삭제(x.recno, &why)) s_.dialogs.stop(QStringLiteral("물차 대장에서 지우지 못했습니다.\n") + why);
  // Also runs after a failed deletion, to show what the register really holds.
  fill(order_, -1);
  grid_->setFocus();
}

void WaterRegisterForm::findNumber() {
  // The search gives an index into rows_, so the list is put in number order first and must not be
  // reordered before the index is used. With no match the first row stays current.
  fill(물차대장::순서::차번, -1);
  const int i = 물차대장::번호찾기(rows_, number_->text());
  if (i >= 0) grid_->setCurrentCell(i, 0);
  grid_->setFocus();
}

void WaterRegisterForm::findName() {
  // Same sequence as findNumber(), in name order and with the name cell made current.
  fill(물차대장::순서::이름, -1);
  const int i = 물차대장::이름찾기(rows_, name_->text());
  if (i >= 0) grid_->setCurrentCell(i, 1);
  grid_->setFocus();
}

QString WaterRegisterForm::defaultPick(const QString&, const QString&) {
  if (!formAvailable(s_.forms, QStringLiteral("CAR"))) return {};
  s_.g.HEAD = 10;
  s_.g.isediting = false;
  // Cleared so that closing the form without a pick gives empty text and not the pick of an
  // earlier call.
  s_.g.CAR_retval.clear();
  QPointer<QWidget> form = openRegisteredForm(*s_.forms, {QStringLiteral("CAR"), this, nullptr, {}});
  if (!form) return {};
  // Waits in a local event loop until the form is destroyed. The form must therefore be deleted on
  // closing, not just hidden, or this call does not return.
  QEventLoop wait;
  connect(form, &QObject::destroyed, &wait, &QEventLoop::quit);
  wait.exec();
  return s_.g.CAR_retval;
}

void WaterRegisterForm::registerTruck() {
  if (!writable()) return;
  const int row = grid_->currentRow();
  const QString cno = row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].cno : QString();
  const QString name = row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].name : QString();
  // A pick holds the number in its first four places, one separator, then the driver: "12   ABC"
  // gives "12" and "ABC". A text too short for a driver leaves that empty. A handler set in
  // pickTruck replaces the form CAR.
  const QString picked = pickTruck ? pickTruck(cno, name) : defaultPick(cno, name);
  // A cancelled or empty pick registers nothing.
  const QString truck = picked.left(4).trimmed();
  const QString driver = picked.mid(5).trimmed();
  if (truck.isEmpty()) return;
  if (!s_.dialogs.yes(QStringLiteral("차번호:") + truck + QStringLiteral(" 운전자:") + driver +
                          QStringLiteral("\n\n등록 하시겠슴니까?"),
                      QStringLiteral("차량등록")))
    return;
  bool added = false;
  QString why;
  // Two results are told apart: false is a failed write, true with added still false means the
  // truck is already there and the list needs no new read.
  if (!register_.등록(truck, driver, s_.clock.today(), &added, &why)) {
    s_.dialogs.stop(QStringLiteral("물차 대장에 등록하지 못했습니다.\n") + why);
    return;
  }
  if (!added) {
    s_.dialogs.inform(QStringLiteral("이미 존재함니다."));
    return;
  }
  fill(order_, -1);
  grid_->setFocus();
}

// A view-only station skips the saving and its message but may still leave. Elsewhere a failed
// save keeps the form open.
void WaterRegisterForm::putAway() {
  if (!s_.g.viewOnly()) {
    QString why;
    if (!register_.감추기(s_.clock.today(), &why)) {
      s_.dialogs.stop(QStringLiteral("물차 대장을 저장하지 못했습니다.\n") + why);
      return;
    }
  }
  // Must be set before close(), because closeEvent() turns down the request without it.
  leaving_ = true;
  close();
}

void WaterRegisterForm::cellEdited(QTableWidgetItem* item) {
  const int row = item->row();
  if (row < 0 || row >= int(rows_.size())) return;
  const int recno = rows_[size_t(row)].recno;
  static const QStringList fields{"CNO", "NAME", "WA_NUGE1", "CHECK"};
  QString value = item->text().trimmed();
  bool ok = writable();
  if (ok && item->column() == 0) ok = value.size() <= 4;
  // The conversion sets ok itself: "12" passes and is stored as the number 12, while "3a" or an
  // empty cell is refused.
  if (ok && item->column() == 2) value.toInt(&ok);
  QString why;
  if (ok) {
    const QVariant v = item->column() == 2 ? QVariant(value.toInt()) : QVariant(value);
    ok = register_.수정(recno, {{fields.at(item->column()), v}}, &why);
    if (!ok) s_.dialogs.stop(QStringLiteral("물차 대장을 저장하지 못했습니다.\n") + why);
  }
  // A refused value is removed by reading the register again, with the same record kept current.
  // fill() replaces the grid's items, so item must not be touched after this.
  if (!ok) fill(order_, recno);
}

bool WaterRegisterForm::eventFilter(QObject* o, QEvent* e) {
  // The event still goes on to the base class below, so the box handles its own loss of focus.
  if (o == number_ && e->type() == QEvent::FocusOut) {
    guardedAction(QStringLiteral("o_chul.Text1"), [this] { findNumber(); });
  } else if (o == grid_ && e->type() == QEvent::KeyPress && grid_->currentColumn() == 0) {
    // These keys work in the truck number column only. Returning true keeps the grid from acting
    // on them as well.
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_F3: number_->setFocus(); return true;
      case Qt::Key_F4: name_->setFocus(); return true;
      case Qt::Key_Insert: guardedAction(QStringLiteral("o_chul.grid1"), [this] { add(false); }); return true;
      case Qt::Key_Delete: guardedAction(QStringLiteral("o_chul.grid1"), [this] { deleteCurrent(true); }); return true;
      default: break;
    }
  } else if (o == grid_->viewport() && e->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    // indexAt() expects viewport coordinates, which fit because the event comes from the viewport.
    // A right click on another column or below the last row goes on as usual.
    const QModelIndex i = grid_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    if (i.isValid() && i.column() == 0) {
      guardedAction(QStringLiteral("o_chul.grid1"), [this] { add(false); });
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// An ignored close event leaves the window open, so a close request from the keyboard or the
// system has no effect either.
void WaterRegisterForm::closeEvent(QCloseEvent* e) {
  // Only "감추기" leaves the form.
  if (!leaving_) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}
