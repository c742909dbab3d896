#pragma once
// Registers the past-day viewer as "o_chul".
class StartProgram;
void registerPastDayForms(StartProgram& program);
