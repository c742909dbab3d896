/*
 * Ties four editable grids and the series controls to the session's tables and the standard-mix
 * file of the open series. The constructor wires the models first, then builds the current series'
 * file and shows it. Picking, copying and rebuilding all end in showStandardMixes, which gives
 * model5_ a new source and sorts it through setOrder. Edits in the mix grid go straight to the
 * file and set the session's standardMixEdited, which rebuild checks before it writes over them.
 */
#include "process/ui/work_conditions_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/start/action_guard.h"
#include "process/control/day_file.h"
#include "process/control/process_tables.h"
#include "process/control/standard_mix.h"
#include "process/ui/record_model.h"
#include "process/ui/settings_form.h"

namespace {

// Gives 25 columns for either view of the RAND row. The captions match except for one, while the
// field names differ by prefix: G1 is field EG1 with tolerances and G1 without, and A1 is EAD1 or
// AD1.
std::vector<GridColumn> randColumns(bool tolerances) {
  const QString p = tolerances ? QStringLiteral("E") : QString();
  const QString a = tolerances ? QStringLiteral("EAD") : QStringLiteral("AD");
  std::vector<GridColumn> c;
  auto add = [&](const QString& caption, const QString& field) { c.push_back({caption, field, 2, true, 5}); };
  for (const char* m : {"G1", "G2", "S1", "S2", "S3", "C1", "C2", "C3", "W1", "W2", "W3"})
    add(QString::fromLatin1(m), p + QString::fromLatin1(m));
  for (int i = 1; i <= 4; ++i) add(QStringLiteral("A%1").arg(i), a + QString::number(i));
  // The one column whose caption differs between the views; it sits between A4 and A5 in both.
  if (tolerances)
    c.push_back({QStringLiteral("시작배치번호"), QStringLiteral("BNO"), 0, true, 6});
  else
    c.push_back({QStringLiteral("페이지당줄수"), QStringLiteral("KAN"), 0, true, 6});
  for (int i = 5; i <= 10; ++i) add(QStringLiteral("A%1").arg(i), a + QString::number(i));
  for (const char* m : {"G3", "G4", "G5"}) add(QString::fromLatin1(m), p + QString::fromLatin1(m));
  return c;
}

// Offers the names in amsx, or the numbers 1 to 20 when that list is empty.
QStringList seriesChoices(const Globals& g) {
  QStringList out;
  for (const QString& s : g.amsx) out << s;
  if (out.isEmpty())
    for (int i = 1; i <= 20; ++i) out << QString::number(i);
  return out;
}

// setCurrentText selects nothing in a fixed list that lacks the text, so a missing current value
// is appended first. With the choices 1 to 20 and a current "21", the box gets a 21st entry and
// shows it.
void fill(QComboBox* box, const QStringList& items, const QString& current) {
  box->clear();
  box->addItems(items);
  if (box->findText(current) < 0) box->addItem(current);
  box->setCurrentText(current);
}

}  // namespace

