#pragma once
// Registers the report forms under the names the report menu opens them by:
// "출하예정현황", "거래처별출하", "자차운행내역" (the ticket issue list) and
// "송장일보". Both start programs call it; tests and tools may pass seams.

#include "report_environment.h"

class StartProgram;

void registerReportForms(StartProgram& program, ReportSeams seams = {});
