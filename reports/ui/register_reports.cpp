/*
 * Enters the ten report forms in the start program's registry, each as a factory that builds its
 * form on demand. One ReportEnvironment is shared by them all, so a page set-up chosen in one
 * report also holds for the others.
 */
#include "reports/ui/register_reports.h"

#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "reports/ui/report_forms.h"
#include "reports/ui/truck_volume_forms.h"

namespace {

template <class Form>
std::function<QWidget*(QWidget*)> factory(std::shared_ptr<ReportEnvironment> env) {
  // The captured pointer keeps the environment alive as long as the factory; the form itself gets
  // only a reference. Init() runs after the constructor has finished, so the first build finds a
  // complete form.
  return [env](QWidget* parent) -> QWidget* {
    auto* form = new Form(*env, parent);
    form->Init();
    return form;
  };
}

}  // namespace

void registerReportForms(StartProgram& program, ReportSeams seams) {
  auto env = std::make_shared<ReportEnvironment>(program.station(), std::move(seams));
  env->setPickListParent(&program.window());
  FormRegistry& forms = program.forms();
  using K = FormRegistry::Kind;
  forms.add(QStringLiteral("출하예정현황"), K::Report, factory<ScheduleReportForm>(env));
  forms.add(QStringLiteral("거래처별출하"), K::Report, factory<CustomerReportForm>(env));
  forms.add(QStringLiteral("자차운행내역"), K::Report, factory<TicketListForm>(env));
  forms.add(QStringLiteral("송장일보"), K::Report, factory<TicketTimeForm>(env));
  forms.add(QStringLiteral("차량별출하"), K::Report, factory<TruckReportForm>(env));
  forms.add(QStringLiteral("차량별출하상세일"), K::Report, factory<TruckDetailForm>(env));
  forms.add(QStringLiteral("차량별월별출하"), K::Report, factory<TruckPeriodForm>(env));
  forms.add(QStringLiteral("규격별출하"), K::Report, factory<MixReportForm>(env));
  forms.add(QStringLiteral("일자별출하"), K::Report, factory<DayReportForm>(env));
  forms.add(QStringLiteral("월별출하내역"), K::Report, factory<MonthReportForm>(env));
}
