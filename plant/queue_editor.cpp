/*
 * Keeps a dispatcher's edits apart from a queue that goes on changing, then merges them back cell
 * by cell. 열기 fills two snapshots, original_ and copy_; 고치기 checks a typed cell and changes copy_
 * alone; 반영 writes the cells where the two differ. 열기 has to come first, because everything else
 * works on those snapshots. Cells are compared and carried over as text, so fieldText and setField
 * must stay each other's inverse for each column.
 */
#include "plant/queue_editor.h"

#include <QUuid>

#include "app/core/text.h"
#include "plant/plant_frames.h"
#include "plant/registration.h"

QString newQueueRowId() { return QUuid::createUuid().toString(QUuid::Id128); }

const std::vector<생산대기편집::열정의>& 생산대기편집::열들() {
  // The ticket mix code goes under "S.No", as the dispatchers know it.
  static const std::vector<열정의> columns = {
      {열::code, QStringLiteral("code"), QStringLiteral("code"), 6},
      {열::bcode, QStringLiteral("bcode"), QStringLiteral("S.No"), 10},
      {열::type, QStringLiteral("type"), QStringLiteral("규격"), 10},
      {열::lube, QStringLiteral("lube"), QStringLiteral("생산"), 10},
      {열::s_lube, QStringLiteral("s_lube"), QStringLiteral("송장"), 10},
      {열::cno, QStringLiteral("cno"), QStringLiteral("차번"), 10},
      {열::hyun, QStringLiteral("hyun"), QStringLiteral("현장"), 10},
  };
  return columns;
}

생산대기편집::생산대기편집(PlantQueue& queue, std::function<bool(int)> scheduleExists)
    : queue_(queue), scheduleExists_(std::move(scheduleExists)) {}

bool 생산대기편집::열기(QString* error) {
  // Identities are given before the snapshots are taken: 반영 looks up each edited order by the
  // s_rid in original_, so a row copied without one could not be found again.
  if (!queue_.giveIdentities(newQueueRowId, error)) return false;
  original_ = queue_.rows();
  copy_ = original_;
  return true;
}

QString 생산대기편집::fieldText(const QueueRow& r, 열 c) {
  switch (c) {
    case 열::code:
      return QString::number(r.code);
    case 열::bcode:
      return r.bcode;
    case 열::type:
      return r.type;
    case 열::lube:
      // Two decimals are also the precision of the change test: typing 7.5 over 7.50 gives the
      // same text and counts as no change.
      return QString::number(r.lube, 'f', 2);
    case 열::s_lube:
      return QString::number(r.s_lube, 'f', 2);
    case 열::cno:
      return r.cno;
    case 열::hyun:
      return r.hyun;
  }
  return {};
}

void 생산대기편집::setField(QueueRow& r, 열 c, const QString& text) {
  switch (c) {
    case 열::code:
      r.code = int(text::leadingNumber(text));
      break;
    case 열::bcode:
      r.bcode = text;
      break;
    case 열::type:
      r.type = text;
      break;
    case 열::lube:
      // The optional is dereferenced unchecked, so the text must already parse. 고치기 makes sure of
      // that, and 반영 passes on fieldText of a cell that 고치기 accepted: "7.50" gives 750, stored as
      // 7.5.
      r.lube = double(*parseQuantity(text)) / 100.0;
      break;
    case 열::s_lube:
      r.s_lube = double(*parseQuantity(text)) / 100.0;
      break;
    case 열::cno:
      r.cno = text;
      break;
    case 열::hyun:
      r.hyun = text;
      break;
  }
}

QString 생산대기편집::값(int n, 열 c) const {
  if (n < 1 || n > PlantQueue::kRows) return {};
  return fieldText(copy_[n], c);
}

// Asks original_, not copy_, so nothing typed into the copy can change which rows are editable.
bool 생산대기편집::편집가능(int n) const { return n >= 1 && n < PlantQueue::kRows && !original_[n].isFree(); }

