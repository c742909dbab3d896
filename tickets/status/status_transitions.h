#pragma once
// The status transitions of a ticket: from its stored status and an action, the
// status it gets, or nothing to store. Whether the ticket counts before and
// after decides whether its schedule is recounted and its truck's trip count
// moves; every action follows the one counting rule.

#include <QString>

#include "tickets/status/ticket_status.h"

namespace 송장상태 {

// What the transitions read and write of a ticket.
struct 상태 {
  int CHEK = 0;
  QString CHEK_CONT;
  QString remk;
  QString bno;
};

struct 전이 {
  bool 쓰기 = false;  // something to store; false leaves the ticket as it is
  상태 후;            // the status to store
  bool 집계전 = false, 집계후 = false;

  bool 집계변경() const { return 쓰기 && 집계전 != 집계후; }
  // +1 when the ticket comes into the count, -1 when it leaves it.
  int 운행증감() const { return 집계변경() ? (집계후 ? 1 : -1) : 0; }
};

// The status words the actions write.
inline const QString k삭제 = QStringLiteral("삭제");
inline const QString k복구 = QStringLiteral("복구");
inline const QString k회차 = QStringLiteral("회차");
inline const QString k재발 = QStringLiteral("재발");
inline const QString k수정 = QStringLiteral("수정");
inline const QString k호기 = QStringLiteral("호기");
inline const QString k탕수 = QStringLiteral("탕수");
inline const QString k임의회차 = QStringLiteral("임의 회차");

// The other plant of a plant code: "1" and "2" swap, "3" and "4" swap.
QString 다른호기(const QString& bno);

전이 상태전이(상태작업 action, const 상태& before, const TicketStatusActions::Options& options);

// The question each action asks first.
QString 질문(상태작업 action);

}  // namespace 송장상태
