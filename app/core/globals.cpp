/*
 * Builds a station's start state and sorts customer codes by sector. Both factories lay their
 * variant's values and the working dates over the struct's defaults. The sector filters later read
 * that variant and the class codes, so one customer code can be judged differently on the two
 * stations.
 */
#include "app/core/globals.h"

#include "app/core/dates.h"
#include "app/core/text.h"

void Globals::setWorkingDates(const QDate& today) {
  yydate = dates::text(today);
  ddate = today;
  start_date1 = end_date1 = today;
  s_date = dates::monthStart(today);
  e_date = dates::monthEnd(today);
  look_code.clear();
}

Globals Globals::forDispatch(const QDate& today) {
  Globals g;
  g.variant = Variant::Dispatch;
  g.최초사용일자 = QDate(2015, 3, 8);
  for (int i = 1; i <= 20; ++i) g.amsx.push_back(QString::number(i));
  g.setWorkingDates(today);
  return g;
}

Globals Globals::forOffice(const QDate& today) {
  Globals g;
  g.variant = Variant::Office;
  g.최초사용일자 = QDate(2015, 3, 31);
  for (int i = 0; i <= 9; ++i) g.amsx.push_back(QString::number(i));
  g.v_mg = QStringLiteral("1");
  g.송장인쇄 = 1;
  g.prt_chk = 1;
  g.setWorkingDates(today);
  g.lcymd = dates::stamp(today);
  g.path_madbf = QStringLiteral("MADBF\\");
  g.path_yedbf = QStringLiteral("YEDBF\\");
  g.path_sodbf = QStringLiteral("SODBF\\");
  g.path_mdbf = QStringLiteral("MDBF\\");
  // On 21 December 2026 this gives YE261221.DBF. A later setWorkingDates() leaves lcymd and these
  // names unchanged.
  g.lcyjfname = QStringLiteral("YE") + g.lcymd + QStringLiteral(".DBF");
  g.lcsjfname = QStringLiteral("SO") + g.lcymd + QStringLiteral(".DBF");
  g.lcdsfname = QStringLiteral("DS") + g.lcymd + QStringLiteral(".DBF");
  return g;
}

bool Globals::민수_SONGCHK(const QString& scode) const {
  const QString c = variant == Variant::Dispatch ? text::withoutBlanks(scode) : scode;
  const QString& privateClass = variant == Variant::Dispatch ? MG_법인 : MG_민수;
  return c.startsWith(privateClass) || c.startsWith(MG_개인);
}

bool Globals::관수_SONGCHK(const QString& scode) const {
  // With the default classes a code starting with "4" is public for the office, but in neither
  // sector on dispatch.
  if (variant == Variant::Dispatch) return text::withoutBlanks(scode).startsWith(MG_관수);
  return scode.startsWith(MG_관수) || scode.startsWith(MG_수의);
}
