#pragma once
// The imports from the legacy shipment database into the system's own masters:
// the mix-design upload of the schedule page (the legacy mixes as mix set "001"
// of `mdesign`, then `ttype`), `ttype` itself (the mix grades
// `pdmx140` rebuilt from the legacy mixes), and the office console's imports of
// customers, sites, mix grades (and their KS flag) and the quality mix
// designs.
//
// Every import reads the legacy rows first and refuses when the legacy
// connection is not open; it then replaces the target rows in one transaction
// per database, so a failure at any row leaves the old rows as they were.

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "app/ui/controls/logic/pick_list.h"
#include "schedules/legacy_masters.h"

class Connections;
class DialogService;
class LocalStore;
class TrafficLog;
struct Globals;

// "25-240-150": the maximum aggregate size as text, the strength and the slump.
// Without a second hyphen the strength is 0 and the slump is the number the
// text starts with.
struct 규격분해 {
  QString gmax;
  long long hcgd = 0, slmp = 0;
};
규격분해 규격나누기(const QString& standard);

// The numeric value of a legacy mix code ("0123" is 123).
long long 배합코드값(const QString& remi_code);

// The `mdesign` row the schedule page's upload writes for a legacy mix.
QVariantMap 업로드배합행(const 레거시배합& m);
// The `mdesign` row of the office's quality import: on the servers, or (local
// true) the local copy, which keeps the fourth admixture in `cement3`.
QVariantMap 품질배합행(const 레거시배합& m, const QString& 법인코드, bool local);
// The `pdmx140` row of a legacy mix; ksFromLegacy false writes KS (0) for all.
QVariantMap 규격행(const 레거시배합& m, const QDate& today, bool ksFromLegacy);
// The `pdmx110` and `pdmx165` rows of a legacy customer and site.
QVariantMap 거래처행(const 레거시거래처& c);
QVariantMap 현장행(const 레거시현장& s);

class 마스터가져오기 {
 public:
  struct 환경 {
    Connections& connections;
    const Globals& g;
    DialogService& dialogs;
    PickList& browse;             // the browse window of the legacy rows
    QDate today;                  // the PC's date
    LocalStore* local = nullptr;  // the local mix designs of the quality import
    TrafficLog* log = nullptr;
  };
  explicit 마스터가져오기(환경 env) : e_(env) {}

  // `Command4` "배합" of the schedule page: asks, then loads the legacy mixes as
  // mix set "001" into `mdesign` and rebuilds `pdmx140` (`ttype`). Both
  // databases are written in their own transaction, committed only when both
  // are complete. True when both were replaced.
  bool 배합업로드();

  // `ttype`: shows the legacy mixes, then replaces `pdmx140` by one row per
  // legacy mix with a code (KS for every row).
  bool ttype();

  // The office console's tool buttons.
  bool 거래처가져오기();    // "거래처"
  bool 현장가져오기();      // "현장"
  bool 규격가져오기();      // "규격", click
  bool KS갱신();            // "규격", right click
  bool 품질배합가져오기();  // "배합"

  static inline const QString kDone = QStringLiteral("전송 완료");

 private:
  bool refuse();
  bool readMixes(std::vector<레거시배합>* out);
  void showError(const QSqlError& e, const QString& handle, const QString& extra = {});

  환경 e_;
};
