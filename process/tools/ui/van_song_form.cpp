/*
 * Shows the day file of the work date in a grid and passes the operator's edits on. VanSong::open
 * runs early in the constructor, because the grid reads the file it prepares. Mix codes and times
 * go through VanSong, while other fields are left to the model. Printing and the month's totals
 * are run by VanSong too, with the grid or a dialog showing the result. Leaving goes through
 * exitForm, which puts the series back and then lets closeEvent accept.
 */
#include "process/tools/ui/van_song_form.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "process/control/day_file.h"
#include "process/ui/group_header.h"
#include "process/ui/record_model.h"
#include "process/ui/vanto_form.h"
#include "process/ui/work_conditions_page.h"

namespace {

// The order here fixes the column numbers used by the group headings and by headingClicked: 0-6
// are the ticket, 7-11 the MOIS fields, 12-17 JANS, 18-23 GULG and 24-25 HOY. A column added in
// the middle shifts those after it.
std::vector<GridColumn> dayColumns() {
  std::vector<GridColumn> c{{QStringLiteral("번호"), QString(), -1, false, 4},
                            {QStringLiteral("M"), QStringLiteral("MSX"), -1, true, 1},
                            {QStringLiteral("배합코드"), QStringLiteral("BCODE"), -1, true, 6},
                            {QStringLiteral("규격명"), QStringLiteral("BHAP"), -1, true, 10},
                            {QStringLiteral("루베"), QStringLiteral("LUBE"), 2, true, 5},
                            {QStringLiteral("시간"), QStringLiteral("TIME"), -1, true, 4},
                            {QStringLiteral("차번호"), QStringLiteral("CNO"), -1, true, 4}};
  auto n = [&](const QString& caption, const QString& field) { c.push_back({caption, field, 2, true, 5}); };
  for (int s = 1; s <= 3; ++s) n(QStringLiteral("S%1").arg(s), QStringLiteral("MOISS%1").arg(s));
  for (int g = 1; g <= 2; ++g) n(QStringLiteral("G%1").arg(g), QStringLiteral("MOISG%1").arg(g));
  // The outer loop gives the first digit, so the pairs stay together: JANS2G1 lands in column 12 +
  // 2 = 14, where the S2속 heading starts.
  for (int s = 1; s <= 3; ++s)
    for (int g = 1; g <= 2; ++g) n(QStringLiteral("G%1").arg(g), QStringLiteral("JANS%1G%2").arg(s).arg(g));
  for (int g = 1; g <= 2; ++g)
    for (int s = 1; s <= 3; ++s) n(QStringLiteral("S%1").arg(s), QStringLiteral("GULG%1S%2").arg(g).arg(s));
  n(QStringLiteral("SL"), QStringLiteral("HOY1"));
  n(QString(), QStringLiteral("HOY2"));
  return c;
}

const QString kTitle = QStringLiteral("송장입력");

}  // namespace

