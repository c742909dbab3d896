#pragma once
// Registers the past-day viewer as "O_CHUL1".
class StartProgram;
void registerPastDayForms(StartProgram& program);
