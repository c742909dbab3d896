#pragma once
// The state of the office console and what changes it, without any widget:
// the day load `tot_yejung` (own or legacy by the cut-over date) with its
// class totals and month figures, the schedule rows `rye_disp` of the grid and
// their row change, the ticket list of the chosen schedule, the 30-second poll
// `TmrYejung`, and the status line of a failed read. The console's panels
// show what it holds and listen to its signals.
//
// A failed read (the server not reachable, a statement refused, a legacy day
// on a station without the legacy connection) shows one status line and keeps
// the last view and the poll's stored figures; writes wait until a reload of
// the work date succeeds.

#include <QDate>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/core/plant_timers.h"
#include "app/station.h"
#include "office/console/office_poll.h"
#include "office/console/office_reads.h"
#include "office/console/office_totals.h"
#include "reports/frame/customer_classes.h"
#include "schedules/schedule_lookup.h"
#include "schedules/schedule_writes.h"

class OfficeConsoleModel : public QObject {
  Q_OBJECT
 public:
  // guard runs the poll's tick as an operator action (guardedAction on the
  // running station); without one it runs as it is.
  using Guard = std::function<void(const QString& program, const std::function<void()>& body)>;
  OfficeConsoleModel(Station& station, TimerFactory& timers, Guard guard = {}, QObject* parent = nullptr);
  ~OfficeConsoleModel() override;

  Station& station() { return s_; }
  Globals& g() { return s_.g; }

  // The cursors other forms find in the station's store.
  static inline const QString kSchedules = QStringLiteral("rye_disp");
  static inline const QString kTickets = QStringLiteral("saview");
  static inline const QString kCustomers = QStringLiteral("ger");
  static inline const QString kTicketList = QStringLiteral("TO_거래처별송장");

  // --- start -------------------------------------------------------------------
  // The form's Load: the defaults of the office form (plant and moisture method
  // of process control, the report kind, the highlighted rows, the class of a
  // new entry) and the start visibility of the entry controls.
  void 로드();
  // The form's Init: `work` 0, the day loaded, the poll on.
  void 시작();

  // --- day -----------------------------------------------------------------------
  void tot_yejung();
  // `grid3_ini`: the schedules of the day shown read again; the first is current.
  void grid3_ini();
  // The schedule grid's row change (row -1: no current row). In change mode
  // it loads the row into the boxes.
  void 예정행변경(int row);
  // Makes the schedule with that number current and runs the row change;
  // false when the day shown has none.
  bool 예정선택(int code);
  // `거래처별출하현황`: the ticket list of the current schedule.
  void 거래처별출하현황();
  // The ticket list's row change.
  void 송장행변경(int row);

  // --- poll ----------------------------------------------------------------------
  void setPollEnabled(bool on);
  bool pollEnabled() const { return poll_; }
  // One tick of `TmrYejung`.
  사무감시::결과 폴();

  // --- entry area ----------------------------------------------------------------
  // The boxes a row change fills in change mode.
  void set입력상자(예정입력상자* boxes) { boxes_ = boxes; }
  // Whether the operator is at work elsewhere right now (a box being typed
  // into, a form over the console): a reload then leaves the focus where it
  // is. The form answers; without an answer nobody is.
  std::function<bool()> operatorBusy;
  // The boxes as they stand are the ones last loaded or emptied: what differs
  // later is an edit not yet saved, which a reload never overwrites.
  void 입력기억();
  bool 고친칸있음() const;
  void set수정모드(bool on);
  bool 수정모드() const { return edit_; }
  void set상태단추(bool shown);
  bool 상태단추() const { return statusGroup_; }

  // --- what the views show -------------------------------------------------------
  QDate 작업일() const;
  // The date of the rows shown (invalid before the first successful load).
  QDate 표시일() const { return shown_; }
  bool 옛날자료() const { return s_.g.qrn_work == 0; }
  // `Command3`, `Command1` and `예정수정` shown.
  bool 입력보임() const { return entryShown_; }
  const Cursor& 예정() const { return *schedules_; }
  int 예정현재() const { return current_; }
  // What the edit boxes were filled with when schedule `code` was picked;
  // nullopt when they hold another schedule's (or none).
  std::optional<예정원본> 수정원본(int code) const {
    return picked_ && picked_->first == code ? std::optional<예정원본>(picked_->second) : std::nullopt;
  }
  const Cursor& 송장목록() const { return *ticketList_; }
  bool 송장목록있음() const { return listBound_; }
  const 사무집계::일합계& 합계() const { return totals_; }
  const 사무집계::연월& 연월() const { return year_; }
  // The status line: empty while every read succeeds.
  const QString& 상태글() const { return status_; }
  // The state word of the ticket list by the schedule's progress mark `chkman`.
  static QString 상태말(const QString& chkman);

 signals:
  void dayShown();             // totals, month list, entry visibility
  void scheduleGridChanged();  // the grid's rows and current row
  void scheduleGridRedraw();   // the grey row moved
  void ticketListChanged();
  void ticketListRedraw();  // the cyan row moved
  void statusChanged();
  void focusScheduleGridRequested();
  void pollChanged(bool on);
  void editModeChanged(bool on);
  void statusGroupChanged(bool shown);

 private:
  enum class 상태종류 { 없음, 읽기, 감시 };
  void setStatus(상태종류 kind, const QString& text, const QString& detail);
  void clearStatus(상태종류 kind);
  void 예정묶기(const Cursor& rows, const Cursor& customers);
  // `month1` as the day load left it; false with the reason.
  bool 월표쓰기(const std::vector<QVariantMap>& days, QString* error);
  void clearTicketList();
  QDate 읽을날() const;
  void 상자채우기();
  // The row change: the ticket list of the row, the poll switched on (an
  // operator's move), the boxes loaded in change mode (unless they hold an edit).
  void 행변경(int row, bool fillBoxes, bool pollOn);

  Station& s_;
  Guard guard_;
  LegacyShipments legacy_;
  사무출하자료 reads_;
  사무감시 감시_;
  std::unique_ptr<PlantTimer> timer_;
  거래처분류표 분류_;
  bool poll_ = false;
  bool edit_ = false;
  bool statusGroup_ = false;
  bool entryShown_ = true;
  bool listBound_ = false;
  int current_ = -1;
  std::optional<std::pair<int, 예정원본>> picked_;
  QDate shown_;
  std::shared_ptr<Cursor> schedules_, tickets_, ticketList_;
  사무집계::일합계 totals_;
  사무집계::연월 year_;
  QString status_;
  상태종류 statusKind_ = 상태종류::없음;
  예정입력상자* boxes_ = nullptr;
  std::map<int, QString> loaded_;
};
