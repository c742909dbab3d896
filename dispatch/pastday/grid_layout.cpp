/*
 * Turns fixed-width layout strings into a grid's columns, widths and position, and supplies such
 * strings for five lists. grid_ini takes all attributes of a column from the same slot number in
 * each string, cutting them out with 칸. The list functions go the other way and join texts into
 * slots with 칸문자열, or hold a string ready-made. The slot number is the one tie between field,
 * mask, width, fonts, colours and caption, so a column added or moved in one string must be added
 * or moved in all of them.
 */
#include "dispatch/pastday/grid_layout.h"

#include "app/core/text.h"

namespace 격자설정 {

// Cuts the encoded bytes, not the characters: slot 3 of width 6 is bytes 12 to 17, counted from 0.
// A slot past the end comes back empty, so a string that is too short gives blank attributes
// instead of an error.
QString 칸(const QString& s, int k, int width) {
  if (k < 1 || width < 1) return {};
  const QByteArray bytes = text::toCp949(s);
  const int from = (k - 1) * width;
  if (from >= bytes.size()) return {};
  return text::fromCp949(bytes.mid(from, width)).trimmed();
}

// Rounds up so that a cut-off last slot counts: 15 bytes at width 6 give 3.
int 칸수(const QString& s, int width) {
  if (width < 1) return 0;
  const int n = int(text::toCp949(s).size());
  return (n + width - 1) / width;
}

QColor 색(const QString& rgb) {
  const QStringList parts = rgb.trimmed().split(u',');
  // A blank slot splits into one part and so ends here as the invalid colour.
  if (parts.size() != 3) return {};
  int v[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    v[i] = parts[i].trimmed().toInt(&ok);
    // One bad part voids the whole colour: "000,000,255" passes, "0,0,256" does not.
    if (!ok || v[i] < 0 || v[i] > 255) return {};
  }
  return QColor(v[0], v[1], v[2]);
}

namespace {

// Blank or non-numeric text reads as 0, which for a field number means a skipped slot. The base is
// ten, so "09" is 9.
int number(const QString& slot) { return slot.trimmed().toInt(); }

}  // namespace

격자배치 grid_ini(const 격자문자열& in, const QStringList& fieldNames, const 격자틀& frame) {
  격자배치 out;
  out.gridNo = in.GRID_NO;
  out.resource = in.RESOUR_NAME;
  out.containerNo = in.CONTA_NO;
  if (in.COL_COUNT < 1) {
    out.error = QStringLiteral("grid_ini: COL_COUNT %1 on grid %2").arg(in.COL_COUNT).arg(in.GRID_NO);
    return out;
  }
  // A slot past the end reads 0 like a skipped one; stop there instead of
  // scanning for ever, and refuse the layout rather than show half of it.
  const int slotCount = 칸수(in.CHG_NO, 2);
  // Counts the zero slots passed so far and never shrinks, so column c sits in slot c + skip. With
  // CHG_NO "010005" column 1 takes slot 1; column 2 finds slot 2 zero, raises skip to 1 and takes
  // slot 3.
  int skip = 0;
  for (int c = 1; c <= in.COL_COUNT; ++c) {
    while (c + skip <= slotCount && number(칸(in.CHG_NO, c + skip, 2)) == 0) ++skip;
    const int s = c + skip;
    if (s > slotCount) {
      // Drops the columns laid out so far; c - 1 is how many non-zero slots were found.
      out.columns.clear();
      out.error = QStringLiteral("grid_ini: grid %1 asks for %2 columns, its field numbers give %3")
                      .arg(in.GRID_NO)
                      .arg(in.COL_COUNT)
                      .arg(c - 1);
      return out;
    }
    열사양 col;
    col.field = number(칸(in.CHG_NO, s, 2));
    // Field numbers count from 1, the name list from 0.
    if (col.field <= fieldNames.size()) col.fieldName = fieldNames[col.field - 1];
    // Anything but "1", a missing slot included, leaves the column aligned left.
    col.right = 칸(in.ALIG_NO, s, 6) == u"1";
    col.mask = 칸(in.INP_MASK, s, 12);
    col.width = number(칸(in.C_WIDTH, s, 6));
    col.headerFont = number(칸(in.H_FONTS, s, 6));
    col.cellFont = number(칸(in.C_FONTS, s, 6));
    col.headerColor = 색(칸(in.HF_COLOR, s, 12));
    col.backColor = 색(칸(in.CB_COLOR, s, 12));
    col.caption = 칸(in.H_CAPT, s, 9);
    out.widthTotal += col.width + 1;
    out.columns.push_back(col);
  }
  // For 차량간이목록 the widths sum to 289, plus 1 for each of 6 columns makes 295. The default frame
  // adds 10, 17 and 2, so the grid is 324 wide and its container 330.
  out.gridWidth = out.widthTotal + (frame.recordMark ? 10 : 0) + (frame.deleteMark ? 8 : 0) +
                  (frame.verticalScroll ? 17 : 0) + 2;
  out.containerWidth = out.gridWidth + 6;
  // Centring works against a total width of 1014: a container of 330 would start at 342.
  out.containerLeft = in.X_POINT != 0 ? in.X_POINT : (1014 - out.containerWidth) / 2;
  // A centred container wider than 1014 would start left of the edge, so it is held at 0.
  if (out.containerLeft < 0) out.containerLeft = 0;
  out.gridLeft = out.containerLeft + 3;
  out.ok = true;
  return out;
}

QString 칸문자열(const QStringList& texts, int width) {
  QByteArray out;
  // Each text must fill its slot exactly, or every slot after it would shift.
  for (const QString& t : texts) out += text::fixedCp949(t, width);
  return text::fromCp949(out);
}

namespace {

QString repeated(const QString& slot, int width, int n) {
  QStringList all;
  for (int i = 0; i < n; ++i) all << slot;
  return 칸문자열(all, width);
}

// The leading zero keeps each number two characters wide: 13 and 1 give "1301". A number above 99
// is not cut and would push the later slots out of place.
QString fields(std::initializer_list<int> numbers) {
  QString s;
  for (int n : numbers) s += QString::number(n).rightJustified(2, u'0');
  return s;
}

// The columns of the full ticket list; the panel's list shows other fields
// under the same captions.
const QStringList kTicketCaptions{"No",   "예정", "거래처", "현장명", "SNo", "규격명",  "출하량",
                                  "출하누계", "시간", "차번",   "기사명", "대수", "호",      "골",
                                  "시",   "몰",   "몰탈No", "몰탈배합", "몰탈량", "구분"};
// Twenty entries in the order of kTicketCaptions, as are the alignments, header fonts and masks
// below.
const QStringList kTicketWidths{"38", "25", "73", "110", "41", "91", "48", "56", "34", "34",
                                "51", "34", "17", "17",  "17", "17", "42", "67", "40", "34"};
const QStringList kTicketAlign{"1", "1", "0", "0", "0", "0", "1", "1", "0", "0",
                               "0", "1", "1", "0", "0", "0", "1", "0", "1", "0"};
const QStringList kTicketHeaderFonts{"10", "09", "10", "10", "10", "10", "10", "09", "10", "10",
                                     "10", "10", "10", "10", "10", "10", "09", "10", "09", "10"};

// An empty mask still takes its slot of 12 blanks, which 칸 trims back to no mask.
QStringList ticketMasks(const QString& mixMask) {
  return {"999", "99", "", "", "9-999", mixMask, "9999.99", "9999.99", "9999", "", "", "999", "9", "", "", "",
          "9-999", "99-9X9-99", "9999.99", ""};
}

// Holds what the two twenty-column ticket lists share; they differ in the field numbers, the sixth
// column's mask and the container.
격자문자열 ticketList(const QString& chg, const QString& mixMask, const QString& container) {
  격자문자열 g;
  g.GRID_NO = QStringLiteral("1");
  g.RESOUR_NAME = QStringLiteral("IM_SONG1");
  g.COL_COUNT = 20;
  g.CONTA_NO = container;
  g.ALIG_NO = 칸문자열(kTicketAlign, 6);
  g.CHG_NO = chg;
  g.INP_MASK = 칸문자열(ticketMasks(mixMask), 12);
  g.C_WIDTH = 칸문자열(kTicketWidths, 6);
  g.H_FONTS = 칸문자열(kTicketHeaderFonts, 6);
  g.C_FONTS = repeated(QStringLiteral("10"), 6, 20);
  g.HF_COLOR = repeated(QStringLiteral("000,000,255"), 12, 20);
  g.CB_COLOR = repeated(QStringLiteral("255,255,196"), 12, 20);
  g.H_CAPT = 칸문자열(kTicketCaptions, 9);
  g.X_POINT = 2;
  return g;
}

}  // namespace

격자문자열 전체송장목록() {
  return ticketList(fields({13, 1, 3, 5, 6, 7, 14, 16, 9, 11, 12, 18, 23, 25, 26, 21, 28, 29, 22, 30}),
                    QStringLiteral("99-9X9-99"), QStringLiteral("4"));
}

격자문자열 판넬송장목록() {
  // Read two digits at a time: field 3 stands under "No", field 2 under "예정", field 5 under "거래처".
  return ticketList(QStringLiteral("0302050709102124161718231133352930313225"), QStringLiteral("99-xxxx-xxxx"),
                    QStringLiteral("1"));
}

격자문자열 예정목록(int company) {
  격자문자열 g;
  g.GRID_NO = QStringLiteral("3");
  g.RESOUR_NAME = QStringLiteral("o_yejung");
  g.COL_COUNT = 15;
  g.CONTA_NO = QStringLiteral("1");
  g.ALIG_NO = 칸문자열({"1", "0", "0", "0", "0", "1", "0", "1", "1", "1", "1", "1", "1", "0", "1"}, 6);
  g.CHG_NO = fields({1, 3, 5, 18, 20, 6, 7, 9, 10, 11, 12, 23, 28, 30, 26});
  g.INP_MASK = 칸문자열({"99", "", "", "", "", "9-999", "99-9X9-99", "9999.99", "9999.99", "9999.99", "9999", "9999",
                         "999", "", "9"},
                        12);
  // company alters the "차량현황" column alone. With the default frame the container comes to 1016
  // wide for company 0 and 998 for the others.
  g.C_WIDTH = 칸문자열({"27", "100", "180", "20", "20", "50", "103", "70", "70", "70", "33", "42", "33",
                        company == 0 ? "128" : "110", "20"},
                       6);
  g.H_FONTS = repeated(QStringLiteral("12"), 6, 15);
  g.C_FONTS = repeated(QStringLiteral("12"), 6, 15);
  g.HF_COLOR = repeated(QStringLiteral("000,000,255"), 12, 15);
  g.CB_COLOR = repeated(QStringLiteral("000,000,255"), 12, 15);
  g.H_CAPT = 칸문자열({"No", "거래처", "현장명", "골", "시", "SNo", "규격명", "예정량", "출하량", "잔량", "차수", "막차",
                        "간격", "차량현황", "송"},
                       9);
  // Not 0, so the container is not centred: it starts at 2 and the grid at 5.
  g.X_POINT = 2;
  return g;
}

격자문자열 차량간이목록() {
  격자문자열 g;
  g.GRID_NO = QStringLiteral("1");
  g.RESOUR_NAME = QStringLiteral("IM_SONG1");
  g.COL_COUNT = 6;
  g.CONTA_NO = QStringLiteral("4");
  g.ALIG_NO = 칸문자열({"1", "0", "0", "1", "0", "0"}, 6);
  // Six field numbers in column order: 13, 11, 12, 14, 9 and 30.
  g.CHG_NO = QStringLiteral("131112140930");
  g.INP_MASK = 칸문자열({"999", "", "", "9999.99", "9999", ""}, 12);
  g.C_WIDTH = 칸문자열({"40", "40", "78", "51", "40", "40"}, 6);
  g.H_FONTS = repeated(QStringLiteral("12"), 6, 6);
  g.C_FONTS = repeated(QStringLiteral("12"), 6, 6);
  g.HF_COLOR = repeated(QStringLiteral("000,000,255"), 12, 6);
  g.CB_COLOR = repeated(QStringLiteral("255,255,196"), 12, 6);
  g.H_CAPT = 칸문자열({"No", "차번", "기사명", "출하량", "시간", "구분"}, 9);
  g.X_POINT = 2;
  return g;
}

격자문자열 차량송장목록() {
  격자문자열 g;
  g.GRID_NO = QStringLiteral("1");
  g.RESOUR_NAME = QStringLiteral("IM_SONG1");
  g.COL_COUNT = 9;
  g.CONTA_NO = QStringLiteral("4");
  // The strings as the statistics panel has always passed them (the width
  // string holds eighteen slots, the fonts and colours twenty).
  g.ALIG_NO = QStringLiteral("1     0     0     0     0     1     0     1     0     ");
  // Nine numbers without a zero, so nothing is skipped and grid_ini reads slots 1 to 9; the
  // further slots of the longer strings go unread.
  g.CHG_NO = QStringLiteral("010305060714092330");
  g.INP_MASK = QStringLiteral(
      "99                                  9-999       99-9X9-99   9999.99     9999        9                       ");
  g.C_WIDTH = QStringLiteral(
      "30    139   172   43    86    52    37    25    34    34    17    17    17    17    42    67    40    34    ");
  g.H_FONTS = QStringLiteral(
      "10    09    10    10    10    10    10    09    10    10    10    10    10    10    10    10    09    10    09    10"
      "    ");
  g.C_FONTS = repeated(QStringLiteral("10"), 6, 20);
  g.HF_COLOR = repeated(QStringLiteral("000,000,255"), 12, 20);
  g.CB_COLOR = repeated(QStringLiteral("255,255,196"), 12, 20);
  // Blanks are counted by bytes: "예정" takes four of its nine and needs five blanks, "SNo" takes
  // three and needs six.
  g.H_CAPT = QStringLiteral("예정     거래처   현장명   SNo      규격명   출하량   시간     호       구분     ");
  g.X_POINT = 2;
  return g;
}

}  // namespace 격자설정
