#pragma once
// Registers the general report viewer as the form "rview" (the office
// console's " 일보출력" and the past-range review open it by that name).

#include <memory>

#include "reports/ui/report_environment.h"

class FormRegistry;
class StartProgram;

void registerViewerForms(StartProgram& program, ReportSeams seams = {});
// The same into a given registry over a given environment (tools and tests).
void registerViewerForm(FormRegistry& forms, std::shared_ptr<ReportEnvironment> env);
