/*
 * Copies the caller's rows into a read-only table, sizes a window to that table, places it on the
 * screen and reports the row highlighted when it closes. The constructor does this in one pass:
 * model, column widths, starting row, then placement, which measures the finished view.
 * WidgetPickList runs the dialog modally and reads the choice without looking at the result of
 * exec, so accepting and rejecting count the same.
 */
#include "app/ui/controls/widgets/pick_list_dialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 2;
// The window manager's caption and border around a window, which the screen
// must hold as well.
constexpr int kFrameAllowance = 40;

// The anchor's screen comes before the main window's, so a list called from a box on a second
// monitor is measured and clamped there. The fixed rectangle stands in when there is no screen at
// all.
QRect screenArea(QWidget* anchor, QWidget* mainWindow) {
  QScreen* screen = anchor ? anchor->screen() : mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The box the operator called the list from: the widget holding the focus,
// when it is on screen.
QWidget* callingBox(QWidget* anchor) {
  if (anchor) return anchor;
  QWidget* w = QApplication::focusWidget();
  return w && w->isVisible() ? w : nullptr;
}

}  // namespace

PickListDialog::PickListDialog(const 목록모양& shape, const Cursor& rows, int startRow, QWidget* mainWindow,
                               QWidget* anchor)
    : QDialog(mainWindow), view_(new QTableView(this)), model_(new QStandardItemModel(this)) {
  // Resolved while the dialog is still unshown: once it opens, the focus moves into the table and
  // the calling box could no longer be found this way.
  anchor = callingBox(anchor);
  setWindowTitle(shape.제목);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  model_->setColumnCount(int(shape.열.size()));
  for (size_t c = 0; c < shape.열.size(); ++c)
    model_->setHorizontalHeaderItem(int(c), new QStandardItem(shape.열[c].제목));
  // Model rows are appended in cursor order and never sorted, so a row number of the view is also
  // the row number in the caller's cursor. chosenRow depends on this.
  for (int r = 0; r < rows.rowCount(); ++r) {
    QList<QStandardItem*> items;
    for (const 열모양& col : shape.열) {
      auto* item = new QStandardItem(maskedText(rows.value(r, col.필드), col.마스크));
      item->setEditable(false);
      if (!col.마스크.isEmpty()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      items << item;
    }
    model_->appendRow(items);
  }
  view_->setModel(model_);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  // fittingSize multiplies one section size by the number of rows, which holds only while rows
  // cannot change height.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Column widths count characters as wide as a "0": at 7 pixels a digit, a 폭 of 10 gives 10 * 7 +
  // 8 = 78 pixels, unless the caption needs more.
  const int cw = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (size_t c = 0; c < shape.열.size(); ++c) {
    // A caption wider than its column (Korean letters are two characters wide)
    // keeps the column as wide as the caption.
    const int caption = view_->horizontalHeader()->fontMetrics().horizontalAdvance(shape.열[c].제목) + 12;
    view_->setColumnWidth(int(c), std::max(shape.열[c].폭 * cw + 8, caption));
  }
  view_->horizontalHeader()->setStretchLastSection(true);
  // A start row outside the list is pulled to its nearest end: in 5 rows, 12 highlights row 4 and
  // -1 row 0. An empty list is skipped, as its upper limit of -1 would lie below the lower limit
  // 0.
  if (rows.rowCount() > 0) view_->setCurrentIndex(model_->index(qBound(0, startRow, rows.rowCount() - 1), 0));
  connect(view_, &QTableView::doubleClicked, this, [this] { accept(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->addWidget(view_);
  // Comes last because the size is taken from the column widths and row height set above.
  place(shape, mainWindow, anchor);
}

// Height follows the clamped row count, width the columns: 3 rows get the height of 6, while 35
// rows get the height of 20 plus room for the scroll bar.
QSize PickListDialog::fittingSize(int rowCount) const {
  const int shownRows = std::clamp(rowCount, kMinRows, kMaxRows);
  int columns = 0;
  for (int c = 0; c < model_->columnCount(); ++c) columns += view_->columnWidth(c);
  const int frame = 2 * view_->frameWidth();
  const int scroll = rowCount > shownRows ? view_->verticalScrollBar()->sizeHint().width() : 0;
  const int width = view_->verticalHeader()->sizeHint().width() + columns + frame + scroll + 2 * kMargin;
  const int height = view_->horizontalHeader()->sizeHint().height() +
                     shownRows * view_->verticalHeader()->defaultSectionSize() + frame + 2 * kMargin;
  return {width, height};
}

// Cuts the size to the screen first, then chooses a position, then clamps it. The position tests
// use the height with the frame allowance, since the caption takes screen space too.
void PickListDialog::place(const 목록모양& shape, QWidget* mainWindow, QWidget* anchor) {
  const QRect area = screenArea(anchor, mainWindow);
  QSize size = fittingSize(model_->rowCount());
  size = size.boundedTo(QSize(area.width() - kFrameAllowance / 2, area.height() - kFrameAllowance));
  resize(size);
  const int frameHeight = size.height() + kFrameAllowance;
  QPoint at;
  if (anchor) {
    // Under the box; above it when the screen ends below.
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    const QPoint above = anchor->mapToGlobal(QPoint(0, 0)) - QPoint(0, frameHeight);
    // With the screen ending at 1079 and a frame height of 300, a box whose lower edge is at 900
    // would need 1200, so the list goes above. If it fits neither way, below is chosen and the
    // clamp moves the list up over the box.
    at = below.y() + frameHeight <= area.bottom() || above.y() < area.top() ? below : above;
  } else if (shape.위 != shape.아래 || shape.왼쪽 != shape.오른쪽) {
    // Only the corner is used; the size stays the one fitted to the rows.
    at = cellRect(shape, mainWindow).topLeft();
  } else {
    const QRect over = mainWindow ? QRect(mainWindow->mapToGlobal(QPoint(0, 0)), mainWindow->size()) : area;
    at = over.center() - QPoint(size.width() / 2, frameHeight / 2);
  }
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
  // A list cut to the full screen height makes the upper limit area.top() - 1, because QRect's
  // bottom is top + height - 1. The inner max keeps the limits in order, without which std::clamp
  // is undefined.
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - frameHeight)));
  move(at);
}

// With cells 7 pixels wide, columns 10 to 60 give left 70 and width 350. Spans under 20 by 8 cells
// are widened to that, and the result is capped at 1400 by 800 pixels.
QRect PickListDialog::cellRect(const 목록모양& shape, QWidget* mainWindow) {
  const QFontMetrics fm(mainWindow ? mainWindow->font() : QFont());
  const int cw = fm.horizontalAdvance(QLatin1Char('0'));
  const int ch = fm.height() + 4;
  const QPoint origin = mainWindow ? mainWindow->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  const int left = std::max(0, shape.왼쪽) * cw, top = std::max(0, shape.위) * ch;
  const int width = std::max(20, shape.오른쪽 - shape.왼쪽) * cw;
  const int height = std::max(8, shape.아래 - shape.위) * ch;
  return QRect(origin + QPoint(left, top), QSize(std::min(width, 1400), std::min(height, 800)));
}

// -1 means an empty list and nothing else: with rows present but none current, the first row is
// the answer.
int PickListDialog::chosenRow() const {
  if (model_->rowCount() == 0) return -1;
  const QModelIndex i = view_->currentIndex();
  return i.isValid() ? i.row() : 0;
}

// Enter has to be caught here because the dialog has no default button for QDialog to press, so
// the list would stay open.
void PickListDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    accept();  // Esc closes too; the highlighted row is still the choice
    return;
  }
  QDialog::keyPressEvent(e);
}

int WidgetPickList::pick(const 목록모양& shape, const Cursor& rows, int startRow) {
  PickListDialog dialog(shape, rows, startRow, main_);
  // The dialog is still alive after exec returns, so its view can be asked for the row before the
  // destructor runs.
  dialog.exec();
  return dialog.chosenRow();
}
