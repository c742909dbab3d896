#include "app/core/text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

namespace text {

namespace {

// Opening a converter by name is the costly part of an encoding: each thread
// keeps one encoder and one decoder for code page 949 and reuses them.
QStringEncoder& cp949Encoder() {
  thread_local QStringEncoder encoder("windows-949");
  return encoder;
}

QStringDecoder& cp949Decoder() {
  thread_local QStringDecoder decoder("windows-949");
  return decoder;
}

bool plainAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

int characterLength(const QString& s, int i) { return (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1; }

}  // namespace

QByteArray toCp949(const QString& s) {
  if (plainAscii(s)) return s.toLatin1();
  QStringEncoder& enc = cp949Encoder();
  enc.resetState();
  QByteArray out = enc.encode(s);
  return out;
}

QString fromCp949(const QByteArray& bytes) {
  QStringDecoder& dec = cp949Decoder();
  dec.resetState();
  QString out = dec.decode(bytes);
  return out;
}

QString notInCp949(const QString& s) {
  if (plainAscii(s)) return {};
  // Character by character, since the encoder gives no position: a character
  // the code page holds comes back from the decoder unchanged.
  for (int i = 0; i < s.size(); i += characterLength(s, i)) {
    const QString one = s.mid(i, characterLength(s, i));
    if (one.at(0).unicode() < 0x80) continue;
    if (fromCp949(toCp949(one)) != one) return one;
  }
  return {};
}

int cp949Width(const QString& s) { return plainAscii(s) ? int(s.size()) : int(toCp949(s).size()); }

QString cutCp949(const QString& s, int maxBytes) {
  if (maxBytes <= 0) return {};
  if (plainAscii(s)) return s.left(maxBytes);
  // One encoding of the whole text; its bytes are then walked beside the
  // characters: a lead byte of 0x81 or above starts a two-byte character,
  // anything else is a one-byte character (a character the code page lacks
  // comes out as one substitute byte).
  const QByteArray bytes = toCp949(s);
  if (bytes.size() <= maxBytes) return s;
  std::vector<int> widths;
  widths.reserve(size_t(s.size()));
  qsizetype at = 0;
  for (int i = 0; i < s.size(); i += characterLength(s, i)) {
    const int w = at < bytes.size() && uchar(bytes.at(at)) >= 0x81 ? 2 : 1;
    widths.push_back(w);
    at += w;
  }
  if (at != bytes.size()) {
    // Not one unit per character after all: measure each one on its own.
    widths.clear();
    for (int i = 0; i < s.size(); i += characterLength(s, i)) widths.push_back(cp949Width(s.mid(i, characterLength(s, i))));
  }
  int used = 0, i = 0;
  for (int w : widths) {
    if (used + w > maxBytes) break;
    used += w;
    i += characterLength(s, i);
  }
  return s.left(i);
}

QByteArray fixedCp949(const QString& s, int width) {
  QByteArray b = toCp949(cutCp949(s, width));
  if (b.size() < width) b.append(QByteArray(width - b.size(), ' '));
  return b;
}

bool prefixEquals(const QString& s, const QString& prefix) { return s.startsWith(prefix); }

bool prefixLess(const QString& s, const QString& bound) {
  return !prefixEquals(s, bound) && s < bound;
}

bool prefixGreater(const QString& s, const QString& bound) {
  return !prefixEquals(s, bound) && s > bound;
}

QString withoutBlanks(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (c != u' ') out.append(c);
  return out;
}

QString rtrim(const QString& s) {
  int n = int(s.size());
  while (n > 0 && s.at(n - 1).isSpace()) --n;
  return s.left(n);
}

long long leadingNumber(const QString& s) {
  long long v = 0;
  bool any = false;
  for (QChar c : s.trimmed()) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c.unicode() - u'0');
    any = true;
    if (v > 1'000'000'000'000LL) break;
  }
  return any ? v : 0;
}

bool zeroFilled(long long value, int width, QString* out) {
  if (value < 0) return false;
  QString digits = QString::number(value);
  if (digits.size() > width) return false;
  *out = digits.rightJustified(width, u'0');
  return true;
}

QString escapeLike(const QString& typed, bool withBracket) {
  QString out;
  out.reserve(typed.size() + 4);
  for (QChar c : typed) {
    if (c == u'\\' || c == u'%' || c == u'_' || (withBracket && c == u'[')) out.append(u'\\');
    out.append(c);
  }
  return out;
}

}  // namespace text
