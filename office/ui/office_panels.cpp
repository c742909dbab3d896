/*
 * Shows the console model's day in three views: the totals with the month list, the schedule grid
 * and the ticket list. The views keep no figures of their own; `refresh` and `rebind` fetch them
 * from the model again, while `redraw` just moves the highlight to the model's current record and
 * repaints. Input goes the other way inside `guardedAction`: the schedule grid calls whichever
 * handlers have been set, and the ticket list tells the model directly which row was chosen.
 */
#include "office/ui/office_panels.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "app/ui/start/action_guard.h"
#include "office/console/office_model.h"
#include "schedules/yejung.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

// Two decimals always, so 12.5 shows as 12.50 and the right-aligned figures line up.
QString volume(double v) { return QString::number(v, 'f', 2); }

// Line height of the month list in per cent of the font's line spacing.
constexpr int kMonthLineHeight = 115;
// One decimal, for the shipping rate: 66.67 shows as 66.7.
QString rate(double v) { return QString::number(v, 'f', 1); }

// A null value becomes empty text, so blank database fields leave blank cells.
QString trimmed(const QVariant& v) { return v.toString().trimmed(); }

}  // namespace

// ------------------------------------------------------------------ totals

OfficeTotalsPanel::OfficeTotalsPanel(OfficeConsoleModel& model, QWidget* parent)
    : QWidget(parent), model_(model), months_(new QTextEdit(this)) {
  setObjectName(S("summary"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setHorizontalSpacing(3);
  grid->setVerticalSpacing(2);
  const char* columns[] = {"총예정량", "총출하량", "출하잔량", "출하율(%)", "당월출하량", "금년출하량"};
  // These name the boxes, while `columns` holds the headings, and the two differ: the box under
  // 출하잔량 is 관수_잔량 in the first row. Both arrays must keep the same order, or figures appear under
  // the wrong heading.
  const char* fields[] = {"예정량", "총출하량", "잔량", "출하율", "금월출하량", "금년출하량"};
  const char* rows[] = {"관수", "민수", "총계"};
  for (int c = 0; c < 6; ++c) {
    auto* l = new QLabel(S(columns[c]), this);
    l->setAlignment(kCentre);
    grid->addWidget(l, 0, c + 1);
  }
  for (int r = 0; r < 3; ++r) {
    auto* l = new QLabel(S(rows[r]), this);
    l->setAlignment(kCentre);
    grid->addWidget(l, r + 1, 0);
    for (int c = 0; c < 6; ++c) {
      auto* b = new QLineEdit(this);
      // `refresh` finds the box by this name, built as row, underscore, field.
      b->setObjectName(S(rows[r]) + u'_' + S(fields[c]));
      b->setReadOnly(true);
      b->setFocusPolicy(Qt::NoFocus);
      b->setAlignment(kRight);
      b->setMinimumWidth(78);
      grid->addWidget(b, r + 1, c + 1);
    }
  }
  months_->setObjectName(S("Edit1"));
  months_->setReadOnly(true);
  months_->setFocusPolicy(Qt::NoFocus);
  // The volumes are right-aligned by their characters.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(font().pointSize());
  months_->setFont(fixed);
  // All twelve lines in view, each room for 999999.99: the console places the
  // box beside the summary (it is taller than the summary's three rows).
  const QFontMetrics fm(fixed);
  months_->setLineWrapMode(QTextEdit::NoWrap);
  months_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  months_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for the widest expected line plus four digits and a margin, as wrapping and scroll bars
  // are off and longer text would be cut.
  months_->setFixedWidth(fm.horizontalAdvance(S("12월:999999.99")) + fm.horizontalAdvance(u'0') * 4 + 24);
  // Multiplying before dividing keeps the rounding loss below one pixel: with a line spacing of
  // 16, 12 * 115 * 16 / 100 gives 220, to which the frame and 12 pixels are added.
  months_->setFixedHeight(12 * kMonthLineHeight * fm.lineSpacing() / 100 + 2 * months_->frameWidth() + 12);
  // Extra height goes to the empty row below, so the three rows of figures stay together at the
  // top.
  grid->setRowStretch(4, 1);
}

// Gives null for an unknown name. `refresh` uses the result unchecked, so its names must match
// those built in the constructor.
QLineEdit* OfficeTotalsPanel::box(const QString& name) const { return findChild<QLineEdit*>(name); }

// Fills four boxes per row from the day's totals and the other two from the month and year
// figures; nothing is calculated here beyond rounding for display.
void OfficeTotalsPanel::refresh() {
  const 사무집계::일합계& t = model_.합계();
  const 사무집계::연월& y = model_.연월();
  const std::pair<const char*, const 사무집계::줄*> rows[] = {{"관수", &t.관수}, {"민수", &t.민수}, {"총계", &t.총계}};
  for (const auto& [row, line] : rows) {
    box(S(row) + S("_예정량"))->setText(volume(line->예정));
    box(S(row) + S("_총출하량"))->setText(volume(line->출하));
    box(S(row) + S("_잔량"))->setText(volume(line->잔량));
    box(S(row) + S("_출하율"))->setText(rate(line->율));
  }
  box(S("관수_금월출하량"))->setText(volume(y.관수금월));
  box(S("민수_금월출하량"))->setText(volume(y.민수금월));
  box(S("총계_금월출하량"))->setText(volume(y.총계금월()));
  box(S("관수_금년출하량"))->setText(volume(y.관수금년));
  box(S("민수_금년출하량"))->setText(volume(y.민수금년));
  box(S("총계_금년출하량"))->setText(volume(y.총계금년()));
  // The month list keeps a carriage return after every line; the box shows one line each.
  QString lines = y.월목록;
  lines.replace(u'\r', u'\n');
  // The last separator would otherwise add an empty line to a box sized for twelve.
  if (lines.endsWith(u'\n')) lines.chop(1);
  // Replacing the text discards the earlier line heights, which is why the spacing is applied
  // again after it on each refresh.
  months_->setPlainText(lines);
  months_->setLineWrapMode(QTextEdit::NoWrap);
  // The month names come from a Korean font taller than the digits' own:
  // the lines get the room they need.
  QTextCursor all(months_->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat spacing;
  spacing.setLineHeight(kMonthLineHeight, QTextBlockFormat::ProportionalHeight);
  all.mergeBlockFormat(spacing);
  // Moving to the start also drops the selection, so the list shows its first line and no marked
  // text.
  all.movePosition(QTextCursor::Start);
  months_->setTextCursor(all);
}

// --------------------------------------------------------- schedule grid

namespace {

// The mouse handlers of the grid choose their action by column index, so an entry moved here needs
// its index constant changed too. The zero-width entries count as columns in that order.
std::vector<ListColumn> scheduleColumns() {
  // Makes a formatter for a fixed number of decimals; a null or non-numeric value converts to zero
  // and shows as 0.00 with two.
  auto fixed = [](int decimals) {
    return [decimals](const QVariant& v) { return QString::number(v.toDouble(), 'f', decimals); };
  };
  return {
      {S("code"), S("No"), 32, [](const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 2); }, kRight},
      {S("scode"), S("CODE"), 58, [](const QVariant& v) { return trimmed(v).left(6); }, kCentre},
      {S("saho"), S("거 래 처"), 150, trimmed, kLeft},
      {S("hcode"), S("CODE"), 45, trimmed, kCentre},
      {S("hyun"), S("현 장 명"), 190, trimmed, kLeft},
      {S("hon"), S("배합종류"), 0, {}, kRight, false, true},
      {S("bcode"), S("SNO"), 48, trimmed, kCentre},
      {S("bhap"), S("규격명"), 90, trimmed, kLeft},
      {S("simen"), S("시멘트"), 0, {}, kLeft, false, true},
      {S("gol"), S("골재"), 0, {}, kLeft, false, true},
      {S("ye"), S("예정량"), 64, [](const QVariant& v) { return QStringLiteral("%1").arg(v.toDouble(), 7, 'f', 2); },
       kRight},
      {S("ch"), S("출하량"), 64, fixed(2), kRight},
      {S("jan"), S("잔량"), 64, fixed(2), kRight},
      {S("nuge"), S("차수"), 40, listformat::integer, kRight},
      {S("f_time"), S("막차"), 0, {}, kCentre, false, true},
      {S("spc_time"), S("간격"), 0, {}, kCentre, false, true},
      {S("STA_TIME"), S("완 료"), 44,
       [](const QVariant& v) {
         // A temporary schedule carrying just the status lets the cell use the schedule's own
         // wording instead of a second copy of that rule.
         예정 e;
         e.STA_TIME = v.toString();
         return e.상태글();
       },
       kCentre},
      {S("remk"), S("연락처"), 110, trimmed, kLeft},
      {S("jagup"), S("예정시간"), 110, trimmed, kLeft},
  };
}

}  // namespace

OfficeScheduleGrid::OfficeScheduleGrid(OfficeConsoleModel& model, QWidget* parent)
    : CursorList(S("Grid3"), scheduleColumns(), parent), model_(model) {
  tableModel().setColours(QColor(128, 128, 128), Qt::white);
  // The current row is the grey row: the selection shows no colour of its own.
  setStyleSheet(S("QTableView#Grid3 { selection-background-color: rgb(128, 128, 128); selection-color: black; }"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setContextMenuPolicy(Qt::CustomContextMenu);
  // Handlers may be unset, so each is tested before the call; a choice made before then is
  // ignored.
  connect(this, &CursorList::rowChosen, this, [this](int row) {
    guardedAction(S("Grid3"), [&] {
      if (handlers_.rowChanged) handlers_.rowChanged(row);
    });
  });
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A right click below the last row gives an invalid index and does nothing. The ticket view
    // receives the row under the pointer, which need not be the current one.
    const QModelIndex i = indexAt(at);
    if (!i.isValid()) return;
    guardedAction(S("Grid3"), [&] {
      if (i.column() == No && handlers_.statusGroup) handlers_.statusGroup();
      if (i.column() == Trucks && handlers_.ticketView) handlers_.ticketView(i.row());
    });
  });
  // The headings open look-ups: the customer heading has one handler, and the grade code and grade
  // name headings share another.
  connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int column) {
    guardedAction(S("Grid3"), [&] {
      if (column == Customer && handlers_.customers) handlers_.customers();
      if ((column == GradeCode || column == GradeName) && handlers_.mixes) handlers_.mixes();
    });
  });
}

