#pragma once
// The plant links of the dispatch console: what goes out over each serial line
// (the order frames) and what each reply does to the plant's queue, tickets and
// status line. Plant 1 (`Plant1Link`) and plant 2 (`Plant2Link`) are twins with
// the differences of their panels.
//
// Everything that changes a queue runs through the operation gate: replies and
// timer ticks that arrive during a registration, an issue, a removal or a
// question wait their turn.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "app/core/clock.h"
#include "app/core/console.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/plant_timers.h"
#include "app/core/traffic_log.h"
#include "app/core/work_folder.h"
#include "plant/byte_link.h"
#include "plant/operation_gate.h"
#include "plant/plant_frames.h"
#include "plant/plant_queue.h"
#include "plant/queue_editor.h"
#include "plant/reception.h"
#include "plant/ticket_issuer.h"

// The station services a plant link works with.
struct PlantContext {
  Globals& g;
  const WorkFolder& folder;
  TrafficLog& log;
  DialogService& dialogs;
  const Clock& clock;
  TimerFactory& timers;
  PlantOperationGate& gate;
  TicketIssuer& issuer;
  Console* console = nullptr;  // `dspch`: the schedule poll switch
};

// Why a send sent nothing. NotSelected is no longer given: a plant's send
// depends only on its own link, its port and "test.txt".
enum class SendResult { Sent, TestMode, NotSelected, LinkOff, BadRow, PortClosed, WriteFailed };

// What the two plants share: queue, port, status line, timer and the hooks the
// console's widgets listen on.
class PlantLinkBase {
 public:
  PlantLinkBase(PlantContext ctx, PlantQueue& queue, ByteLink* port);
  virtual ~PlantLinkBase();

  int plant() const { return queue_.plant(); }
  PlantQueue& queue() { return queue_; }
  ByteLink* port() const { return port_; }

  // Status line `통신메세지1` / `통신메세지2`.
  const QString& caption() const { return caption_; }
  // The last frame written to the line.
  const QByteArray& lastFrame() const { return lastFrame_; }
  int framesSent() const { return framesSent_; }
  // The last problem shown on the status line (closed port, bad row, ...).
  const QString& problem() const { return problem_; }
  // The configured line failed and has not been opened again yet.
  bool lineDown() const { return lineDown_; }

  std::function<void(const QString&)> onCaption;   // status line text
  std::function<void(const QString&)> onProblem;   // status line warning
  std::function<void()> onQueueChanged;            // rebuild the queue list

  // Flags of the plant timer (form properties).
  bool 신규입력 = false;   // a registered order waits to be sent
  bool 입력삭제요청 = false;
  bool 수동발행요청 = false;
  bool 생산시작 = false;
  bool 다음차생산 = false;
  int selectedRow = 0;     // the queue list's selected line

  // Starts the 500 ms plant timer (`Timer1` / `Timer2`).
  void startTimer();
  virtual void timerTick() = 0;
  virtual SendResult send() = 0;

  // `입력삭제`(plant, row): removes the row and sends the frame again.
  void 입력삭제(int row);
  // The queue list's Delete key: asks "1호기 3 번 생산 자료를 삭제합니까?" and
  // removes the row on Yes, both under one hold of the gate. True when removed.
  bool 입력삭제질문(int row);
  // `수동발행`: asks "1호기 3 번 생산 자료를 인쇄합니까?" and issues the row's
  // ticket; with the link off the row then leaves the queue (kept, with a
  // message box, when its ticket could not be stored), with the link on the
  // frame goes out again; then the day is reloaded.
  void 수동발행(int row);
  // The queue editor (a double-click on the queue list): `work` is 1 while it
  // is open, so the plant-1 timer and the schedule poll wait; edit() shows the
  // copy and returns when the dispatcher closes it. The changes then go onto
  // their orders, the frame goes out again and the list is rebuilt, under one
  // hold of the gate. False when no editor was opened (view-only station, queue
  // not writable).
  bool 대기편집(std::function<bool(int)> scheduleExists, const std::function<void(생산대기편집&)>& edit);
  // Issues row `row` when it carries a ticket quantity; true when issued.
  bool issueRow(int row);
  // `BP1_ON` / `BP2_ON` is 1.
  virtual bool linkOn() const = 0;

