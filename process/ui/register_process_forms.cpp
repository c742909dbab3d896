/*
 * Builds the process-control form, hands its session the two actions that need windows of their
 * own, and registers the factory. Both actions hold their caller until the window is gone: the
 * editor through exec(), the mix browse through a local event loop. The browse's result comes back
 * through the shared view "mdesign1", not from the widget.
 */
#include "process/ui/register_process_forms.h"

#include <QEventLoop>
#include <QPointer>

#include "app/ui/start/form_opener.h"
#include "app/ui/start/start_program.h"
#include "process/tools/ui/register_process_tools.h"
#include "process/ui/text_editor_dialog.h"
#include "process/ui/vanto_form.h"

QWidget* createProcessForm(Station& station, QWidget* parent) {
  QWidget* w = createVantoForm(station, parent);
  auto* form = qobject_cast<VantoForm*>(w);
  if (!form) return w;
  process::ProcessSession& s = form->session();
  s.editText = [form](const QString& path) {
    TextEditorDialog editor(path, form);
    editor.exec();
  };
  // The mix browse belongs to the masters; until it is there the entry says so.
  s.browseMix = [&station, form](const QString& series) -> std::optional<QVariantMap> {
    if (!formAvailable(station.forms, QStringLiteral("MIXBROW1"))) {
      station.dialogs.inform(
          QStringLiteral("배합재료량 조회(MIXBROW1)를 아직 쓸 수 없습니다.\n배합코드를 시방배합에 있는 코드로 "
                         "입력하세요."),
          QStringLiteral("배합 조회"), DialogService::Icon::Exclamation);
      return std::nullopt;
    }
    // Set before the browse is opened, so the series is already in the shared globals while that
    // form is being built.
    station.g.mmsx = series;
    // The QPointer turns null if the form is already gone on return; waiting then would never end,
    // because only destroyed() quits the loop.
    QPointer<QWidget> browse = openRegisteredForm(*station.forms, {QStringLiteral("MIXBROW1"), form, nullptr, {}});
    if (!browse) return std::nullopt;
    QEventLoop wait;
    QObject::connect(browse, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
    // The browse leaves the view positioned on the row it was closed on.
    auto view = station.cursors.get(QStringLiteral("mdesign1"));
    if (!view || view->eof()) return std::nullopt;
    QVariantMap row;
    for (const QString& c : view->columns()) row.insert(c, view->value(c));
    return row;
  };
  return w;
}

void registerProcessForms(StartProgram& program) {
  // The factory runs after this function has returned, so it captures a pointer to the station,
  // which must outlive the registration.
  Station* station = &program.station();
  program.forms().add(QStringLiteral("VANTO1"), FormRegistry::Kind::Process,
                      [station](QWidget* parent) { return createProcessForm(*station, parent); });
  registerProcessTools(program.forms(), *station);
}
