#include "app/local/db_open.h"

#include <QFileInfo>

#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/local/local_tables.h"

namespace lt = localtables;

namespace {

// The tables the start opens, the station's own first and the quality
// product's last.
const QStringList& requiredTables() {
  static const QStringList t = {lt::ch_ip1,  lt::ch_ip2,      lt::hoching, lt::song_prt,         lt::song2_prt,
                                lt::song3_prt, lt::pp,        lt::process_etc, lt::sprint, lt::im_song_template,
                                lt::im_song, lt::mdesign};
  return t;
}

}  // namespace

bool LocalTablesOpener::isNewWorkingFolder() {
  // Not judged by the folders: the settings step creates the station table (and
  // with it "madbf") before the tables are opened. A folder that holds a
  // settings file was set up before, so tables missing there are lost, not new.
  const WorkFolder& folder = store_.folder();
  if (folder.exists(QStringLiteral("config.chu")) || folder.exists(QStringLiteral("config.zel"))) return false;
  for (const QString& t : requiredTables())
    if (t != lt::mdesign && store_.state(t) != LocalStore::TableState::Missing) return false;
  return true;
}

QStringList LocalTablesOpener::missingTables() {
  QStringList missing;
  static_assert(kRequiredTables == 12);
  for (const QString& t : requiredTables())
    if (store_.state(t) == LocalStore::TableState::Missing) missing << t;
  return missing;
}

QStringList LocalTablesOpener::unreadableFolders() {
  QStringList folders, problems;
  for (const QString& t : requiredTables()) {
    QString folder, table;
    LocalStore::split(t, &folder, &table);
    if (folders.contains(folder, Qt::CaseInsensitive)) continue;
    folders << folder;
    QString why;
    if (!store_.checkFolder(folder, &why)) problems << why;
  }
  return problems;
}

bool LocalTablesOpener::db_open(QString* message) {
  QString why;
  // A damaged store is reported as such before anything counts its tables as missing.
  const QStringList unreadable = unreadableFolders();
  if (!unreadable.isEmpty()) {
    *message = QStringLiteral("다음 데이터 폴더의 로컬 자료를 읽을 수 없어 시작할 수 없습니다:\n") + unreadable.join(u'\n');
    return false;
  }
  if (isNewWorkingFolder()) {
    if (log_) log_->editlog(QStringLiteral("새 작업 폴더: 로컬 테이블을 만듭니다 ") + store_.folder().root());
    if (!lt::installAll(store_, &why)) {
      *message = QStringLiteral("로컬 테이블을 만들 수 없습니다: ") + why;
      return false;
    }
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
  // Steps 1-3: the local container and its ticket and water-truck views. A
  // view's rows are read by the form that uses it, each time it does (the
  // console's first paint needs none of them).
  areas_.open({4, QStringLiteral("chul_song"), K::View, QStringLiteral("chul_song")});
  areas_.open({31, QStringLiteral("chul_wator"), K::View, QStringLiteral("chul_wator")});
  // Steps 4-9: queues, settings and print buffers.
  areas_.open({1, QStringLiteral("ch_ip1"), K::Table, lt::ch_ip1});
  areas_.open({2, QStringLiteral("ch_ip2"), K::Table, lt::ch_ip2});
  areas_.open({9, QStringLiteral("hoching"), K::Table, lt::hoching});
  const QVariantMap ho = store_.table(lt::hoching).first(&why);
  if (!why.isEmpty()) {
    *message = lt::hoching + QStringLiteral(": ") + why;
    return false;
  }
  // m³ per batch, with their decimals (2.5 stays 2.5).
  g_.bp_cnt = ho.value(QStringLiteral("배치수1")).toDouble();
  g_.bp_cnt2 = ho.value(QStringLiteral("배치수2")).toDouble();
  areas_.open({14, QStringLiteral("song_prt"), K::Table, lt::song_prt});
  areas_.open({17, QStringLiteral("song2_prt"), K::Table, lt::song2_prt});
  areas_.open({18, QStringLiteral("song3_prt"), K::Table, lt::song3_prt});
  // Every run starts with a fresh copy of the ticket work table.
  const std::vector<QVariantMap> fresh = store_.table(lt::im_song_template).records(false, &why);
  if (!why.isEmpty() || !store_.table(lt::im_song).replaceAllIfChanged(fresh, &why)) {
    *message = lt::im_song + QStringLiteral(": ") + why;
    return false;
  }
  // Steps 10-12: process control.
  areas_.open({52, QStringLiteral("pp"), K::Table, lt::pp});
  areas_.open({41, QStringLiteral("etc"), K::Table, lt::process_etc});
  areas_.open({88, QStringLiteral("sprint"), K::Table, lt::sprint, true});
  // A print buffer that is empty already is not written again.
  LocalTable sprint = store_.table(lt::sprint);
  const int held = sprint.count(true, &why);
  if (!why.isEmpty() || (held > 0 && !sprint.zap(&why))) {
    *message = lt::sprint + QStringLiteral(": ") + why;
    return false;
  }
  // Steps 13-15: specified mixes, and the quality product's own MDESIGN.
  areas_.open({21, QStringLiteral("mdesign1"), K::View, QStringLiteral("mdesign1")});
  areas_.open({53, QStringLiteral("mdesign"), K::Table, lt::mdesign});
  return true;
}
