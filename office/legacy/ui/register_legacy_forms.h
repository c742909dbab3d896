#pragma once
// Registers the legacy exchange's forms by name: "이전작업" (the backup-server
// transfer) and "o_zelk" (the review of a past range), opened by name only.

class StartProgram;

void registerLegacyForms(StartProgram& program);
