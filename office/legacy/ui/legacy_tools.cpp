/*
 * Gives the office console a factory for the legacy pushes, bound to one station. The object it
 * makes forwards each call to the sender and hands it what it needs from outside: the pick list,
 * random numbers, a pause and an opener for the backup database.
 */
#include "office/legacy/ui/legacy_tools.h"

#include <QRandomGenerator>

#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"
#include "app/ui/controls/logic/delay_time.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "office/legacy/legacy_pushes.h"

namespace {

// The pushes with the widgets they show: the pick list lives as long as they do.
class StationLegacyPushes final : public 레거시전송 {
 public:
  explicit StationLegacyPushes(Station& s)
      : pushes_({s.connections, s.g, s.cursors, s.dialogs, s.clock, &s.log, &browse_,
                 [] { return QRandomGenerator::global()->generateDouble(); },
                 // The window stays drawn while another station's push ends.
                 [&s](int ms) { delay_time(ms / 1000.0, s.clock); },
                 [&s](QString* why) { return openBackup(s, why); }, {}}) {}

  void 예정읽기() override { pushes_.예정읽기(); }
  void 송장읽기() override { pushes_.송장읽기(); }
  void 거래처별전송(int code, const QString& date) override { pushes_.거래처별전송(code, date); }
  void Varo전송() override { pushes_.Varo전송(); }

 private:
  // Returns false when the settings do not load, the entry is absent or the connection fails.
  static bool openBackup(Station& s, QString* why) {
    ServerSettings settings;
    if (!settings.load(s.folder, why)) return false;
    const auto spec = settings.legacyBackup();
    if (!spec) {
      *why = QStringLiteral("connections.ini names no [legacy.backup]");
      return false;
    }
    QtDatabaseOpener opener;
    return openToolConnection(*spec, s.connections, opener, why);
  }

  // Must stay declared before `pushes_`, which holds its address: members are built in this order
  // and destroyed in reverse.
  WidgetPickList browse_;
  레거시송신 pushes_;
};

}  // namespace

사무도구 legacyOfficeTools() {
  사무도구 tools;
  tools.전송 = [](Station& s) { return std::unique_ptr<레거시전송>(std::make_unique<StationLegacyPushes>(s)); };
  return tools;
}
