/*
 * Rereads a station view by running one router query per known alias. Aliases are matched in lower
 * case, and the result goes into the cursor of the same name.
 */
#include "app/local/local_views.h"

#include "app/core/dates.h"
#include "app/core/globals.h"

QStringList LocalViews::aliases() {
  return {QStringLiteral("chul_song"), QStringLiteral("chul_wator"), QStringLiteral("mdesign1")};
}

처리결과 LocalViews::refresh(const QString& alias) {
  const QVariantMap day{{QStringLiteral("v_date"), dates::parse(g_.yydate)}};
  const QString a = alias.toLower();
  if (a == QLatin1String("chul_song"))
    return router_.데이타처리("*", "songjang", "date = ?v_date", OrderBy("cono"), QStringLiteral("chul_song"), "R", day);
  if (a == QLatin1String("chul_wator"))
    return router_.데이타처리("*", "wator", "wdate = ?v_date", OrderBy("cono"), QStringLiteral("chul_wator"), "R",
                            day);
  if (a == QLatin1String("mdesign1"))
    return router_.데이타처리("*", "mdesign", "", OrderBy("msx, code"), QStringLiteral("mdesign1"), "R");
  // An unknown alias queries nothing and comes back as a result with its error text set.
  처리결과 r;
  r.오류 = QStringLiteral("no view ") + alias;
  return r;
}
