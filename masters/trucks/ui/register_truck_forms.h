#pragma once
// Registers the truck forms with a station: the truck master `차량` (the
// menu's "차량/기사 관리", beside either console) and the older truck form
// "CAR", which the console's per-truck panel opens in selection or
// management mode.
//
// Opening the older form: set `g.isediting` (false: pick a truck, true: keep
// the trucks) and, if wanted, `g.CAR_RECNO` (the row to start on), then open
// "CAR" by name (openRegisteredForm) with an onClosed that reads
// `g.CAR_retval`, or call openTruckList with a callback. The pick is the
// truck's number filled to four characters, one blank and its driver; empty
// when the form closed in management mode or without a truck.

#include <QString>
#include <functional>

class QWidget;
class StartProgram;
struct Station;

void registerTruckForms(StartProgram& program);

// The older truck form over `parent`, shown modal; onPicked gets the pick when
// it has closed (after the console rebuilt its trip table).
QWidget* openTruckList(Station& station, QWidget* parent, std::function<void(const QString& picked)> onPicked = {});
