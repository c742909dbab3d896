// The grid layouts of fixed-width strings: parsing by code page 949 bytes,
// the skip of empty field numbers, the geometry, and the viewer's layouts.

#include <gtest/gtest.h>

#include "app/core/text.h"
#include "dispatch/pastday/grid_layout.h"
#include "dispatch/pastday/work_tables.h"

using namespace 격자설정;

namespace {

// Makes a table whose field names carry their own 1-based number, so numbered(3) is F1, F2, F3 and
// a bound name tells at once which field number the layout picked.
QStringList numbered(int n) {
  QStringList f;
  for (int i = 1; i <= n; ++i) f << QStringLiteral("F%1").arg(i);
  return f;
}

QStringList captions(const 격자배치& b) {
  QStringList c;
  for (const auto& col : b.columns) c << col.caption;
  return c;
}

}  // namespace

TEST(GridLayout, TruckTicketListGivesItsNineColumnsAndGeometry) {
  const 격자배치 b = grid_ini(차량송장목록(), 지난출하표::송장필드());
  ASSERT_TRUE(b.ok) << b.error.toStdString();
  // Fatal on purpose: the loop below indexes nine columns and would run past the end of a shorter
  // list.
  ASSERT_EQ(b.columns.size(), 9u);
  EXPECT_EQ(captions(b), QStringList({"예정", "거래처", "현장명", "SNo", "규격명", "출하량", "시간", "호", "구분"}));
  const int widths[] = {30, 139, 172, 43, 86, 52, 37, 25, 34};
  const bool right[] = {true, false, false, false, false, true, false, true, false};
  const int headerFonts[] = {10, 9, 10, 10, 10, 10, 10, 9, 10};
  const char* masks[] = {"99", "", "", "9-999", "99-9X9-99", "9999.99", "9999", "9", ""};
  const char* names[] = {"CODE", "SAHO", "HYUN", "BCODE", "BHAP", "LUBE", "TIME", "BNO", "CHEK_CONT"};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(b.columns[i].width, widths[i]);
    EXPECT_EQ(b.columns[i].right, right[i]);
    EXPECT_EQ(b.columns[i].headerFont, headerFonts[i]);
    EXPECT_EQ(b.columns[i].cellFont, 10);
    EXPECT_EQ(b.columns[i].mask, QString::fromLatin1(masks[i]));
    EXPECT_EQ(b.columns[i].fieldName, QString::fromLatin1(names[i]));
    EXPECT_EQ(b.columns[i].headerColor, QColor(0, 0, 255));
    EXPECT_EQ(b.columns[i].backColor, QColor(255, 255, 196));
  }
  EXPECT_EQ(b.widthTotal, 627);  // 618 + one per column
  // The grid is 29 wider than its columns, the container 6 wider than the grid, and the grid
  // starts 3 inside the container, hence 656, 662 and 2 + 3 = 5.
  EXPECT_EQ(b.gridWidth, 656);   // record mark, vertical scroll bar, no delete mark
  EXPECT_EQ(b.containerWidth, 662);
  EXPECT_EQ(b.containerLeft, 2);
  EXPECT_EQ(b.gridLeft, 5);
}

TEST(GridLayout, FrameMarksAndCentring) {
  격자문자열 g = 차량송장목록();
  // X_POINT 0 asks for centring in a width of 1014. The default frame gives a container of 662, so
  // its left edge is 176 and the grid's is 179.
  g.X_POINT = 0;
  // The same columns take 627 throughout, so the differences come from the frame flags alone: 629
  // with none set, 27 more for the first and third together, and another 8 for the second.
  struct Case {
    격자틀 frame;
    int grid, left;
  } cases[] = {
      {{true, false, true}, 656, (1014 - 662) / 2},
      {{false, false, false}, 629, (1014 - 635) / 2},
      {{true, true, true}, 664, (1014 - 670) / 2},
  };
  for (const auto& c : cases) {
    const 격자배치 b = grid_ini(g, 지난출하표::송장필드(), c.frame);
    EXPECT_EQ(b.gridWidth, c.grid);
    EXPECT_EQ(b.containerLeft, c.left);
    EXPECT_EQ(b.gridLeft, c.left + 3);
  }
  // A container wider than the form is put at 0, not to the left of it.
  격자문자열 wide;
  wide.COL_COUNT = 1;
  wide.CHG_NO = "01";
  // Works back from the wanted container: 1100 less 36 leaves a column of 1064, and the layout
  // adds the 36 again as 1 for the column, 2 + 17 + 10 for the grid and 6 for the container.
  // Centring that would give (1014 - 1100) / 2 = -43, which has to come out as 0.
  wide.C_WIDTH = QString::number(1100 - 6 - 2 - 17 - 10 - 1);
  const 격자배치 b = grid_ini(wide, numbered(3));
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.containerWidth, 1100);
  EXPECT_EQ(b.containerLeft, 0);
  EXPECT_EQ(b.gridLeft, 3);
}

