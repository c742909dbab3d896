#pragma once
// The rules of the master grids' two modes (pick and manage) and of the
// column-width note; the widgets apply them.

#include <QColor>
#include <QString>
#include <vector>

struct 격자색 {
  QColor 열;        // column back colour
  QColor 선택칸;    // cell text box and selected cell
  QColor 글자;
  QColor 현재행;    // current row (pick mode); invalid: column colour
  bool 편집 = false;
};

// Colours of column `column` (0-based) in pick mode (isediting false) or manage mode.
격자색 gridColours(bool isediting, int column);

// "수정" in pick mode, "선택" in manage mode.
QString modeButtonCaption(bool isediting);

// The title up to and including its first blank (all of it without one) and
// "선택" (pick mode) or "관리" (manage mode).
QString modeTitle(const QString& title, bool isediting);

// Lines of "REPORT1.DOC": grid number, column number and width (4 characters,
// right-aligned), each at most 37 characters and ended by a carriage return.
QByteArray gridWidthFile(const QString& gridNumber, const std::vector<int>& widths);
// The message shown afterwards: per column its number (2), " : ", width (4).
QString gridWidthMessage(const std::vector<int>& widths);
