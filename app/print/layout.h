#pragma once
// A named print layout: the page, and bands of items placed in millimetres.
// A record layout (tickets) prints one page per record; a list layout
// (master lists, reports) flows a page header, group headers and footers, one
// detail band per row, a summary and a page footer. Items are fixed texts,
// fields (a name and a format), sums and counts of a named field, the page
// number, lines and boxes, and the approval boxes of a report. Layouts are data
// files, never code.

#include <QString>
#include <optional>
#include <vector>

#include "app/print/value_format.h"

struct LayoutFont {
  QString family;      // empty = the layout's font
  double size = 0;     // points; 0 = the layout's size
  int bold = -1;       // -1 = as the layout, 0 no, 1 yes
};

// Approval: the report's approval boxes side by side, box 1 first, each with its
// title over the signing space. `field` names the side record that holds
// `결재칸수` and the titles `결재nk` ("g" when empty); `w` and `h` are one box;
// align "right" makes x the right edge of the last box; a `text` is drawn in a
// narrow caption cell before box 1. A count of 0 draws nothing.
enum class ItemKind { Text, Field, Sum, Count, PageNumber, Line, Box, Approval };
enum class ItemAlign { Left, Center, Right };

struct LayoutItem {
  ItemKind kind = ItemKind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // mm from the band's top left (line: x,y to x2,y2)
  double x2 = 0, y2 = 0;
  double lineWidth = 0.25;            // mm
  QString text;                       // Text; PageNumber: picture with "%1" (default "%1"); Approval: caption
  QString field;                      // Field, Sum: field name ("hoching.출하자" reads a side record)
  ValueFormat format;
  LayoutFont font;
  ItemAlign align = ItemAlign::Left;
  bool rawText = true;                // also in the fixed-width text form
};

struct LayoutBand {
  double height = 0;  // mm
  QString groupField; // group header: the field whose change starts a group
  std::vector<LayoutItem> items;
  bool present() const { return height > 0 || !items.empty(); }
};

struct Layout {
  enum class Kind { Record, List };
  QString name;
  QString file;
  QString title;
  Kind kind = Kind::Record;

  double pageWidth = 210, pageHeight = 297;  // mm, as printed (landscape already swapped)
  double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
  LayoutFont font{QStringLiteral("NanumGothic"), 9, 0};

  // Fixed-width text form: mm per column and per line, the page width in
  // columns, and a form feed after each page.
  double charMm = 2.54, lineMm = 4.23;
  int columns = 80;
  bool formFeed = true;

  // Record layout: the page's items. List layout: the bands.
  LayoutBand body;
  LayoutBand pageHeader, groupHeader, detail, groupFooter, summary, pageFooter;
};

// What a layout file may ask for. The loader refuses values beyond these, so
// that no layout can make a renderer allocate without bound or loop for ever.
namespace layoutlimits {
inline constexpr double kMinPageMm = 20, kMaxPageMm = 1200;  // a page's width and height
inline constexpr double kMinCellMm = 0.5, kMaxCellMm = 50;    // text form: mm per column and per line
inline constexpr int kMinColumns = 10, kMaxColumns = 400;     // text form: columns of a page
inline constexpr int kMaxItemsPerBand = 2000, kMaxItems = 10000;
inline constexpr double kMinFontPt = 1, kMaxFontPt = 200;
inline constexpr double kMaxLineWidthMm = 10;
inline constexpr qint64 kMaxFileBytes = 1 << 20;
}  // namespace layoutlimits

struct LayoutError {
  QString file;
  QString problem;
  // "<file>: <problem>", shown to the operator.
  QString message() const;
};

namespace layoutfile {

// Reads a layout from JSON text. On any problem: no layout, and the error names
// the file and where (line of a syntax error, or the band and item) and what.
std::optional<Layout> parse(const QByteArray& json, const QString& fileName, LayoutError* error);

std::optional<Layout> load(const QString& path, LayoutError* error);

}  // namespace layoutfile
