/*
 * Builds four report windows over ReportForm, giving each its own report object and title; the
 * schedule and ticket list forms add controls to the base's extras row. Signals from those
 * controls mostly run through act, and what the customer and site boxes hold reaches the report in
 * beforeBuild, ahead of a build. Enter in a name box runs the customer lookup, whose result fills
 * the boxes. A failed lookup ends in a stop dialog with the boxes unchanged.
 */
#include "reports/ui/report_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "app/station.h"
#include "reports/forms/customer_pickers.h"

namespace {

QLineEdit* entry(const QString& name, int width, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMinimumWidth(width);
  return box;
}

// A right-click in a name box empties that box.
void emptiedByRightClick(QLineEdit* box) {
  // Without this policy customContextMenuRequested is not emitted; it also replaces the line
  // edit's own context menu.
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(box, &QWidget::customContextMenuRequested, box, [box] { box->clear(); });
}

}  // namespace

// ---- scheduled shipments ----------------------------------------------------------

ScheduleReportForm::ScheduleReportForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<출하예정현황일보>(), {QStringLiteral("출 하  예 정 현 황"), false},
                 parent) {
  Check1 = new QCheckBox(QStringLiteral("거래처선택"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  extras()->addWidget(Check1);
  // One container holds the four boxes, so the Check1 handler shows or hides them with a single
  // call. It starts hidden to match the unticked box.
  pickers_ = new QWidget(this);
  auto* g = new QGridLayout(pickers_);
  g->setContentsMargins(0, 0, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("거래처선택"), pickers_), 0, 0, 1, 2);
  거래처코드 = entry(QStringLiteral("거래처코드"), 70, pickers_);
  거래처명 = entry(QStringLiteral("거래처명"), 160, pickers_);
  현장코드 = entry(QStringLiteral("현장코드"), 50, pickers_);
  현장명 = entry(QStringLiteral("현장명"), 160, pickers_);
  g->addWidget(거래처코드, 1, 0);
  g->addWidget(거래처명, 1, 1);
  g->addWidget(현장코드, 2, 0);
  g->addWidget(현장명, 2, 1);
  pickers_->setVisible(false);
  extras()->addWidget(pickers_);
  extras()->addSpacing(16);
  extras()->addWidget(new QLabel(QStringLiteral("인쇄매수"), this));
  인쇄매수 = new QComboBox(this);
  인쇄매수->setObjectName(QStringLiteral("인쇄매수"));
  인쇄매수->setEditable(true);
  for (int i = 1; i <= 10; ++i) 인쇄매수->addItem(QString::number(i));
  인쇄매수->lineEdit()->setValidator(new QIntValidator(1, 10, 인쇄매수));
  extras()->addWidget(인쇄매수);

  // Ticking only shows or hides the boxes; the list follows at the next build.
  connect(Check1, &QCheckBox::toggled, this,
          [this](bool on) { act(QStringLiteral("Check1"), [this, on] { pickers_->setVisible(on); }); });
  // Connected after the items were added, so the first item becoming current does not reach the
  // report. A cleared box arrives as 0. When 매수 returns false the box goes back to the count the
  // report holds: item 0 is "1", so a count of 3 selects index 2.
  connect(인쇄매수, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    act(QStringLiteral("인쇄매수"), [this, t] {
      if (!report().매수(t.trimmed().toInt())) 인쇄매수->setCurrentIndex(report().인쇄매수() - 1);
    });
  });
  // Reads the boxes when called, so a slot holding a copy of this lambda still sees the current
  // texts.
  auto current = [this] {
    return 거래처현장상자{거래처코드->text(), 거래처명->text(), 현장코드->text(), 현장명->text()};
  };
  // The lookup works on a local copy of the four texts, and showBoxes writes it back only after
  // success.
  connect(거래처명, &QLineEdit::returnPressed, this, [this, current] {
    act(QStringLiteral("거래처명"), [this, current] {
      거래처현장상자 boxes = current();
      QString why;
      if (!거래처선택창::거래처현장(frame().자료(), env().station().cursors, env().pickList(), boxes, &why))
        env().station().dialogs.stop(일보틀::kReadFailed, 일보틀::kTitle);
      else
        showBoxes(boxes);
    });
  });
  // Only the copy's customer code and name are passed for filling, so writing all four boxes back
  // leaves the site as it was.
  connect(현장명, &QLineEdit::returnPressed, this, [this, current] {
    act(QStringLiteral("현장명"), [this, current] {
      거래처현장상자 boxes = current();
      QString why;
      if (!거래처선택창::거래처(frame().자료(), env().station().cursors, env().pickList(), 거래처명->text(),
                                &boxes.거래처코드, &boxes.거래처명, &why))
        env().station().dialogs.stop(일보틀::kReadFailed, 일보틀::kTitle);
      else
        showBoxes(boxes);  // the site boxes keep their values
    });
  });
  emptiedByRightClick(거래처명);
  emptiedByRightClick(현장명);
}

// setText does not emit returnPressed, so filling the name boxes starts no further lookup.
void ScheduleReportForm::showBoxes(거래처현장상자 boxes) {
  거래처코드->setText(boxes.거래처코드);
  거래처명->setText(boxes.거래처명);
  현장코드->setText(boxes.현장코드);
  현장명->setText(boxes.현장명);
}

// The four texts go over whether or not Check1 is ticked; the tick travels as a separate field.
void ScheduleReportForm::beforeBuild() {
  report().거래처선택 = Check1->isChecked();
  report().상자 = {거래처코드->text(), 거래처명->text(), 현장코드->text(), 현장명->text()};
}

// ---- by customer ----------------------------------------------------------------

CustomerReportForm::CustomerReportForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<거래처별출하일보>(), {QStringLiteral("거래처별 출하일보"), true},
                 parent) {}

// ---- ticket issue list ------------------------------------------------------------

TicketListForm::TicketListForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<송장발행내역일보>(), {QStringLiteral("송 장 발 행  내 역"), true},
                 parent) {
  extras()->addWidget(new QLabel(QStringLiteral("거래처선택"), this));
  거래처코드 = entry(QStringLiteral("거래처코드"), 70, this);
  거래처명 = entry(QStringLiteral("거래처명"), 180, this);
  extras()->addWidget(거래처코드);
  extras()->addWidget(거래처명);
  connect(거래처명, &QLineEdit::returnPressed, this, [this] {
    act(QStringLiteral("거래처명"), [this] {
      QString code, name, why;
      if (!거래처선택창::거래처(frame().자료(), env().station().cursors, env().pickList(), 거래처명->text().trimmed(),
                                &code, &name, &why)) {
        env().station().dialogs.stop(일보틀::kReadFailed, 일보틀::kTitle);
        return;
      }
      // The code box must be set before Init, because beforeBuild reads it for the build that Init
      // starts.
      거래처코드->setText(code);
      거래처명->setText(name);
      Init();  // the list shows the taken customer at once
    });
  });
  // Empties the name box only: the code box, and with it the filter, stays.
  emptiedByRightClick(거래처명);
}

// A name typed without Enter does not change the filter, since only the code box is read.
void TicketListForm::beforeBuild() { report().거래처코드 = 거래처코드->text(); }

// ---- ticket time list ----------------------------------------------------------------

TicketTimeForm::TicketTimeForm(ReportEnvironment& environment, QWidget* parent)
    : ReportForm(environment, std::make_unique<송장시간별일보>(), {QStringLiteral("송장 시간별 일보"), true}, parent) {}
