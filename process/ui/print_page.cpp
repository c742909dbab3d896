/*
 * Builds the day file of the work date, lets it be edited and sorted in a grid, and starts the
 * print run. The grid has no source until build succeeds. Mix codes go to the session, a time is
 * written here and then passed to the session, and other cells are written by the model itself.
 * The correction method, the current record, the sort order and the marked column are kept in the
 * session and its globals, so they outlast a reload of the grid.
 */
#include "process/ui/print_page.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/start/action_guard.h"
#include "process/control/day_file.h"
#include "process/ui/group_header.h"
#include "process/ui/record_model.h"

PrintPage::PrintPage(process::ProcessSession& session) : s_(session) {
  build_ = new QPushButton(QStringLiteral("송장데이타입력"));
  print_ = new QPushButton(QStringLiteral("인쇄"));
  dry_ = new QRadioButton(QStringLiteral("표건방법"));
  wet_ = new QRadioButton(QStringLiteral("습윤방법"));
  (s_.g().HHON == 1 ? dry_ : wet_)->setChecked(true);
  connect(dry_, &QRadioButton::clicked, this,
          [this] { guardedAction(QStringLiteral("VANTO1"), [this] { s_.g().HHON = 1; }); });
  connect(wet_, &QRadioButton::clicked, this,
          [this] { guardedAction(QStringLiteral("VANTO1"), [this] { s_.g().HHON = 2; }); });
  total_ = new QLineEdit;
  total_->setReadOnly(true);
  total_->setAlignment(Qt::AlignRight);
  total_->setMaximumWidth(100);

  // The first column has no field, which makes the model show the record number there and keep it
  // from being edited. headingClicked addresses columns 0 to 6 by position, so its table must
  // follow a change here.
  std::vector<GridColumn> c{{QStringLiteral("번호"), QString(), -1, false, 4},
                            {QStringLiteral("M"), QStringLiteral("MSX"), -1, true, 1},
                            {QStringLiteral("배합코드"), QStringLiteral("BCODE"), -1, true, 6},
                            {QStringLiteral("규격명"), QStringLiteral("BHAP"), -1, true, 10},
                            {QStringLiteral("루베"), QStringLiteral("LUBE"), 2, true, 5},
                            {QStringLiteral("시간"), QStringLiteral("TIME"), -1, true, 4},
                            {QStringLiteral("차번호"), QStringLiteral("CNO"), -1, true, 4}};
  auto n = [&](const QString& caption, const QString& field) { c.push_back({caption, field, 2, true, 5}); };
  n(QStringLiteral("S1"), QStringLiteral("MOISS1"));
  n(QStringLiteral("S2"), QStringLiteral("MOISS2"));
  for (int g = 1; g <= 4; ++g) n(QStringLiteral("G%1").arg(g), QStringLiteral("MOISG%1").arg(g));
  // The outer number is the group: JANS1G1 to JANS1G4 fill columns 13 to 16 and JANS2G1 to JANS2G4
  // fill 17 to 20, as the spans below expect.
  for (int s = 1; s <= 2; ++s)
    for (int g = 1; g <= 4; ++g) n(QStringLiteral("G%1").arg(g), QStringLiteral("JANS%1G%2").arg(s).arg(g));
  // Four pairs follow, from GULG1S1 in column 21 to GULG4S2 in 28.
  for (int g = 1; g <= 4; ++g)
    for (int s = 1; s <= 2; ++s) n(QStringLiteral("S%1").arg(s), QStringLiteral("GULG%1S%2").arg(g).arg(s));
  n(QStringLiteral("W1"), QStringLiteral("HOY1"));
  n(QStringLiteral("W2"), QStringLiteral("HOY2"));
  c.push_back({QStringLiteral("W1"), QStringLiteral("LQ1"), 0, true, 3});
  c.push_back({QStringLiteral("W2"), QStringLiteral("LQ2"), 0, true, 3});
  model_ = new RecordModel(nullptr, c, this);
  model_->setReadOnly(s_.g().viewOnly());
  model_->refused = [this](const QString& m) { s_.dialogs().stop(m, QStringLiteral("인쇄작업")); };
  // True tells the model that the value has been dealt with, so it writes nothing itself and
  // rereads the row. Failures return true as well, and the cell then goes back to what the file
  // holds.
  model_->handle = [this](int row, const QString& field, const QVariant& old, const QVariant& v) {
    const int recno = model_->recnoAt(row);
    if (field == QLatin1String("BCODE")) {
      s_.mixCodeEntry(recno, v.toString());
      return true;
    }
    if (field == QLatin1String("TIME")) {
      QString why;
      auto t = dbf::Table::open(s_.dayFilePath(), dbf::Table::Mode::ReadWrite, &why);
      // The new time is stored first; when that fails, timeEdited is not called and the row's
      // other values stay as they were.
      if (!t || !t->update(recno, {{field, v}}, &why)) {
        s_.dialogs().stop(why, QStringLiteral("인쇄작업"));
        return true;
      }
      // Closed before the session works on the same row, so this handle does not keep the day file
      // open meanwhile. The old time goes along so that the session can tell a real change from a
      // cell merely left.
      t->close();
      s_.timeEdited(recno, old.toString(), v.toString());
      return true;
    }
    return false;
  };
  // The signal comes after the row was reread, so the sum already includes the new volume.
  connect(model_, &RecordModel::written, this, [this](int, const QString& field) {
    if (field == QLatin1String("LUBE")) showTotal();
  });
  grid_ = new RecordGrid;
  grid_->setObjectName(QStringLiteral("SONG_DATA"));
  grid_->setModel(model_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->horizontalHeader()->setDefaultSectionSize(48);
  grid_->setColumnWidth(2, 70);
  grid_->setColumnWidth(3, 90);
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int col) { guardedAction(QStringLiteral("VANTO1"), [this, col] { headingClicked(col); }); });
  // Needs setModel first, because that call creates the selection model. RECPOS holds a record
  // number, not a row, and so stays right when the rows are sorted; an invalid index leaves it
  // unchanged.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) s_.g().RECPOS = model_->recnoAt(i.row());
  });
  using S = GroupHeader::Span;
  auto* groups = new GroupHeader(
      grid_,
      {S{QStringLiteral("표면수(%) 입력"), 7, 12, 0}, S{QStringLiteral("S1속"), 13, 16, 0},
       S{QStringLiteral("S2속"), 17, 20, 0}, S{QStringLiteral("G1속"), 21, 22, 0}, S{QStringLiteral("G2속"), 23, 24, 0},
       S{QStringLiteral("G3속"), 25, 26, 0}, S{QStringLiteral("G4속"), 27, 28, 0},
       S{QStringLiteral("회수%"), 29, 30, 0}, S{QStringLiteral("물비"), 31, 32, 0}},
      1);
  connect(build_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("VANTO1"), [this] { build(); }); });
  connect(print_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("VANTO1"), [this] { s_.printRun(); }); });

  auto* method = new QGroupBox(QStringLiteral("표면수 보정 방법"));
  auto* ml = new QHBoxLayout(method);
  ml->addWidget(dry_);
  ml->addWidget(wet_);
  auto* top = new QHBoxLayout;
  top->addWidget(build_);
  top->addWidget(print_);
  top->addWidget(method);
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("총 루베(M3)")));
  top->addWidget(total_);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(groups);
  lay->addWidget(grid_, 1);
}

