/*
 * Splits the serial byte stream into order frames, decodes them for either plant, and builds the
 * reply messages of a load. FrameReader::feed keeps incomplete input in its buffer between calls
 * and passes each cut piece to decode, which judges size, markers and, for plant 1, the checksum.
 * In the other direction batchesFor gives the number of batches and loadReplies lists their
 * messages in sending order. The escape helpers convert between typed text and raw bytes.
 */
#include "tools/panelsim/panel_sim.h"

#include <QStringDecoder>

namespace panelsim {

namespace {
constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04;

QString cp949(const QByteArray& b) {
  QStringDecoder d("windows-949");
  return QString(d(b));
}
}  // namespace

Frame decode(int plant, const QByteArray& raw) {
  Frame f;
  f.plant = plant;
  f.raw = raw;
  if (plant == 1) {
    // Plant 1 has STX at 0, three rows of 43 bytes at 1, 44 and 87, ETX at 130, four checksum
    // digits at 131 and EOT at 135. A wrong size or marker returns the frame invalid with its rows
    // unfilled.
    if (raw.size() != 136 || raw.at(0) != STX || raw.at(130) != ETX || raw.at(135) != EOT) return f;
    unsigned sum = 0;
    // The sum runs from STX through ETX. Its largest value, 131 * 255 = 33405 or 827D in hex, fits
    // the four digits; a mismatch still decodes the rows so that they can be printed.
    for (int i = 0; i < 131; ++i) sum += static_cast<unsigned char>(raw.at(i));
    f.expected = QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
    f.checksum = raw.mid(131, 4);
    f.valid = f.checksum == f.expected;
    for (int i = 0; i < 3; ++i) {
      Slot& s = f.rows[i];
      s.raw = raw.mid(1 + 43 * i, 43);
      s.cono = s.raw.left(10).toLongLong();
      s.mix = s.raw.mid(10, 4);
      s.qty = s.raw.mid(15, 4);
      s.truck = s.raw.mid(19, 4);
      s.empty = s.cono == 0 && s.qty == "0000";
    }
  } else {
    if (raw.size() != 109 || raw.at(0) != STX || raw.at(108) != ETX) return f;
    f.valid = true;
    // A wrong filler is reported through fillerOk but leaves the frame valid.
    f.fillerOk = raw.mid(12, 11) == QByteArray(11, '0');
    // Row 1 fills bytes 1 to 11 and the filler 12 to 22, so row 2 starts at 23 and row 3 at 34.
    // The three site names of 21 bytes follow from 45 up to the ETX at 108.
    const int at[3] = {1, 23, 34};
    for (int i = 0; i < 3; ++i) {
      Slot& s = f.rows[i];
      s.raw = raw.mid(at[i], 11);
      s.mix = s.raw.left(4);
      s.qty = s.raw.mid(4, 3);
      s.truck = s.raw.mid(7, 4);
      s.site = cp949(raw.mid(45 + 21 * i, 21));
      s.empty = s.raw == QByteArray(11, '0');
    }
  }
  return f;
}

QString Frame::describe() const {
  QString out = QStringLiteral("frame plant%1 %2 bytes").arg(plant).arg(raw.size());
  if (plant == 1)
    out += QStringLiteral(" checksum %1 %2").arg(QString::fromLatin1(checksum),
                                                 valid ? QStringLiteral("ok")
                                                       : QStringLiteral("BAD (computed %1)").arg(QString::fromLatin1(expected)));
  else
    out += fillerOk ? QStringLiteral(" filler ok") : QStringLiteral(" filler BAD");
  for (int i = 0; i < 3; ++i) {
    const Slot& s = rows[i];
    out += QStringLiteral("\n  slot%1").arg(i + 1);
    if (plant == 1)
      out += QStringLiteral(" cono=%1").arg(QString::fromLatin1(s.raw.left(10)));
    out += QStringLiteral(" mix=%1 qty=%2 truck=[%3]")
               .arg(QString::fromLatin1(s.mix), QString::fromLatin1(s.qty), QString::fromLatin1(s.truck));
    if (plant == 2) out += QStringLiteral(" site=[%1]").arg(s.site);
    if (s.empty) out += QStringLiteral(" (empty)");
  }
  return out;
}

std::vector<Frame> FrameReader::feed(const QByteArray& bytes) {
  std::vector<Frame> out;
  buf_.append(bytes);
  const char end = plant_ == 1 ? EOT : ETX;
  const int size = plant_ == 1 ? 136 : 109;
  for (;;) {
    const qsizetype stx = buf_.indexOf(STX);
    if (stx < 0) {
      noise_ += int(buf_.size());
      buf_.clear();
      break;
    }
    noise_ += int(stx);
    buf_.remove(0, stx);
    // Plant 2 site names may hold any byte but STX/ETX do not occur in CP949
    // text, so the frame ends at the first end marker after its fixed size.
    if (buf_.size() < size) break;
    // Searching from the last byte of the fixed size skips earlier end markers. If the marker
    // comes later, the longer piece is still returned, and decode marks it invalid by its size.
    const qsizetype e = buf_.indexOf(end, size - 1);
    if (e < 0) {
      if (buf_.size() > 4 * size) buf_.remove(0, 1);  // never grows without bound
      break;
    }
    out.push_back(decode(plant_, buf_.left(e + 1)));
    buf_.remove(0, e + 1);
  }
  return out;
}

// Each number is zero-padded and cut to its rightmost digits, giving 17 bytes in all: ticket 1234,
// batch 1 of 3, state '1' becomes 0000001234, 01, 03, 1 between STX and ETX. A batch of 100 would
// read as 00.
QByteArray plant1Reply(long long cono, int batch, int total, char state) {
  return QByteArray(1, STX) + QByteArray::number(cono).rightJustified(10, '0').right(10) +
         QByteArray::number(batch).rightJustified(2, '0').right(2) +
         QByteArray::number(total).rightJustified(2, '0').right(2) + state + QByteArray(1, ETX);
}

std::vector<QByteArray> loadReplies(int plant, long long cono, int batches) {
  std::vector<QByteArray> out;
  for (int b = 1; b <= batches; ++b) {
    if (plant == 1) {
      out.push_back(plant1Reply(cono, b, batches, '1'));
      // The last batch swaps its final two states, so a plant-1 load ends with state '3'. Two
      // batches give 1, 3, 2 and then 1, 2, 3.
      if (b < batches) {
        out.push_back(plant1Reply(cono, b, batches, '3'));
        out.push_back(plant1Reply(cono, b, batches, '2'));
      } else {
        out.push_back(plant1Reply(cono, b, batches, '2'));
        out.push_back(plant1Reply(cono, b, batches, '3'));
      }
    } else {
      out.push_back("B");
      out.push_back("E");
    }
  }
  // Plant 2 messages carry no ticket or batch number; two batches are B, E, B, E and one closing
  // N.
  if (plant == 2) out.push_back("N");
  return out;
}

// Both values are in hundredths: 650 over 200 gives (650 + 199) / 200 = 4. A zero quantity still
// gives one batch, a batch size of zero or less counts as 200, and the cap of 99 fits the
// two-digit reply fields.
int batchesFor(long long qty, long long batch) {
  if (batch <= 0) batch = 200;
  const long long n = (qty + batch - 1) / batch;
  return int(std::clamp<long long>(n, 1, 99));
}

QByteArray unescape(const QString& typed) {
  QByteArray in = typed.toUtf8(), out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    // Needs two hex digits after the x; otherwise the backslash is kept as typed. To send a
    // backslash followed by a plain n, type \x5cn.
    if (in.at(i) == '\\' && i + 3 < in.size() + 0 && in.at(i + 1) == 'x') {
      bool ok = false;
      const int v = in.mid(i + 2, 2).toInt(&ok, 16);
      if (ok) {
        out.append(char(v));
        i += 3;
        continue;
      }
    }
    if (in.at(i) == '\\' && i + 1 < in.size() && in.at(i + 1) == 'r') { out.append('\r'); ++i; continue; }
    if (in.at(i) == '\\' && i + 1 < in.size() && in.at(i + 1) == 'n') { out.append('\n'); ++i; continue; }
    out.append(in.at(i));
  }
  return out;
}

QString escape(const QByteArray& bytes) {
  QString s;
  for (char c : bytes) {
    // The unsigned copy keeps bytes from 0x80 up at two hex digits where char is signed.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7f)
      s += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    else
      s += QChar(u);
  }
  return s;
}

}  // namespace panelsim
