/*
 * Runs the switches of the shipment settings, whose state lives in Globals and not in the buttons.
 * A click lets the 출하스위치 functions work on Globals, and the buttons are then painted from the
 * values found there. The constructor therefore sets the start values before the first painting.
 * The same functions also report whether the focus should return to the schedule grid.
 */
#include "dispatch/ui/shipment_switches_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "dispatch/settings/shipment_switches.h"
#include "plant/plant_ports.h"

namespace {

void paint(QPushButton* b, const 출하스위치::모양& m) {
  b->setText(m.caption);
  switch (m.colour) {
    case 출하스위치::색::빨강: b->setStyleSheet(QStringLiteral("color: red; font-weight: bold")); break;
    case 출하스위치::색::파랑: b->setStyleSheet(QStringLiteral("color: blue; font-weight: bold")); break;
    // Clearing the style matters because a button is painted again and again; the former colour
    // would stay otherwise.
    default: b->setStyleSheet(QString()); break;
  }
}

}  // namespace

ShipmentSwitchPanel::ShipmentSwitchPanel(ConsoleModel& model, Console& console, QWidget* parent)
    : QWidget(parent), model_(model), console_(console) {
  setObjectName(QStringLiteral("출하설정스위치"));
  Globals& g = model_.g();
  link1_ = new QPushButton(this);
  link1_->setObjectName(QStringLiteral("BP1_ON"));
  link2_ = new QPushButton(this);
  link2_->setObjectName(QStringLiteral("BP2_ON"));
  print_ = new QPushButton(this);
  print_->setObjectName(QStringLiteral("송장인쇄"));
  mix_ = new QComboBox(this);
  mix_->setObjectName(QStringLiteral("combo3"));
  mix_->addItems(출하스위치::배합목록());
  mix_->setCurrentIndex(출하스위치::k시작배합);
  // The box reports only the operator's choices, through activated, so setCurrentIndex does not
  // reach chooseMixSet and the starting set has to be stored by hand.
  g.mmsx = QString::number(출하스위치::k시작배합);
  settings_ = new QPushButton(QStringLiteral("설정메뉴"), this);
  settings_->setObjectName(QStringLiteral("설정메뉴"));
  settings_->setEnabled(formAvailable(model_.station().forms, QStringLiteral("설정메뉴")));

  // The switches' start: plant 1 on unless the installation is a test one,
  // plant 2 as the settings say (on in a test installation).
  g.BP1_ON = plantports::linkSwitchStart(1, g, g.testMode);
  g.BP2_ON = plantports::linkSwitchStart(2, g, g.testMode);
  link1_->setVisible(출하스위치::보임(1, g.bpan));
  link2_->setVisible(출하스위치::보임(2, g.bpan));
  showLinks();
  showPrint();

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* plant1 = new QLabel(QStringLiteral("1호기"), this);
  auto* plant2 = new QLabel(QStringLiteral("2호기"), this);
  // isHidden reflects the setVisible call above. isVisible would still be false at this point,
  // because the panel itself is not on the screen yet.
  plant1->setVisible(!link1_->isHidden());
  plant2->setVisible(!link2_->isHidden());
  grid->addWidget(plant1, 0, 0);
  grid->addWidget(link1_, 0, 1);
  grid->addWidget(plant2, 1, 0);
  grid->addWidget(link2_, 1, 1);
  grid->addWidget(print_, 0, 2);
  grid->addWidget(mix_, 1, 2);
  grid->addWidget(settings_, 0, 3);

  connect(link1_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("BP1_ON"), [this] { clickLink(1); }); });
  connect(link2_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("BP2_ON"), [this] { clickLink(2); }); });
  connect(print_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("송장인쇄"), [this] { clickPrint(); }); });
  connect(mix_, &QComboBox::activated, this,
          [this](int i) { guardedAction(QStringLiteral("combo3"), [this, i] { chooseMixSet(i); }); });
  connect(settings_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("설정메뉴"), [this] {
      Station& s = model_.station();
      // Asked again at the click, and before s.forms is dereferenced; the enabled state was fixed
      // when the panel was built.
      if (formAvailable(s.forms, QStringLiteral("설정메뉴")))
        openRegisteredForm(*s.forms, {QStringLiteral("설정메뉴"), window(), &console_, {}});
    });
  });
}

void ShipmentSwitchPanel::showLinks() {
  paint(link1_, 출하스위치::연결(model_.g().BP1_ON));
  paint(link2_, 출하스위치::연결(model_.g().BP2_ON));
}

// The switch's value alone cannot tell whether it has been clicked yet, so printClicked_ is passed
// along for the caption.
void ShipmentSwitchPanel::showPrint() { paint(print_, 출하스위치::인쇄(model_.g().송장인쇄, printClicked_)); }

// The page flag is read once, before the focus moves, so the focus step and the switching work
// from the same value.
void ShipmentSwitchPanel::clickLink(int plant) {
  const bool schedulePage = model_.flag(콘솔페이지::플래그::예정관리);
  // The focus goes to the schedule grid first, as the click's own handler did.
  if (plant == 1 && schedulePage) console_.focusScheduleGrid();
  const 출하스위치::클릭 c =
      plant == 1 ? 출하스위치::연결1(model_.g(), schedulePage) : 출하스위치::연결2(model_.g(), schedulePage);
  // A click that changes nothing is neither logged nor repainted, though for plant 1 the focus may
  // already have moved.
  if (!c.바뀜) return;
  // Written after the switching, so the log line carries the new value.
  model_.station().log.editlog(
      QStringLiteral("%1호기 판넬연결 %2").arg(plant).arg(plant == 1 ? model_.g().BP1_ON : model_.g().BP2_ON));
  showLinks();
  if (plant == 2 && c.예정초점) console_.focusScheduleGrid();
}

void ShipmentSwitchPanel::clickPrint() {
  // This overload takes Globals and handles the click; the one in showPrint takes two values and
  // gives only the look.
  const 출하스위치::클릭 c = 출하스위치::인쇄(model_.g(), model_.flag(콘솔페이지::플래그::예정관리));
  // Must be set before showPrint, which reads it.
  printClicked_ = true;
  showPrint();
  if (c.예정초점) console_.focusScheduleGrid();
}

// activated also fires when the set already shown is picked again, so the browser can be reopened
// for the same set. If mixbrow1 is not available, the choice is still taken over and logged.
void ShipmentSwitchPanel::chooseMixSet(int index) {
  const QString set = 출하스위치::배합선택(model_.g(), mix_->itemText(index));
  Station& s = model_.station();
  s.log.editlog(QStringLiteral("배합 ") + set);
  if (formAvailable(s.forms, QStringLiteral("mixbrow1")))
    openRegisteredForm(*s.forms, {QStringLiteral("mixbrow1"), window(), &console_, {}});
}