// Needed when the model's schedule list has changed; for a mere change of the current record
// `redraw` is enough.
void OfficeScheduleGrid::rebind() {
  bind(model_.예정(), model_.예정현재());
  redraw();
}

void OfficeScheduleGrid::redraw() {
  // The model counts records from 1 and the grid rows from 0: record 3 highlights row 2, and 0
  // gives -1, which is no row's index.
  tableModel().setHighlight(model_.g().grid3_rec - 1);
  viewport()->update();
}

void OfficeScheduleGrid::focusInEvent(QFocusEvent* e) {
  CursorList::focusInEvent(e);
  // Entering the grid, by the mouse or the keyboard, runs its row change for
  // the current row; a window that closes over it gives the focus back
  // without entering it.
  const Qt::FocusReason r = e->reason();
  if (r != Qt::MouseFocusReason && r != Qt::TabFocusReason && r != Qt::BacktabFocusReason) return;
  // Negative when the grid has no current row; the model's own current row is then passed on.
  const int row = currentRowIndex();
  guardedAction(S("Grid3"), [&] {
    if (handlers_.rowChanged) handlers_.rowChanged(row >= 0 ? row : model_.예정현재());
  });
}

void OfficeScheduleGrid::keyPressEvent(QKeyEvent* e) {
  // Enter in the customer and site cells redraws the grid and does nothing else.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Returning without the base class keeps Enter from reaching the list's own key handling.
    viewport()->update();
    return;
  }
  CursorList::keyPressEvent(e);
}

