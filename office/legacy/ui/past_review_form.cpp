/*
 * Shows a past range of schedules and tickets and passes the operator's actions to `review_`,
 * which holds the data. Finishing an end-date box sets the range, reads it and redraws everything;
 * a header click or a row copy changes the review first and then redraws only the tickets. Cell
 * edits and row changes flow the other way, from the ticket table into the review. `filling_`
 * separates the two directions, so that a redraw is not taken for an edit. Double-clicks open
 * master forms, with shared station fields set beforehand for a ticket.
 */
#include "office/legacy/ui/past_review_form.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "office/ui/office_form_opener.h"

#define S QStringLiteral

namespace {

struct 예정열 {
  const char* 제목;
  const char* 필드;
  const char* 폼;  // double-click (and right click for 6 to 8)
};
// Handlers count columns from 1, this table from 0: column 6 is index 5, "gol". The right-click
// range 6 to 8 and the tooltips in `showAll` rely on these positions, so moving a row here means
// changing them too.
const 예정열 k예정열[] = {
    {"No", "code", ""},       {"CODE", "scode", ""},      {"거 래 처", "saho", ""},  {"CODE", "hcode", "hyun"},
    {"현 장 명", "hyun", ""}, {"골재", "gol", "gol"},     {"시멘", "simen", "siment"}, {"CODE", "bcode", "bhap"},
    {"규격명", "bhap", ""},   {"예정량", "ye", ""},       {"출하량", "ch", ""},      {"잔량", "jan", ""},
    {"차수", "nuge", ""},     {"막차", "f_time", ""},     {"전화번호", "remk", ""},
};

// Dates and doubles get a fixed form, so 3.5 shows as "3.50"; anything else is shown as trimmed
// text.
QString cellText(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(S("yyyy.MM.dd"));
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 2);
  return v.toString().trimmed();
}

}  // namespace

