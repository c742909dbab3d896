/*
 * Keeps the two batch panels supplied from their waiting queues and follows their replies. Replies
 * and timer ticks pass through the operation gate, so they never run in the middle of a removal, a
 * hand issue or its question. A reply notes how far row 1 has come, issues its ticket and, at the
 * end of the load, shifts the queue and sends the next rows; a tick reopens a lost line, sends new
 * entries and carries out row requests left in flags. PlantLinkBase holds what the plants share;
 * the derived links differ in frame, reply format and conditions.
 */
#include "plant/plant_link.h"

#include <algorithm>

#include "app/core/dates.h"
#include "plant/log_text.h"
#include "plant/plant_replies.h"
#include "plant/unissued_loads.h"

using plantreply::Rule1;

// --- shared -------------------------------------------------------------------

PlantLinkBase::PlantLinkBase(PlantContext ctx, PlantQueue& queue, ByteLink* port)
    : ctx_(ctx), queue_(queue), port_(port), timer_(ctx.timers.create(false)) {
  if (port_) port_->onFailure = [this](const QString& why) { lineFailed(why); };
  timer_->timeout = [this] {
    if (tickWaiting_) return;  // one waiting tick is enough
    // The flag goes up only when the gate will queue this tick; later ticks are dropped until it
    // has run, so a long operation leaves one tick behind, not a row of them.
    tickWaiting_ = ctx_.gate.busy();
    ctx_.gate.run([this] {
      tickWaiting_ = false;
      timerTick();
    });
  };
}

PlantLinkBase::~PlantLinkBase() {
  if (port_) port_->onFailure = nullptr;  // the line may outlive the link
}

void PlantLinkBase::startTimer() { timer_->start(500); }

void PlantLinkBase::setCaption(const QString& c) {
  caption_ = c;
  if (onCaption) onCaption(c);
}

// The text also stays in problem_, which the hand issue's failure box and the record of an
// unissued load quote as the reason, so the latest report counts.
void PlantLinkBase::report(const QString& text) {
  problem_ = text;
  ctx_.log.editlog(text);
  if (onProblem) onProblem(text);
}

void PlantLinkBase::pollOff() {
  if (ctx_.console) ctx_.console->setPollEnabled(false);
}

void PlantLinkBase::pollOn() {
  if (ctx_.console) ctx_.console->setPollEnabled(true);
}

void PlantLinkBase::selectThisPlant() {
  ctx_.g.BP1_SELE = plant() == 1 ? 1 : 0;
  ctx_.g.BP2_SELE = plant() == 2 ? 1 : 0;
}

bool PlantLinkBase::testMode() const { return ctx_.folder.exists(QString::fromLatin1(markers::kTest)); }

SendResult PlantLinkBase::writeFrame(const QByteArray& frame) {
  const QString p = QString::number(plant());
  if (lineConfiguredButClosed()) {
    report(p + QStringLiteral("호기 포트 ") + port_->deviceName() + QStringLiteral(" 끊김: 오더를 보내지 않았습니다"));
    return SendResult::PortClosed;
  }
  if (!port_ || !port_->isOpen()) {
    report(p + QStringLiteral("호기 포트가 열려 있지 않습니다"));
    return SendResult::PortClosed;
  }
  // A short count is a failure just as -1 is, since part of a frame is no order. lastFrame_ and
  // framesSent_ change only for frames written whole.
  if (port_->write(frame) != frame.size()) {
    // The line has failed with the write (and said so); the frame is lost.
    lineFailed(QStringLiteral("쓰기 실패"));
    report(p + QStringLiteral("호기 오더 전송 실패: 포트 ") + port_->deviceName() +
           QStringLiteral(" 끊김, 오더를 보내지 않았습니다"));
    return SendResult::WriteFailed;
  }
  lastFrame_ = frame;
  ++framesSent_;
  return SendResult::Sent;
}

bool PlantLinkBase::lineConfiguredButClosed() const { return port_ && port_->configured() && !port_->isOpen(); }

void PlantLinkBase::lineFailed(const QString& why) {
  // A failed write can arrive here twice, from the line's own onFailure and from writeFrame; the
  // flag keeps it to one report per outage, until keepLineOpen clears it.
  if (lineDown_) return;
  lineDown_ = true;
  report(QStringLiteral("%1호기 포트 %2 끊김: %3").arg(plant()).arg(port_ ? port_->deviceName() : QString(), why));
}

