/*
 * Gives a queue row the next ticket number of the work date, marks it issued and writes a log
 * line.
 */
#include "logging_issuer.h"

#include <algorithm>

#include "core/dates.h"
#include "plant_queue.h"

TicketIssuer::Result LoggingTicketIssuer::issue(int plant, int row, PlantQueue& queue) {
  const QueueRow r = queue.row(row);
  QDate day = dates::parse(g_.yydate);
  if (!day.isValid()) day = g_.ddate;
  QString why;
  const auto highest = numbers_.highestCono(day, &why);
  if (!highest) return {false, 0, QStringLiteral("송장번호를 읽지 못했습니다: ") + why};
  // No ticket is saved, so the day's highest may lag behind last_: with 41 and 42 the next number
  // is 43.
  const long long cono = std::max(last_, *highest) + 1;
  if (!queue.markIssued(row, cono, &why)) return {false, 0, QStringLiteral("송장 발행 표시 실패: ") + why};
  // Moved on after the mark succeeds, so a failed mark uses up no number.
  last_ = cono;
  ++issued_;
  g_.ccode = g_.v_ccode = int(r.code);
  log_.editlog(QStringLiteral("송장 발행 %1호기 %2번 줄 차량 %3: 가번호 %4 -> 송장번호 %5 (저장·인쇄 안 함)")
                   .arg(plant)
                   .arg(row)
                   .arg(r.cno.trimmed())
                   .arg(r.cono)
                   .arg(cono));
  return {true, cono, {}};
}
