#pragma once
// The status-action service of the shipping database: finds the ticket by its
// date and number, refuses what the station may not change (a day up to the
// cut-over date; on a view-only station everything but the reissue; on a
// station without the ticket-editing right every action but the reissue),
// asks the action's question, then in one transaction on the shipping
// connection stores the new status and, when the ticket came into or left the
// count, recounts its schedule. After the commit the truck's trip count
// follows and a corrected issue opens the ticket editor on a copy in the print
// buffer. Every screen that changes a ticket's status uses this class.
//
// A reissue prints first and is marked 2 "재발" only once its print could be
// started: a station that cannot print changes nothing and says why. A
// view-only station's reissue is a reprint of a lost ticket: it prints the
// ticket and stores nothing.

#include <QDate>
#include <QVariantMap>
#include <functional>

#include "tickets/status/status_transitions.h"
#include "tickets/status/ticket_status.h"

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
  static inline const QString kSaveFailed = QStringLiteral("송장 상태를 저장하지 못했습니다.");
  static inline const QString kReissuedNotMarked =
      QStringLiteral("송장은 인쇄되었으나 재발행 표시를 저장하지 못했습니다.");
  static QString cutOverMessage(const QDate& cutOver);

 private:
  // One status change as stored: the ticket found, its row after the change,
  // the transition and its truck.
  struct 저장결과 {
    상태작업결과 결과;
    bool 찾음 = false;
    QVariantMap 행;
    송장상태::전이 전이;
    QString 차량;
  };
  저장결과 store(상태작업 action, const QDate& day, const 송장위치& ticket, const Options& options,
                 const QString& saveFailed = kSaveFailed);
  상태작업결과 reissue(const QDate& day, const 송장위치& ticket, const Options& options, bool reprintOnly);
  static 송장상태::상태 상태of(const QVariantMap& row);
  static QVariantMap withStatus(QVariantMap row, const 송장상태::상태& after);
  상태작업결과 refuse(const QString& message);
  상태작업결과 fail(const QString& message, const QString& detail);
  상태작업결과 openCorrection(QVariantMap ticket, 상태작업결과 r);

  Station& s_;
  재발행인쇄* printing_;
};
