#pragma once
// Registers the customer and site forms with a station: `현장기초` (the menu's
// "거래처현장관리", beside either console), the customer picker `ger` (opened by
// the office console with HEAD 10) and the site picker `hyun`.

#include <QString>

#include "masters/customers/hand_back.h"

class QWidget;
class StartProgram;
struct Station;
class PickList;

void registerCustomerForms(StartProgram& program);

// The pickers for a caller that takes the choice itself (the ticket editor):
// the caller sets HEAD, isediting and the issue flags first.
QWidget* openCustomerPicker(Station& station, PickList& picks, QWidget* parent, 선택받는곳 caller);
QWidget* openSitePicker(Station& station, PickList& picks, QWidget* parent);
