/*
 * Shows the plant queues as twelve-line tables and passes the operator's keys, double-clicks and
 * buttons on to the plant links. An action notes the link's problem text, calls the link, then
 * rebuilds the lists from the queues and shows the problem text if it has changed. The links also
 * trigger that rebuild themselves through onQueueChanged. The editor dialog works on the 생산대기편집
 * object it is given and reads each edited cell back from it, so the table itself never holds the
 * real value.
 */
#include "dispatch/ui/queue_lists.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// At least five characters with two decimals: 6 gives " 6.00" and 12.5 gives "12.50". Longer
// numbers are not cut.
QString m3(double v) { return QStringLiteral("%1").arg(v, 5, 'f', 2); }

}  // namespace

// The two plants differ in more than the missing t_bcode: plant 1 puts s_lube before lube, plant 2
// lube before s_lube. The column widths in QueueList and the right-aligned columns in fill go by
// these positions, so all three must change together. For plant 1 a row with blank saho and hyun
// still shows a lone "/".
QStringList queueListLine(int plant, const QueueRow& r) {
  if (plant == 2)
    return {QString::number(r.code), r.bcode, r.type.left(12), m3(r.lube), m3(r.s_lube), r.cno, r.hyun.trimmed()};
  return {QString::number(r.code),
          r.bcode,
          r.t_bcode,
          r.type.left(12),
          m3(r.s_lube),
          m3(r.lube),
          r.cno,
          (r.saho.trimmed() + u'/' + r.hyun.trimmed()).left(60)};
}

// ------------------------------------------------------------------- list

QueueList::QueueList(int plant, QWidget* parent)
    : QTableWidget(PlantQueue::kRows, plant == 2 ? 7 : 8, parent), plant_(plant) {
  setObjectName(plant == 2 ? QStringLiteral("List2") : QStringLiteral("List1"));
  setToolTip(S("생산지시 삭제:Del키"));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  horizontalHeader()->hide();
  const int line = fontMetrics().height() + 2;
  verticalHeader()->setDefaultSectionSize(line);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // Widths in characters: number, codes, the grade's 12, the two
  // quantities, the truck; customer and site take the rest.
  const int chars1[] = {2, 4, 4, 10, 5, 5, 4, 30};
  const int chars2[] = {2, 4, 10, 5, 5, 4, 30};
  // With digits 7 pixels wide, a column of 4 characters gets 4 * 7 + 8 = 36 pixels. Each width
  // array must have as many entries as the plant has columns, 8 or 7.
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, (plant == 2 ? chars2[c] : chars1[c]) * digit + 8);
  horizontalHeader()->setStretchLastSection(true);
  setShowGrid(false);
  // All twelve lines in view.
  setMinimumHeight(PlantQueue::kRows * line + 2 * frameWidth());
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWordWrap(false);
}

void QueueList::fill(const PlantQueue& queue) {
  // What is kept is the line number, not the entry. If the queue has moved up since the last fill,
  // the same line stays current and now shows another row.
  const int keep = currentRow();
  const auto rows = queue.rows();
  // Queue rows count from 1 and table rows from 0, so queue row 1 is written to table row 0.
  for (int n = 1; n <= PlantQueue::kRows; ++n) {
    const QStringList line = queueListLine(plant_, rows[n]);
    for (int c = 0; c < line.size(); ++c) {
      auto* it = new QTableWidgetItem(line[c]);
      // The number and the two quantities are aligned right; the quantities stand one column
      // further left for plant 2, which has no t_bcode.
      if (c == 0 || (plant_ == 1 && (c == 4 || c == 5)) || (plant_ == 2 && (c == 3 || c == 4)))
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The issued row shows it.
      if (queue.issued(n)) it->setForeground(QColor(0, 0, 255));
      setItem(n - 1, c, it);
    }
  }
  if (keep >= 0) setCurrentCell(keep, 0);
}

// Returns a queue row number, as the link calls expect: table row 0 gives 1, which leaves 0 free
// to mean no selection. Whole rows are selected, so the first selected cell is enough to find the
// line.
int QueueList::selectedLine() const {
  const QList<QTableWidgetItem*> chosen = selectedItems();
  return chosen.isEmpty() ? 0 : chosen.front()->row() + 1;
}

// ----------------------------------------------------------------- editor

