/*
 * Sends the waiting orders of two plants to their panels and moves each queue on as the panels
 * reply. A 500 ms timer and the received texts both enter through the shared gate; a tick sends
 * new entries or carries out a requested removal or hand issue, while a reply issues the ticket of
 * row 1 or shifts the queue and sends what follows. Sending builds a frame from rows 1 to 3 and
 * needs the plant's selection flag in the shared globals. seenSinceShift_ links the replies: it
 * records that the load now in row 1 was reported in production.
 */
#include "plant_link.h"

#include "plant_replies.h"

using plantreply::Rule1;

// --- shared -------------------------------------------------------------------

PlantLinkBase::PlantLinkBase(PlantContext ctx, PlantQueue& queue, ByteLink* port)
    : ctx_(ctx), queue_(queue), port_(port), timer_(ctx.timers.create(false)) {
  // The flag has to be set before run(), because the work itself clears it; set afterwards, it
  // could outlast the work and block the ticks that follow.
  timer_->timeout = [this] {
    if (tickWaiting_) return;  // one waiting tick is enough
    tickWaiting_ = ctx_.gate.busy();
    ctx_.gate.run([this] {
      tickWaiting_ = false;
      timerTick();
    });
  };
}

void PlantLinkBase::startTimer() { timer_->start(500); }

void PlantLinkBase::setCaption(const QString& c) {
  caption_ = c;
  if (onCaption) onCaption(c);
}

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

// Exactly one plant is selected at a time. data_send and data_send2 return NotSelected unless
// their own flag is 1, so this comes before send().
void PlantLinkBase::selectThisPlant() {
  ctx_.g.BP1_SELE = plant() == 1 ? 1 : 0;
  ctx_.g.BP2_SELE = plant() == 2 ? 1 : 0;
}

bool PlantLinkBase::testMode() const { return ctx_.folder.exists(QString::fromLatin1(markers::kTest)); }

SendResult PlantLinkBase::writeFrame(const QByteArray& frame) {
  if (!port_ || !port_->isOpen()) {
    report(QStringLiteral("%1호기 포트가 열려 있지 않습니다").arg(plant()));
    return SendResult::PortClosed;
  }
  // A short count is a failure as well as -1. lastFrame_ and framesSent_ change only once the
  // whole frame has been taken.
  if (port_->write(frame) != frame.size()) {
    report(QStringLiteral("%1호기 오더 전송 실패").arg(plant()));
    return SendResult::WriteFailed;
  }
  lastFrame_ = frame;
  ++framesSent_;
  return SendResult::Sent;
}

bool PlantLinkBase::shiftAt(int row) {
  QString why;
  if (!queue_.up_data(row, &why)) {
    report(QStringLiteral("%1호기 생산대기 자료를 옮기지 못했습니다: ").arg(plant()) + why);
    return false;
  }
  // Only a shift at row 1 brings a new load to the head. Removing a lower row leaves the same load
  // there, so its mark must stay.
  if (row == 1) seenSinceShift_ = false;
  return true;
}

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

void PlantLinkBase::수동발행(int row) {
  // Rows run from 1, and the last row is not accepted here. A row that is already issued gets a
  // message instead of a second ticket, but the orders are still sent again.
  if (row <= 0 || row >= PlantQueue::kRows) return;
  PlantOperationGate::Hold hold(ctx_.gate);
  selectThisPlant();
  (plant() == 1 ? ctx_.g.ip_pos : ctx_.g.ip_pos2) = row;
  if (queue_.issued(row)) {
    report(QStringLiteral("%1 호기 이미 발행되었습니다.").arg(plant()));
  } else {
    issueRow(row);
  }
  send();
  if (onQueueChanged) onQueueChanged();
}

// Does not ask whether the row is already issued; the callers check issued() first. A quantity of
// 0.004 rounds to 0 hundredths and gets no ticket. False means either nothing to issue or a failed
// issue.
bool PlantLinkBase::issueRow(int row) {
  const QueueRow r = queue_.row(row);
  // A free row or a mortar companion (no ticket quantity) gets no ticket.
  if (r.isFree() || hundredths(r.s_lube) <= 0) return false;
  const TicketIssuer::Result res = ctx_.issuer.issue(plant(), row, queue_);
  if (!res.issued && !res.message.isEmpty()) report(res.message);
  return res.issued;
}

// --- plant 1 ------------------------------------------------------------------

