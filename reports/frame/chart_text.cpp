/*
 * Writes chart items as two tabbed lines and reads them back through the same TAB and CR LF
 * constants; a label and its value belong together only by their position.
 */
#include "reports/frame/chart_text.h"

#include <QStringList>

namespace 차트자료 {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kEnd = QStringLiteral("\r\n");

QString label(QString s) {
  for (QChar& c : s)
    if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
  return s;
}

// The items of one line: the text after each TAB.
QStringList itemsOf(const QString& line) {
  QStringList parts = line.split(kTab);
  if (!parts.isEmpty()) parts.removeFirst();  // what stands before the first TAB
  return parts;
}

}  // namespace

QString 자료문(const std::vector<항목>& items, int 폭, int 소수) {
  QString names, values;
  for (const 항목& i : items) {
    names += kTab + label(i.이름);
    values += kTab + QString::number(i.값, 'f', 소수).rightJustified(폭, u' ');
  }
  return names + kEnd + values + kEnd;
}

std::vector<항목> 읽기(const QString& text) {
  const QStringList lines = text.split(kEnd);
  const QStringList names = itemsOf(lines.value(0)), values = itemsOf(lines.value(1));
  std::vector<항목> out;
  // A values line shorter than the labels gives an empty text, so 0, for the rest; surplus values
  // are dropped.
  for (int i = 0; i < names.size(); ++i) out.push_back({names.at(i), values.value(i).trimmed().toDouble()});
  return out;
}

}  // namespace 차트자료
