/*
 * Writes demo quality and supply items into the first record of the local ticket-settings table.
 * It reads that record first and leaves it alone when `air1` is not zero or `시멘c` is not blank;
 * the other items have no say in this.
 */
#include "tools/seed/seed_settings.h"

#include "app/core/work_folder.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"

namespace demo {

bool seedTicketSettings(const QString& root, QString* error) {
  WorkFolder folder(root);
  LocalStore store(folder);
  if (!store.open(error)) return false;
  LocalTable t = store.table(localtables::hoching, error);
  if (!t.valid()) return false;
  const std::vector<int> recnos = t.recnos();
  // A table without records counts as success: nothing is appended, so the settings record has to
  // exist before this runs for the demo items to appear.
  if (recnos.empty()) return true;
  const QVariantMap now = t.record(recnos.front());
  // A station whose items are filled in keeps them.
  if (now.value(QStringLiteral("air1")).toDouble() != 0 ||
      !now.value(QStringLiteral("시멘c")).toString().trimmed().isEmpty())
    return true;
  return t.update(recnos.front(),
                  {{QStringLiteral("air1"), 4.5},
                   {QStringLiteral("air2"), 1.5},
                   {QStringLiteral("yum"), 0.3},
                   {QStringLiteral("표특"), QStringLiteral("KS F 4009")},
                   {QStringLiteral("모래"), QStringLiteral("세척사")},
                   {QStringLiteral("비고1"), QStringLiteral("타설 전 슬럼프 확인")},
                   {QStringLiteral("시멘c"), QStringLiteral("한라시멘트")},
                   {QStringLiteral("골재c"), QStringLiteral("공주 쇄석")},
                   {QStringLiteral("잔골c"), QStringLiteral("금강 하천사")},
                   {QStringLiteral("혼화c"), QStringLiteral("대한혼화제")},
                   {QStringLiteral("기타"), QStringLiteral("플라이애시 15%")}},
                  error);
}

}  // namespace demo
