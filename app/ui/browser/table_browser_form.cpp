/*
 * Drives one TableBrowser from a grid, a position box and a row of buttons. The browser holds the
 * table and the current position; the form passes each action on and then shows the result,
 * through refresh() for counts and enabled states or rebuild() when the table's structure may have
 * changed too. The position box and the grid's current row show the same position and either can
 * move it, so syncing_ marks the form's own writes to the box. The constructor opens no table;
 * start() asks for the first one.
 */
#include "app/ui/browser/table_browser_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/browser/table_browser_model.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/start/action_guard.h"

using maintenance::TableBrowser;

namespace {
// The index is the button number minus one: "Pack" at index 2 is "_command3". A new order here
// also needs the cases in exe() and the indexes in refresh() changed.
const char* const kCaptions[9] = {"추가", "종료", "Pack", "Zap", "DBF_선택", "정렬", "복사", "필드수정", "옮겨오기"};
}

TableBrowserForm::TableBrowserForm(TableBrowser& browser, maintenance::TableChooser& chooser, DialogService& dialogs,
                                   QWidget* parent)
    : QWidget(parent), b_(browser), chooser_(chooser), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("DBF_확인"));
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  model_ = new TableBrowserModel(b_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("grid1"));
  grid_->setModel(model_);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);

  count_ = new QLineEdit(this);
  count_->setObjectName(QStringLiteral("Text2"));
  count_->setReadOnly(true);
  position_ = new QSpinBox(this);
  position_->setObjectName(QStringLiteral("Text3"));
  position_->setGroupSeparatorShown(true);
  pageUp_ = new QPushButton(QStringLiteral("▲▲"), this);
  pageUp_->setObjectName(QStringLiteral("Command1"));
  pageDown_ = new QPushButton(QStringLiteral("▼▼"), this);
  pageDown_->setObjectName(QStringLiteral("Command2"));
  path_ = new QLineEdit(this);
  path_->setObjectName(QStringLiteral("Text5"));
  path_->setReadOnly(true);
  showDeleted_ = new QCheckBox(QStringLiteral("삭제 표시"), this);
  showDeleted_->setObjectName(QStringLiteral("Check1"));

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("총자료수"), this));
  top->addWidget(count_);
  top->addWidget(new QLabel(QStringLiteral("찾아가기"), this));
  top->addWidget(position_);
  top->addWidget(pageUp_);
  top->addWidget(pageDown_);
  top->addWidget(new QLabel(QStringLiteral("이름"), this));
  top->addWidget(path_, 1);
  top->addWidget(showDeleted_);

  auto* sorts = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
    sorts->addWidget(new QLabel(QStringLiteral("조 건 %1").arg(i + 1), this));
    sorts->addWidget(combo);
    sortLists_ << combo;
  }
  auto* bar = new QHBoxLayout;
  for (int i = 0; i < 9; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kCaptions[i]), this);
    const QString name = QStringLiteral("_command%1").arg(i + 1);
    b->setObjectName(name);
    // The name is captured by value because the variable ends with this pass of the loop, long
    // before a click.
    connect(b, &QPushButton::clicked, this,
            [this, name]() { guardedAction(QStringLiteral("DBF_확인.") + name, [&] { exe(name); }); });
    bar->addWidget(b);
    buttons_ << b;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grid_, 1);
  layout->addLayout(sorts);
  layout->addLayout(bar);

  grid_->installEventFilter(this);
  connect(grid_, &QWidget::customContextMenuRequested, this, [this]() {
    if (b_.isOpen())
      dialogs_.show({b_.columnWidthsText(), QStringLiteral("확인"), DialogService::Icon::Question,
                     DialogService::Buttons::Ok});
  });
  connect(position_, &QSpinBox::valueChanged, this, [this](int v) {
    // showPosition() sets the flag while it writes the box; without this test a mere display
    // update would call goPosition().
    if (syncing_) return;
    guardedAction(QStringLiteral("DBF_확인.Text3"), [&] {
      b_.goPosition(v);
      showPosition();
    });
  });
  auto page = [this](bool up) {
    // An empty view has no page to turn, so the focus goes to "종료" instead.
    if (b_.viewCount() == 0) {
      button(2)->setFocus();
      return;
    }
    up ? b_.pageUp() : b_.pageDown();
    showPosition();
  };
  connect(pageUp_, &QPushButton::clicked, this,
          [page]() { guardedAction(QStringLiteral("DBF_확인.Command1"), [&] { page(true); }); });
  connect(pageDown_, &QPushButton::clicked, this,
          [page]() { guardedAction(QStringLiteral("DBF_확인.Command2"), [&] { page(false); }); });
  connect(showDeleted_, &QCheckBox::toggled, this, [this](bool on) {
    guardedAction(QStringLiteral("DBF_확인.Check1"), [&] {
      b_.setShowDeleted(on);
      // The column count changes by one here, so the model is reset before widths are set by
      // column number.
      model_->reset();
      applyColumnWidths();  // the fields' columns moved by the mark column
      refresh();
    });
  });
  refresh();
}