PastReviewForm::PastReviewForm(Station& station, QWidget* parent, 사무폼열기* forms)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), s_(station), review_(station) {
  setObjectName(S("o_zelk"));
  setWindowTitle(지난출하문구::제목);
  setAttribute(Qt::WA_DeleteOnClose);
  // `ownForms_` only keeps the fallback opener alive; all later code goes through `forms_`,
  // whichever opener that is.
  if (!forms) {
    ownForms_ = std::make_unique<RegistryFormOpener>(station, this, nullptr);
    forms = ownForms_.get();
  }
  forms_ = forms;

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* heading = new QLabel(S("확인 할 날자"), this);
  heading->setEnabled(false);
  top->addWidget(heading);
  const char* units[] = {"년", "월", "일"};
  for (int i = 0; i < 6; ++i) {
    boxes_[size_t(i)] = new QLineEdit(this);
    boxes_[size_t(i)]->setObjectName(S("date%1").arg(i));
    boxes_[size_t(i)]->setMaximumWidth(i % 3 == 0 ? 60 : 36);
    top->addWidget(boxes_[size_t(i)]);
    top->addWidget(new QLabel(QString::fromUtf8(units[i % 3]), this));
    if (i == 2) top->addWidget(new QLabel(S("부터"), this));
    if (i == 5) top->addWidget(new QLabel(S("까지"), this));
    // Only the end boxes load data. A start box just copies its value across, and since `setText`
    // emits no `editingFinished`, that copy does not start a load.
    connect(boxes_[size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
      guardedAction(S("o_zelk.날짜"), [&] { i < 3 ? leaveStartBox(i) : leaveEndBox(); });
    });
  }
  top->addStretch();
  layout->addLayout(top);

  auto* sums = new QHBoxLayout;
  const char* captions[] = {"총예정량(㎥)", "총출하량(㎥)", "잔량(㎥)", "출하율(%)"};
  for (int i = 0; i < 4; ++i) {
    sums->addWidget(new QLabel(QString::fromUtf8(captions[i]), this));
    totals_[size_t(i)] = new QLineEdit(this);
    totals_[size_t(i)]->setReadOnly(true);
    totals_[size_t(i)]->setAlignment(Qt::AlignRight);
    sums->addWidget(totals_[size_t(i)]);
  }
  status_ = new QLineEdit(this);
  status_->setReadOnly(true);
  sums->addWidget(status_);
  layout->addLayout(sums);

  schedules_ = new QTableWidget(this);
  schedules_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  schedules_->setColumnCount(int(std::size(k예정열)));
  QStringList heads;
  for (const auto& c : k예정열) heads << QString::fromUtf8(c.제목);
  schedules_->setHorizontalHeaderLabels(heads);
  schedules_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(schedules_, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
    guardedAction(S("o_zelk.예정"), [&] { openScheduleMaster(column + 1); });
  });
  connect(schedules_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // `columnAt` gives -1 beside the columns, which becomes 0 here and fails the range test.
    const int column = schedules_->columnAt(p.x()) + 1;
    if (column >= 6 && column <= 8) guardedAction(S("o_zelk.예정"), [&] { openScheduleMaster(column); });
  });
  layout->addWidget(schedules_, 1);

  tickets_ = new QTableWidget(this);
  tickets_->setToolTip(S("헤더를 클릭하면 그 순으로 정렬됩니다."));
  tickets_->setColumnCount(int(지난출하조회::송장칸들().size()));
  heads.clear();
  for (const auto& c : 지난출하조회::송장칸들()) heads << c.제목;
  tickets_->setHorizontalHeaderLabels(heads);
  tickets_->setContextMenuPolicy(Qt::CustomContextMenu);
  for (QTableWidget* t : {schedules_, tickets_}) {
    t->setWordWrap(false);
    t->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  }
  connect(tickets_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    guardedAction(S("o_zelk.머리"), [&] { headerClicked(section + 1); });
  });
  connect(tickets_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const int row = tickets_->rowAt(p.y());
    if (row >= 0 && tickets_->columnAt(p.x()) == 0) guardedAction(S("o_zelk.복사"), [&] { copyRow(row); });
  });
  connect(tickets_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    guardedAction(S("o_zelk.송장"), [&] { openTicketMaster(row, column + 1); });
  });
  // Qt emits this signal for programmatic changes as well, including fonts and backgrounds, hence
  // the `filling_` test. The column goes from Qt's 0-based count to the review's 1-based one.
  connect(tickets_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (filling_) return;
    guardedAction(S("o_zelk.고침"), [&] { review_.고침(row, column + 1, tickets_->item(row, column)->text()); });
  });
  // Keeps the review's current row in step with the table. Row -1, no current cell, is not passed
  // on.
  connect(tickets_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!filling_ && row >= 0) review_.송장현재(row);
  });
  layout->addWidget(tickets_, 2);

  auto* bottom = new QHBoxLayout;
  report_ = new QPushButton(S("일보 인쇄"), this);
  report_->setEnabled(forms_->있음(S("rview")));
  connect(report_, &QPushButton::clicked, this,
          [this] { guardedAction(S("o_zelk.일보"), [&] { forms_->열기(S("rview"), true); }); });
  close_ = new QToolButton(this);
  close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close_->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  connect(close_, &QToolButton::clicked, this, [this] {
    // With `WA_DeleteOnClose` set, a successful `close()` also disposes of the form.
    guardedAction(S("o_zelk.종료"), [&] {
      if (review_.닫기()) close();
    });
  });
  bottom->addWidget(report_);
  bottom->addStretch();
  bottom->addWidget(close_);
  layout->addLayout(bottom);
  resize(1100, 700);

  // Opening: the console's work date at both ends.
  QDate day = dates::parse(s_.g.yydate);
  // A work date that does not parse falls back to the station clock's day.
  if (!day.isValid()) day = s_.clock.today();
  for (int i = 0; i < 6; ++i)
    boxes_[size_t(i)]->setText(QString::number(i % 3 == 0 ? day.year() : i % 3 == 1 ? day.month() : day.day()));
  // A header click leaves its mark in this shared station field, so it is cleared before the first
  // fill.
  s_.g.old_colm.clear();
  // The read runs only after the range is accepted; if either fails, the form opens with empty
  // lists.
  if (review_.범위(day.year(), day.month(), day.day(), day.year(), day.month(), day.day()) && review_.읽기())
    showAll();
}

PastReviewForm::~PastReviewForm() = default;

// `unit` must be 0 to 2: the start month, box 1, goes to the end month, box 4.
void PastReviewForm::leaveStartBox(int unit) { boxes_[size_t(unit + 3)]->setText(boxes_[size_t(unit)]->text()); }

// Reads all six boxes, not just the one that was left. Text that is no number counts as 0, which
// no valid date contains, so a box holding "12a" makes the whole range refused.
void PastReviewForm::leaveEndBox() {
  int n[6];
  for (int i = 0; i < 6; ++i) {
    bool ok = false;
    n[i] = boxes_[size_t(i)]->text().trimmed().toInt(&ok);
    if (!ok) n[i] = 0;
  }
  // An impossible date is refused; the lists stay as they are.
  if (!review_.범위(n[0], n[1], n[2], n[3], n[4], n[5])) return;
  // After a failed read the tables keep what they showed before.
  if (!review_.읽기()) return;
  review_.상태지우기();
  showAll();
}

// The review reorders its copy and picks the current row; the redraw then has to follow, because
// table rows and review rows are matched by index.
void PastReviewForm::headerClicked(int column) {
  review_.머리(column);
  showTickets();
}

void PastReviewForm::copyRow(int row) {
  // `행복사` copies the current row, so the clicked row has to become current first.
  review_.송장현재(row);
  if (review_.행복사()) showTickets();
}

