/*
 * Turns typed text into the console's working date and reloads its day, or keeps the previous
 * text.
 */
#include "app/ui/controls/logic/working_date.h"

#include "app/core/dates.h"

QString 작업일자::boxText(const QDate& d) { return dates::text(d) + kSuffix; }

QString 작업일자::enter(const QString& typed, const QString& previous) {
  const QDate d = dates::parse(typed.left(10));
  if (!d.isValid()) {
    dialogs_.show({kBadDate, kBadDateTitle, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return previous;
  }
  const QString shown = boxText(d);
  // The date must be stored before tot_yejung runs, which reloads the day for it.
  g_.yydate = shown.left(10);
  if (kind_ == 콘솔::출하) {
    g_.now_recno = 1;
    g_.ccode = 1;
    console_.tot_yejung();
  } else {
    console_.tot_yejung();
    console_.focusScheduleGrid();
  }
  return shown;
}
