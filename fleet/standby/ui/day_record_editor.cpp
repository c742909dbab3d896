/*
 * Builds one panel in two kinds and moves a work-day row between the store and its boxes. setup
 * reads the row of the host's selected truck afresh; save sends the typed values back through the
 * store operation of its kind. The host must call setup before showing the panel for another
 * truck, since the boxes otherwise keep the previous contents. After a successful save the panel
 * hides itself and then calls onSaved.
 */
#include "fleet/standby/ui/day_record_editor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "fleet/standby/standby_views.h"

namespace {

// With 3 digits the box takes anything from empty to 999. Empty is allowed, and save reads it as 0
// in the numeric fields.
QLineEdit* numberBox(QWidget* parent, int digits) {
  auto* e = new QLineEdit(parent);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), e));
  e->setAlignment(Qt::AlignRight);
  return e;
}

}  // namespace

DayRecordEditor::DayRecordEditor(대기환경& env, std::function<QString()> selected, Kind kind, QWidget* parent)
    : QWidget(parent), env_(env), selected_(std::move(selected)), kind_(kind) {
  setObjectName(kind == Kind::DayRecord ? QStringLiteral("Car_edit1") : QStringLiteral("car_status"));
  setAutoFillBackground(true);
  auto* grid = new QGridLayout;
  int row = 0;
  // The row counter moves on with the second widget, so a label and its box share one grid row.
  auto add = [&](const QString& label, QWidget* w) {
    grid->addWidget(new QLabel(label, this), row, 0);
    grid->addWidget(w, row++, 1);
  };
  car_ = numberBox(this, 4);
  name_ = new QLineEdit(this);
  order_ = numberBox(this, 3);
  add(QStringLiteral("차번호"), car_);
  add(QStringLiteral("이  름"), name_);
  add(QStringLiteral("순  번"), order_);
  // These three boxes exist only in the DayRecord kind. In the status panel their pointers stay
  // null, so code that uses them must check the kind first.
  if (kind == Kind::DayRecord) {
    total_ = numberBox(this, 3);
    total_->setEnabled(false);
    real_ = numberBox(this, 3);
    credit_ = numberBox(this, 3);
    add(QStringLiteral("일  계"), total_);
    add(QStringLiteral("실 재"), real_);
    add(QStringLiteral("가 탕"), credit_);
  } else {
    car_->setEnabled(false);
    name_->setEnabled(false);
  }
  auto* box = new QGroupBox(QStringLiteral("상  태"), this);
  auto* boxLayout = new QVBoxLayout(box);
  status_ = new QButtonGroup(this);
  const QStringList texts = 대기상태::선택글();
  // Button ids start at 1, so id k shows texts[k - 1]. QButtonGroup reports -1 when nothing is
  // checked, which chosenStatus can then tell from a real choice.
  for (int k = 1; k <= texts.size(); ++k) {
    auto* b = new QRadioButton(texts.at(k - 1), box);
    status_->addButton(b, k);
    boxLayout->addWidget(b);
  }
  // Gives the group a choice before setup has run; chosenStatus falls back to the same number.
  choose(5);
  save_ = new QPushButton(QStringLiteral("수정저장"), this);
  cancel_ = new QPushButton(QStringLiteral("취 소"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(box);
  if (kind == Kind::DayRecord) {
    layout->addWidget(new QLabel(QStringLiteral("※ 실재 탕수 및 가탕수를 조정하시면"), this));
    layout->addWidget(new QLabel(QStringLiteral("일계및 월계가 자동 조절 됨니다."), this));
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(save_, &QPushButton::clicked, this,
          [this] { guardedAction(objectName() + QStringLiteral(".수정저장"), [&] { save(); }); });
  connect(cancel_, &QPushButton::clicked, this, &QWidget::hide);
}

int DayRecordEditor::chosenStatus() const { return status_->checkedId() > 0 ? status_->checkedId() : 5; }

// A number without a button leaves the present choice standing.
void DayRecordEditor::choose(int choice) {
  if (auto* b = status_->button(choice)) b->setChecked(true);
}

void DayRecordEditor::setup() {
  const QString carno = selected_ ? selected_().trimmed() : QString();
  // Without a selected truck the boxes stay as they are and no message appears.
  if (carno.isEmpty()) return;
  QString why;
  const auto rows = env_.store.작업행(env_.planDate(), &why);
  // The pointer refers into `rows`, which must stay in scope until the boxes are filled.
  const 대기작업행* r = rows ? 대기보기::하루(*rows, carno, env_.planDate()) : nullptr;
  if (!r) {
    if (kind_ == Kind::StatusOnly) car_->setText(carno);
    env_.station.dialogs.show({차량대기자료::kNotToday, QStringLiteral("확인"), DialogService::Icon::Question});
    return;
  }
  car_->setText(kind_ == Kind::DayRecord ? carno : r->carno);
  name_->setText(r->drivername);
  order_->setText(QString::number(r->standbyorder));
  if (kind_ == Kind::DayRecord) {
    total_->setText(QString::number(r->daytotal));
    real_->setText(QString::number(r->dayreal));
    credit_->setText(QString::number(r->dayadjust));
  }
  // Turns the stored code into a button number; save goes the other way with 선택코드.
  choose(대기상태::코드선택(r->carstatus));
}

bool DayRecordEditor::save() {
  if (env_.refuseViewOnly()) return false;
  const QString code = 대기상태::선택코드(chosenStatus());
  차량대기자료::결과 r;
  if (kind_ == Kind::DayRecord) {
    if (car_->text().trimmed().isEmpty() || name_->text().trimmed().isEmpty()) {
      // Both checks add to one text, so an operator who left both boxes empty sees both messages
      // at once.
      QString text;
      if (car_->text().trimmed().isEmpty()) text += QStringLiteral("차량번호를 입력 하세요.\n");
      if (name_->text().trimmed().isEmpty()) text += QStringLiteral("이름을 입력 하세요.");
      env_.station.dialogs.stop(text, QStringLiteral("확인"));
      return false;
    }
    // The total box is not passed on: it only displays, and the store gets the real and credited
    // trips.
    const 차량대기자료::일자료 typed{car_->text(),          name_->text(),           order_->text().toInt(),
                                     real_->text().toInt(), credit_->text().toInt(), code};
    // The row is found by the host's selection, not by the number box, so the number itself can be
    // edited. With 0012 selected and 0013 typed, the row of 0012 is the one to change.
    r = env_.store.일자료저장(selected_ ? selected_() : QString(), env_.planDate(), typed);
  } else {
    // Here the disabled number box is the key, as setup last filled it.
    r = env_.store.상태저장(car_->text(), env_.planDate(), order_->text().toInt(), code);
  }
  using 종류 = 차량대기자료::결과::종류;
  if (r.kind == 종류::Nothing) {
    env_.station.dialogs.show({r.message, QString(), DialogService::Icon::None});
    hide();
    return false;
  }
  // A refused or failed save leaves the panel open with the typed values, unlike the Nothing case
  // above, which closes it.
  if (!env_.report(r, objectName())) return false;
  env_.station.dialogs.show(
      {QStringLiteral("수정 저장되었습니다."), QStringLiteral("확인"), DialogService::Icon::None});
  hide();
  if (onSaved) onSaved();
  return true;
}