// CHG_NO is read two positions at a time, and a slot that reads 0 yields no column. The column
// that follows must take caption, width, font and alignment from its own slot, not from its place
// among the columns: "0013" gives one column with field 13 and the second slot's 둘째, 45, 12 and
// left alignment.
TEST(GridLayout, SkippedFieldNumberTakesEveryAttributeOfItsSlot) {
  struct Case {
    const char* chg;
    int field;
    const char* caption;
    int width, font;
    bool right;
  } cases[] = {
      {"0113", 1, "첫째", 20, 9, true},
      {"0013", 13, "둘째", 45, 12, false},
      {"  13", 13, "둘째", 45, 12, false},    // blanks read 0 as well
      {"    13", 13, "셋째", 7, 10, true},
      {"000013", 13, "셋째", 7, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chg);
    격자문자열 g;
    // One column is wanted, so reading stops at the first usable number; in "0113" the 13 is never
    // used.
    g.COL_COUNT = 1;
    g.CHG_NO = c.chg;
    g.H_CAPT = 칸문자열({"첫째", "둘째", "셋째"}, 9);
    // Widths, fonts and alignments have slots of six positions and captions slots of nine, so the
    // padding blanks here are part of the data.
    g.C_WIDTH = "020   45    7     ";
    g.H_FONTS = "09    12    10    ";
    g.ALIG_NO = "1     0     1     ";
    // Twenty fields, so that field 13 exists and gets a name.
    const 격자배치 b = grid_ini(g, numbered(20));
    ASSERT_TRUE(b.ok);
    ASSERT_EQ(b.columns.size(), 1u);
    EXPECT_EQ(b.columns[0].field, c.field);
    EXPECT_EQ(b.columns[0].fieldName, QStringLiteral("F%1").arg(c.field));
    EXPECT_EQ(b.columns[0].caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(b.columns[0].width, c.width);
    EXPECT_EQ(b.columns[0].headerFont, c.font);
    EXPECT_EQ(b.columns[0].right, c.right);
  }
}

TEST(GridLayout, SlotsCountCodePageBytesNotCharacters) {
  // Twenty captions of list 1 fill 180 positions; the slot after a Hangul
  // caption starts where the bytes say.
  const QString capt = 전체송장목록().H_CAPT;
  // Twenty slots of nine bytes. A Hangul syllable is two bytes in code page 949 but one QChar,
  // which is why the QString is shorter than 180.
  EXPECT_EQ(text::toCp949(capt).size(), 180);
  EXPECT_LT(capt.size(), 180);
  // Slot numbers start at 1, so slot 3 begins after 18 bytes. Cutting the QString by characters
  // would land further right, as the captions before it hold Hangul.
  EXPECT_EQ(칸(capt, 3, 9), QStringLiteral("거래처"));
  EXPECT_EQ(칸(capt, 20, 9), QStringLiteral("구분"));
  EXPECT_EQ(칸("  7   ", 1, 6), QStringLiteral("7"));
  EXPECT_EQ(칸("01", 2, 2), QString());  // past the end
}

// The layout needs as many non-zero field numbers as COL_COUNT asks for. "0100" offers one where
// two are wanted, and "0102" two where three are. A count of 0 is refused as well, even with a
// number present.
TEST(GridLayout, TooFewFieldNumbersRefuseTheCall) {
  struct Case {
    const char* chg;
    int count;
  } cases[] = {{"0100", 2}, {"000000", 1}, {"", 1}, {"0102", 3}, {"01", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chg);
    격자문자열 g;
    g.GRID_NO = "1";
    g.COL_COUNT = c.count;
    g.CHG_NO = c.chg;
    const 격자배치 b = grid_ini(g, numbered(5));
    EXPECT_FALSE(b.ok);
    // A refused layout hands out no partial columns, only the error text.
    EXPECT_TRUE(b.columns.empty());
    EXPECT_FALSE(b.error.isEmpty());
  }
}

// A field number past the end of the table is no error: the column stays and keeps its number 9,
// but its field name is empty, while its neighbour binds as usual.
TEST(GridLayout, FieldBeyondTheTableBindsNothing) {
  격자문자열 g;
  g.COL_COUNT = 2;
  g.CHG_NO = "0209";
  const 격자배치 b = grid_ini(g, numbered(3));
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.columns[0].fieldName, "F2");
  EXPECT_EQ(b.columns[1].field, 9);
  EXPECT_TRUE(b.columns[1].fieldName.isEmpty());
}

