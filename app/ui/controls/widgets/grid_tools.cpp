/*
 * Recolours a master grid for pick or manage mode by giving its columns new delegates, and writes
 * column widths to a file. grid_color first stores the current record number in a global chosen by
 * key, then hands the delegates a reference to that same global, so the mark follows its value at
 * the next repaint. Columns below n get mode colours; later ones get a wrapper round the delegate
 * they had. The header and combo classes call their form through guardedAction.
 */
#include "app/ui/controls/widgets/grid_tools.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include "app/ui/controls/logic/grid_rules.h"
#include "app/ui/start/action_guard.h"

int recordNumberOf(const QModelIndex& index) {
  if (!index.isValid()) return 0;
  QVariant r = index.data(kRecordNumberRole);
  // A model may answer the role on its first column alone, so that cell is asked before falling
  // back on the position, where row 4 gives 5.
  if (!r.isValid() && index.column() != 0) r = index.sibling(index.row(), 0).data(kRecordNumberRole);
  return r.isValid() ? r.toInt() : index.row() + 1;
}

// The record number is kept as a reference, so the variable passed in must outlive the delegate.
GridColourDelegate::GridColourDelegate(bool isediting, int column, const int& currentRecno, QObject* parent)
    : QStyledItemDelegate(parent), isediting_(isediting), column_(column), currentRecno_(currentRecno) {}

QWidget* GridColourDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  if (!isediting_) return nullptr;  // read-only in pick mode
  QWidget* editor = QStyledItemDelegate::createEditor(parent, o, i);
  if (editor) {
    QPalette p = editor->palette();
    p.setColor(QPalette::Base, gridColours(isediting_, column_).선택칸);
    editor->setPalette(p);
    editor->setAutoFillBackground(true);
  }
  return editor;
}

// Selection wins over the current-row mark, and the mark over the column colour. The mark needs
// pick mode and a record number above 0, as 0 stands for no current record.
QColor GridColourDelegate::background(const QModelIndex& i, bool selected) const {
  const 격자색 c = gridColours(isediting_, column_);
  if (selected) return c.선택칸;
  if (!isediting_ && currentRecno_ > 0 && recordNumberOf(i) == currentRecno_) return c.현재행;
  return c.열;
}

void GridColourDelegate::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const {
  QStyledItemDelegate::initStyleOption(o, i);
  const bool selected = o->state & QStyle::State_Selected;
  // The base call has filled in the model's background, which is replaced here. The selected state
  // is read first and cleared at the end; left set, the style would paint its own highlight over
  // this colour.
  o->backgroundBrush = background(i, selected);
  o->palette.setColor(QPalette::Text, gridColours(isediting_, column_).글자);
  o->palette.setColor(QPalette::HighlightedText, gridColours(isediting_, column_).글자);
  o->state &= ~QStyle::State_Selected;
}

RowMarkDelegate::RowMarkDelegate(QAbstractItemDelegate* own, bool isediting, const int& currentRecno, QObject* parent)
    : QStyledItemDelegate(parent), own_(own), isediting_(isediting), currentRecno_(currentRecno) {}

bool RowMarkDelegate::marked(const QModelIndex& i) const {
  return !isediting_ && currentRecno_ > 0 && recordNumberOf(i) == currentRecno_;
}

void RowMarkDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  // Filled before the delegate paints, so the text lands on top of the mark. Passing false is
  // enough, because marked() is true in pick mode only.
  if (marked(i)) p->fillRect(o.rect, gridColours(false, 0).현재행);
  if (own_) own_->paint(p, o, i);
  else QStyledItemDelegate::paint(p, o, i);
}

QSize RowMarkDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const {
  return own_ ? own_->sizeHint(o, i) : QStyledItemDelegate::sizeHint(o, i);
}

QWidget* RowMarkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  // As with the other forwarding methods, the wrapped delegate decides when there is one, so
  // marking a column does not change how it is edited.
  return own_ ? own_->createEditor(parent, o, i) : QStyledItemDelegate::createEditor(parent, o, i);
}

void RowMarkDelegate::setEditorData(QWidget* editor, const QModelIndex& i) const {
  own_ ? own_->setEditorData(editor, i) : QStyledItemDelegate::setEditorData(editor, i);
}

void RowMarkDelegate::setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const {
  own_ ? own_->setModelData(editor, m, i) : QStyledItemDelegate::setModelData(editor, m, i);
}

void RowMarkDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  own_ ? own_->updateEditorGeometry(editor, o, i) : QStyledItemDelegate::updateEditorGeometry(editor, o, i);
}

