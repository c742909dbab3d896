#include "db_open.h"

#include <QFileInfo>

#include "core/globals.h"
#include "local_tables.h"
#include "local_views.h"

namespace lt = localtables;

bool LocalTablesOpener::isNewWorkingFolder() {
  // Not judged by the folders: the settings step creates the station table (and
  // with it "madbf") before the tables are opened. A folder holding none of the
  // working tables is a new installation; one holding some has lost the others.
  const QStringList missing = missingTables();
  return missing.size() == kRequiredTables;
}

QStringList LocalTablesOpener::missingTables() {
  QStringList missing;
  static_assert(kRequiredTables == 12);
  for (const QString& t : {lt::ch_ip1, lt::ch_ip2, lt::hoching, lt::song_prt, lt::song2_prt, lt::song3_prt, lt::pp,
                           lt::process_etc, lt::sprint, lt::mdesign, lt::im_song_template, lt::im_song})
    if (!store_.tableExists(t)) missing << t;
  return missing;
}

bool LocalTablesOpener::db_open(QString* message) {
  QString why;
  if (isNewWorkingFolder() && !lt::installAll(store_, &why)) {
    *message = QStringLiteral("로컬 테이블을 만들 수 없습니다: ") + why;
    return false;
  }
  // The error-log folder is always there, so the log never loses a line to it.
  store_.folder().ensureFolder(QStringLiteral("SEDBF"));

  const QStringList missing = missingTables();
  if (!missing.isEmpty()) {
    *message = QStringLiteral("다음 로컬 테이블이 없습니다:\n") + missing.join(u'\n');
    return false;
  }
  // Newer builds may define fields that an older working folder lacks.
  for (const QString& t : {lt::ch_ip1, lt::ch_ip2, lt::hoching, lt::song_prt, lt::song2_prt, lt::song3_prt})
    if (!store_.create(*lt::find(t), &why)) {
      *message = t + QStringLiteral(": ") + why;
      return false;
    }

  using K = WorkAreas::Kind;
  areas_.closeAll();
  // Steps 1-3: the local container and its ticket and water-truck views.
  areas_.open({4, QStringLiteral("chul_song"), K::View, QStringLiteral("chul_song")});
  areas_.open({31, QStringLiteral("chul_wator"), K::View, QStringLiteral("chul_wator")});
  // Steps 4-9: queues, settings and print buffers.
  areas_.open({1, QStringLiteral("ch_ip1"), K::Table, lt::ch_ip1});
  areas_.open({2, QStringLiteral("ch_ip2"), K::Table, lt::ch_ip2});
  areas_.open({9, QStringLiteral("hoching"), K::Table, lt::hoching});
  const QVariantMap ho = store_.table(lt::hoching).first();
  g_.bp_cnt = int(ho.value(QStringLiteral("배치수1")).toDouble());
  g_.bp_cnt2 = int(ho.value(QStringLiteral("배치수2")).toDouble());
  areas_.open({14, QStringLiteral("song_prt"), K::Table, lt::song_prt});
  areas_.open({17, QStringLiteral("song2_prt"), K::Table, lt::song2_prt});
  areas_.open({18, QStringLiteral("song3_prt"), K::Table, lt::song3_prt});
  // Every run starts with a fresh copy of the ticket work table.
  if (!store_.table(lt::im_song).replaceAll(store_.table(lt::im_song_template).records(), &why)) {
    *message = lt::im_song + QStringLiteral(": ") + why;
    return false;
  }
  // Steps 10-12: process control.
  areas_.open({52, QStringLiteral("pp"), K::Table, lt::pp});
  areas_.open({41, QStringLiteral("etc"), K::Table, lt::process_etc});
  areas_.open({88, QStringLiteral("sprint"), K::Table, lt::sprint, true});
  if (!store_.table(lt::sprint).zap(&why)) {
    *message = lt::sprint + QStringLiteral(": ") + why;
    return false;
  }
  // Steps 13-15: specified mixes, and the quality product's own MDESIGN.
  areas_.open({21, QStringLiteral("mdesign1"), K::View, QStringLiteral("mdesign1")});
  areas_.open({53, QStringLiteral("mdesign"), K::Table, lt::mdesign});

  if (views_)
    for (const QString& v : LocalViews::aliases()) {
      const 처리결과 r = views_->refresh(v);
      if (!r.ok()) {
        *message = v + QStringLiteral(": ") + r.오류;
        return false;
      }
    }
  return true;
}
