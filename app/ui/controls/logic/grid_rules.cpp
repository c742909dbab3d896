/*
 * Pure functions turn the mode flag, a column index or a list of widths into the colours, captions
 * and text that the grids show or store; they keep no state.
 */
#include "app/ui/controls/logic/grid_rules.h"

격자색 gridColours(bool isediting, int column) {
  격자색 c;
  c.글자 = QColor(0, 0, 0);
  if (!isediting) {
    c.열 = QColor(192, 220, 192);
    c.선택칸 = QColor(240, 208, 48);
    c.현재행 = QColor(0, 255, 255);
    c.편집 = false;
  } else {
    c.열 = column == 0 ? QColor(192, 220, 192) : QColor(255, 255, 255);
    c.선택칸 = QColor(128, 255, 128);
    // 현재행 is left unset here, so it stays an invalid QColor and the column colour applies.
    c.편집 = true;
  }
  return c;
}

QString modeButtonCaption(bool isediting) { return isediting ? QStringLiteral("선택") : QStringLiteral("수정"); }

QString modeTitle(const QString& title, bool isediting) {
  const int blank = int(title.indexOf(u' '));
  // A blank at index 3 keeps four characters, so the new word follows the old blank; without one
  // it joins the title directly.
  const QString head = blank < 0 ? title : title.left(blank + 1);
  return head + (isediting ? QStringLiteral("관리") : QStringLiteral("선택"));
}

QByteArray gridWidthFile(const QString& gridNumber, const std::vector<int>& widths) {
  QByteArray out;
  for (size_t i = 0; i < widths.size(); ++i) {
    const QString line = QStringLiteral("grid%1 column%2 width %3")
                             .arg(gridNumber)
                             .arg(i + 1)
                             .arg(widths[i], 4);
    out += line.left(37).toUtf8() + '\r';
  }
  return out;
}

QString gridWidthMessage(const std::vector<int>& widths) {
  QStringList lines;
  for (size_t i = 0; i < widths.size(); ++i)
    lines << QStringLiteral("%1 : %2").arg(int(i + 1), 2).arg(widths[i], 4);
  return lines.join(u'\n');
}
