/*
 * Creates the console's settings, water-truck and per-truck parts and hands each to the console
 * under the name of its place. They share the console's one model and its station. The names 물차동작
 * and 차량운행판 are those WaterPage and PerTruckPage give their slots, so a rename has to be made on
 * both sides.
 */
#include "dispatch/ui/settings_parts.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/ui/start/action_guard.h"
#include "dispatch/console/water_actions.h"
#include "dispatch/settings/ui/ticket_settings_pages.h"
#include "dispatch/ui/car_review.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/shipment_switches_panel.h"

QWidget* makeWaterActions(ConsoleForm& console) {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("물차동작"));
  auto* remove = new QPushButton(QStringLiteral("물차삭제 "), box);
  remove->setObjectName(QStringLiteral("물차삭제"));
  // With box as context the connection ends when the row is deleted. The console is captured by
  // reference and must outlive the button.
  QObject::connect(remove, &QPushButton::clicked, box, [&console] {
    guardedAction(QStringLiteral("물차삭제"), [&console] { 물차화면::삭제(console.model()); });
  });
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(remove);
  layout->addStretch(1);
  return box;
}

void installSettingsParts(ConsoleForm& console) {
  ConsoleModel& model = console.model();
  Station& s = model.station();
  console.installPanel(QStringLiteral("출하설정스위치"), new ShipmentSwitchPanel(model, console));
  console.installPanel(QStringLiteral("물차동작"), makeWaterActions(console));
  console.installPanel(QStringLiteral("차량운행판"), new CarReviewPanel(model, console));
  console.installPage(2, QStringLiteral("송장설정"), makeTicketSettingsPage(s));
  console.installPage(2, QStringLiteral("지정사항"), makeDesignatedItemsPage(s));
}