WorkConditionsPage::WorkConditionsPage(process::ProcessSession& session, QWidget* form) : s_(session), form_(form) {
  using namespace process;
  LocalStore& store = s_.station().local;
  const bool viewOnly = s_.g().viewOnly();
  auto refused = [this](const QString& m) { s_.dialogs().stop(m, QStringLiteral("작업조건")); };

  // Gives each model the same read-only state and message handler. viewOnly was read once above,
  // so a later change of it does not reach these models.
  auto makeGrid = [&](RecordModel* m, const char* name) {
    auto* g = new RecordGrid;
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(m);
    m->setReadOnly(viewOnly);
    m->refused = refused;
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
  };
  // Two models over one table: m2 shows its E fields and m1 the plain ones, which is why each must
  // reload after the other writes.
  auto* m2 = new RecordModel(localRows(store, s_.plant().table(tables::RAND)), randColumns(true), this);
  auto* m1 = new RecordModel(localRows(store, s_.plant().table(tables::RAND)), randColumns(false), this);
  grid2_ = makeGrid(m2, "Grid2");
  grid1_ = makeGrid(m1, "Grid1");
  // These two grids edit an existing row and must not add or remove any; the batch and mix grids
  // keep their defaults.
  grid2_->canAppend = grid1_->canAppend = false;
  grid2_->canDelete = grid1_->canDelete = false;
  // Both grids show the same row: an edit in one is shown by the other at once.
  connect(m2, &RecordModel::written, m1, [m1] { m1->reload(); });
  connect(m1, &RecordModel::written, m2, [m2] { m2->reload(); });

  std::vector<GridColumn> batchCols{{QStringLiteral("루베"), QStringLiteral("BM3"), 2, true, 5}};
  for (int i = 1; i <= 8; ++i)
    batchCols.push_back({QStringLiteral("배치%1").arg(i), QStringLiteral("BNO%1").arg(i), 2, true, 5});
  grid3_ = makeGrid(new RecordModel(localRows(store, s_.plant().table(tables::BATCH)), batchCols, this), "Grid3");

  std::vector<GridColumn> mixCols{{QStringLiteral("CODE"), QStringLiteral("CODE"), 0, true, 4},
                                  {QStringLiteral("골재"), QStringLiteral("GMAX"), -1, true, 2},
                                  {QStringLiteral("강도"), QStringLiteral("HCGD"), 0, true, 3},
                                  {QStringLiteral("슬럼프"), QStringLiteral("SLMP"), 0, true, 3},
                                  {QStringLiteral("G1"), QStringLiteral("@g1"), 1, true, 6},
                                  {QStringLiteral("G2"), QStringLiteral("@g2"), 1, true, 6}};
  // Caption and field numbers differ for the AD columns: AD1 edits ADM, AD2 edits ADM1, and so on
  // to AD5 with ADM4. Check this table before matching a caption to a field.
  const char* named[][2] = {{"S1", "SAND"},    {"S2", "SAND2"}, {"S3", "SAND3"},  {"C1", "CEMENT"}, {"C2", "CEMENT2"},
                            {"C3", "CEMENT3"}, {"W1", "WATER"}, {"W2", "WATER2"}, {"W3", "WATER3"}, {"AD1", "ADM"},
                            {"AD2", "ADM1"},   {"AD3", "ADM2"}, {"AD4", "ADM3"},  {"AD5", "ADM4"}};
  for (auto& n : named)
    mixCols.push_back({QString::fromLatin1(n[0]), QString::fromLatin1(n[1]),
                       QString::fromLatin1(n[0]).startsWith(u'A') ? 2 : 1, true, 6});
  // Starts without a source; showStandardMixes supplies the rows at the end of the constructor.
  model5_ = new RecordModel(nullptr, mixCols, this);
  // G1 and G2 are the file's columns at the positions the settings row names.
  auto positionField = [this](const QVariantMap& rec, const QString& field) -> QString {
    if (!field.startsWith(u'@')) return field;
    const int pos = s_.table(process::tables::PP).first().value(field.mid(1)).toInt();
    const QStringList order = rec.value(QStringLiteral("_order")).toStringList();
    return pos >= 1 && pos <= order.size() ? order.at(pos - 1) : QString();
  };
  // Reads through the same lookup as the write below, so a G1 or G2 cell shows the column that an
  // edit would change.
  model5_->valueOf = [positionField](const QVariantMap& rec, const GridColumn& c) {
    const QString f = positionField(rec, c.field);
    return f.isEmpty() ? QVariant() : process::rowValue(rec, f);
  };
  // The file is opened for each edit, using the path of the series open at that moment. The record
  // is found by recnoAt because the grid is sorted: the row on screen is not the record's place in
  // the file.
  model5_->handle = [this, positionField](int row, const QString& field, const QVariant&, const QVariant& v) {
    const QString f = positionField(model5_->record(row), field);
    if (f.isEmpty()) return true;  // no column at that position: nothing to write
    QString why;
    auto t = dbf::Table::open(s_.standardMixPath(s_.openStandardSeries, &why), dbf::Table::Mode::ReadWrite, &why);
    if (!t || !t->update(model5_->recnoAt(row), {{f, v}}, &why)) s_.dialogs().stop(why, QStringLiteral("작업조건"));
    return true;
  };
  // rebuild reads this flag to decide whether to ask before the file is made again.
  connect(model5_, &RecordModel::written, this, [this] { s_.standardMixEdited = true; });
  grid5_ = makeGrid(model5_, "Grid5");
  connect(model5_, &QAbstractItemModel::modelReset, this, [this] {
    if (grid5_) grid5_->resizeColumnsToContents();
  });
  // Clicks on the other headers leave the order alone.
  connect(grid5_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    guardedAction(QStringLiteral("VANTO1"), [this, col] {
      if (col == 0) setOrder(1);  // "CODE" orders by code
      if (col == 1) setOrder(2);  // "골재" orders by grade
    });
  });

  mdaCbo_ = new QComboBox;
  mdaCbo_->setObjectName(QStringLiteral("mda_Cbo"));
  combo3_ = new QComboBox;
  combo3_->setObjectName(QStringLiteral("Combo3"));
  combo1_ = new QComboBox;
  combo1_->setObjectName(QStringLiteral("Combo1"));
  const QString current = s_.series();
  fill(mdaCbo_, seriesChoices(s_.g()), current);
  fill(combo3_, seriesChoices(s_.g()), current);
  fill(combo1_, seriesChoices(s_.g()), QStringLiteral("1"));
  // activated comes only from the user's choice, so the setCurrentText calls in pick, rebuild and
  // the copy step do not start another pick.
  connect(mdaCbo_, &QComboBox::activated, this, [this](int) {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      pick(mdaCbo_->currentText());
      grid5_->setFocus();
    });
  });
  connect(combo3_, &QComboBox::activated, this, [this](int) {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      // pick sets only combo3_, so this handler brings mdaCbo_ along itself.
      mdaCbo_->setCurrentText(combo3_->currentText());
      pick(combo3_->currentText());
    });
  });
  command2_ = new QPushButton(QStringLiteral(" 규 격 별 로 정 리 "));
  command2_->setObjectName(QStringLiteral("Command2"));
  connect(command2_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      // The caption is the state: it names what the next click will do. The first click finds the
      // grade caption, sorts with order 2 and then offers the CODE order. The texts are compared
      // exactly, spaces included, so each literal must stay the same in every place.
      const bool toSpec = command2_->text() == QStringLiteral(" 규 격 별 로 정 리 ");
      setOrder(toSpec ? 2 : 1);
      command2_->setText(toSpec ? QStringLiteral(" CODE 순서로 정리 ") : QStringLiteral(" 규 격 별 로 정 리 "));
    });
  });
  command1_ = new QPushButton(QStringLiteral("복사"));
  command1_->setObjectName(QStringLiteral("Command1"));
  connect(command1_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      // When copySeries returns false, the boxes and the grid stay as they were. After a copy,
      // mdaCbo_ moves to the target while combo3_ keeps the source.
      if (!s_.copySeries(combo3_->currentText(), combo1_->currentText())) return;
      mdaCbo_->setCurrentText(combo1_->currentText());
      showStandardMixes();
    });
  });
  command3_ = new QPushButton(QStringLiteral("설정조건"));
  command3_->setObjectName(QStringLiteral("Command3"));
  connect(command3_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      auto* ss = new SettingsForm(s_, form_);
      ss->show();
    });
  });

  auto* conditions = new QGroupBox(QStringLiteral("인쇄조건"));
  auto* cl = new QVBoxLayout(conditions);
  cl->addWidget(new QLabel(QStringLiteral("오 차  범 위 (%)")));
  cl->addWidget(grid2_);
  cl->addWidget(new QLabel(QStringLiteral("끝  자  리  수 (kg)")));
  cl->addWidget(grid1_);
  grid2_->setMaximumHeight(80);
  grid1_->setMaximumHeight(80);

  auto* batchBox = new QGroupBox(QStringLiteral("루베별 배치량(m3)"));
  (new QVBoxLayout(batchBox))->addWidget(grid3_);
  auto* mixBox = new QGroupBox(QStringLiteral("시 방 배 합  재 료 량"));
  auto* ml = new QVBoxLayout(mixBox);
  auto* seriesRow = new QHBoxLayout;
  seriesRow->addWidget(mdaCbo_);
  seriesRow->addWidget(new QLabel(QStringLiteral("번배합")));
  seriesRow->addWidget(command2_);
  seriesRow->addStretch();
  seriesRow->addWidget(combo3_);
  seriesRow->addWidget(new QLabel(QStringLiteral("번 배합을")));
  seriesRow->addWidget(combo1_);
  seriesRow->addWidget(new QLabel(QStringLiteral("번 배합으로 복사")));
  seriesRow->addWidget(command1_);
  seriesRow->addSpacing(20);
  seriesRow->addWidget(command3_);
  ml->addLayout(seriesRow);
  ml->addWidget(grid5_);
  ml->addWidget(new QLabel(QStringLiteral("시방배합 추가는 아래방향 화살표를 누름니다")));

  auto* lay = new QGridLayout(this);
  lay->addWidget(conditions, 0, 0, 1, 2);
  lay->addWidget(batchBox, 1, 0);
  lay->addWidget(mixBox, 1, 1);
  // Column 0 has no stretch, so spare width goes to the mix box, and spare height goes to the
  // lower row.
  lay->setColumnStretch(1, 3);
  lay->setRowStretch(1, 1);

  // The start: the series in use is shown and built.
  QString why;
  // The build comes before the display so that the grid reads the fresh file. A failure is
  // reported and the page still opens.
  if (!s_.buildStandardMix(current, &why)) s_.dialogs().stop(why, QStringLiteral("작업조건"));
  showStandardMixes();
}

