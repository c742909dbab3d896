/*
 * Turns three rows of a plant queue into the bytes sent to that plant's panel. bpdata_put and
 * bpdata2_put make one fixed-width slot per row, and plant1Frame and plant2Frame join the slots
 * behind STX. A row that does not fit leaves the empty slot in place and puts a reason in problem,
 * which the caller has to check before it sends. Plant 1's frame closes with a checksum and EOT;
 * plant 2's adds the site names and closes with ETX.
 */
#include "plant_frames.h"

#include "core/text.h"

namespace plantframe {

namespace {

// Left zero fill to width; false when the value does not fit.
bool zeros(long long value, int width, QByteArray* out) {
  // Refused here so that no minus sign gets into a digit field.
  if (value < 0) return false;
  QString s;
  if (!text::zeroFilled(value, width, &s)) return false;
  *out = s.toLatin1();
  return true;
}

// Trimmed, zero-filled on the left; the rightmost `width` characters.
QByteArray codeField(const QString& code, int width) {
  // Short codes are filled and long ones lose their front: at width 4, 12 gives 0012 and 123456
  // gives 3456. An empty code becomes all zeros.
  QByteArray b = text::toCp949(code.trimmed());
  if (b.size() < width) b.prepend(QByteArray(width - b.size(), '0'));
  return b.right(width);
}

}  // namespace

QString dectohex(unsigned long long value) {
  QString s = QString::number(value, 16).toUpper();
  if (s.size() < 2) s.prepend(QString(2 - s.size(), u'0'));
  return s.right(8);
}

QByteArray plant1EmptySlot() {
  return QByteArray("0000000000") + "0000" + "0" + "0000" + "   0" + QByteArray(20, ' ');
}

QByteArray plant1Slot(const QueueRow& r, QString* problem) {
  QByteArray cono, qty;
  if (!zeros(r.cono, 10, &cono)) {
    if (problem) *problem = QStringLiteral("송장번호 %1 이(가) 10자리를 넘습니다").arg(r.cono);
    return {};
  }
  const long long q = hundredths(r.lube);
  if (q > kPlant1MaxHundredths || !zeros(q, 4, &qty)) {
    if (problem) *problem = QStringLiteral("1호기 생산량 %1 ㎥ 는 99.99 ㎥ 까지만 보낼 수 있습니다").arg(r.lube, 0, 'f', 2);
    return {};
  }
  // The truck goes out as stored: four characters, a short number padded with
  // blanks, a mortar companion four blanks.
  QByteArray truck = text::toCp949(r.cno).left(4);
  if (truck.size() < 4) truck.append(QByteArray(4 - truck.size(), ' '));
  // The widths 10 + 4 + 1 + 4 + 4 + 20 make 43 bytes, laid out as in plant1EmptySlot; 5.55 m³ goes
  // out as 0555.
  QByteArray slot = cono + codeField(r.t_bcode, 4) + "0" + qty + truck + QByteArray(20, ' ');
  return slot;
}

Slots bpdata_put(const Rows3& rows) {
  Slots out;
  for (int i = 0; i < 3; ++i) {
    out.slot[i] = plant1EmptySlot();
    if (rows[i].isFree()) continue;
    QString why;
    QByteArray s = plant1Slot(rows[i], &why);
    // plant1Slot returns no bytes for a row it refuses, so the length shows the failure. The loop
    // goes on, but only the first reason is kept.
    if (s.size() != kPlant1Slot) {
      if (out.problem.isEmpty()) out.problem = QStringLiteral("%1번 줄: ").arg(i + 1) + why;
      continue;
    }
    out.slot[i] = s;
  }
  return out;
}

unsigned plant1Sum(const QByteArray& bytes) {
  unsigned sum = 0;
  for (char c : bytes) sum += static_cast<unsigned char>(c);
  return sum;
}

QByteArray plant1Frame(const std::array<QByteArray, 3>& slotTexts) {
  QByteArray f;
  f.reserve(kPlant1Frame);
  f.append(STX);
  for (const auto& s : slotTexts) f.append(s);
  f.append(ETX);
  // Summed after ETX is appended, so the checksum covers STX, the slots and ETX, but not EOT.
  f.append(dectohex(plant1Sum(f)).toLatin1());
  f.append(EOT);
  return f;
}

QByteArray plant2EmptySlot() { return QByteArray(kPlant2Slot, '0'); }

QByteArray plant2Slot(const QueueRow& r, QString* problem) {
  const long long q = hundredths(r.lube);
  QByteArray qty;
  if (q > kPlant2MaxHundredths || !zeros(q, 3, &qty)) {
    if (problem) *problem = QStringLiteral("2호기 생산량 %1 ㎥ 는 9.99 ㎥ 까지만 보낼 수 있습니다").arg(r.lube, 0, 'f', 2);
    return {};
  }
  // Cut before codeField, which keeps the last characters: 12345 gives 1234 here, where codeField
  // alone would give 2345.
  const QByteArray mix = codeField(r.bcode.left(4), 4);
  const QByteArray truck = codeField(r.cno, 4);
  return mix + qty + truck;
}

QByteArray plant2SiteName(const QString& hyun) {
  // Cutting to one less than the field width leaves a blank after even the longest name.
  QByteArray b = text::toCp949(text::cutCp949(hyun.trimmed(), kPlant2Site - 1));
  b.append(QByteArray(kPlant2Site - b.size(), ' '));
  return b;
}

Plant2Rows bpdata2_put(const Rows3& rows) {
  Plant2Rows out;
  for (int i = 0; i < 3; ++i) {
    out.slot[i] = plant2EmptySlot();
    out.site[i] = plant2SiteName(rows[i].isFree() ? QString() : rows[i].hyun);
    if (rows[i].isFree()) continue;
    QString why;
    QByteArray s = plant2Slot(rows[i], &why);
    if (s.size() != kPlant2Slot) {
      if (out.problem.isEmpty()) out.problem = QStringLiteral("%1번 줄: ").arg(i + 1) + why;
      continue;
    }
    out.slot[i] = s;
  }
  return out;
}

QByteArray plant2Frame(const Plant2Rows& rows) {
  QByteArray f;
  f.reserve(kPlant2Frame);
  f.append(STX);
  f.append(rows.slot[0]);
  // Eleven zeros, as wide as one slot (4 + 3 + 4), separate the first slot from the second.
  f.append(QByteArray(11, '0'));
  f.append(rows.slot[1]);
  f.append(rows.slot[2]);
  for (const auto& s : rows.site) f.append(s);
  f.append(ETX);
  return f;
}

}  // namespace plantframe
