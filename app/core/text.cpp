#include "text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace text {

QByteArray toCp949(const QString& s) {
  QStringEncoder enc("windows-949");
  return enc.encode(s);
}

QString fromCp949(const QByteArray& bytes) {
  QStringDecoder dec("windows-949");
  return dec.decode(bytes);
}

int cp949Width(const QString& s) { return int(toCp949(s).size()); }

QString cutCp949(const QString& s, int maxBytes) {
  if (maxBytes <= 0) return {};
  int used = 0;
  int i = 0;
  while (i < s.size()) {
    // Keep surrogate pairs together: they are one character.
    const int len = (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    const int w = cp949Width(s.mid(i, len));
    if (used + w > maxBytes) break;
    used += w;
    i += len;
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
