/*
 * Builds console pages that show what ConsoleModel holds: one truck's tickets, the settings page
 * with its list of newest tickets, and the year and class totals. Data flows one way: the model
 * signals a change, and the page reads the model again and rewrites its list or table. The two
 * totals pages share figures(), which makes a fixed table with all its cells, and put(), which
 * writes one number into it. The pages keep references to the model, so it must outlive them.
 */
#include "dispatch/ui/lower_pages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/start/action_guard.h"
#include "dispatch/ui/page_frame.h"

namespace {

using namespace listformat;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

// A table of figures whose every column has room for the widest figure the
// page can show (the sample) and for its caption, and whose rows all show.
QTableWidget* figures(const QString& name, const QStringList& rows, const QStringList& columns, const QString& widest,
                      QWidget* parent) {
  // The table never grows: its size comes from the two caption lists, and the refresh methods rely
  // on the order of those captions.
  auto* t = new QTableWidget(int(rows.size()), int(columns.size()), parent);
  t->setObjectName(name);
  t->setVerticalHeaderLabels(rows);
  t->setHorizontalHeaderLabels(columns);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setFocusPolicy(Qt::NoFocus);
  // Stretch shares out any width beyond the minimum, so the table fills its page without leaving a
  // gap.
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  QFont f = t->font();
  f.setBold(true);
  t->horizontalHeader()->setFont(f);
  t->verticalHeader()->setFont(f);
  for (int r = 0; r < t->rowCount(); ++r)
    for (int c = 0; c < t->columnCount(); ++c) {
      // Every cell gets its item now, because put() writes through item() without checking for
      // null.
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(kRight);
      t->setItem(r, c, item);
    }
  // With no scroll bars a figure that does not fit could not be reached, so the minimum sizes
  // below have to hold the whole table.
  t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Captions are measured in the bold font they are drawn in; the plain font would give too small
  // a width.
  const QFontMetrics cells(t->font()), heads(f);
  int column = cells.horizontalAdvance(widest) + 16;
  for (const QString& c : columns) column = std::max(column, heads.horizontalAdvance(c) + 16);
  int rowHeads = 0;
  for (const QString& r : rows) rowHeads = std::max(rowHeads, heads.horizontalAdvance(r) + 16);
  t->verticalHeader()->setMinimumWidth(rowHeads);
  // With a widest figure of 80 pixels, a widest caption of 90, row heads of 100 including padding,
  // five columns and a frame of 1, this gives 100 + 5 * 106 + 2 = 632.
  t->setMinimumWidth(rowHeads + int(columns.size()) * column + 2 * t->frameWidth());
  // Two rows with a caption height of 18 and a cell height of 17 need 18 + 10 + 2 * 25 + 2 = 80
  // pixels at the same frame.
  t->setMinimumHeight(heads.height() + 10 + int(rows.size()) * (cells.height() + 8) + 2 * t->frameWidth());
  return t;
}

void put(QTableWidget* t, int row, int column, double v, int decimals = 2) {
  // The number of decimals is fixed, so 12.5 shows as "12.50" and the points line up in a
  // right-aligned column.
  t->item(row, column)->setText(QString::number(v, 'f', decimals));
}

}  // namespace

// -------------------------------------------------------- 차량별출하현황 (2)

TruckTicketsPage::TruckTicketsPage(ConsoleModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("차량별출하현황1page"));
  list_ = new CursorList(QStringLiteral("차량별출하"),
                         {{"code", "예정", 40, integer, kCentre},
                          {"SAHO", "거래처명", 80},
                          {"HYUN", "현장명", 90},
                          {"BHAP", "규격", 80},
                          {"LUBE", "출하량", 55, [](const QVariant& v) { return number(v, 2); }, kRight},
                          {"시간", "시간", 50, {}, kCentre},
                          {"NUGE1", "대수", 40, integer, kRight}},
                         this);
  // The figures (출하량, 시간, 대수) in view beside the names.
  list_->setShowsAllColumns(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // With the page as context, the connection ends when the page is destroyed.
  connect(&model, &ConsoleModel::truckTicketsChanged, this,
          [this, &model] { list_->bind(model.차량별().list.rows, model.차량별().list.current); });
  // The list counts rows from 0 and now_recno2 from 1, so choosing the first row stores 1.
  connect(list_, &CursorList::rowChosen, this, [&model](int row) { model.g().now_recno2 = row + 1; });
}

// ------------------------------------------------------------------ 출하설정

