/*
 * Gathers the bytes of a line into receptions and hands each one over through onReception. Plant 1
 * goes from readyRead through repeated timer steps to finish; plant 2 reads once and delivers when
 * its wait ends. The constructors hook callbacks that capture this into the link and the timer, so
 * a collector must stay at its address while they can fire.
 */
#include "plant/reception.h"

#include "plant/log_text.h"

Plant1Reception::Plant1Reception(ByteLink& link, const Clock& clock, TimerFactory& timers)
    : link_(link), clock_(clock), timer_(timers.create(true)) {
  timer_->timeout = [this] { step(); };
  link_.onReadyRead = [this] { readyRead(); };
}

void Plant1Reception::take() {
  // Read everything waiting, keep at most the limit; the rest is dropped.
  while (link_.bytesAvailable() > 0) {
    QByteArray chunk = link_.read(kReceptionLimit);
    if (chunk.isEmpty()) break;
    const qsizetype room = kReceptionLimit - text_.size();
    // With 4000 bytes held and 200 arriving, room is 96: 96 are kept and 104 dropped. The line is
    // still read empty, so the excess does not turn up as a new reception.
    if (chunk.size() > room) {
      overflow_ = true;
      chunk.truncate(room);
    }
    text_.append(chunk);
    grew_ = true;
  }
}

void Plant1Reception::readyRead() {
  if (collecting_) {
    take();
    return;
  }
  if (link_.bytesAvailable() <= 0) {
    if (log) log(QStringLiteral("event1-0 rcv:") + plantlog::escaped(previous_) + QStringLiteral("->"));
    return;
  }
  collecting_ = true;
  overflow_ = false;
  text_.clear();
  startMs_ = clock_.monotonicMs();
  take();
  // The opening bytes must not count as growth, or the first step would always ask for another
  // one.
  grew_ = false;
  timer_->start(kStepMs);
}

void Plant1Reception::step() {
  take();
  const bool more = grew_;
  grew_ = false;
  // The cap is tested at steps only: with steady input the step at 1400 ms restarts the timer and
  // the one at 1600 ms ends the reception.
  if (more && clock_.monotonicMs() - startMs_ < kCapMs) {
    timer_->start(kStepMs);
    return;
  }
  finish();
}

void Plant1Reception::finish() {
  // State is reset before onReception runs, because the handler may cause a new reception to
  // begin; the check of collecting_ at the end allows for that.
  collecting_ = false;
  previous_ = text_;
  const QByteArray done = text_;
  text_.clear();
  if (log) {
    log(QStringLiteral("event 1 rcv:") + plantlog::escaped(done) + QStringLiteral("->"));
    if (overflow_)
      log(QStringLiteral("event 1 수신 초과: %1 바이트를 넘는 부분은 버렸습니다").arg(kReceptionLimit));
  }
  if (onReception) onReception(done);
  // Bytes that came after the window start the next reception.
  if (!collecting_ && link_.bytesAvailable() > 0) readyRead();
}

Plant2Reception::Plant2Reception(ByteLink& link, TimerFactory& timers) : link_(link), timer_(timers.create(true)) {
  link_.onReadyRead = [this] { readyRead(); };
  timer_->timeout = [this] {
    const QByteArray t = text_;
    text_.clear();
    if (onReception) onReception(t);
    if (!timer_->isActive() && link_.bytesAvailable() > 0) readyRead();
  };
}

void Plant2Reception::readyRead() {
  if (timer_->isActive()) return;  // read at the end of the wait
  if (link_.bytesAvailable() <= 0) return;
  text_ = link_.read(kReceptionLimit);
  timer_->start(kWaitMs);
}

QByteArray fromFirstStx(const QByteArray& reception) {
  const qsizetype at = reception.indexOf(char(0x02));
  if (at < 0) return {};
  const QByteArray t = reception.mid(at);
  return t.trimmed().isEmpty() ? QByteArray() : t;
}