 protected:
  void setCaption(const QString& c);
  void report(const QString& text);
  void pollOff();
  void pollOn();
  void selectThisPlant();
  bool testMode() const;
  SendResult writeFrame(const QByteArray& frame);
  // A line that should be open is not (it failed, or did not open at start).
  bool lineConfiguredButClosed() const;
  // The line failed: "1호기 포트 … 끊김" on the status line and in the log, once.
  void lineFailed(const QString& why);
  // At every tick while a configured line is closed: opens its device again;
  // once it answers, says so ("… 다시 연결") and has the tick send the head.
  void keepLineOpen();
  bool shiftAt(int row);
  // The timer's removal or hand issue of the selected row, when one is asked.
  void runRowRequest();
  // Row 1 carries a ticket that is due but not stored (a failed or unfinished issue).
  bool rowOnePending() const;
  // The panel reported the load at the head (QueueRow::Report), kept on its row.
  void noteHeadReport(int level);
  int headReport() const;
  // A failed issue of row 1 is tried again only once the panel has started
  // that load itself: a reply meant for another load never tickets it.
  bool retryDue() const;
  // The finished load at the head may leave the queue: always, unless its
  // ticket could not be stored; then only after one more try or with the
  // dispatcher's Yes and a durable record of the load.
  bool finishedLoadMayLeave(bool* triedIssue);
  // Says on the status line why a send sent nothing (the resend button).
  void reportUnsent(SendResult r);
  bool refusedOnViewOnly();
  DialogService& dialogs() { return ctx_.dialogs; }
  // A queue row number as the questions show it: two places, right-aligned.
  static QString rowNumber(int row);

  PlantContext ctx_;
  PlantQueue& queue_;
  ByteLink* port_;
  std::unique_ptr<PlantTimer> timer_;
  QString caption_;
  QString problem_;
  QByteArray lastFrame_;
  int framesSent_ = 0;
  bool tickWaiting_ = false;     // a tick already waits for the gate
  bool lineDown_ = false;        // the line failed under way and is not back yet
};

class Plant1Link final : public PlantLinkBase {
 public:
  Plant1Link(PlantContext ctx, PlantQueue& queue, ByteLink* port);

  // `data_send`: builds `bpdata1` and sends the frame when the rules allow it.
  SendResult data_send();
  SendResult send() override { return data_send(); }
  // `bp_comm1`: applies the messages of a text that begins at an STX.
  void bp_comm1(const QByteArray& text);
  // A finished reception: parsed from its first STX once the gate is free.
  void reception(const QByteArray& text);
  // `Timer1`
  void timerTick() override;
  bool linkOn() const override { return ctx_.g.BP1_ON == 1; }
  // Button "1호기 재전송": asks, then sends; says on the status line when
  // nothing was sent.
  bool 재전송();

  static QString startCaption() { return QStringLiteral("1호기생산입력"); }

  // The form properties under their own names.
  bool& BP1신규입력 = 신규입력;
  bool& BP1입력삭제 = 입력삭제요청;
  bool& BP1수동발행 = 수동발행요청;
  bool& BP1생산시작 = 생산시작;
  bool& BP1다음차생산 = 다음차생산;

 private:
  std::unique_ptr<Plant1Reception> receiver_;
};

class Plant2Link final : public PlantLinkBase {
 public:
  Plant2Link(PlantContext ctx, PlantQueue& queue, ByteLink* port);

  // `data_send2`
  SendResult data_send2();
  SendResult send() override { return data_send2(); }
  // `bp_comm2`: the letters of a reply, acted on also while the link is off.
  void bp_comm2(const QByteArray& text);
  void reception(const QByteArray& text);
  // `Timer2`: ignores `work` and sends a new registration whatever `BP2_ON` says.
  void timerTick() override;
  bool linkOn() const override { return ctx_.g.BP2_ON == 1; }
  bool 재전송();

  bool& BP2신규입력 = 신규입력;
  bool& BP2입력삭제 = 입력삭제요청;
  bool& BP2수동발행 = 수동발행요청;
  bool& BP2생산시작 = 생산시작;
  bool& BP2다음차생산 = 다음차생산;

 private:
  std::unique_ptr<Plant2Reception> receiver_;
};