void PlantLinkBase::keepLineOpen() {
  if (!lineConfiguredButClosed()) return;
  QString why;
  if (!port_->reopen(&why)) return;  // tried again at the next tick, without a word more
  // Read before it is cleared: a line that failed under way is reported as connected again, one
  // that was merely closed as open.
  const bool wasDown = lineDown_;
  lineDown_ = false;
  report(QStringLiteral("%1호기 포트 %2 ").arg(plant()).arg(port_->deviceName()) +
         (wasDown ? QStringLiteral("다시 연결") : QStringLiteral("열림")));
  // Frames sent while the line was away never reached the panel: the head of
  // the queue goes out again, as a registration's frame would.
  신규입력 = true;
}

bool PlantLinkBase::shiftAt(int row) {
  QString why;
  if (!queue_.up_data(row, &why)) {
    report(QStringLiteral("%1호기 생산대기 자료를 옮기지 못했습니다: ").arg(plant()) + why);
    return false;
  }
  return true;
}

// Takes the row out without asking, by shifting the queue at it, then sends. The timer's row
// request calls it directly, 입력삭제질문 after a yes; the latter already holds the gate, and the second
// hold only raises the count.
void PlantLinkBase::입력삭제(int row) {
  if (row <= 0 || row > PlantQueue::kRows) return;
  PlantOperationGate::Hold hold(ctx_.gate);
  selectThisPlant();
  (plant() == 1 ? ctx_.g.ip_pos : ctx_.g.ip_pos2) = row;
  shiftAt(row);
  send();
  입력삭제요청 = false;
  if (onQueueChanged) onQueueChanged();
}

bool PlantLinkBase::입력삭제질문(int row) {
  if (row <= 0 || row > PlantQueue::kRows) return false;
  // The question and the removal it asks about are one operation: a reply that
  // arrives while the box is open waits, so the row asked about is the row removed.
  PlantOperationGate::Hold hold(ctx_.gate);
  if (refusedOnViewOnly()) return false;
  const QString q = QString::number(plant()) + QStringLiteral("호기") + rowNumber(row) +
                    QStringLiteral(" 번 생산 자료를 삭제합니까?");
  if (ctx_.dialogs.show({q, QStringLiteral("생산입력 자료 삭제"), DialogService::Icon::Stop,
                         DialogService::Buttons::YesNo, DialogService::Answer::No}) != DialogService::Answer::Yes)
    return false;
  입력삭제요청 = true;
  입력삭제(row);
  return true;
}

