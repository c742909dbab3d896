#pragma once
// `grid_ini`: a grid's columns and geometry from fixed-width layout strings.
// Each string holds one slot per column; slot widths count code page 949 bytes
// (a Hangul syllable takes two positions), so the strings written for the
// legacy grids keep lining up. A field-number slot that reads 0 is skipped
// together with every other attribute of the same slot. No widgets here: the
// applier in ui/ puts the result onto a table view.

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace 격자설정 {

// The strings and numbers of one call, as the callers pass them.
struct 격자문자열 {
  QString GRID_NO;      // "1", "3"
  QString RESOUR_NAME;  // record source alias
  int COL_COUNT = 0;
  QString CONTA_NO;     // container framing the grid
  QString ALIG_NO;      // 6 per slot: 0 left, 1 right
  QString CHG_NO;       // 2 per slot: field number, 0 skipped
  QString INP_MASK;     // 12 per slot
  QString C_WIDTH;      // 6 per slot
  QString H_FONTS;      // 6 per slot
  QString C_FONTS;      // 6 per slot
  QString HF_COLOR;     // 12 per slot: "rrr,ggg,bbb"
  QString CB_COLOR;     // 12 per slot
  QString H_CAPT;       // 9 per slot
  int X_POINT = 0;      // container left; 0 centres it
};

// What the grid shows besides its columns (each adds to the grid's width).
struct 격자틀 {
  bool recordMark = true;
  bool deleteMark = false;
  bool verticalScroll = true;
};

struct 열사양 {
  int field = 0;           // field number (from 1) of the record source
  QString fieldName;       // empty when the number is beyond the table's fields
  bool right = false;      // alignment code 1
  QString mask;            // empty: none
  int width = 0;
  int headerFont = 0;
  int cellFont = 0;
  QColor headerColor;
  QColor backColor;
  QString caption;
};

struct 격자배치 {
  bool ok = false;
  QString error;           // why the call was refused (a caller's mistake)
  QString gridNo, resource, containerNo;
  std::vector<열사양> columns;
  int widthTotal = 0;      // column widths + 1 each
  int gridWidth = 0;
  int containerWidth = 0;
  int containerLeft = 0;
  int gridLeft = 0;
};

// Slot k (from 1) of s, slots of `width` code page 949 bytes, blanks trimmed.
QString 칸(const QString& s, int k, int width);
// Number of whole or partial slots of s.
int 칸수(const QString& s, int width);
// "000,000,255" as a colour; an invalid colour for anything else.
QColor 색(const QString& rgb);

// Lays out a grid over a record source whose fields are fieldNames (in order).
// Refuses, with the reason and no columns, a field-number string with fewer
// non-zero slots than COL_COUNT (the scan would run past its end) and a
// COL_COUNT below 1.
격자배치 grid_ini(const 격자문자열& in, const QStringList& fieldNames, const 격자틀& frame = {});

// Builds a fixed-width string: each text padded with blanks (or cut) to width
// code page 949 bytes.
QString 칸문자열(const QStringList& texts, int width);

// The layouts of the past-day viewer and its panels.
격자문자열 전체송장목록();                 // list 1: the ticket grid, 20 columns
격자문자열 예정목록(int company);          // list 2: the schedule grid, 15 columns
격자문자열 차량간이목록();                 // list 3: one schedule's trucks, 6 columns
격자문자열 차량송장목록();                 // list 4: one truck's tickets, 9 columns
격자문자열 판넬송장목록();                 // list 5: the ticket panel's own grid, 20 columns

}  // namespace 격자설정
