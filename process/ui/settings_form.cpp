/*
 * Edits the first PP row in a frameless window. The one-row grid and the three number boxes write
 * each finished change straight into that row, while the two option groups are read at opening and
 * stored by exitForm. The process-control form is disabled from the constructor until the
 * destructor, so leaving runs in this order: options written, window closed, object deleted,
 * process form usable again. In view-only mode nothing is added or written from here.
 */
#include "process/ui/settings_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/text.h"
#include "app/ui/start/action_guard.h"
#include "process/control/process_tables.h"
#include "process/ui/record_model.h"

namespace {
// Uses a disabled button as a label, so it can't be clicked or take the focus. It has no parent
// until the layout takes it in.
QPushButton* caption(const QString& text) {
  auto* b = new QPushButton(text);
  b->setEnabled(false);
  return b;
}
}  // namespace

SettingsForm::SettingsForm(process::ProcessSession& session, QWidget* processForm)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), s_(session), processForm_(processForm) {
  // Closing must delete the window, because the process form is enabled again in the destructor
  // and not in a close handler.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("SS"));
  setWindowTitle(QStringLiteral("자료 조건"));
  if (processForm_) processForm_->setEnabled(false);
  // Must come before the grid, the options and the boxes are filled: on an empty table it may
  // append the row that they show.
  const int row = firstRow();
  const bool viewOnly = s_.g().viewOnly();

  std::vector<GridColumn> cols;
  // Builds caption and field from the same number, so 3 gives caption "G3" over field "g3". The 0
  // shows a number without decimals and the 2 is the width in characters.
  for (int i = 1; i <= 5; ++i) cols.push_back({QStringLiteral("G%1").arg(i), QStringLiteral("g%1").arg(i), 0, true, 2});
  const char* rest[][2] = {{"S1", "sand"},    {"S2", "sand2"}, {"S3", "sand3"},  {"C1", "cement"}, {"C2", "cement2"},
                           {"C3", "cement3"}, {"W1", "water"}, {"W2", "water2"}, {"W3", "water3"}, {"A1", "adm"},
                           {"A2", "adm1"},    {"A3", "adm2"},  {"A4", "adm3"}};
  for (auto& r : rest) cols.push_back({QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), 0, true, 2});
  model_ = new RecordModel(localRows(s_.station().local, s_.plant().table(process::tables::PP)), cols, this);
  // PP can hold more rows than the settings row; the limit of 1 keeps the others out of this grid.
  model_->setRowLimit(1);
  model_->setReadOnly(viewOnly);
  model_->refused = [this](const QString& m) { s_.dialogs().stop(m, QStringLiteral("자료 조건")); };
  grid6_ = new RecordGrid;
  grid6_->setObjectName(QStringLiteral("Grid6"));
  grid6_->setModel(model_);
  // The grid edits one existing row, so neither the down arrow nor the Delete key may change the
  // number of rows. With appending off, the down arrow ends in belowLast.
  grid6_->canAppend = false;
  grid6_->canDelete = false;
  grid6_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid6_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid6_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid6_->setFixedHeight(60);
  // Below the one row the cursor stays and the focus goes to the W1/W2 choice.
  grid6_->belowLast = [this] { optW1W2_->setFocus(); };

  water1_ = new QRadioButton(QStringLiteral(" WATER1 "));
  qc_ = new QRadioButton(QStringLiteral(" QC "));
  water_ = new QButtonGroup(this);
  water_->addButton(water1_);
  water_->addButton(qc_);
  optW1W2_ = new QRadioButton(QStringLiteral(" W1/W2 "));
  optW1_ = new QRadioButton(QStringLiteral(" W1 "));
  optW2_ = new QRadioButton(QStringLiteral(" W2 "));
  option1_ = new QButtonGroup(this);
  option1_->setExclusive(true);
  for (QRadioButton* b : {optW1W2_, optW1_, optW2_}) option1_->addButton(b);

  // Only "QC" selects the QC button; every other text, an empty one included, selects WATER1.
  // exitForm stores WATER1 as "W1", which therefore reads back as WATER1.
  const QVariantMap pp = s_.table(process::tables::PP).record(row);
  (pp.value(QStringLiteral("wqc")).toString().trimmed() == QLatin1String("QC") ? qc_ : water1_)->setChecked(true);
  // Blanks are taken out before comparing, so "W1 / W2" is recognised as "W1/W2".
  const QString w = text::withoutBlanks(pp.value(QStringLiteral("W1W2")).toString());
  if (w == QLatin1String("W1"))
    optW1_->setChecked(true);
  else if (w == QLatin1String("W2"))
    optW2_->setChecked(true);
  else if (w == QLatin1String("W1/W2"))
    optW1W2_->setChecked(true);

  lq1_ = new QLineEdit;
  lq2_ = new QLineEdit;
  spc_ = new QLineEdit;
  bindBox(lq1_, "lq1");
  bindBox(lq2_, "lq2");
  bindBox(spc_, "spc_time");

  command6_ = new QToolButton;
  command6_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  command6_->setIconSize(QSize(28, 28));
  command6_->setToolTip(QStringLiteral("기초자료 관리 나가기!!!"));
  connect(command6_, &QToolButton::clicked, this,
          [this] { guardedAction(QStringLiteral("SS"), [this] { exitForm(); }); });

  auto* heading = new QLabel(QStringLiteral("동하중 관리 위한 기초자료"));
  QFont hf = heading->font();
  hf.setPointSize(hf.pointSize() + 4);
  hf.setBold(true);
  heading->setFont(hf);
  auto* lay = new QGridLayout(this);
  lay->addWidget(heading, 0, 0, 1, 6);
  lay->addWidget(command6_, 0, 6, Qt::AlignRight);
  lay->addWidget(caption(QStringLiteral("배합자료")), 1, 0);
  lay->addWidget(grid6_, 1, 1, 1, 6);
  lay->addWidget(caption(QStringLiteral("비  율")), 2, 0);
  lay->addWidget(caption(QStringLiteral("W1     W2")), 2, 1);
  lay->addWidget(lq1_, 2, 2);
  lay->addWidget(new QLabel(QStringLiteral(":")), 2, 3);
  lay->addWidget(lq2_, 2, 4);
  lay->addWidget(caption(QStringLiteral("뱃치 간격")), 3, 0);
  lay->addWidget(spc_, 3, 2);
  lay->addWidget(new QLabel(QStringLiteral(":")), 3, 3);
  lay->addWidget(caption(QStringLiteral("물")), 4, 0);
  lay->addWidget(water1_, 4, 1);
  lay->addWidget(qc_, 4, 2);
  lay->addWidget(caption(QStringLiteral("표면수")), 5, 0);
  lay->addWidget(optW1W2_, 5, 1);
  lay->addWidget(optW1_, 5, 2);
  lay->addWidget(optW2_, 5, 3);
  // The dilution entries of the older form stored nothing the batch computation reads.
  lay->addWidget(caption(QStringLiteral("희석1")), 6, 0);
  lay->addWidget(caption(QStringLiteral("희석2")), 6, 2);
  lay->addWidget(new QLabel(QStringLiteral(":")), 6, 4);
  setStyleSheet(QStringLiteral("SettingsForm { border: 2px solid #5070a0; background: #f4f6fa; }"));
  resize(900, 330);
}