// Field numbers are positions in the work tables' field lists, so inserting or moving a field
// there rebinds columns without any change to the layouts. Comparing the complete lists of
// captions and bound names catches that, and a missing or extra column too.
TEST(GridLayout, ViewerLayoutsShowTheirTablesFields) {
  struct Case {
    const char* name;
    격자문자열 g;
    QStringList fields;
    QStringList captions;
    QStringList bound;
  } cases[] = {
      {"full ticket list", 전체송장목록(), 지난출하표::송장필드(),
       {"No", "예정", "거래처", "현장명", "SNo", "규격명", "출하량", "출하누계", "시간", "차번", "기사명", "대수", "호",
        "골", "시", "몰", "몰탈No", "몰탈배합", "몰탈량", "구분"},
       {"CONO", "CODE", "SAHO", "HYUN", "BCODE", "BHAP", "LUBE", "NUGE2", "TIME", "CNO", "NAME", "NUGE1", "BNO", "GOL",
        "SIMEN", "MOLTAL", "M_BCODE", "M_BHAP", "MOLLUBE", "CHEK_CONT"}},
      {"schedule list", 예정목록(0), 지난출하표::예정필드(),
       {"No", "거래처", "현장명", "골", "시", "SNo", "규격명", "예정량", "출하량", "잔량", "차수", "막차", "간격",
        "차량현황", "송"},
       {"code", "saho", "hyun", "gol", "simen", "bcode", "bhap", "ye", "ch", "jan", "nuge", "f_time", "spc_time",
        "car_text", "prt"}},
      {"compact truck list", 차량간이목록(), 지난출하표::송장필드(),
       {"No", "차번", "기사명", "출하량", "시간", "구분"},
       {"CONO", "CNO", "NAME", "LUBE", "TIME", "CHEK_CONT"}},
      {"panel ticket list", 판넬송장목록(), 지난출하표::송장필드(),
       {"No", "예정", "거래처", "현장명", "SNo", "규격명", "출하량", "출하누계", "시간", "차번", "기사명", "대수", "호",
        "골", "시", "몰", "몰탈No", "몰탈배합", "몰탈량", "구분"},
       {"SAHO", "SCODE", "HYUN", "BHAP", "TIME", "DATE", "MOLTAL", "HONHWA", "NUGE2", "CHEK", "NUGE1", "BNO", "CNO",
        "S_HYUN", "ORDER_NO", "M_BHAP", "CHEK_CONT", "F_CARNOL", "S_GER", "GOL"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const 격자배치 b = grid_ini(c.g, c.fields);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(captions(b), c.captions);
    QStringList bound;
    for (const auto& col : b.columns) bound << col.fieldName;
    EXPECT_EQ(bound, c.bound);
  }
  // Index 13 is the 차량현황 column, bound to car_text; its width depends on the argument of 예정목록, 128
  // for 0 and 110 for 1.
  EXPECT_EQ(grid_ini(예정목록(0), 지난출하표::예정필드()).columns[13].width, 128);
  EXPECT_EQ(grid_ini(예정목록(1), 지난출하표::예정필드()).columns[13].width, 110);
  EXPECT_EQ(grid_ini(판넬송장목록(), 지난출하표::송장필드()).columns[5].mask, QStringLiteral("99-xxxx-xxxx"));
}