VanSongForm::VanSongForm(process::ProcessSession& session, QWidget* over, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), vs_(session), over_(over) {
  setObjectName(QStringLiteral("van_song"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("송장입력(") + session.plant().hogi() + QStringLiteral(")"));
  if (over_) over_->setEnabled(false);
  // Has to come before the model is made, which reads dayPath(). It also sets HHON to 1, which is
  // why dry_ starts checked below.
  vs_.open();

  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(QStringLiteral("송장 입력"), this));
  head->addStretch();
  head->addWidget(new QLabel(QStringLiteral("총 루베(㎥)"), this));
  total_ = new QLineEdit(this);
  total_->setObjectName(QStringLiteral("Text1"));
  total_->setReadOnly(true);
  total_->setAlignment(Qt::AlignRight);
  total_->setMaximumWidth(110);
  head->addWidget(total_);
  auto* method = new QGroupBox(QStringLiteral("표면수 보정 방법"), this);
  auto* ml = new QHBoxLayout(method);
  dry_ = new QRadioButton(QStringLiteral("표건방법"), method);
  wet_ = new QRadioButton(QStringLiteral("습윤방법"), method);
  dry_->setChecked(true);
  ml->addWidget(dry_);
  ml->addWidget(wet_);
  head->addWidget(method);
  exit_ = new QToolButton(this);
  exit_->setObjectName(QStringLiteral("Command6"));
  exit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  exit_->setToolTip(QStringLiteral("출하관리 프로그램을 끝냄니다."));
  head->addWidget(exit_);
  top->addLayout(head);

  model_ = new RecordModel(dbfRows(vs_.dayPath()), dayColumns(), this);
  model_->setReadOnly(session.g().viewOnly());
  model_->refused = [this](const QString& m) { vs_.session().dialogs().stop(m, kTitle); };
  // Returning true says the edit was dealt with here; false leaves the field to the model's own
  // writing.
  model_->handle = [this](int row, const QString& field, const QVariant& old, const QVariant& v) {
    // VanSong works on record numbers; after a heading click the row in the grid need not be the
    // record's place in the file.
    const int recno = model_->recnoAt(row);
    if (field == QLatin1String("BCODE")) {
      vs_.mixCodeEntry(recno, v.toString());
      return true;
    }
    if (field == QLatin1String("TIME")) {
      // Enter in the cell or leaving it commits the time; a changed time takes its band.
      if (old.toString().trimmed() != v.toString().trimmed()) vs_.timeEdited(recno, old.toString(), v.toString());
      return true;
    }
    return false;
  };
  connect(model_, &RecordModel::written, this, [this](int, const QString& field) {
    if (field == QLatin1String("LUBE")) showTotal();
  });
  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("SONG_DATA"));
  grid_->canDelete = false;
  grid_->setModel(model_);
  // An entry gives caption, first column, last column and level: the level 0 heading over 12-23
  // lies above the five from S1속 to G2속.
  auto* groups = new GroupHeader(grid_,
                                 {{QStringLiteral("표면수(%) 입력"), 7, 11, 0},
                                  {QStringLiteral("입도율 입력(%)"), 12, 23, 0},
                                  {QStringLiteral("S1속"), 12, 13, 1},
                                  {QStringLiteral("S2속"), 14, 15, 1},
                                  {QStringLiteral("S3속"), 16, 17, 1},
                                  {QStringLiteral("G1속"), 18, 20, 1},
                                  {QStringLiteral("G2속"), 21, 23, 1},
                                  {QStringLiteral("슬러지"), 24, 25, 1}},
                                 2, this);
  top->addWidget(groups);
  top->addWidget(grid_, 1);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &VanSongForm::headingClicked);

  auto* foot = new QHBoxLayout;
  print_ = new QPushButton(QStringLiteral("인쇄"), this);
  transfer_ = new QPushButton(QStringLiteral("판넬전송"), this);
  totals_ = new QPushButton(QStringLiteral("일계조회"), this);
  totalsTransfer_ = new QPushButton(QStringLiteral("일계전송"), this);
  for (QPushButton* b : {transfer_, totalsTransfer_}) {
    b->setEnabled(false);
    b->setToolTip(process::VanSong::kNotBuilt);
  }
  foot->addWidget(print_);
  foot->addWidget(transfer_);
  foot->addWidget(totals_);
  foot->addWidget(totalsTransfer_);
  foot->addStretch();
  auto* range = new QGroupBox(QStringLiteral("일계전송일자"), this);
  auto* rl = new QHBoxLayout(range);
  for (int i = 0; i < 2; ++i) {
    auto* box = new QLineEdit(session.g().START_DATE, range);
    box->setInputMask(QStringLiteral("9999.99.99"));
    rl->addWidget(box);
    if (i == 0) rl->addWidget(new QLabel(QStringLiteral("~"), range));
  }
  range->setEnabled(false);
  range->setToolTip(process::VanSong::kNotBuilt);
  foot->addWidget(range);
  top->addLayout(foot);

  // clicked is used, not toggled, so setting the buttons in code leaves HHON untouched.
  connect(dry_, &QRadioButton::clicked, this, [this] { vs_.session().g().HHON = 1; });
  connect(wet_, &QRadioButton::clicked, this, [this] { vs_.session().g().HHON = 2; });
  connect(print_, &QPushButton::clicked, this, &VanSongForm::printReport);
  connect(totals_, &QPushButton::clicked, this, &VanSongForm::monthTotals);
  connect(exit_, &QToolButton::clicked, this, &VanSongForm::exitForm);
  // Kept in a member so that another viewer can take its place. The list has this form as parent
  // and would stay in memory until the form goes, hence the delete after exec.
  showTotals = [this](const QString& path) {
    QDialog* list = makeMonthTotalsList(path, this);
    list->exec();
    delete list;
  };
  model_->reload();
  showTotal();
  setWindowState(Qt::WindowMaximized);
}

VanSongForm::~VanSongForm() {
  if (over_) over_->setEnabled(true);
}

void VanSongForm::showTotal() { total_->setText(QString::number(vs_.total(), 'f', 2)); }

void VanSongForm::printReport() {
  guardedAction(QStringLiteral("van_song.인쇄"), [&] {
    // The grid holds what it read earlier, so it is loaded again to show what the run left in the
    // file.
    vs_.print();
    model_->reload();
  });
}

void VanSongForm::monthTotals() {
  guardedAction(QStringLiteral("van_song.일계조회"), [&] {
    // An empty path means there is no copy to show; VanSong has already told the operator why.
    const QString path = vs_.monthCopy();
    if (!path.isEmpty() && showTotals) showTotals(path);
  });
}

