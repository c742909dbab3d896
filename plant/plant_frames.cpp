/*
 * Builds the order frames for the two batch panels from three queue rows. bpdata_put and
 * bpdata2_put start each slot from its empty text and replace it when the row's fields fit;
 * otherwise they leave the reason in `problem`, which the caller must check before building a
 * frame. plant1Frame and plant2Frame only join the finished pieces and check no lengths, so the
 * fixed frame size rests on the slot and site builders.
 */
#include "plant/plant_frames.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>

#include "app/core/text.h"

namespace plantframe {

namespace {

bool ascii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Code page 949 bytes; plain ASCII (codes, numbers, trucks) takes the short way.
QByteArray cp949(const QString& s) {
  if (ascii(s)) return s.toLatin1();
  static thread_local QStringEncoder enc("windows-949", QStringConverter::Flag::Stateless);
  return enc.encode(s);
}

// The leading bytes of a code page 949 text that fit in maxBytes, never
// cutting a double-byte character (its lead byte is 0x81 or above).
QByteArray cutBytes(const QByteArray& b, int maxBytes) {
  int i = 0;
  while (i < b.size()) {
    // With room for 20 bytes, one ASCII byte and ten double-byte characters stop at 19, since the
    // tenth would end at 21. A lead byte at the very end counts as one, so i never passes the end.
    const int len = static_cast<unsigned char>(b.at(i)) >= 0x81 && i + 1 < b.size() ? 2 : 1;
    if (i + len > maxBytes) break;
    i += len;
  }
  return b.left(i);
}

// Trimmed, zero-filled on the left; the rightmost `width` characters.
QByteArray codeField(const QString& code, int width) {
  QByteArray b = cp949(code.trimmed());
  if (b.size() < width) b.prepend(QByteArray(width - b.size(), '0'));
  return b.right(width);
}

// Writes value right-aligned and zero-filled into width bytes (it fits: checked).
void putDigits(char* d, int width, long long value) {
  // Digits beyond width would be lost at the front without notice, so callers check the range
  // first; 650 in four places gives 0650.
  for (int i = width - 1; i >= 0; --i) {
    d[i] = char('0' + value % 10);
    value /= 10;
  }
}

// A code trimmed, zero-filled on the left, the rightmost width characters.
void putCode(char* d, int width, QStringView code) {
  const QStringView t = code.trimmed();
  bool plain = true;
  for (QChar c : t) plain = plain && c.unicode() < 0x80;
  // The field is counted in bytes, which outnumber the characters in non-ASCII text; the loops
  // below may count characters because ASCII has one byte for each.
  if (!plain) {
    const QByteArray b = codeField(t.toString(), width);
    memcpy(d, b.constData(), size_t(width));
    return;
  }
  // Width 4: "12" gives 0012, "12345" gives 2345, an empty code 0000.
  const qsizetype n = std::min<qsizetype>(t.size(), width);
  for (int i = 0; i < width - n; ++i) d[i] = '0';
  for (qsizetype i = 0; i < n; ++i) d[width - n + i] = char(t.at(t.size() - n + i).unicode());
}

// A text as stored, cut or blank-padded to width bytes.
void putStored(char* d, int width, const QString& s) {
  const QByteArray b = cp949(s).left(width);
  memcpy(d, b.constData(), size_t(b.size()));
  for (qsizetype i = b.size(); i < width; ++i) d[i] = ' ';
}

}  // namespace

QString dectohex(unsigned long long value) {
  QString s = QString::number(value, 16).toUpper();
  if (s.size() < 2) s.prepend(QString(2 - s.size(), u'0'));
  return s.right(8);
}

QString dectohex(unsigned long long value, int digits) {
  if (digits <= 0) return {};
  const QString eight = QStringLiteral("%1").arg(value & 0xFFFFFFFFULL, 8, 16, QChar(u'0')).toUpper();
  return eight.right(std::min(digits, 8));
}

QByteArray plant1EmptySlot() {
  static const QByteArray empty =
      QByteArray("0000000000") + "0000" + "0" + "0000" + "   0" + QByteArray(20, ' ');
  return empty;  // shared, not copied
}

QByteArray plant1Slot(const QueueRow& r, QString* problem) {
  const long long q = hundredths(r.lube);
  if (r.cono < 0 || r.cono > 9999999999LL) {
    if (problem) *problem = QStringLiteral("송장번호 %1 이(가) 10자리를 넘습니다").arg(r.cono);
    return {};
  }
  if (q < 0 || q > kPlant1MaxHundredths) {
    if (problem) *problem = QStringLiteral("1호기 생산량 %1 ㎥ 는 99.99 ㎥ 까지만 보낼 수 있습니다").arg(r.lube, 0, 'f', 2);
    return {};
  }
  // The fields fill 10 + 4 + 1 + 4 + 4 = 23 bytes; the other 20 stay blank, as in the empty slot.
  QByteArray slot(kPlant1Slot, ' ');
  char* d = slot.data();
  putDigits(d, 10, r.cono);
  putCode(d + 10, 4, r.t_bcode);
  d[14] = '0';
  putDigits(d + 15, 4, q);
  // The truck goes out as stored: four characters, a short number padded with
  // blanks, a mortar companion four blanks.
  putStored(d + 19, 4, r.cno);
  return slot;
}

Slots bpdata_put(const Rows3& rows) {
  Slots out;
  for (int i = 0; i < 3; ++i) {
    out.slot[i] = plant1EmptySlot();
    if (rows[i].isFree()) continue;
    QString why;
    QByteArray s = plant1Slot(rows[i], &why);
    // A row that does not fit comes back as an empty array, so the size tells success. Its slot
    // keeps the empty text, and only the first such row's reason is kept.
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
  // f holds exactly STX to ETX here, so EOT must come after the sum. Three 43-byte slots of bytes
  // from 0x20 up sum to between 4133 (1025) and 32900 (8084) with STX and ETX, which makes four
  // digits each time.
  f.append(dectohex(plant1Sum(f)).toLatin1());
  f.append(EOT);
  return f;
}

QByteArray plant2EmptySlot() { return QByteArray(kPlant2Slot, '0'); }

QByteArray plant2Slot(const QueueRow& r, QString* problem) {
  const long long q = hundredths(r.lube);
  if (q < 0 || q > kPlant2MaxHundredths) {
    if (problem) *problem = QStringLiteral("2호기 생산량 %1 ㎥ 는 9.99 ㎥ 까지만 보낼 수 있습니다").arg(r.lube, 0, 'f', 2);
    return {};
  }
  QByteArray slot(kPlant2Slot, '0');
  char* d = slot.data();
  // putCode keeps the rightmost characters, so the cut to the first four comes before it: "12345"
  // goes out as 1234, not 2345.
  putCode(d, 4, QStringView(r.bcode).left(4));
  putDigits(d + 4, 3, q);
  // Zero-filled here, where plant 1 pads the truck with blanks: "98" gives 0098.
  putCode(d + 7, 4, r.cno);
  return slot;
}

QByteArray plant2SiteName(const QString& hyun) {
  // One byte less than the field, so a blank follows even the longest name.
  QByteArray b = cutBytes(cp949(hyun.trimmed()), kPlant2Site - 1);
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
  // With these fixed zeros the frame is 1 + 11 + 11 + 22 + 63 + 1 = 109 bytes.
  f.append(QByteArray(11, '0'));
  f.append(rows.slot[1]);
  f.append(rows.slot[2]);
  for (const auto& s : rows.site) f.append(s);
  f.append(ETX);
  return f;
}

}  // namespace plantframe
