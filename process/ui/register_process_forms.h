#pragma once
// Registers the process-control forms with the station's form registry:
// "VANTO1", the process-control form of plant 1, opened by the menu bar
// "자동 공정관리 작업" and by the office console's " 동하중(1)".

class StartProgram;
struct Station;
class QWidget;

void registerProcessForms(StartProgram& program);
// The form's factory over a station (tests and tools register it directly).
QWidget* createProcessForm(Station& station, QWidget* parent);