Plant1Link::Plant1Link(PlantContext ctx, PlantQueue& queue, ByteLink* port) : PlantLinkBase(ctx, queue, port) {
  caption_ = startCaption();
  // Without a port there is no receiver, so no replies come in, and writeFrame answers PortClosed.
  if (port_) {
    receiver_ = std::make_unique<Plant1Reception>(*port_, ctx_.clock, ctx_.timers);
    receiver_->log = [this](const QString& line) { ctx_.log.editlog(line); };
    receiver_->onReception = [this](const QByteArray& t) { reception(t); };
  }
}

SendResult Plant1Link::data_send() {
  const auto all = queue_.rows();
  const plantframe::Slots s = plantframe::bpdata_put({all[1], all[2], all[3]});
  // Stored before the checks below, so the globals hold the current slots even in test mode or
  // with the link off.
  for (int i = 0; i < 3; ++i) ctx_.g.bpdata1[i + 1][8] = QString::fromLatin1(s.slot[i]);
  if (testMode()) return SendResult::TestMode;
  ctx_.g.panno = QStringLiteral("1");
  if (ctx_.g.BP1_SELE != 1) return SendResult::NotSelected;
  if (!(ctx_.g.com1_use == QLatin1String("1") || ctx_.g.BP1_ON == 1)) return SendResult::LinkOff;
  // One bad row stops the whole frame; otherwise the panel would get an empty slot where an order
  // is waiting.
  if (!s.problem.isEmpty()) {
    report(QStringLiteral("1호기 오더를 보내지 않았습니다. ") + s.problem);
    return SendResult::BadRow;
  }
  return writeFrame(plantframe::plant1Frame(s.slot));
}

void Plant1Link::reception(const QByteArray& text) {
  const QByteArray t = fromFirstStx(text);
  if (t.isEmpty()) return;  // only logged
  // The text is captured by value because the gate may run the work after this call has returned.
  ctx_.gate.run([this, t] { bp_comm1(t); });
}

// Handles the messages of one received text in order. Polling is switched off first and must come
// back on at each way out, including the early return when BP1_ON is 0.
void Plant1Link::bp_comm1(const QByteArray& text) {
  pollOff();
  if (ctx_.g.BP1_ON == 0) {
    pollOn();
    return;
  }
  PlantOperationGate::Hold hold(ctx_.gate);
  ctx_.g.pbsangsan = true;
  for (const auto& m : plantreply::splitPlant1(text)) {
    if (!m.wellFormed) {
      // Malformed pieces shorter than 16 bytes are dropped without a log line.
      if (m.text.size() >= 16) ctx_.log.editlog(QStringLiteral("event 1 ignored:") + QString::fromLatin1(m.text) + "->");
      continue;
    }
    const bool rowOneWaits = !queue_.row(1).isFree();
    switch (m.rule) {
      case Rule1::FirstWeighing:
        ctx_.g.batch_count1 = 1;
        setCaption(plantreply::plant1Caption(m.rule, 1));
        // A repeated first weighing issues again only while row 1 still counts as not issued.
        if (!queue_.issued(1)) {
          ctx_.g.ip_pos = 1;
          issueRow(1);
        }
        break;
      case Rule1::BatchWeighing:
      case Rule1::Discharging:
      case Rule1::Weighed:
        ctx_.g.batch_count1 = m.batch();
        setCaption(plantreply::plant1Caption(m.rule, m.batch()));
        break;
      case Rule1::LoadDone:
        // A repeated or stray "done" must not drop a waiting order that was
        // never produced: shift only a row seen in production.
        if (!(queue_.issued(1) || seenSinceShift_)) {
          ctx_.log.editlog(QStringLiteral("event 1 ignored (row 1 not in production):") + QString::fromLatin1(m.text) +
                           "->");
          continue;
        }
        ctx_.g.batch_count1 = 0;
        ctx_.g.ip_pos = 1;
        // Sent only if the shift worked and the load now in row 1 has a production quantity.
        if (shiftAt(1) && queue_.row(1).lube > 0) data_send();
        if (onQueueChanged) onQueueChanged();
        setCaption(plantreply::plant1Caption(m.rule, 0));
        // Skips the mark below, which would otherwise count for the load that has just moved up.
        // With loads A and B, the first "done" shifts A out; a second one is ignored until B is
        // itself reported or issued.
        continue;
      case Rule1::None: break;
    }
    // A report that arrives while row 1 is free does not count for an order entered later. The
    // mark also lets a load that gets no ticket leave the queue.
    if (rowOneWaits && m.showsProduction()) seenSinceShift_ = true;
  }
  ctx_.g.pbsangsan = false;
  pollOn();
  if (onQueueChanged) onQueueChanged();
}