void VanSongForm::exitForm() {
  guardedAction(QStringLiteral("van_song.종료"), [&] {
    if (!vs_.session().dialogs().yes(process::VanSong::kExitQuestion, QStringLiteral("종료 확인"))) return;
    vs_.restoreSeries();
    // The process-control form's standard-mix grid shows its own series again.
    if (auto* vanto = qobject_cast<VantoForm*>(over_)) vanto->page1()->showStandardMixes();
    // Must be set before close(), because closeEvent turns down a close while it is false.
    closing_ = true;
    close();
  });
}

// Alt+F4 or a close from the window system arrives here too and is ignored, which also keeps
// WA_DeleteOnClose from deleting the form. On the way out over_ is enabled first, so that it can
// take the focus.
void VanSongForm::closeEvent(QCloseEvent* e) {
  // Only the exit button closes the form.
  if (!closing_) {
    e->ignore();
    return;
  }
  if (over_) over_->setEnabled(true);
  QWidget::closeEvent(e);
}

void VanSongForm::headingClicked(int column) {
  static const int orders[] = {1, 0, 3, 4, 5, 6, 7};  // by grid column: record number, BCODE, BHAP, LUBE, TIME, CNO
  // 0 marks a heading without an order, column 1. Columns from 7 on have no entry, so the range
  // check must come before the lookup.
  if (column < 0 || column > 6 || orders[column] == 0) return;
  const int keepRecno = model_->recnoAt(grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0);
  std::vector<QVariantMap> rows;
  std::vector<int> recnos;
  for (int r = 0; r < model_->rowCount(); ++r) recnos.push_back(model_->recnoAt(r));
  // dayFileOrder gets the rows in record order whatever the grid shows now, so one sort does not
  // depend on the one before.
  std::sort(recnos.begin(), recnos.end());
  for (int recno : recnos) rows.push_back(model_->record(model_->rowOf(recno)));
  std::vector<int> order;
  // The result counts positions in rows from 1, not record numbers: with recnos {1, 2, 4} a 3
  // means record 4.
  for (int i : process::dayFileOrder(rows, orders[column])) order.push_back(recnos[size_t(i - 1)]);
  model_->setOrder(order);
  model_->setMarkedColumn(column);
  // By record number, grade or volume the cursor stays on its record; by code, time or vehicle it
  // goes to the first row.
  const bool stay = column == 0 || column == 3 || column == 4;
  grid_->setCurrentIndex(model_->index(stay ? model_->rowOf(keepRecno) : 0, 0));
}

// The caller deletes the dialog; model and grid are its children and go with it. The model works
// on copyPath itself, so edits land in that file.
QDialog* makeMonthTotalsList(const QString& copyPath, QWidget* parent) {
  auto* d = new QDialog(parent);
  d->setObjectName(QStringLiteral("D_TOTAL"));
  d->setWindowTitle(QStringLiteral(" >  일계 데이타 조회   [종료=ESC키 ]  < "));
  std::vector<GridColumn> c{{QStringLiteral("작업일자"), QStringLiteral("xdate"), -1, true, 10},
                            {QStringLiteral("생산량"), QStringLiteral("xvol"), 2, true, 8}};
  for (const char* f : {"g1", "g2", "s1", "s2"})
    c.push_back({QString::fromLatin1(f).toUpper(), QString::fromLatin1(f), 0, true, 9});
  for (const char* f : {"c1", "c2", "w1", "w2"})
    c.push_back({u' ' + QString::fromLatin1(f).toUpper() + u' ', QString::fromLatin1(f), 1, true, 11});
  // mid(1) drops the letter, so "a2" is headed " AD2 ".
  for (const char* f : {"a1", "a2", "a3"})
    c.push_back({QStringLiteral(" AD") + QString::fromLatin1(f).mid(1) + u' ', QString::fromLatin1(f), 2, true, 9});
  c.push_back({QStringLiteral(" C3 "), QStringLiteral("c3"), 1, true, 11});
  c.push_back({QStringLiteral("S3"), QStringLiteral("s3"), 0, true, 9});
  c.push_back({QStringLiteral(" AD4 "), QStringLiteral("a4"), 2, true, 9});
  // Starts at 1 to leave the date column without digit grouping.
  for (size_t i = 1; i < c.size(); ++i) c[i].grouped = true;  // "9,999,999.9" and the like
  auto* model = new RecordModel(dbfRows(copyPath), c, d);
  auto* grid = new RecordGrid(d);
  grid->setObjectName(QStringLiteral("Grid1"));
  grid->canAppend = false;
  grid->canDelete = false;
  grid->setModel(model);
  model->reload();
  auto* lay = new QVBoxLayout(d);
  lay->addWidget(grid);
  d->resize(1200, 500);
  return d;
}
