#pragma once
// The pick list that every picker and search shows: a titled, read-only list
// window with captioned columns of fixed widths in characters. The operator
// moves the highlight and closes the window; there is no cancel, so the row
// highlighted at closing is the choice. Tests answer through ScriptedPickList.

#include <QString>
#include <vector>

#include "app/db/cursor.h"

// A place in text cells of the main window (rows of 25, columns of 80 per form).
struct 칸 {
  int 행 = 0;
  int 열 = 0;
};

// Where a box stands on its form, turned into text cells: the form is taken as
// 80 columns wide and 25 rows high.
칸 textCell(int boxLeft, int boxTop, int formWidth, int formHeight);

struct 열모양 {
  QString 제목;   // caption, blanks included
  int 폭 = 10;    // width in characters
  QString 필드;   // column of the rows
  QString 마스크; // display mask ("999,999,999") or empty
};

struct 목록모양 {
  QString 제목;
  std::vector<열모양> 열;
  int 위 = 0, 아래 = 0, 왼쪽 = 0, 오른쪽 = 0;  // window in text cells
};

class PickList {
 public:
  virtual ~PickList() = default;
  // Shows rows starting on startRow; returns the row highlighted when the
  // window closed, -1 for an empty list.
  virtual int pick(const 목록모양& shape, const Cursor& rows, int startRow) = 0;
};

// Formats a value for a list column by its mask ("999,999,999": thousands).
QString maskedText(const QVariant& v, const QString& mask);