// ------------------------------------------------------------ ticket list

namespace {

std::vector<ListColumn> ticketColumns() {
  return {
      {S("예정"), S("예정"), 34, listformat::integer, kRight},
      {S("거래처"), S("거래처명"), 100, trimmed, kLeft},
      {S("현장명"), S("현장명"), 120, trimmed, kLeft},
      {S("규격명"), S("규격"), 75, trimmed, kLeft},
      {S("출하량"), S("출하량"), 52, [](const QVariant& v) { return listformat::number(v, 2); }, kRight},
      {S("시간"), S("시간"), 44,
       [](const QVariant& v) {
         // Times of four digits get a colon, so 0935 shows as 09:35; shorter text such as 935 is
         // shown unchanged.
         const QString t = v.toString().trimmed();
         return t.size() >= 4 ? t.left(2) + u':' + t.right(2) : t;
       },
       kCentre},
      {S("CNO"), S("차번호"), 48, trimmed, kCentre},
      {S("상태"), S("상태"), 38, {}, kCentre},
      {S("대수"), S("대수"), 34, [](const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 2); }, kRight},
      {S("누적량"), S("누계"), 65, [](const QVariant& v) { return listformat::number(v, 2); }, kRight},
  };
}

}  // namespace

OfficeTicketGrid::OfficeTicketGrid(OfficeConsoleModel& model, QWidget* parent)
    : CursorList(S("Grid1"), ticketColumns(), parent), model_(model) {
  // The highlight and the selection in the style sheet below use the same colour, so the current
  // row looks the same whichever of them paints it.
  tableModel().setColours(QColor(0, 255, 255), Qt::white);
  setStyleSheet(S("QTableView#Grid1 { selection-background-color: rgb(0, 255, 255); selection-color: black; }"));
  connect(this, &CursorList::rowChosen, this,
          [this](int row) { guardedAction(S("Grid1"), [&] { model_.송장행변경(row); }); });
}

// The ticket list may be absent, so that is checked before it is fetched; old rows are cleared so
// that they do not stand beside another schedule.
void OfficeTicketGrid::rebind() {
  if (!model_.송장목록있음()) {
    clearRows();
    return;
  }
  // Binding starts at the first row, and the highlight then follows the model's record number.
  bind(model_.송장목록(), 0);
  redraw();
}

void OfficeTicketGrid::redraw() {
  // The same shift from a count starting at 1 to row indexes as in the schedule grid, with the
  // ticket list's own record number.
  tableModel().setHighlight(model_.g().now_recno1 - 1);
  viewport()->update();
}