SettingsForm::~SettingsForm() {
  // The pointer is a plain one, so the process form must still exist when this window is
  // destroyed.
  if (processForm_) processForm_->setEnabled(true);
}

// Returns the record number of the settings row. On an empty table it appends a row for the
// session's series, except in view-only mode, where it returns 0 and the table stays empty.
int SettingsForm::firstRow() {
  LocalTable pp = s_.table(process::tables::PP);
  std::vector<int> rows = pp.recnos();
  if (!rows.empty()) return rows.front();
  if (s_.g().viewOnly()) return 0;
  // A plant folder without bands yet: its settings row is its first row.
  return pp.append({{QStringLiteral("sx"), s_.series()}});
}

// Fills a box from the first PP row and writes it back when editing ends. The validator and the
// length limit keep the number within 0 to 999.
void SettingsForm::bindBox(QLineEdit* box, const char* field) {
  box->setValidator(new QIntValidator(0, 999, box));
  box->setMaxLength(3);
  box->setMaximumWidth(60);
  // A missing or non-numeric value becomes 0 through toInt(), so the box then opens with "0" and
  // not blank.
  box->setText(QString::number(s_.table(process::tables::PP).first().value(QString::fromLatin1(field)).toInt()));
  box->setReadOnly(s_.g().viewOnly());
  const QString f = QString::fromLatin1(field);
  // An emptied box does not satisfy the validator, so Qt does not emit editingFinished and the
  // stored number stays. The field name is captured as a QString copy, since the connection lives
  // on after bindBox returns.
  connect(box, &QLineEdit::editingFinished, this, [this, box, f] {
    guardedAction(QStringLiteral("SS"), [this, box, f] {
      LocalTable pp = s_.table(process::tables::PP);
      // The rows are looked up again at each write and not kept from the constructor, so the value
      // goes to the row that is first at that moment.
      const std::vector<int> rows = pp.recnos();
      if (rows.empty() || s_.g().viewOnly()) return;
      QString why;
      if (!pp.update(rows.front(), {{f, box->text().toInt()}}, &why))
        s_.dialogs().stop(why, QStringLiteral("자료 조건"));
    });
  });
}

// Stores both option groups in a single update and then closes. With no row or in view-only mode
// it just closes. A refused update is reported and the window closes all the same, so the earlier
// choices stay in the table.
void SettingsForm::exitForm() {
  LocalTable pp = s_.table(process::tables::PP);
  const std::vector<int> rows = pp.recnos();
  if (!rows.empty() && !s_.g().viewOnly()) {
    const QString wqc = water1_->isChecked() ? QStringLiteral("W1") : QStringLiteral("QC");
    const QString w1w2 = optW1W2_->isChecked() ? QStringLiteral("W1/W2")
                         : optW1_->isChecked() ? QStringLiteral("W1")
                                               : QStringLiteral("W2");
    QString why;
    if (!pp.update(rows.front(), {{QStringLiteral("wqc"), wqc}, {QStringLiteral("W1W2"), w1w2}}, &why))
      s_.dialogs().stop(why, QStringLiteral("자료 조건"));
  }
  // Has to be the last step: closing schedules the deletion of this object.
  close();
}