QueueEditorDialog::QueueEditorDialog(생산대기편집& editor, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), editor_(editor), dialogs_(dialogs) {
  setWindowTitle(생산대기편집::kTitle);
  setObjectName(QStringLiteral("queueEditor"));
  const auto& columns = 생산대기편집::열들();
  table_ = new QTableWidget(PlantQueue::kRows, int(columns.size()), this);
  const int cw = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  int width = 60;
  for (int c = 0; c < int(columns.size()); ++c) {
    table_->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[size_t(c)].header));
    table_->setColumnWidth(c, columns[size_t(c)].width * cw + 8);
    width += columns[size_t(c)].width * cw + 8;
  }
  table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  load();
  connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    // The setText further down emits itemChanged again. Without this check, writing the value back
    // would be taken for a new edit.
    if (loading_) return;
    const int n = it->row() + 1;
    const auto col = 생산대기편집::열들()[size_t(it->column())].col;
    guardedAction(QStringLiteral("queueEditor"), [&] {
      // An empty answer means that the value was taken; otherwise it is the reason shown to the
      // operator.
      const QString refused = editor_.고치기(n, col, it->text());
      if (!refused.isEmpty())
        dialogs_.show({refused, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    });
    // The cell shows what the copy holds: the value taken, or the old one.
    loading_ = true;
    it->setText(editor_.값(n, col));
    loading_ = false;
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(table_);
  resize(width, 14 * (fontMetrics().height() + 6) + 40);
}

void QueueEditorDialog::load() {
  loading_ = true;
  const auto& columns = 생산대기편집::열들();
  for (int n = 1; n <= PlantQueue::kRows; ++n)
    for (int c = 0; c < int(columns.size()); ++c) {
      auto* it = new QTableWidgetItem(editor_.값(n, columns[size_t(c)].col));
      // Naming only these two flags drops ItemIsEditable, so such a row can be selected but not
      // typed into.
      if (!editor_.편집가능(n)) it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      table_->setItem(n - 1, c, it);
    }
  loading_ = false;
}

// ------------------------------------------------------------------ panel

QueueListPanel::QueueListPanel(Station& station, PlantHost& plants, std::function<bool(int)> scheduleExists,
                               QWidget* parent)
    : QWidget(parent), st_(station), plants_(plants), scheduleExists_(std::move(scheduleExists)) {
  setObjectName(QStringLiteral("대기열"));
  list1_ = new QueueList(1, this);
  list2_ = new QueueList(2, this);
  manual1_ = new QPushButton(S("1호기 수동발행"), this);
  manual2_ = new QPushButton(S("2호기 수동발행"), this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("대기열상태"));
  status_->setStyleSheet(QStringLiteral("color: red"));
  status_->setWordWrap(true);
  // Plant 2's list and button are built and never shown.
  list2_->hide();
  manual2_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(list1_, 1);
  layout->addWidget(list2_, 1);
  auto* row = new QHBoxLayout;
  row->addWidget(status_, 1);
  row->addWidget(manual1_);
  row->addWidget(manual2_);
  layout->addLayout(row);
  for (QueueList* l : {list1_, list2_}) {
    // The list with the focus receives the key press, so the panel sees Delete only by watching
    // the lists through eventFilter.
    l->installEventFilter(this);
    connect(l, &QTableWidget::cellDoubleClicked, this, [this, l](int, int) { editQueue(l->plant()); });
  }
  connect(manual1_, &QPushButton::clicked, this, [this] { issueSelected(1); });
  connect(manual2_, &QPushButton::clicked, this, [this] { issueSelected(2); });

  // exec returns only when the dialog is closed. The dialog keeps a reference to the editor
  // object, so it must not outlive this call, and editQueue's rebuild relies on the editing being
  // over by then.
  editorOpener = [this](생산대기편집& editor) {
    QueueEditorDialog dialog(editor, st_.dialogs, window());
    dialog.exec();
  };
  // The callbacks are set only here, so the plants must be open before the panel is built if the
  // links are to refresh it.
  if (plants_.isOpen()) {
    // What the links change rebuilds the lists; the lists may go before the links.
    for (int p : {1, 2}) {
      // The cast gives both branches the base type, so that the conditional can yield one
      // reference for either plant.
      PlantLinkBase& link = p == 1 ? static_cast<PlantLinkBase&>(plants_.plant1()) : plants_.plant2();
      link.onQueueChanged = [panel = QPointer<QueueListPanel>(this)] {
        if (panel) panel->refresh();
      };
    }
  }
  refresh();
}

// While the plants are closed the lists are left as they are, so they keep the rows filled last.
void QueueListPanel::refresh() {
  if (!plants_.isOpen()) return;
  list1_->fill(plants_.queue(1));
  list2_->fill(plants_.queue(2));
}

// problem() may still hold the text of an earlier action, so the text itself does not show that
// this one failed; only a difference does. From "" to "X" shows "X", while "X" before and after
// counts as nothing new and clears the line.
void QueueListPanel::after(int plant, const QString& problemBefore) {
  refresh();
  if (!plants_.isOpen()) return;
  const QString now = plant == 1 ? plants_.plant1().problem() : plants_.plant2().problem();
  status_->setText(now != problemBefore ? now : QString());
}

// Does nothing without a selected line or with the plants closed. The problem text has to be read
// before the link is called, because after() compares against it; editQueue and issueSelected keep
// the same order.
void QueueListPanel::removeSelected(int plant) {
  guardedAction(QStringLiteral("List%1.KeyPress").arg(plant), [this, plant] {
    const int line = list(plant)->selectedLine();
    if (line == 0 || !plants_.isOpen()) return;
    PlantLinkBase& link = plant == 1 ? static_cast<PlantLinkBase&>(plants_.plant1()) : plants_.plant2();
    const QString before = link.problem();
    link.입력삭제질문(line);
    after(plant, before);
  });
}

// Unlike the other two actions this needs no selected line. The link receives the schedule check
// and the opener, and calls them as part of 대기편집.
void QueueListPanel::editQueue(int plant) {
  guardedAction(QStringLiteral("List%1.DblClick").arg(plant), [this, plant] {
    if (!plants_.isOpen()) return;
    PlantLinkBase& link = plant == 1 ? static_cast<PlantLinkBase&>(plants_.plant1()) : plants_.plant2();
    const QString before = link.problem();
    link.대기편집(scheduleExists_, editorOpener);
    after(plant, before);
  });
}

void QueueListPanel::issueSelected(int plant) {
  guardedAction(QStringLiteral("수동발행"), [this, plant] {
    const int line = list(plant)->selectedLine();
    if (line == 0 || !plants_.isOpen()) return;
    PlantLinkBase& link = plant == 1 ? static_cast<PlantLinkBase&>(plants_.plant1()) : plants_.plant2();
    const QString before = link.problem();
    link.수동발행(line);
    after(plant, before);
  });
}

// Returning true keeps the key from the table. That also holds when no line is selected, since
// removeSelected then simply returns. Other keys go on to the normal handling.
bool QueueListPanel::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete)
    for (QueueList* l : {list1_, list2_})
      if (watched == l) {
        removeSelected(l->plant());
        return true;
      }
  return QWidget::eventFilter(watched, e);
}
