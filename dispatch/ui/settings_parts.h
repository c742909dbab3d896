#pragma once
// The console's settings, water-truck and per-truck parts, put into their
// places when the console is built: the switches of "출하설정", the button
// "물차삭제 " of "물차현황", the per-truck panel of "차량별출하현황" and the
// pages "송장설정" and "지정사항" of the lower frame.

class ConsoleForm;
class QWidget;

void installSettingsParts(ConsoleForm& console);

// The button row of the page "물차현황": "물차삭제 ".
QWidget* makeWaterActions(ConsoleForm& console);
