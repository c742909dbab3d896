#include "grid_tools.h"

#include <QFile>
#include <QLabel>
#include <QTableView>

#include "grid_rules.h"

GridColourDelegate::GridColourDelegate(bool isediting, int column, int currentRow, QObject* parent)
    : QStyledItemDelegate(parent), isediting_(isediting), column_(column), currentRow_(currentRow) {}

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

QColor GridColourDelegate::background(const QModelIndex& i, bool selected) const {
  const 격자색 c = gridColours(isediting_, column_);
  if (selected) return c.선택칸;
  if (!isediting_ && i.row() == currentRow_) return c.현재행;
  return c.열;
}

void GridColourDelegate::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const {
  QStyledItemDelegate::initStyleOption(o, i);
  const bool selected = o->state & QStyle::State_Selected;
  o->backgroundBrush = background(i, selected);
  o->palette.setColor(QPalette::Text, gridColours(isediting_, column_).글자);
  o->palette.setColor(QPalette::HighlightedText, gridColours(isediting_, column_).글자);
  o->state &= ~QStyle::State_Selected;
}

void grid_color(int n, 목록폼& form, bool isediting, const QString& key, 목록위치& rows) {
  if (form.label2) form.label2->setText(modeButtonCaption(isediting));
  if (form.label1) form.label1->setText(modeTitle(form.label1->text(), isediting));
  QTableView* grid = form.grid1;
  if (!grid) return;
  const int recno = grid->currentIndex().isValid() ? grid->currentIndex().row() + 1 : 0;
  if (key == QLatin1String("BHAP"))
    rows.b_recno = recno;
  else if (key == QLatin1String("GER"))
    rows.ger_recno = recno;
  else if (key == QLatin1String("HYUN"))
    rows.hyu_recno = recno;
  else
    rows.now_recno = recno;
  for (int c = 0; c < n; ++c) {
    QAbstractItemDelegate* old = grid->itemDelegateForColumn(c);
    grid->setItemDelegateForColumn(c, new GridColourDelegate(isediting, c, recno - 1, grid));
    if (old && old->parent() == grid) old->deleteLater();
  }
  grid->setEditTriggers(isediting ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
  grid->viewport()->update();
}

bool grid_width(int n, const QString& gridNumber, QTableView* grid, const WorkFolder& folder, DialogService& dialogs) {
  std::vector<int> widths;
  for (int c = 0; c < n; ++c) widths.push_back(grid ? grid->columnWidth(c) : 0);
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
  setSectionsClickable(true);
  connect(this, &QHeaderView::sectionClicked, this, [this, &form, grid](int section) {
    const QString column = model() ? model()->headerData(section, Qt::Horizontal).toString() : QString();
    form.headerclick(column, grid->objectName());
  });
}

Mycombobox::Mycombobox(격자폼& form, QString column, QString grid, QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this,
          [&form, column, grid](int index) { form.comboclick((index + 1) - 2, column, grid); });
}