void PrintPage::showTotal() { total_->setText(QString::number(process::totalLube(model_->records()), 'f', 2)); }

// A build that fails or is stopped leaves the grid and total untouched. On success the new source
// also clears the earlier sort order, so the heading mark is taken away with it.
void PrintPage::build() {
  double total = 0;
  if (!s_.buildDayFile(&total)) return;
  model_->setSource(dbfRows(s_.dayFilePath()));
  model_->setMarkedColumn(-1);
  s_.g().old_colm = QStringLiteral("Column1");
  total_->setText(QString::number(total, 'f', 2));
}

// Sorts the rows by the clicked heading and then puts the current cell back. A click on column 1,
// or beyond column 6, does nothing.
void PrintPage::headingClicked(int column) {
  // Column -> order of the day file: 1 record number, 3 BCODE, 4 BHAP, 5 LUBE, 6 TIME, 7 CNO.
  static const int orders[] = {1, 0, 3, 4, 5, 6, 7};
  if (column < 0 || column > 6 || orders[column] == 0) return;
  // Taken before sorting, while the row still points at this record. With no current cell it is 0,
  // which matches no row later.
  const int keepRecno = model_->recnoAt(grid_->currentIndex().row());
  s_.dayOrder = orders[column];
  std::vector<std::pair<int, QVariantMap>> rows;
  for (int r = 0; r < model_->rowCount(); ++r) rows.emplace_back(model_->recnoAt(r), model_->record(r));
  // dayFileOrder answers with one-based positions in the list it is given, so the list must first
  // be in file order. If the grid shows records 7, 2, 5, the list becomes 2, 5, 7 and position 3
  // means record 7.
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QVariantMap> inFileOrder;
  for (const auto& r : rows) inFileOrder.push_back(r.second);
  std::vector<int> recnos;
  for (int position : process::dayFileOrder(inFileOrder, orders[column]))
    recnos.push_back(rows[size_t(position - 1)].first);
  model_->setOrder(recnos);
  model_->setMarkedColumn(column);
  // The stored name is one-based: column 3 becomes "Column4".
  s_.g().old_colm = QStringLiteral("Column%1").arg(column + 1);
  // "번호", "규격명" and "루베" stay on the row; the others go to the first row.
  const bool stay = column == 0 || column == 3 || column == 4;
  // A record no longer found gives -1, which becomes the first row.
  const int row = stay ? std::max(0, model_->rowOf(keepRecno)) : 0;
  // The new order has reset the model and cleared the current cell, so the column falls back to 0.
  // Setting the cell again also brings RECPOS up to date.
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(row, std::max(0, grid_->currentIndex().column())));
}
