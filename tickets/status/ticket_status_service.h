#pragma once
// The status-action service of the shipping database: finds the ticket by its
// date and number, refuses what the station may not change (a view-only
// station, a day up to the cut-over date, and every action but the reissue on
// a station without the ticket-editing right), asks the action's question,
// then in one transaction on the shipping connection stores the new status
// and, when the ticket came into or left the count, recounts its schedule.
// After the commit the truck's trip count follows, a reissue is printed and a
// corrected issue opens the ticket editor on a copy in the print buffer.
// Every screen that changes a ticket's status uses this class.

#include <QDate>
#include <functional>

#include "ticket_status.h"

struct Station;
class 재발행인쇄;

class TicketStatusService final : public TicketStatusActions {
 public:
  // printing: where a reissue prints; null prints nothing (the status is still
  // stored).
  explicit TicketStatusService(Station& station, 재발행인쇄* printing = nullptr);

  상태작업결과 apply(상태작업 action, const 송장위치& ticket, const Options& options) override;

  // The truck's trip count moved by one ("UP" or "DW"); by default the running
  // console's `carupdw`.
  std::function<void(const QString& cno, const QString& direction)> tripCounter;

  // Opens the ticket editor for a corrected issue, after the ticket went into
  // record 1 of the print buffer `song3_prt` and `수정발행` = 1, `임의발행` = 0
  // were set; the screens give the form opener. Without it the corrected issue
  // only stores its status.
  std::function<void()> correctionEditor;

  static inline const QString kViewOnly = QStringLiteral("여기서는 조회만 됩니다");
  static inline const QString kTitle = QStringLiteral("아니오 예");
  // A station without the ticket-editing right asked for a change other than a reissue.
  static inline const QString kNoRight = QStringLiteral("이 자리에서는 송장을 수정할 수 없습니다 (송장수정 권한 없음)");
  static QString cutOverMessage(const QDate& cutOver);

 private:
  상태작업결과 refuse(const QString& message);
  상태작업결과 fail(const QString& message, const QString& detail);
  상태작업결과 openCorrection(QVariantMap ticket, 상태작업결과 r);

  Station& s_;
  재발행인쇄* printing_;
};
