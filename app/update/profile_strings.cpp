/*
 * Each call parses the settings file afresh, so nothing is cached and an edit made elsewhere is
 * seen at the next read. Reading and writing share one line reader and the same section and key
 * tests, so the line that write replaces is the one that read would have found. Writing puts all
 * lines back with the line ends and the encoding that the reader detected.
 */
#include "app/update/profile_strings.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "app/core/text.h"

namespace {

// The file's lines without their line ends; crlf tells how the file ended them,
// cp949 whether it was written in code page 949 rather than UTF-8.
QStringList readLines(const QString& path, bool* crlf, bool* cp949 = nullptr) {
  *crlf = true;
  if (cp949) *cp949 = false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The conversion to QString is what runs the decoder, so hasError has its answer only after this
  // line.
  QString content = utf8.decode(bytes);
  // Files written by the older stations are in code page 949.
  if (utf8.hasError()) {
    content = text::fromCp949(bytes);
    if (cp949) *cp949 = true;
  }
  if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
  *crlf = content.contains(QLatin1String("\r\n")) || !content.contains(u'\n');
  content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList lines = content.split(u'\n');
  // A final line end leaves one empty piece: "a=1\n" splits into "a=1" and "". Dropping it keeps
  // write from adding a blank line each time.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool isSection(const QString& line, QString* name) {
  const QString t = line.trimmed();
  if (!t.startsWith(u'[')) return false;
  const qsizetype close = t.indexOf(u']');
  if (close < 0) return false;
  *name = t.mid(1, close - 1).trimmed();
  return true;
}

// Splits "key = value"; false for comments and lines without "=".
bool isKey(const QString& line, QString* key, QString* value) {
  const QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) return false;
  const qsizetype eq = t.indexOf(u'=');
  // With "=" in first place there is no key, so "=x" is skipped like a comment.
  if (eq <= 0) return false;
  *key = t.left(eq).trimmed();
  QString v = t.mid(eq + 1).trimmed();
  // The size test keeps a single quote character from counting as both the opening and the closing
  // mark.
  if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
    v = v.mid(1, v.size() - 2);
  *value = v;
  return true;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QString ProfileStrings::read(const QString& section, const QString& key, const QString& fallback) const {
  bool crlf = true;
  QString current;
  bool inSection = false;
  for (const QString& line : readLines(path_, &crlf)) {
    QString k, v;
    if (isSection(line, &current)) {
      inSection = same(current, section);
    } else if (inSection && isKey(line, &k, &v) && same(k, key)) {
      // The first match wins; a section that appears twice is searched in both places.
      return v;
    }
  }
  return fallback;
}

QStringList ProfileStrings::keys(const QString& section) const {
  bool crlf = true;
  QString current;
  bool inSection = false;
  QStringList out;
  for (const QString& line : readLines(path_, &crlf)) {
    QString k, v;
    if (isSection(line, &current))
      inSection = same(current, section);
    else if (inSection && isKey(line, &k, &v))
      out << k;
  }
  return out;
}

bool ProfileStrings::write(const QString& section, const QString& key, const QString& value, QString* error) const {
  bool crlf = true, cp949 = false;
  QStringList lines = readLines(path_, &crlf, &cp949);
  const QString entry = key + u'=' + value;
  qsizetype sectionLine = -1, lastInSection = -1, keyLine = -1;
  QString current;
  bool inSection = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString k, v;
    if (isSection(lines[i], &current)) {
      inSection = same(current, section);
      if (inSection && sectionLine < 0) {
        sectionLine = i;
        lastInSection = i;
      }
      continue;
    }
    if (!inSection) continue;
    // Follows the last non-blank line, so a new key goes above the blank lines that separate the
    // next section. With "[A]", "x=1", "", "[B]" it ends at 1 and the key is inserted at index 2.
    if (!lines[i].trimmed().isEmpty()) lastInSection = i;
    if (keyLine < 0 && isKey(lines[i], &k, &v) && same(k, key)) keyLine = i;
  }
  if (keyLine >= 0) {
    lines[keyLine] = entry;
  } else if (sectionLine >= 0) {
    lines.insert(lastInSection + 1, entry);
  } else {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
    lines << u'[' + section + u']' << entry;
  }
  // A new file, or one without any line end, gets CRLF.
  const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
  QSaveFile out(path_);
  if (!out.open(QIODevice::WriteOnly)) {
    if (error) *error = out.errorString();
    return false;
  }
  const QString content = lines.join(eol) + eol;
  // The result is not tested here: QSaveFile remembers a write error and commit then fails,
  // leaving the old file in place.
  out.write(cp949 ? text::toCp949(content) : content.toUtf8());
  if (!out.commit()) {
    if (error) *error = out.errorString();
    return false;
  }
  return true;
}