// Shared by both series boxes. The grid follows the session's openStandardSeries rather than the
// argument, so pickSeries must run before showStandardMixes.
void WorkConditionsPage::pick(const QString& series) {
  QString why;
  if (!s_.pickSeries(series, &why)) s_.dialogs().stop(why, QStringLiteral("작업조건"));
  combo3_->setCurrentText(series);
  showStandardMixes();
}

void WorkConditionsPage::showStandardMixes() {
  QString why;
  const QString path = s_.standardMixPath(s_.openStandardSeries, &why);
  // An empty path takes the source away instead of leaving the previous series' rows on screen.
  model5_->setSource(path.isEmpty() ? nullptr : dbfRows(path));
  // The last chosen order is applied again to the new rows, so it survives a change of series.
  setOrder(order_);
}

// Sorts positions instead of the records, so that each record number stays with its row, and hands
// the model the numbers in display order. Codes 30, 10, 20 in records 1, 2, 3 give the positions
// 1, 2, 0 and so the order 2, 3, 1. The file itself is not rearranged.
void WorkConditionsPage::setOrder(int order) {
  order_ = order;
  std::vector<QVariantMap> rows = model5_->records();
  std::vector<int> recnos;
  for (int r = 0; r < int(rows.size()); ++r) recnos.push_back(model5_->recnoAt(r));
  std::vector<size_t> idx(rows.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  // The stable sort keeps rows with equal keys in the sequence records() gave them.
  std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
    // Any order other than 2 sorts by code. Codes are compared as numbers, so 9 comes before 10,
    // and text that is not a number counts as 0.
    if (order == 2) return process::gradeKey(rows[a]) < process::gradeKey(rows[b]);
    return process::rowValue(rows[a], QStringLiteral("CODE")).toDouble() <
           process::rowValue(rows[b], QStringLiteral("CODE")).toDouble();
  });
  std::vector<int> sorted;
  for (size_t i : idx) sorted.push_back(recnos[i]);
  model5_->setOrder(sorted);
}

void WorkConditionsPage::rebuild() {
  // The question appears only when the flag is set; an unedited file is built again without
  // asking. Declining returns before anything is changed.
  if (s_.standardMixEdited &&
      !s_.dialogs().yesDeleting(
          QStringLiteral("시방배합을 고친 뒤 아직 다시 만들지 않았습니다.\n다시 만들면 고친 내용과 추가한 줄이 "
                         "없어집니다. 다시 만들까요?"),
          QStringLiteral("시방배합 확인")))
    return;
  // Takes the session's series and not the text in mdaCbo_, then sets the box to match what was
  // built.
  const QString series = s_.series();
  QString why;
  if (!s_.buildStandardMix(series, &why)) s_.dialogs().stop(why, QStringLiteral("작업조건"));
  mdaCbo_->setCurrentText(series);
  showStandardMixes();
}

// Any mouse button counts. Grids, boxes and buttons take their own clicks, but a press that a
// child ignores, such as one on a plain label, climbs up to the page and rebuilds too.
void WorkConditionsPage::mousePressEvent(QMouseEvent* e) {
  guardedAction(QStringLiteral("VANTO1"), [this] { rebuild(); });
  QWidget::mousePressEvent(e);
}
