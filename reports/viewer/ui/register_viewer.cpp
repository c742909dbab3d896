/*
 * Registers the viewer under "rview" with a factory that builds the window and at once runs its
 * first read.
 */
#include "reports/viewer/ui/register_viewer.h"

#include "app/ui/start/form_registry.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "reports/viewer/ui/viewer_form.h"

// The factory keeps a share of env, because ViewerForm stores only a reference to it.
void registerViewerForm(FormRegistry& forms, std::shared_ptr<ReportEnvironment> env) {
  // Being modal is enough: the viewer leaves the console as it is.
  forms.add(QStringLiteral("rview"), FormRegistry::Kind::Master, [env](QWidget* parent) -> QWidget* {
    auto* form = new ViewerForm(*env, parent);
    form->Init();
    return form;
  });
}

void registerViewerForms(StartProgram& program, ReportSeams seams) {
  auto env = std::make_shared<ReportEnvironment>(program.station(), std::move(seams));
  env->setPickListParent(&program.window());
  registerViewerForm(program.forms(), std::move(env));
}