DispatchSettingsPage::DispatchSettingsPage(ConsoleModel& model, Console& console, std::function<void()> exit,
                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("출하설정page"));
  Station& s = model.station();
  switches_ = makeSlot(QStringLiteral("출하설정스위치"), this);
  date_ = new gi_form2::시작일자(s.g, console, s.dialogs, s.clock, this);
  date_->hide();  // shown by the console's start
  exit_ = new QToolButton(this);
  exit_->setObjectName(QStringLiteral("종료"));
  exit_->setText(QStringLiteral("종료"));
  exit_->setToolTip(QStringLiteral("나가기"));
  exit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  exit_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  exit_->setIconSize(QSize(32, 32));
  // The lambda holds its own copy of exit, since the constructor's argument is gone by the time
  // the button is clicked.
  connect(exit_, &QToolButton::clicked, this, [exit] { guardedAction(QStringLiteral("종료"), exit); });
  newest_ = new CursorList(QStringLiteral("List3"),
                           {{"cno", "차번", 45},
                            {"name", "기사", 60},
                            {"시간", "시간", 45},
                            {"lube", "루베", 45, [](const QVariant& v) { return number(v, 2); }, kRight},
                            {"saho", "거래처", 100},
                            {"hyun", "현장", 100},
                            {"bno", "호기", 30},
                            {"cono", "송장", 40, integer, kRight}},
                           this);
  newest_->hide();
  // The list is bound on every change even while hidden, so it is up to date whenever it is shown.
  connect(&model, &ConsoleModel::newestChanged, this, [this, &model] { newest_->bind(model.최근(), 0); });

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->addWidget(switches_, 0, 0, 1, 2);
  auto* label = new QLabel(QStringLiteral("지난일자 출하보기"), this);
  QFont f = label->font();
  f.setBold(true);
  label->setFont(f);
  grid->addWidget(label, 1, 0);
  grid->addWidget(date_, 2, 0);
  // The button spans the label row and the date row, which keeps it beside both.
  grid->addWidget(exit_, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
  grid->addWidget(newest_, 3, 0, 1, 2);
  // The empty row 4 takes the spare height and holds everything else at the top.
  grid->setRowStretch(4, 1);
}

// ---------------------------------------------------------------- 총출하현황

YearTotalsPage::YearTotalsPage(ConsoleModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("총출하현황page"));
  // Room for a year of 999999.99 m3 in every box and on every month line.
  table_ = figures(QStringLiteral("월년출하"), {QStringLiteral("당월출하량"), QStringLiteral("금년출하량")},
                   {QStringLiteral("관수"), QStringLiteral("수의"), QStringLiteral("민수"), QStringLiteral("개인"),
                    QStringLiteral("총   계")},
                   QStringLiteral("999999.99"), this);
  months_ = new QPlainTextEdit(this);
  months_->setObjectName(QStringLiteral("월별"));
  months_->setReadOnly(true);
  months_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("monospace"));
  // The hint makes Qt choose another fixed-width font where no family has this name.
  mono.setStyleHint(QFont::Monospace);
  months_->setFont(mono);
  const QFontMetrics fm(mono);
  // Frame and document margin count on both sides, plus 8 spare pixels: a frame of 1 and a margin
  // of 4 give 2 + 8 + 8 = 18.
  const int margins = 2 * months_->frameWidth() + 2 * int(months_->document()->documentMargin()) + 8;
  months_->setFixedWidth(fm.horizontalAdvance(QStringLiteral("12월: 999999.99")) + margins);
  // All twelve lines in view; Korean letters come from a taller font.
  months_->setMinimumHeight(12 * (std::max(fm.lineSpacing(), QFontMetrics(font()).lineSpacing()) + 1) + margins);
  months_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  months_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_, 1);
  layout->addWidget(months_);
  connect(&model_, &ConsoleModel::yearTotalsChanged, this, [this] { refresh(); });
  // The model may have been loaded before this page existed, so the first fill does not wait for a
  // signal.
  refresh();
}

void YearTotalsPage::refresh() {
  using 일집계::구분;
  const auto& y = model_.년();
  // The order must match the column captions given in the constructor; the enum values only serve
  // as indexes into the model's arrays.
  const 구분 order[] = {구분::관수, 구분::수의, 구분::민수, 구분::개인};
  for (int c = 0; c < 4; ++c) {
    put(table_, 0, c, y.당월[size_t(order[c])]);
    put(table_, 1, c, y.금년[size_t(order[c])]);
  }
  // The totals come from the model and are not added up here, so they can differ from the four
  // columns if the model's do.
  put(table_, 0, 4, y.당월계);
  put(table_, 1, 4, y.금년계);
  QString lines = y.월별;
  // Each carriage return becomes a line end, and trimmed() drops the last one, which would
  // otherwise add an empty line: "a\rb\r" shows as two lines.
  lines.replace(u'\r', u'\n');
  months_->setPlainText(lines.trimmed());
}

// -------------------------------------------------------------- 세부출하현황

ClassTotalsPage::ClassTotalsPage(ConsoleModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setObjectName(QStringLiteral("세부출하현황page"));
  // Classes are the rows here and figures the columns, the other way round from the year table.
  // The sample has a minus sign so that a negative figure fits too.
  table_ = figures(
      QStringLiteral("구분별출하"),
      {QStringLiteral("관수"), QStringLiteral("수의"), QStringLiteral("민수"), QStringLiteral("개인"),
       QStringLiteral("총계")},
      {QStringLiteral("총예정량"), QStringLiteral("총출하량"), QStringLiteral("출하잔량"), QStringLiteral("출하율(%)")},
      QStringLiteral("-99999.99"), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  connect(&model_, &ConsoleModel::totalsChanged, this, [this] { refresh(); });
  refresh();
}

void ClassTotalsPage::refresh() {
  using 일집계::구분;
  const auto& t = model_.합계();
  const 구분 order[] = {구분::관수, 구분::수의, 구분::민수, 구분::개인};
  for (int r = 0; r <= 4; ++r) {
    // Rows 0 to 3 take their class through order, and row 4 takes the grand total, so one loop
    // body fills both.
    const 일집계::구분합계& g = r < 4 ? t.구분[size_t(order[r])] : t.총계;
    put(table_, r, 0, g.예정);
    put(table_, r, 1, g.출하합());
    put(table_, r, 2, g.잔량);
    // The rate is printed as the model gives it, without scaling, and with one decimal: 87.26
    // shows as "87.3".
    put(table_, r, 3, g.율, 1);
  }
}