QString 생산대기편집::고치기(int n, 열 c, const QString& typed) {
  if (!편집가능(n)) return QStringLiteral("비어 있는 줄은 고칠 수 없습니다. 생산입력으로 등록하세요.");
  const QString t = typed.trimmed();
  const QString p = QString::number(plant());
  switch (c) {
    case 열::code: {
      // A row leaves the queue only by its removal, never by a number 0 here.
      const long long code = text::leadingNumber(t);
      // Comparing the printed number with the text demands plain digits: "07" and "7a" are
      // refused, since no number prints that way. Without a scheduleExists_ callback just the
      // range 1 to 99 is checked.
      if (code <= 0 || code > 99 || QString::number(code) != t || (scheduleExists_ && !scheduleExists_(int(code))))
        return QStringLiteral("예정번호를 확인하세요");
      break;
    }
    case 열::bcode:
      if (!singleByteText(t) || t.size() > 10) return QStringLiteral("배합코드는 영문과 숫자로 입력하세요");
      break;
    case 열::type:
    case 열::hyun:
      if (text::cp949Width(t) > (c == 열::type ? 30 : 50)) return QStringLiteral("글자가 너무 깁니다");
      break;
    case 열::lube:
    case 열::s_lube: {
      const auto q = parseQuantity(t);
      const QString what = c == 열::lube ? QStringLiteral("생산량") : QStringLiteral("송장량");
      // parseQuantity reads empty text as 0, so emptiness is tested separately; a zero has to be
      // typed.
      if (!q || t.isEmpty()) return what + QStringLiteral("을 확인하세요");
      // The production quantity travels in the plant's frame field.
      const long long max =
          c == 열::s_lube || plant() == 1 ? plantframe::kPlant1MaxHundredths : plantframe::kPlant2MaxHundredths;
      // The ticket quantity is held to the plant 1 limit on either plant; plant 2's own limit
      // binds its production quantity alone.
      if (*q > max)
        return p + QStringLiteral("호기 ") + what + QStringLiteral("은 ") + QString::number(double(max) / 100, 'f', 2) +
               QStringLiteral(" ㎥ 까지 입니다");
      break;
    }
    case 열::cno:
      if (t.isEmpty()) return p + QStringLiteral(" 호기 차량번호를 입력하시기 바랍니다.");
      if (!singleByteText(t) || t.size() > 4) return QStringLiteral("차량번호는 영문과 숫자로 입력하세요");
      break;
  }
  // Every refusal above has already returned, so a rejected text leaves the copy as it was.
  setField(copy_[n], c, c == 열::type || c == 열::hyun ? typed : t);
  return {};
}

bool 생산대기편집::바뀜() const {
  for (int n = 1; n < PlantQueue::kRows; ++n)
    for (const 열정의& d : 열들())
      if (fieldText(copy_[n], d.col) != fieldText(original_[n], d.col)) return true;
  return false;
}

생산대기편집::반영결과 생산대기편집::반영() {
  반영결과 out;
  const QString p = QString::number(plant());
  std::vector<std::pair<int, QueueRow>> writes;
  for (int n = 1; n < PlantQueue::kRows; ++n) {
    const QueueRow& was = original_[n];
    std::vector<열> changed;
    for (const 열정의& d : 열들())
      if (fieldText(copy_[n], d.col) != fieldText(was, d.col)) changed.push_back(d.col);
    if (changed.empty()) continue;
    // The order may have moved: an edit made on row 5 goes to row 4 if the order is there now. 0
    // means it is no longer queued.
    const int now = queue_.find(was.s_rid);
    const QString order = QStringLiteral("%1번 줄 (예정 %2, 차량 %3)").arg(n).arg(was.code).arg(was.cno.trimmed());
    if (now == 0) {
      out.notes << p + QStringLiteral("호기 ") + order +
                       QStringLiteral("은 고치는 동안 생산대기를 떠나 고친 내용을 넣지 않았습니다.");
      continue;
    }
    // Starts from the row as it is now, not from copy_, and lays just the changed cells over it;
    // writing copy_ back would undo what the queue took in meanwhile.
    QueueRow r = queue_.row(now);
    for (열 c : changed) setField(r, c, fieldText(copy_[n], c));
    // The edit is still written in this case; the note tells the dispatcher that the ticket
    // already issued does not follow it.
    if (was.s_prt != 1 && r.s_prt == 1)
      out.notes << p + QStringLiteral("호기 ") + order +
                       QStringLiteral(
                           "은 고치는 동안 송장 %1번이 발행되었습니다. 송장은 고친 내용으로 바뀌지 않습니다.")
                           .arg(r.cono);
    writes.push_back({now, r});
  }
  if (writes.empty()) return out;
  QString why;
  // On failure both snapshots stay as they are, so the edits are still in copy_ and 반영 can be
  // called again.
  if (!queue_.write(writes, &why)) {
    out.ok = false;
    out.error = why;
    return out;
  }
  out.rows = int(writes.size());
  // Fresh snapshots make the written state the new baseline; a second 반영 then finds no
  // differences.
  original_ = queue_.rows();
  copy_ = original_;
  return out;
}