namespace {
// Returns a reference, not a value: grid_color writes through it and the delegates go on reading
// the same global afterwards.
int& rememberedRecno(Globals& g, const QString& key) {
  if (key == QLatin1String("BHAP")) return g.b_recno;
  if (key == QLatin1String("GER")) return g.ger_recno;
  if (key == QLatin1String("HYUN")) return g.hyu_recno;
  if (key == QLatin1String("CAR")) return g.CAR_RECNO;
  return g.now_recno;
}
}  // namespace

void grid_color(int n, 목록폼& form, Globals& g, const QString& key) {
  const bool isediting = g.isediting;
  if (form.label2) form.label2->setText(modeButtonCaption(isediting));
  if (form.command3) form.command3->setText(modeButtonCaption(isediting));
  if (form.label1) form.label1->setText(modeTitle(form.label1->text(), isediting));
  QTableView* grid = form.grid1;
  if (!grid) return;
  int& recno = rememberedRecno(g, key);
  // Without a current cell this becomes 0, and no row is marked.
  recno = recordNumberOf(grid->currentIndex());
  // The loop below runs to the larger of this and n, so the first n columns have their colours
  // even if the model has fewer columns or is not set yet.
  const int columns = grid->model() ? grid->model()->columnCount() : n;
  for (int c = 0; c < std::max(columns, n); ++c) {
    QAbstractItemDelegate* old = grid->itemDelegateForColumn(c);
    QAbstractItemDelegate* own = old;
    // A column marked before keeps the delegate it had of its own; colours
    // this routine gave it earlier are not its own.
    if (auto* mark = dynamic_cast<RowMarkDelegate*>(old)) own = mark->own();
    else if (dynamic_cast<GridColourDelegate*>(old)) own = nullptr;
    QAbstractItemDelegate* now = nullptr;
    if (c < n) now = new GridColourDelegate(isediting, c, recno, grid);
    else now = new RowMarkDelegate(own, isediting, recno, grid);
    grid->setItemDelegateForColumn(c, now);
    // Delegates this routine made go; a column's own delegate stays with the mark.
    const bool ours = dynamic_cast<GridColourDelegate*>(old) || dynamic_cast<RowMarkDelegate*>(old);
    // Done after the new delegate is installed, so the column is never left pointing at a deleted
    // one; deleteLater keeps the old one alive until control is back in the event loop.
    if (old && ours && old->parent() == grid) old->deleteLater();
  }
  grid->setEditTriggers(isediting ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
  // A changed record number raises no model signal, so the repaint that moves the mark is asked
  // for here.
  grid->viewport()->update();
}

bool grid_width(int n, const QString& gridNumber, QTableView* grid, const WorkFolder& folder, DialogService& dialogs,
                int firstColumn) {
  std::vector<int> widths;
  // Without a grid the widths are noted as 0.
  for (int c = 0; c < n; ++c) widths.push_back(grid ? grid->columnWidth(firstColumn + c) : 0);
  QFile f(folder.path(QStringLiteral("REPORT1.DOC")));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    dialogs.stop(QStringLiteral("REPORT1.DOC 파일을 쓸 수 없습니다."));
    return false;
  }
  f.write(gridWidthFile(gridNumber, widths));
  f.close();
  dialogs.inform(gridWidthMessage(widths));
  return true;
}

MyHeader::MyHeader(격자폼& form, QTableView* grid) : QHeaderView(Qt::Horizontal, grid) {
  // A header created directly is not clickable by default and would not emit sectionClicked.
  setSectionsClickable(true);
  // The form is captured by reference and must outlive the header. The grid's object name is read
  // at the click, so a name set after construction still counts.
  connect(this, &QHeaderView::sectionClicked, this, [this, &form, grid](int section) {
    const QString column = model() ? model()->headerData(section, Qt::Horizontal).toString() : QString();
    guardedAction(QStringLiteral("headerclick"), [&] { form.headerclick(column, grid->objectName()); });
  });
}

Mycombobox::Mycombobox(격자폼& form, QString column, QString grid, QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this,
          [&form, column, grid](int index) {
            // The first entry arrives as -1, the second as 0 and the third as 1.
            guardedAction(QStringLiteral("comboclick"), [&] { form.comboclick((index + 1) - 2, column, grid); });
          });
}

int columnsWidth(const QTableView* grid) {
  int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
  // isHidden is false for a header that is merely not on screen yet, so the sum also holds before
  // the window is shown; the size hint is used because the header may not have been laid out by
  // then.
  if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
  const QHeaderView* header = grid->horizontalHeader();
  for (int c = 0; c < header->count(); ++c)
    if (!header->isSectionHidden(c)) width += header->sectionSize(c);
  return width;
}