// Handles one request per tick, removal before hand issue; if both are set, the hand issue waits
// for the next tick.
void PlantLinkBase::runRowRequest() {
  // The row in production stays: its removal or hand issue is dropped.
  const bool rowInProduction = 생산시작 && selectedRow == 1;
  if (입력삭제요청) {
    if (!rowInProduction) {
      pollOff();
      입력삭제(selectedRow);
      pollOn();
    }
    // Cleared here too, because 입력삭제 returns on a row out of range before its own reset, and the
    // request would then repeat on every tick.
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
  // Requests made meanwhile keep their flags and are handled by a later tick.
  if (ctx_.g.work == 1 || 다음차생산) return;
  if (신규입력 && ctx_.g.BP1_ON == 1) {
    pollOff();
    data_send();
    // Cleared whatever data_send returned, so the timer does not repeat a send that failed.
    신규입력 = false;
    pollOn();
  } else {
    runRowRequest();
  }
}

// True only when a frame went out: a refusal in the dialog, test mode and a blocked send all give
// false. The gate is held from before the question until after the send.
bool Plant1Link::재전송() {
  PlantOperationGate::Hold hold(ctx_.gate);
  if (!ctx_.dialogs.yes(QStringLiteral("1호기 판넬 오더 재전송 하시겠습니까?"), QStringLiteral("전송 확인"))) return false;
  return data_send() == SendResult::Sent;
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
  if (ctx_.g.BP2_SELE != 1) return SendResult::NotSelected;
  if (!(ctx_.g.com2_use == QLatin1String("1") || ctx_.g.BP2_ON == 1)) return SendResult::LinkOff;
  if (!r.problem.isEmpty()) {
    report(QStringLiteral("2호기 오더를 보내지 않았습니다. ") + r.problem);
    return SendResult::BadRow;
  }
  // `bp2_send` writes only while the last plant named is plant 2.
  if (ctx_.g.panno != QLatin1String("2")) return SendResult::NotSelected;
  return writeFrame(plantframe::plant2Frame(r));
}

void Plant2Link::reception(const QByteArray& text) {
  ctx_.gate.run([this, text] { bp_comm2(text); });
}

// Works letter by letter and counts the batches itself, where plant 1 reads the number from the
// message: B, E, B, N takes the count through 1, 1, 2, 0.
void Plant2Link::bp_comm2(const QByteArray& text) {
  pollOff();
  PlantOperationGate::Hold hold(ctx_.gate);
  ctx_.g.pbsangsan2 = true;
  if (text.trimmed().isEmpty()) {
    ctx_.g.pbsangsan2 = false;
    pollOn();
    return;
  }
  for (plantreply::Letter l : plantreply::plant2Letters(text)) {
    switch (l) {
      case plantreply::Letter::B:
        ++ctx_.g.batch_count2;
        setCaption(plantreply::batchChar(ctx_.g.batch_count2) + QStringLiteral("배치계량중!"));
        // Marked before the ticket is tried, so a load whose issue fails or that has no ticket can
        // still be shifted by its N.
        if (!queue_.row(1).isFree()) seenSinceShift_ = true;
        if (!queue_.issued(1)) {
          ctx_.g.ip_pos2 = 1;
          issueRow(1);
        }
        break;
      case plantreply::Letter::N:
        // Line noise may hold an "N": shift only a row seen in production.
        if (!(queue_.issued(1) || seenSinceShift_)) {
          ctx_.log.editlog(QStringLiteral("event 2 ignored (row 1 not in production):N->"));
          break;
        }
        ctx_.g.batch_count2 = 0;
        setCaption(QStringLiteral("다음차생산가능!"));
        ctx_.g.ip_pos2 = 1;
        shiftAt(1);
        if (onQueueChanged) onQueueChanged();
        if (queue_.row(1).lube > 0) data_send2();
        break;
      case plantreply::Letter::E:
        // With a count of 0 there is no batch to name, so an E before the first B or after an N
        // leaves the caption alone.
        if (ctx_.g.batch_count2 > 0)
          setCaption(plantreply::batchChar(ctx_.g.batch_count2) + QStringLiteral("배치완료!"));
        break;
    }
  }
  ctx_.g.pbsangsan2 = false;
  pollOn();
}

void Plant2Link::timerTick() {
  // Only 다음차생산 holds this tick back; g.work and BP2_ON are not consulted here as they are for
  // plant 1.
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

bool Plant2Link::재전송() {
  PlantOperationGate::Hold hold(ctx_.gate);
  if (!ctx_.dialogs.yes(QStringLiteral("2호기 판넬 오더 재전송 하시겠습니까?"), QStringLiteral("전송 확인"))) return false;
  return data_send2() == SendResult::Sent;
}
