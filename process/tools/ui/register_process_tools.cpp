/*
 * Fills the form registry with the factories of the tools, keyed by the name they are opened
 * under. READ_DAY and van_song first look for a visible process-control form through
 * runningVantoForm and work on its session; without one they show a message and give nullptr. The
 * web page entry gives nullptr too, since it has no window of its own.
 */
#include "process/tools/ui/register_process_tools.h"

#include <QApplication>
#include <QDesktopServices>

#include "app/station.h"
#include "app/ui/start/form_registry.h"
#include "process/tools/ui/login_form.h"
#include "process/tools/ui/mix_browse2_window.h"
#include "process/tools/ui/read_day_form.h"
#include "process/tools/ui/van_song_form.h"
#include "process/tools/web_page.h"
#include "process/ui/vanto_form.h"

namespace {

// The desktop's browser, through the desktop's own URL handling (no shell).
class DesktopUrlOpener : public webpage::UrlOpener {
 public:
  bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

const QString kNoProcessForm =
    QStringLiteral("동하중관리(1)이 열려 있지 않습니다.\n동하중관리(1)을 먼저 여세요.");

}  // namespace

// Looks through the application's top-level windows, so a form embedded in another widget is not
// found, and neither is a hidden one.
VantoForm* runningVantoForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<VantoForm*>(w); f && f->isVisible()) return f;
  return nullptr;
}

void registerProcessTools(FormRegistry& forms, Station& station) {
  // The factories run after this function has returned and hold this pointer, so the Station must
  // outlive them.
  Station* st = &station;
  forms.add(QStringLiteral("login"), FormRegistry::Kind::Master,
            [st](QWidget* parent) { return createLoginForm(*st, parent); });
  forms.add(QStringLiteral("READ_DAY"), FormRegistry::Kind::Master, [st](QWidget* parent) -> QWidget* {
    VantoForm* vanto = runningVantoForm();
    if (!vanto) {
      st->dialogs.inform(kNoProcessForm, QStringLiteral("READ_DAY"), DialogService::Icon::Exclamation);
      return nullptr;
    }
    return new ReadDayForm(vanto->session(), vanto, parent);
  });
  forms.add(QStringLiteral("van_song"), FormRegistry::Kind::Master, [st](QWidget* parent) -> QWidget* {
    VantoForm* vanto = runningVantoForm();
    if (!vanto) {
      st->dialogs.inform(kNoProcessForm, QStringLiteral("van_song"), DialogService::Icon::Exclamation);
      return nullptr;
    }
    return new VanSongForm(vanto->session(), vanto, parent);
  });
  // mmsx is read when the window is opened, not at registration, so it follows the series in use
  // then. The window deletes itself once closed, so pick() has to be read before that.
  auto browse = [st](QWidget* parent) -> QWidget* {
    auto* w = new MixBrowse2Window(*st, st->g.mmsx, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  };
  forms.add(QStringLiteral("mixbrow2"), FormRegistry::Kind::Master, browse);
  forms.add(QStringLiteral("MIXBROW2"), FormRegistry::Kind::Master, browse);
  forms.add(QStringLiteral("동하중전송"), FormRegistry::Kind::Master, [st](QWidget*) -> QWidget* {
    DesktopUrlOpener opener;
    webpage::openProcessWebPage(st->g, st->folder, st->dialogs, opener);
    return nullptr;  // the page opens in the browser, not in a form
  });
}
