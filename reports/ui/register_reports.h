#pragma once
// Registers the report forms under the names the report menu opens them by:
// "출하예정현황", "거래처별출하", "자차운행내역" (the ticket issue list),
// "송장일보", "차량별출하", "차량별출하상세일", "차량별월별출하", "규격별출하",
// "일자별출하" and "월별출하내역". Both start programs call it; tests and tools
// may pass seams.

#include "reports/ui/report_environment.h"

class StartProgram;

void registerReportForms(StartProgram& program, ReportSeams seams = {});
