#include "pick_list_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

PickListDialog::PickListDialog(const 목록모양& shape, const Cursor& rows, int startRow, QWidget* mainWindow)
    : QDialog(mainWindow), view_(new QTableView(this)), model_(new QStandardItemModel(this)) {
  setWindowTitle(shape.제목);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  model_->setColumnCount(int(shape.열.size()));
  for (size_t c = 0; c < shape.열.size(); ++c)
    model_->setHorizontalHeaderItem(int(c), new QStandardItem(shape.열[c].제목));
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
  const int cw = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (size_t c = 0; c < shape.열.size(); ++c) view_->setColumnWidth(int(c), shape.열[c].폭 * cw + 8);
  if (rows.rowCount() > 0) view_->setCurrentIndex(model_->index(qBound(0, startRow, rows.rowCount() - 1), 0));
  connect(view_, &QTableView::doubleClicked, this, [this] { accept(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(view_);
  setGeometry(cellRect(shape, mainWindow));
}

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

int PickListDialog::chosenRow() const {
  if (model_->rowCount() == 0) return -1;
  const QModelIndex i = view_->currentIndex();
  return i.isValid() ? i.row() : 0;
}

void PickListDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
    accept();  // Esc closes too; the highlighted row is still the choice
    return;
  }
  QDialog::keyPressEvent(e);
}

int WidgetPickList::pick(const 목록모양& shape, const Cursor& rows, int startRow) {
  PickListDialog dialog(shape, rows, startRow, main_);
  dialog.exec();
  return dialog.chosenRow();
}