// Issues a row's ticket by hand. One hold spans the question and the issue, so replies cannot
// shift the queue under the row asked about. Row kRows itself is not accepted.
void PlantLinkBase::수동발행(int row) {
  if (row <= 0 || row >= PlantQueue::kRows) return;
  PlantOperationGate::Hold hold(ctx_.gate);
  if (refusedOnViewOnly()) return;
  selectThisPlant();
  (plant() == 1 ? ctx_.g.ip_pos : ctx_.g.ip_pos2) = row;
  if (queue_.issued(row)) {
    report(QStringLiteral("%1 호기 이미 발행되었습니다.").arg(plant()));
    return;
  }
  const QString q = QString::number(plant()) + QStringLiteral("호기") + rowNumber(row) +
                    QStringLiteral(" 번 생산 자료를 인쇄합니까?");
  if (ctx_.dialogs.show({q, QStringLiteral("생산입력 자료 인쇄"), DialogService::Icon::Stop,
                         DialogService::Buttons::YesNo}) != DialogService::Answer::Yes)
    return;
  issueRow(row);
  // With the link off the row is shifted out here instead of at a panel's reply, unless its ticket
  // is still pending; then it stays, so the load is not lost. With the link on it stays for the
  // replies to finish.
  if (!linkOn()) {
    if (queue_.row(row).issuePending()) {
      dialogs().show({QString::number(plant()) +
                          QStringLiteral("호기 송장을 저장하지 못했습니다. 생산대기에 남겨 두었습니다.\n") + problem_,
                      QStringLiteral("송장 저장 실패"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    } else {
      shiftAt(row);
    }
  } else {
    send();
  }
  if (ctx_.console) ctx_.console->tot_yejung();
  if (onQueueChanged) onQueueChanged();
}

// Opening and applying each hold the gate, the edit between them does not. Returns true once the
// editor has run, even when saving failed; the failure is reported and the queue is sent all the
// same.
bool PlantLinkBase::대기편집(std::function<bool(int)> scheduleExists,
                          const std::function<void(생산대기편집&)>& edit) {
  if (refusedOnViewOnly()) return false;
  생산대기편집 editor(queue_, std::move(scheduleExists));
  {
    PlantOperationGate::Hold hold(ctx_.gate);
    QString why;
    if (!editor.열기(&why)) {
      report(QStringLiteral("%1호기 생산대기를 고칠 수 없습니다: ").arg(plant()) + why);
      return false;
    }
  }
  {
    // Replies go on being handled meanwhile; only the timer and the poll wait.
    ScopedWork busy(ctx_.g.work);
    edit(editor);
  }
  // Replies may have shifted or issued rows during the edit, so 반영 can meet another queue than 열기
  // did; the hold keeps it still while the changes are applied.
  PlantOperationGate::Hold hold(ctx_.gate);
  const 생산대기편집::반영결과 r = editor.반영();
  if (!r.ok) {
    report(QStringLiteral("%1호기 생산대기 고친 내용 저장 실패: ").arg(plant()) + r.error);
  } else {
    for (const QString& note : r.notes) ctx_.log.editlog(note);
    if (!r.notes.isEmpty())
      ctx_.dialogs.show({r.notes.join(u'\n'), QStringLiteral("생산대기 수정"), DialogService::Icon::Exclamation,
                         DialogService::Buttons::Ok});
  }
  send();
  if (onQueueChanged) onQueueChanged();
  return true;
}

// False means either that no ticket is due or that the issue failed.
bool PlantLinkBase::issueRow(int row) {
  // A free row or a mortar companion (no ticket quantity) gets no ticket.
  if (!queue_.row(row).carriesTicket()) return false;
  const TicketIssuer::Result res = ctx_.issuer.issue(plant(), row, queue_);
  if (!res.issued && !res.message.isEmpty()) report(res.message);
  if (res.issued && !res.warning.isEmpty()) report(res.warning);
  return res.issued;
}

// Stores the panel's progress with row 1, where headReport reads it back as s_seen. The level
// later decides whether a failed issue is tried again and whether the end of a load may shift the
// queue.
void PlantLinkBase::noteHeadReport(int level) {
  if (queue_.row(1).isFree()) return;
  QString why;
  if (!queue_.markReported(1, level, &why))
    report(QStringLiteral("%1호기 생산 진행을 기록하지 못했습니다: ").arg(plant()) + why);
}

int PlantLinkBase::headReport() const { return queue_.row(1).s_seen; }

// A failed issue is repeated only for a load the panel has reported as started; an earlier reply
// must not produce a ticket for a row still waiting.
bool PlantLinkBase::retryDue() const { return rowOnePending() && headReport() >= QueueRow::kStarted; }

bool PlantLinkBase::rowOnePending() const {
  const QueueRow r = queue_.row(1);
  return r.carriesTicket() && !queue_.issued(1) && r.issuePending();
}

bool PlantLinkBase::refusedOnViewOnly() {
  if (!ctx_.g.viewOnly()) return false;
  ctx_.dialogs.show({QStringLiteral("여기서는 조회만 됩니다"), QString(), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
  return true;
}

QString PlantLinkBase::rowNumber(int row) { return QString::number(row).rightJustified(2, u' '); }

// Decides whether row 1 may be shifted out once the panel is done with it. Yes when no ticket is
// pending, when a last issue succeeds, or when the operator gives the ticket up and the load is
// recorded as unissued. triedIssue is shared with the reply handler's own attempt, so one reply
// does not try the same load twice.
bool PlantLinkBase::finishedLoadMayLeave(bool* triedIssue) {
  if (!rowOnePending()) return true;
  // One more try, as at any reply, once the panel has started this load.
  if (!*triedIssue && headReport() >= QueueRow::kStarted) {
    *triedIssue = true;
    (plant() == 1 ? ctx_.g.ip_pos : ctx_.g.ip_pos2) = 1;
    if (issueRow(1)) return true;
  }
  const QueueRow r = queue_.row(1);
  const QString p = QString::number(plant());
  const QString q = p + QStringLiteral("호기 1 번 생산 자료의 송장을 저장하지 못했습니다.\n(차량 ") + r.cno.trimmed() +
                    QStringLiteral(", 예정 %1 번, %2 ㎥)\n\n").arg(r.code).arg(r.s_lube, 0, 'f', 2) +
                    QStringLiteral("생산이 끝난 이 자료를 미발행으로 기록하고 넘기겠습니까?");
  if (!ctx_.dialogs.yes(q, QStringLiteral("송장 미발행"), DialogService::Icon::Exclamation)) {
    ctx_.log.editlog(p + QStringLiteral("호기 송장 미발행 자료를 생산대기에 그대로 둡니다: 차량 ") + r.cno.trimmed());
    return false;
  }
  QDate day = dates::parse(ctx_.g.yydate);
  if (!day.isValid()) day = ctx_.g.ddate;
  QString why;
  // The record must be stored before the row may go, since the shift takes the load out of the
  // queue; when it fails, the row stays.
  if (!unissuedloads::record(queue_.store(), plant(), 1, r, day, ctx_.clock.now(), problem_, &why)) {
    report(p + QStringLiteral("호기 미발행 기록을 남기지 못해 생산 자료를 넘기지 않았습니다: ") + why);
    return false;
  }
  ctx_.log.editlog(p + QStringLiteral("호기 송장 미발행 기록: 예정 %1 번 차량 %2 %3 ㎥ 가번호 %4")
                           .arg(r.code)
                           .arg(r.cno.trimmed())
                           .arg(r.s_lube, 0, 'f', 2)
                           .arg(r.cono));
  return true;
}

// data_send and data_send2 return test mode and link off in silence; the resend calls this so that
// the operator learns why nothing went out.
void PlantLinkBase::reportUnsent(SendResult r) {
  const QString p = QString::number(plant());
  switch (r) {
    case SendResult::TestMode:
      report(p + QStringLiteral("호기 시험 모드(test.txt): 오더를 보내지 않았습니다"));
      break;
    case SendResult::LinkOff:
      report(p + QStringLiteral("호기 판넬 연결안함: 오더를 보내지 않았습니다"));
      break;
    case SendResult::NotSelected:
      report(p + QStringLiteral("호기가 선택되지 않아 오더를 보내지 않았습니다"));
      break;
    case SendResult::Sent:
    case SendResult::BadRow:       // reported with the row's problem
    case SendResult::PortClosed:   // reported by the write
    case SendResult::WriteFailed:
      break;
  }
}

// --- plant 1 ------------------------------------------------------------------

Plant1Link::Plant1Link(PlantContext ctx, PlantQueue& queue, ByteLink* port) : PlantLinkBase(ctx, queue, port) {
  caption_ = startCaption();
  if (port_) {
    receiver_ = std::make_unique<Plant1Reception>(*port_, ctx_.clock, ctx_.timers);
    receiver_->log = [this](const QString& line) { ctx_.log.editlog(line); };
    receiver_->onReception = [this](const QByteArray& t) { reception(t); };
  }
}

SendResult Plant1Link::data_send() {
  const auto all = queue_.rows();
  const plantframe::Slots s = plantframe::bpdata_put({all[1], all[2], all[3]});
  // The slot texts go into bpdata1 rows 1 to 3 before any check, so they are current even when
  // test mode or a link that is off stops the frame.
  for (int i = 0; i < 3; ++i) ctx_.g.bpdata1[i + 1][8] = QString::fromLatin1(s.slot[i]);
  if (testMode()) return SendResult::TestMode;
  ctx_.g.panno = QStringLiteral("1");
  // Only this plant's own link decides; `BP1_SELE` records the plant last
  // served and never holds a plant's queue back after the other plant's work.
  if (!(ctx_.g.com1_use == QLatin1String("1") || ctx_.g.BP1_ON == 1)) return SendResult::LinkOff;
  // Checked after the link, so a row that does not fit is reported only when a frame was due. One
  // such row holds back the whole frame.
  if (!s.problem.isEmpty()) {
    report(QStringLiteral("1호기 오더를 보내지 않았습니다. ") + s.problem);
    return SendResult::BadRow;
  }
  return writeFrame(plantframe::plant1Frame(s.slot));
}

void Plant1Link::reception(const QByteArray& text) {
  const QByteArray t = fromFirstStx(text);
  if (t.isEmpty()) return;  // only logged
  ctx_.gate.run([this, t] { bp_comm1(t); });
}

// Handles one reception, which may hold several messages, in order: note the level, retry a failed
// issue, then act on the message's rule. With BP1_ON at 0 the reply is dropped. Polling is off
// meanwhile and comes back on at both ways out.
void Plant1Link::bp_comm1(const QByteArray& text) {
  pollOff();
  if (ctx_.g.BP1_ON == 0) {
    pollOn();
    return;
  }
  PlantOperationGate::Hold hold(ctx_.gate);
  ctx_.g.pbsangsan = true;
  const auto messages = plantreply::splitPlant1(text);
  // One issue attempt per reply and row: a failed issue is tried again at
  // every later reply once the panel has started that very load.
  bool tried = false;
  auto tryIssue = [&] {
    if (tried) return;
    tried = true;
    ctx_.g.ip_pos = 1;
    issueRow(1);
  };
  for (const auto& m : messages) {
    if (!m.wellFormed) {
      if (m.text.size() >= 16) ctx_.log.editlog(QStringLiteral("event 1 ignored:") + plantlog::escaped(m.text) + "->");
      continue;
    }
    if (m.rule == Rule1::FirstWeighing)
      noteHeadReport(QueueRow::kStarted);
    else if (m.showsProduction())
      noteHeadReport(QueueRow::kProducing);
    // Comes after the level is noted, so a FirstWeighing can already count as started here; the
    // attempt in its case below then does nothing, as tried is set.
    if (retryDue()) tryIssue();
    switch (m.rule) {
      case Rule1::FirstWeighing:
        ctx_.g.batch_count1 = 1;
        setCaption(plantreply::plant1Caption(m.rule, 1));
        if (!queue_.issued(1)) tryIssue();
        break;
      case Rule1::BatchWeighing:
      case Rule1::Discharging:
      case Rule1::Weighed:
        ctx_.g.batch_count1 = m.batch();
        setCaption(plantreply::plant1Caption(m.rule, m.batch()));
        break;
      case Rule1::LoadDone:
        ctx_.g.batch_count1 = 0;
        setCaption(plantreply::plant1Caption(m.rule, 0));
        // A repeated or stray "done" must not drop a waiting order that was
        // never produced, issued or not: shift only a load the panel reported.
        if (headReport() < QueueRow::kProducing) {
          ctx_.log.editlog(QStringLiteral("event 1 ignored (row 1 not in production):") + plantlog::escaped(m.text) +
                           "->");
          continue;
        }
        // On a no the row stays at the head and nothing is sent; its level stays too, so a later
        // done message gets here again.
        if (!finishedLoadMayLeave(&tried)) continue;
        ctx_.g.ip_pos = 1;
        // Sends only after a successful shift and when the new row 1 has a quantity; an emptied
        // queue sends no frame.
        if (shiftAt(1) && queue_.row(1).lube > 0) data_send();
        tried = false;  // the next row is another load
        if (onQueueChanged) onQueueChanged();
        continue;
      case Rule1::None: break;
    }
  }
  ctx_.g.pbsangsan = false;
  pollOn();
  if (onQueueChanged) onQueueChanged();
}

// Carries out one request per tick: with both flags set the removal goes first and the hand issue
// waits for the next tick. The flag is cleared even when the row was refused, so a dropped request
// does not return.
void PlantLinkBase::runRowRequest() {
  // The row in production stays: its removal or hand issue is dropped.
  const bool rowInProduction = 생산시작 && selectedRow == 1;
  if (입력삭제요청) {
    if (!rowInProduction) {
      pollOff();
      입력삭제(selectedRow);
      pollOn();
    }
    입력삭제요청 = false;
  } else if (수동발행요청) {
    if (!rowInProduction) {
      pollOff();
      수동발행(selectedRow);
      pollOn();
    }
    수동발행요청 = false;
  }
}

void Plant1Link::timerTick() {
  // The line is looked after also while the console is busy; the frame waits.
  keepLineOpen();
  if (ctx_.g.work == 1 || 다음차생산) return;
  // keepLineOpen may just have set 신규입력; the frame then goes out in this same tick. While BP1_ON
  // is not 1 the flag waits and row requests go on.
  if (신규입력 && ctx_.g.BP1_ON == 1) {
    pollOff();
    data_send();
    // Cleared whatever data_send answered, so a refused frame is not repeated at each tick; after
    // a lost line keepLineOpen sets it again.
    신규입력 = false;
    pollOn();
  } else {
    runRowRequest();
  }
}

bool Plant1Link::재전송() {
  PlantOperationGate::Hold hold(ctx_.gate);
  if (!ctx_.dialogs.yes(QStringLiteral("1호기 판넬 오더 재전송 하시겠습니까?"), QStringLiteral("전송 확인"))) return false;
  const SendResult r = data_send();
  reportUnsent(r);
  return r == SendResult::Sent;
}

// --- plant 2 ------------------------------------------------------------------

Plant2Link::Plant2Link(PlantContext ctx, PlantQueue& queue, ByteLink* port) : PlantLinkBase(ctx, queue, port) {
  if (port_) {
    receiver_ = std::make_unique<Plant2Reception>(*port_, ctx_.timers);
    receiver_->onReception = [this](const QByteArray& t) { reception(t); };
  }
}

SendResult Plant2Link::data_send2() {
  const auto all = queue_.rows();
  const plantframe::Plant2Rows r = plantframe::bpdata2_put({all[1], all[2], all[3]});
  for (int i = 0; i < 3; ++i) ctx_.g.bpdata2[i + 1][8] = QString::fromLatin1(r.slot[i]);
  if (testMode()) return SendResult::TestMode;
  ctx_.g.panno = QStringLiteral("2");
  if (!(ctx_.g.com2_use == QLatin1String("1") || ctx_.g.BP2_ON == 1)) return SendResult::LinkOff;
  if (!r.problem.isEmpty()) {
    report(QStringLiteral("2호기 오더를 보내지 않았습니다. ") + r.problem);
    return SendResult::BadRow;
  }
  return writeFrame(plantframe::plant2Frame(r));
}

void Plant2Link::reception(const QByteArray& text) {
  ctx_.gate.run([this, text] { bp_comm2(text); });
}

// Same course as bp_comm1, but the reception is read as single letters: B starts weighing a batch,
// E completes it, N makes room for the next load. A blank reception ends early, with pbsangsan2
// and the poll set back.
void Plant2Link::bp_comm2(const QByteArray& text) {
  pollOff();
  PlantOperationGate::Hold hold(ctx_.gate);
  ctx_.g.pbsangsan2 = true;
  if (text.trimmed().isEmpty()) {
    ctx_.g.pbsangsan2 = false;
    pollOn();
    return;
  }
  bool tried = false;  // one issue attempt per reply and row, as plant 1
  auto tryIssue = [&] {
    if (tried) return;
    tried = true;
    ctx_.g.ip_pos2 = 1;
    issueRow(1);
  };
  for (plantreply::Letter l : plantreply::plant2Letters(text)) {
    if (l == plantreply::Letter::B) noteHeadReport(QueueRow::kStarted);
    if (retryDue()) tryIssue();
    switch (l) {
      case plantreply::Letter::B:
        // The letters carry no batch number, so it is counted: from 0, the letters B, E, B give
        // captions for batch 1 weighing, 1 complete, 2 weighing. N sets the count back to 0, and
        // an E before the next B changes no caption.
        ++ctx_.g.batch_count2;
        setCaption(plantreply::batchChar(ctx_.g.batch_count2) + QStringLiteral("배치계량중!"));
        if (!queue_.issued(1)) tryIssue();
        break;
      case plantreply::Letter::N:
        ctx_.g.batch_count2 = 0;
        setCaption(QStringLiteral("다음차생산가능!"));
        // Line noise may hold an "N": shift only a load the panel reported.
        if (headReport() < QueueRow::kProducing) {
          ctx_.log.editlog(QStringLiteral("event 2 ignored (row 1 not in production):N->"));
          // Leaves only the switch; the letters after this one are still handled.
          break;
        }
        if (!finishedLoadMayLeave(&tried)) break;
        ctx_.g.ip_pos2 = 1;
        shiftAt(1);
        tried = false;
        if (onQueueChanged) onQueueChanged();
        if (queue_.row(1).lube > 0) data_send2();
        break;
      case plantreply::Letter::E:
        if (ctx_.g.batch_count2 > 0)
          setCaption(plantreply::batchChar(ctx_.g.batch_count2) + QStringLiteral("배치완료!"));
        break;
    }
  }
  ctx_.g.pbsangsan2 = false;
  pollOn();
}

void Plant2Link::timerTick() {
  // Comes first, so a reopened line gets its frame in the same tick through the flag it sets.
  keepLineOpen();
  if (다음차생산) return;
  if (신규입력) {
    pollOff();
    data_send2();
    신규입력 = false;
    pollOn();
  } else {
    runRowRequest();
  }
}

// Asks under the hold, so replies wait and the rows sent are those that stood during the question.
// False covers a no as well as a frame that was not sent.
bool Plant2Link::재전송() {
  PlantOperationGate::Hold hold(ctx_.gate);
  if (!ctx_.dialogs.yes(QStringLiteral("2호기 판넬 오더 재전송 하시겠습니까?"), QStringLiteral("전송 확인"))) return false;
  const SendResult r = data_send2();
  reportUnsent(r);
  return r == SendResult::Sent;
}