// `column` counts from 1. Columns without a form and rows outside the ticket copy are ignored,
// before any shared field is touched.
void PastReviewForm::openTicketMaster(int row, int column) {
  const auto& columns = 지난출하조회::송장칸들();
  if (column < 1 || column > int(columns.size()) || columns[size_t(column - 1)].폼.isEmpty()) return;
  if (row < 0 || row >= review_.송장().rowCount()) return;
  // The opened form gets its code through the station, so this and the two flags are set before
  // `열기`. The value comes from the double-clicked column's own field in that row.
  s_.g.look_code = review_.송장().value(row, columns[size_t(column - 1)].필드).toString().trimmed();
  s_.g.수정발행 = 1;
  s_.g.임의발행 = 0;
  forms_->열기(columns[size_t(column - 1)].폼, true);
}

void PastReviewForm::openScheduleMaster(int column) {
  // Takes the 1-based column; one with an empty form name does nothing. Unlike the ticket list, no
  // code is passed on.
  if (column < 1 || column > int(std::size(k예정열))) return;
  const QString form = QString::fromUtf8(k예정열[column - 1].폼);
  if (!form.isEmpty()) forms_->열기(form, true);
}

void PastReviewForm::showAll() {
  showTotals();
  const Cursor& c = review_.예정();
  schedules_->setRowCount(c.rowCount());
  for (int r = 0; r < c.rowCount(); ++r)
    for (int k = 0; k < int(std::size(k예정열)); ++k) {
      const QString field = QString::fromUtf8(k예정열[k].필드);
      // Shown as a whole number; as a double, `cellText` would give it two decimals.
      QString text = field == QLatin1String("nuge") ? QString::number(c.value(r, field).toInt())
                                                     : cellText(c.value(r, field));
      auto* item = new QTableWidgetItem(text);
      if (k == 5) item->setToolTip(S("우측 마우스를 클릭하면 골재관리 화면이 표시됩니다!!!"));
      if (k == 6) item->setToolTip(S("우측 마우스를 클릭하면 시멘트관리 화면이 표시됩니다!!!"));
      if (k == 7) item->setToolTip(S("우측 마우스를 클릭하면 배합관리 화면이 표시됩니다!!!"));
      schedules_->setItem(r, k, item);
    }
  if (c.rowCount() > 0) schedules_->setCurrentCell(0, 0);
  showTickets();
}

void PastReviewForm::showTotals() {
  const auto& t = review_.합계들();
  totals_[0]->setText(QString::number(t.예정, 'f', 2));
  totals_[1]->setText(QString::number(t.출하, 'f', 2));
  totals_[2]->setText(QString::number(t.잔량, 'f', 2));
  totals_[3]->setText(QString::number(t.출하율, 'f', 1));
}

// Rebuilds the table from the review. `filling_` stays true to the end because `setItem`, the
// formatting in `markHeader` and `setCurrentCell` all emit signals; without it the displayed text
// would be written back as edits and the review's current row could change midway.
void PastReviewForm::showTickets() {
  filling_ = true;
  const Cursor& c = review_.송장();
  const auto& columns = 지난출하조회::송장칸들();
  tickets_->setRowCount(c.rowCount());
  for (int r = 0; r < c.rowCount(); ++r)
    for (int k = 0; k < int(columns.size()); ++k) {
      auto* item = new QTableWidgetItem(cellText(c.value(r, columns[size_t(k)].필드)));
      if (k == 0) item->setToolTip(S("추가 하려면 오른쪽 마우스를 클릭하세요"));
      tickets_->setItem(r, k, item);
    }
  markHeader();
  // The current row is restored only if it still exists, for instance after a shorter range was
  // loaded.
  if (review_.송장현재() >= 0 && review_.송장현재() < c.rowCount()) tickets_->setCurrentCell(review_.송장현재(), 0);
  status_->setText(review_.상태());
  filling_ = false;
}

// Needs a filled table, since it uses each cell's item without a null test, and must run while
// `filling_` is true. Unmarked columns are set back to plain, so an earlier mark disappears.
void PastReviewForm::markHeader() {
  const int marked = review_.표시칸();
  for (int k = 0; k < tickets_->columnCount(); ++k) {
    const bool on = k + 1 == marked;
    QTableWidgetItem* head = tickets_->horizontalHeaderItem(k);
    QFont f = head->font();
    f.setBold(on);
    head->setFont(f);
    head->setForeground(on ? Qt::red : Qt::black);
    for (int r = 0; r < tickets_->rowCount(); ++r) {
      QTableWidgetItem* cell = tickets_->item(r, k);
      QFont cf = cell->font();
      cf.setBold(on);
      cell->setFont(cf);
      cell->setBackground(on ? QBrush(Qt::yellow) : QBrush(Qt::white));
    }
  }
}
