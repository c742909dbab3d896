/*
 * Gives a queue row its final ticket number without storing or printing a ticket. It takes the
 * number after the highest known one, marks the row, then records, logs and announces the issue.
 */
#include "demo_issuer.h"

#include "core/dates.h"
#include "plant_queue.h"

DemoIssuer::DemoIssuer(TicketNumbers& numbers, TrafficLog& log, const Globals& g)
    : numbers_(numbers), log_(log), g_(g) {}

TicketIssuer::Result DemoIssuer::issue(int plant, int row, PlantQueue& queue) {
  const QueueRow r = queue.row(row);
  QDate day = dates::parse(g_.yydate);
  if (!day.isValid()) day = g_.ddate;
  QString why;
  const auto highest = numbers_.highestCono(day, &why);
  if (!highest) return {false, 0, QStringLiteral("송장번호를 읽지 못했습니다: ") + why};
  // No ticket is stored here, so the highest number read may stay behind; with highest 120 and
  // last_ 121 the next is 122.
  const long long cono = std::max(last_, *highest) + 1;
  // The real issue commits its ticket here; the queue learns of it right after.
  if (!queue.markIssued(row, cono, &why)) return {false, 0, QStringLiteral("송장 발행 표시 실패: ") + why};
  // Advanced only after the row is marked, so a failed attempt uses up no number.
  last_ = cono;
  const Issued done{plant, row, r.cono, cono, r.cno.trimmed()};
  issued_.push_back(done);
  log_.editlog(QStringLiteral("송장 발행 %1호기 %2번 줄 차량 %3: 가번호 %4 -> "
                              "송장번호 %5 (데모: 인쇄 안 함)")
                   .arg(plant)
                   .arg(row)
                   .arg(done.truck)
                   .arg(done.provisional)
                   .arg(done.final));
  if (onIssued) onIssued(done);
  return {true, cono, {}};
}