// Sees the grid's keys before the grid does. Returning true consumes Ctrl+P, so the grid never
// handles it; other events go on as usual.
bool TableBrowserForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const int firstField = b_.showDeleted() ? 1 : 0;  // the deletion mark is not a field's column
    if (k->key() == Qt::Key_P && (k->modifiers() & Qt::ControlModifier) && b_.isOpen() &&
        grid_->currentIndex().column() == firstField) {
      guardedAction(QStringLiteral("DBF_확인.grid1"), [&] {
        grid_width(int(b_.fields().size()), QStringLiteral("1"), grid_, b_.folder(), dialogs_, firstField);
      });
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void TableBrowserForm::start() {
  // A cancelled choice skips the rebuild, but the refresh still runs so that the controls match
  // the browser's state.
  if (b_.chooseTable(chooser_)) rebuild();
  refresh();
}

void TableBrowserForm::rebuild() {
  syncing_ = true;
  for (QComboBox* c : sortLists_) {
    c->clear();
    c->addItems(b_.sortChoices());
  }
  syncing_ = false;
  // The state comes from the browser, so the toggled signal is held back; it would otherwise send
  // the same state back and run another reset and refresh.
  showDeleted_->blockSignals(true);
  showDeleted_->setChecked(b_.showDeleted());
  showDeleted_->blockSignals(false);
  model_->reset();
  applyColumnWidths();
  // The path box is 16 × (length of the path + 1) pixels wide.
  path_->setFixedWidth(16 * (int(b_.fileName().size()) + 1));
  refresh();
}

// With the deletion mark shown, field 0 sits in column 1, otherwise in column 0. The mark column's
// own width is not set here.
void TableBrowserForm::applyColumnWidths() {
  const int offset = b_.showDeleted() ? 1 : 0;
  for (size_t f = 0; f < b_.fields().size(); ++f)
    grid_->setColumnWidth(int(f) + offset, TableBrowser::columnWidth(b_.fields()[f]));
}

void TableBrowserForm::refresh() {
  const bool open = b_.isOpen();
  // The fixed English locale groups digits the same way on every system: 12345 shows as "12,345".
  count_->setText(QLocale(QLocale::English).toString(b_.totalCount()));
  path_->setText(b_.fileName());
  for (int i = 0; i < buttons_.size(); ++i) {
    const bool always = i == 1 || i == 4;  // "종료", "DBF_선택"
    buttons_[i]->setEnabled(always || open);
  }
  for (QComboBox* c : sortLists_) c->setEnabled(open);
  showDeleted_->setEnabled(open);
  position_->setEnabled(open);
  pageUp_->setEnabled(open);
  pageDown_->setEnabled(open);
  showPosition();
}

void TableBrowserForm::showPosition() {
  syncing_ = true;
  // The box runs from 1 to the row count, or 0 to 0 for an empty view. setRange() can itself
  // change the value: a box at 50 drops to 20 when the view shrinks to 20 rows. That is why
  // syncing_ is set before this line and not just before setValue().
  position_->setRange(b_.viewCount() ? 1 : 0, std::max(b_.viewCount(), 0));
  position_->setValue(b_.position());
  syncing_ = false;
  model_->currentMoved();
  if (b_.position() > 0) {
    // Positions count from 1 and model rows from 0, so position 5 selects row 4. The column is the
    // first field's, past the deletion mark if it is shown. Position 0 leaves the current cell
    // alone.
    const QModelIndex idx = model_->index(b_.position() - 1, b_.showDeleted() ? 1 : 0);
    grid_->setCurrentIndex(idx);
    grid_->scrollTo(idx);
  }
  if (grid_->selectionModel()) {
    // This method runs after nearly every action, so the old handler is dropped before a new one
    // is connected. Without that, handlers would pile up and one row change would call
    // rowChanged() several times.
    disconnect(grid_->selectionModel(), nullptr, this, nullptr);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur) {
              if (syncing_ || !cur.isValid()) return;
              guardedAction(QStringLiteral("DBF_확인.grid1"), [&] { b_.rowChanged(cur.row() + 1); });
              syncing_ = true;
              // The box is filled from the browser, not from the clicked row, so it shows the
              // position the browser holds after the move.
              position_->setValue(b_.position());
              syncing_ = false;
              model_->currentMoved();
            });
  }
}

// The number after the "_command" prefix picks the action: "_command7" gives 7. A name with no
// number there gives 0 and does nothing.
void TableBrowserForm::exe(const QString& button) {
  const int n = button.mid(QStringLiteral("_command").size()).toInt();
  // refresh() already disables the other buttons, but exe() is public and can be called directly,
  // so the test is made here as well.
  if (n != 2 && n != 5 && !b_.isOpen()) return;  // nothing to act on
  switch (n) {
    case 1:
      if (b_.add()) {
        model_->reset();
        refresh();
        grid_->setFocus();
      }
      break;
    case 2:
      b_.exit();
      // Must be set before close(), because closeEvent() refuses to close the form while it is
      // false.
      exiting_ = true;
      emit finished();
      close();
      break;
    case 3:
      if (b_.pack()) rebuild();
      break;
    case 4:
      if (b_.zap()) rebuild();
      break;
    case 5:
      if (b_.chooseTable(chooser_)) rebuild();
      break;
    case 6:
      // Only the model reset and a refresh follow a sort; rebuild() would refill the sort lists
      // and lose the conditions just chosen.
      b_.sort(sortLists_[0]->currentText(), sortLists_[1]->currentText(), sortLists_[2]->currentText());
      model_->reset();
      refresh();
      break;
    case 7: b_.copy(chooser_); break;
    case 8:
      dialogs_.show({b_.structure().join(u'\n'), b_.fileName(), DialogService::Icon::Information,
                     DialogService::Buttons::Ok});
      break;
    case 9:
      b_.append(chooser_);
      rebuild();
      break;
    default: break;
  }
}

// Removing the close box does not stop a close() call or a close request from the window system,
// so both are refused here until exe() has run "종료".
void TableBrowserForm::closeEvent(QCloseEvent* e) {
  // "종료" is the only way out.
  if (exiting_)
    e->accept();
  else
    e->ignore();
}
