// Layout loader, formats, the renderer's pages and its outputs.
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/core/clock.h"
#include "app/core/text.h"
#include "app/print/layout_folder.h"
#include "app/print/layout_printer.h"
#include "app/print/painter_output.h"
#include "app/print/text_output.h"
#include "tests/support/fixtures.h"
#include "tools/classlib_demo/sample_ticket.h"

namespace {

// Runs the print chain end to end: layout JSON is loaded or parsed, planLayout turns it and
// PrintData into pages of draw steps, and the outputs turn those into text, CP949 bytes or PDF
// files. The layouts come either from the folder named by the CHULHA_PRINT_FOLDER build macro or
// from small files written into a temporary work folder. Tests share helpers but no state, so each
// one sets up the folders, settings and printers it needs. Many expectations hold literal
// messages, file names, column positions and texts of the shipped layouts, so rewording a message
// or moving a field in a layout shows up here.
QString repoPrintFolder() { return QStringLiteral(CHULHA_PRINT_FOLDER); }

// Takes the place of the launcher of outside commands, so no process is started and no print queue
// is needed. A test sets rc before the call and reads calls after it.
class RecordingRunner final : public CommandRunner {
 public:
  int run(const QString& program, const QStringList& args, QString* output) override {
    // Program and arguments become one string joined by blanks, which lets a test compare the
    // whole command line at once. The borders between arguments are lost in it.
    calls.push_back(program + u' ' + args.join(u' '));
    // The text is handed over even when rc is 0. The first send in the RawPrinter test succeeds
    // all the same, so the sender has to judge by the exit code and not by whether there is
    // output.
    if (output) *output = QStringLiteral("lp: error - no such queue");
    return rc;
  }
  std::vector<QString> calls;
  int rc = 0;
};

// ---- formats ---------------------------------------------------------------

struct MaskCase {
  const char* value;
  const char* mask;
  const char* expected;
};

// In a mask, 9 and X each take the next character of the value, and other signs such as '-' or ':'
// are copied. "12345678" in "99-999-99XXX" fills 12, 345, 67 and one X, which gives "12-345-678";
// the two X left over add nothing.
TEST(ValueFormat, MasksPlaceCharactersAndStopWhenTheValueEnds) {
  const MaskCase cases[] = {
      {"1234", "9-999", "1-234"},
      {"123", "9-999", "1-23"},
      {"1234567890", "99-999-99XXX", "12-345-67890"},
      {"12345678", "99-999-99XXX", "12-345-678"},
      {"1234567890", "999-99-99999", "123-45-67890"},
      {"1005", "99:99", "10:05"},
      {"", "9-999", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(valueformat::applyMask(QString::fromUtf8(c.value), QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
        << c.value << " " << c.mask;
}

// The hard case is 2.675: as a double it lies slightly below that number, so rounding the binary
// value would give 2.67, while the decimal reading gives 2.68. Rounding can also add a digit
// group, as 999.95 to "1,000.0". A '#' after the point prints only a digit that is needed, and
// 320.0 loses the point as well. Text that is no number passes through unchanged.
TEST(ValueFormat, NumbersRoundHalvesAwayFromZeroAndGroupThousands) {
  struct Case {
    // A QVariant, because the table mixes doubles, an int and texts. A stored text such as "
    // 1,500 " must be read as a number despite its blanks and comma.
    QVariant v;
    const char* picture;
    const char* expected;
  } cases[] = {
      {1234567.5, "#,##0", "1,234,568"},   {2.675, "0.00", "2.68"},     {-2.5, "#,##0", "-3"},
      {6.0, "#,##0.00", "6.00"},           {0.0, "#,##0.00", "0.00"},   {0.4, "#,##0", "0"},
      {QString("  1,500 "), "#,##0", "1,500"}, {7, "0000", "0007"},    {QString("abc"), "#,##0", "abc"},
      {999.95, "#,##0.0", "1,000.0"},    {320.0, "#,##0.#", "320"},   {3.25, "#,##0.#", "3.3"},
      {1.5, "0.0#", "1.5"},               {1.257, "0.0#", "1.26"},
  };
  for (const auto& c : cases) EXPECT_EQ(valueformat::applyNumber(c.v, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected)) << c.picture;
}

// Stored dates are accepted with dots, with dashes or as eight bare digits, and all give the same
// result. Signs in the picture that are not part of YYYY, YY, MM or DD are copied, the Korean ones
// included.
TEST(ValueFormat, DatesFromDateValuesAndStoredTexts) {
  EXPECT_EQ(valueformat::applyDate(QDate(2026, 3, 8), QStringLiteral("YYYY년 MM월 DD일")), QStringLiteral("2026년 03월 08일"));
  EXPECT_EQ(valueformat::applyDate(QStringLiteral("2015.03.31"), QStringLiteral("YY/MM/DD")), QStringLiteral("15/03/31"));
  EXPECT_EQ(valueformat::applyDate(QStringLiteral("2015-03-31"), QStringLiteral("YYYY.MM.DD")), QStringLiteral("2015.03.31"));
  EXPECT_EQ(valueformat::applyDate(QStringLiteral("20150331"), QStringLiteral("YYYY.MM.DD")), QStringLiteral("2015.03.31"));
  // The 30th of February has the right shape but is no date. The result is empty, not the stored
  // text and not a date moved into March.
  EXPECT_EQ(valueformat::applyDate(QStringLiteral("2015.02.30"), QStringLiteral("YYYY.MM.DD")), QString());
  EXPECT_EQ(valueformat::applyDate(QString(), QStringLiteral("YYYY.MM.DD")), QString());
}

TEST(ValueFormat, PrefixSuffixAndBlankZeroOnlyAroundAValue) {
  ValueFormat f;
  f.number = QStringLiteral("#,##0.00");
  f.suffix = QStringLiteral(" ㎥");
  f.blankZero = true;
  EXPECT_EQ(valueformat::apply(6.0, f), QStringLiteral("6.00 ㎥"));
  // With the picture alone this would be "0.00" and the suffix. blankZero turns the whole value
  // into nothing, so the unit must not be left standing by itself.
  EXPECT_EQ(valueformat::apply(0.0, f), QString());
  ValueFormat plain;
  plain.prefix = QStringLiteral("예정 ");
  // A value of blanks counts as empty, so the prefix is left out too.
  EXPECT_EQ(valueformat::apply(QStringLiteral("   "), plain), QString());
  // Outer blanks are trimmed before the prefix is added. Without a number picture the text is not
  // read as a number, so its leading zero stays.
  EXPECT_EQ(valueformat::apply(QStringLiteral(" 0123 "), plain), QStringLiteral("예정 0123"));
}

// ---- loader ----------------------------------------------------------------

TEST(LayoutLoader, EveryShippedLayoutLoads) {
  const LayoutFolder folder = LayoutFolder::at(repoPrintFolder());
  for (const char* name : {"SONG10", "SONG11", "SONG20", "SONG21", "SONG30", "SONG31", "GER", "HYUN", "CARENG", "CAR",
                           "BAEHAP", "SALES", "GERHYUN"}) {
    LayoutError e;
    auto l = folder.load(QString::fromLatin1(name), &e);
    // Stops the test at the first layout that fails, since l is dereferenced on the next line and
    // must hold a value by then.
    ASSERT_TRUE(l.has_value()) << name << ": " << e.message().toStdString();
    EXPECT_EQ(l->name, QString::fromLatin1(name));
  }
}

TEST(LayoutLoader, NamesAreFoundWithoutRegardToCaseAndNeverReachOutside) {
  TempWorkFolder wf;
  // Folder, name and extension are written in another case than the one asked for below, so this
  // one file has to answer to both SONG10 and Song10.
  wf.write(QStringLiteral("print\\song10.JSON"), R"({"bands":{"body":{"height":10,"items":[]}}})");
  // Lies one level above the print folder, exactly where "../secret" points. The empty answer
  // below therefore means that the name was refused, not that the file was missing.
  wf.write(QStringLiteral("secret.json"), R"({"bands":{"body":{"height":10,"items":[]}}})");
  LayoutFolder folder(wf.folder());
  EXPECT_FALSE(folder.fileOf(QStringLiteral("SONG10")).isEmpty());
  EXPECT_FALSE(folder.fileOf(QStringLiteral("Song10")).isEmpty());
  EXPECT_TRUE(folder.fileOf(QStringLiteral("../secret")).isEmpty());
  // Layout names come without an extension, and a name that already carries one finds nothing even
  // though the file exists.
  EXPECT_TRUE(folder.fileOf(QStringLiteral("SONG10.json")).isEmpty());
  LayoutError e;
  // The print folder exists but holds no GER, so the error has to name the file that was looked
  // for.
  EXPECT_FALSE(folder.load(QStringLiteral("GER"), &e).has_value());
  EXPECT_TRUE(e.message().contains(QStringLiteral("GER.json"))) << e.message().toStdString();
  EXPECT_TRUE(e.message().contains(QStringLiteral("없습니다")));
}

// Each case pairs one faulty JSON text with a fragment the message must contain. The first has its
// stray comma on the third line of the text, hence "3행". Item faults are located by band and
// index, as in bands.body.items[0].
TEST(LayoutLoader, BadFilesGiveTheFileAndTheProblem) {
  struct Case {
    const char* json;
    const char* mustSay;
  } cases[] = {
      {"{\n \"bands\": {\n  \"body\": {\"height\": 10,,}\n }\n}", "3행"},
      {R"({"kind":"list","bands":{"page_header":{"height":5}}})", "detail"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"circle","x":1,"y":1}]}}})", "bands.body.items[0]: 알 수 없는 항목 종류 \"circle\""},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"field","x":1,"y":1}]}}})", "'field' 값이 없습니다"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"text","x":"a","y":1,"text":"x"}]}}})", "'x'은(는) 숫자여야"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"field","field":"a","x":1,"y":1,"format":{"number":"#,##0x"}}]}}})", "쓸 수 없는 글자"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"field","field":"a","x":1,"y":1,"format":{"mask":"--"}}]}}})", "자리"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"field","field":"a","x":1,"y":1,"format":{"eval":"1+1"}}]}}})", "알 수 없는 값 'eval'"},
      {R"({"bands":{"bodyy":{"height":10}}})", "알 수 없는 밴드"},
      {R"({"kind":"list","page":{"height":40},"bands":{"page_header":{"height":30},"detail":{"height":10}}})", "한 쪽에 들어가지"},
      {R"([1,2])", "JSON 객체"},
      {"", "파일 형식 오류"},
  };
  for (const auto& c : cases) {
    LayoutError e;
    // The path is just a label for the message here, as the JSON comes from memory and no such
    // file exists.
    auto l = layoutfile::parse(QByteArray(c.json), QStringLiteral("PRINT/BAD.json"), &e);
    EXPECT_FALSE(l.has_value()) << c.json;
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("PRINT/BAD.json: "))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mustSay))) << c.json << " -> " << e.message().toStdString();
  }
}

// Values no page can hold are refused where they stand, before a renderer
// could try to allocate or loop over them.
TEST(LayoutLoader, ValuesBeyondSaneBoundsAreRefused) {
  // Built by a lambda called on the spot, since 2001 items are too many to write out. Each item is
  // valid, so the number of items is the sole thing to refuse, and the message must state that
  // number.
  const QString items2001 = [] {
    QStringList it;
    for (int i = 0; i < 2001; ++i) it << QStringLiteral(R"({"type":"text","x":1,"y":1,"text":"x"})");
    return it.join(u',');
  }();
  struct Case {
    QString json;
    const char* mustSay;
  } cases[] = {
      {R"({"page":{"width":1e9},"bands":{"body":{"height":10}}})", "page: 'width' 값 1e+09이(가) 너무 큽니다"},
      {R"({"page":{"height":1e300},"bands":{"body":{"height":10}}})", "page: 'height'"},
      {R"({"page":{"margins":[-5,0,0,0]},"bands":{"body":{"height":10}}})", "page: 'margins'"},
      {R"({"page":{"width":100,"margins":[60,0,60,0]},"bands":{"body":{"height":10}}})", "'margins'가 쪽보다 큽니다"},
      {R"({"text":{"columns":2147483647},"bands":{"body":{"height":10}}})", "text: 'columns'"},
      {R"({"text":{"line_mm":0.0001},"bands":{"body":{"height":10}}})", "text: 'line_mm'"},
      {R"({"text":{"char_mm":1e308},"bands":{"body":{"height":10}}})", "text: 'char_mm'"},
      {R"({"font":{"size":5000},"bands":{"body":{"height":10}}})", "font.font: 'size'"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"text","x":1,"y":1,"text":"x","font":{"size":0.1}}]}}})",
       "bands.body.items[0].font: 'size'"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"line","x1":0,"y1":0,"x2":1e12,"y2":0}]}}})",
       "bands.body.items[0]: 'x2' 값"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"box","x":0,"y":0,"w":10,"h":400}]}}})",
       "bands.body.items[0]: 'h' 값 400이(가) 너무 큽니다"},
      {R"({"bands":{"body":{"height":10,"items":[{"type":"line","x1":0,"y1":0,"x2":1,"y2":0,"width":50}]}}})",
       "'width' 값 50"},
      {R"({"bands":{"body":{"height":9000}}})", "bands.body: 'height'"},
      {QStringLiteral(R"({"bands":{"body":{"height":10,"items":[)") + items2001 + QStringLiteral("]}}}"),
       "bands.body: 항목이 2001개로 너무 많습니다"},
  };
  // The prefix check proves that the file is named, and the fragment proves that the right value
  // was refused. Without the fragment a case could pass because of some other fault in its JSON.
  for (const auto& c : cases) {
    LayoutError e;
    auto l = layoutfile::parse(c.json.toUtf8(), QStringLiteral("PRINT/BIG.json"), &e);
    EXPECT_FALSE(l.has_value()) << c.mustSay;
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("PRINT/BIG.json: "))) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mustSay))) << c.mustSay << " -> " << e.message().toStdString();
  }
  // A file larger than any layout is not read.
  TempWorkFolder wf;
  // One byte over the limit and nothing but blanks. Such content would also fail as JSON, so the
  // message about the size, expected below, shows that the size is looked at first.
  wf.write(QStringLiteral("PRINT/HUGE.json"), QByteArray(layoutlimits::kMaxFileBytes + 1, ' '));
  LayoutError e;
  EXPECT_FALSE(LayoutFolder(wf.folder()).load(QStringLiteral("HUGE"), &e));
  EXPECT_TRUE(e.message().contains(QStringLiteral("너무 큽니다"))) << e.message().toStdString();
}

// A layout built in code is not checked by the loader: the renderers still
// refuse sizes they cannot lay out, and keep every loop within the page.
TEST(Renderers, RefuseSizesTheyCannotLayOut) {
  Layout l;
  // No such file is read. The name is set because the refusals below must start with it.
  l.file = QStringLiteral("made.json");
  l.body.height = 10;
  LayoutItem rule;
  rule.kind = ItemKind::Line;
  rule.x2 = 1e15;  // a line far off the page
  l.body.items.push_back(rule);
  LayoutItem t;
  t.text = QStringLiteral("가나다");
  // Both numbers are finite, but far outside the range of an int. Turning them into a column
  // without limiting them first would be undefined in C++. Their sum is 0, so the box ends at the
  // left edge.
  t.x = -1e300;
  t.w = 1e300;
  l.body.items.push_back(t);
  QString why;
  auto text = textoutput::render(l, planLayout(l, PrintData::ofRecord({})), &why);
  ASSERT_TRUE(text) << why.toStdString();
  // The line and the text reach far off the page, yet the first output line may not be longer than
  // the layout's columns.
  EXPECT_LE(text->section(QStringLiteral("\r\n"), 0, 0).size(), l.columns);

  // Each function spoils one field of a fresh copy, so every refusal stands for that field alone.
  // A charMm of 0 would mean a division by zero, and the other values would ask for a huge or
  // endless grid.
  for (auto spoil : std::vector<std::function<void(Layout&)>>{
           [](Layout& x) { x.columns = std::numeric_limits<int>::max(); },
           [](Layout& x) { x.lineMm = 1e-300; },
           [](Layout& x) { x.charMm = 0; },
           [](Layout& x) { x.pageHeight = std::numeric_limits<double>::infinity(); }}) {
    Layout bad = l;
    spoil(bad);
    // Cleared so that a message left from the round before cannot satisfy the check below.
    why.clear();
    EXPECT_FALSE(textoutput::renderCp949(bad, planLayout(bad, PrintData::ofRecord({})), &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("made.json: text: "))) << why.toStdString();
  }
  // Copied from l, whose text settings are still good. planLayout plans this page as usual, and it
  // is toPdf that has to turn the width down.
  Layout huge = l;
  huge.pageWidth = 1e12;
  QTemporaryDir dir;
  EXPECT_FALSE(painteroutput::toPdf(planLayout(huge, PrintData::ofRecord({})), dir.filePath("x.pdf"), &why));
}

TEST(LayoutFolderInstall, CopiesOnlyMissingLayouts) {
  TempWorkFolder wf;
  // Spelled in lower case on purpose: it must still count as the shipped SONG10, or the install
  // would put a second copy beside it.
  wf.write(QStringLiteral("PRINT\\song10.json"), R"({"bands":{"body":{"height":1}}})");  // an edited layout
  LayoutFolder folder(wf.folder());
  QString error;
  const int copied = folder.installMissing(repoPrintFolder(), &error);
  // Every shipped layout but the edited one.
  const int shipped = int(QDir(repoPrintFolder()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
  // The expected number is counted in the folder itself, so adding a layout to it needs no change
  // here.
  EXPECT_EQ(copied, shipped - 1) << error.toStdString();
  QFile kept(folder.fileOf(QStringLiteral("SONG10")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // Compared byte for byte, so a user's edit survives the install untouched.
  EXPECT_EQ(kept.readAll(), QByteArray(R"({"bands":{"body":{"height":1}}})"));
  // With nothing missing any more, a second run copies nothing, so the install can be repeated.
  EXPECT_EQ(folder.installMissing(repoPrintFolder(), &error), 0);
}

// ---- pages -----------------------------------------------------------------

std::vector<QVariantMap> customers(int n) {
  std::vector<QVariantMap> rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back({{"d11_code", QString::number(100000 + i)}, {"d11_cname", QStringLiteral("거래처 %1").arg(i)},
                    {"d11_cno", "1234567890"}, {"D11_여신액", i * 1000}});
  return rows;
}

// Collects the texts that would show on a page, without lines, boxes and empty fields. The order
// of the draw steps is kept, and the group test relies on that when it cuts the list at the
// customer names.
QStringList pageTexts(const PlannedPage& p) {
  QStringList out;
  for (const auto& s : p.steps)
    if (s.kind == DrawStep::Kind::Text && !s.text.isEmpty()) out << s.text;
  return out;
}

TEST(PagePlan, ListsRepeatThePageHeaderAndEndWithTheSummary) {
  const LayoutFolder folder = LayoutFolder::at(repoPrintFolder());
  LayoutError e;
  auto l = folder.load(QStringLiteral("GER"), &e);
  ASSERT_TRUE(l);
  const PagePlan plan = planLayout(*l, PrintData::ofRows(customers(120)));
  // 120 rows must spread over at least three pages, so that there is a first, a middle and a last
  // one to check.
  ASSERT_GE(plan.pages.size(), 3u);
  int details = 0;
  for (size_t i = 0; i < plan.pages.size(); ++i) {
    const QStringList t = pageTexts(plan.pages[i]);
    EXPECT_TRUE(t.contains(QStringLiteral("거 래 처 목 록"))) << i;
    EXPECT_TRUE(t.contains(QStringLiteral("- %1 쪽 -").arg(i + 1))) << i;
    // Detail rows are recognised by the customer name followed by a blank. The page title is
    // written with blanks between its syllables and so is not counted.
    for (const QString& s : t)
      if (s.startsWith(QStringLiteral("거래처 "))) ++details;
    // The lower edge of each step must stay above the bottom margin. The 0.01 allows for rounding
    // when positions are added up.
    for (const auto& s : plan.pages[i].steps) EXPECT_LE(s.y + s.h, l->pageHeight - l->marginBottom + 0.01);
  }
  // Summed over all pages, so a row lost or printed twice at a page break changes the number.
  EXPECT_EQ(details, 120);
  EXPECT_TRUE(pageTexts(plan.pages.back()).contains(QStringLiteral("120 건")));
  EXPECT_TRUE(pageTexts(plan.pages.front()).contains(QStringLiteral("123-45-67890")));
  EXPECT_TRUE(pageTexts(plan.pages.front()).contains(QStringLiteral("1,000")));

  // Asks for page 2 up to page 2. The one page that comes back keeps its number from the full
  // print and is not renumbered to 1.
  const PagePlan part = planLayout(*l, PrintData::ofRows(customers(120)), 2, 2);
  ASSERT_EQ(part.pages.size(), 1u);
  EXPECT_TRUE(pageTexts(part.pages[0]).contains(QStringLiteral("- 2 쪽 -")));
}

TEST(PagePlan, GroupsGetAHeaderAndAFooterWithTheirOwnCount) {
  const LayoutFolder folder = LayoutFolder::at(repoPrintFolder());
  LayoutError e;
  auto l = folder.load(QStringLiteral("GERHYUN"), &e);
  ASSERT_TRUE(l);
  // Customer c gets c + 1 sites: two for the first and three for the second, five rows in all. The
  // different sizes keep the two footers and the total apart.
  std::vector<QVariantMap> rows;
  for (int c = 1; c <= 2; ++c)
    for (int s = 1; s <= c + 1; ++s)
      rows.push_back({{"D11_CODE", QString::number(100000 + c)}, {"D11_CNAME", QStringLiteral("거래처%1").arg(c)},
                      {"D16_CODE", QStringLiteral("000%1").arg(s)}, {"D16_CNAME", QStringLiteral("현장%1-%2").arg(c).arg(s)}});
  const QStringList t = pageTexts(planLayout(*l, PrintData::ofRows(rows)).pages.at(0));
  // Two rows carry this name, but it belongs to the group header and so appears once.
  EXPECT_EQ(t.count(QStringLiteral("거래처1")), 1);
  EXPECT_TRUE(t.contains(QStringLiteral("1-00001")));
  EXPECT_TRUE(t.contains(QStringLiteral("0-001")));
  const int first = int(t.indexOf(QStringLiteral("거래처1"))), second = int(t.indexOf(QStringLiteral("거래처2")));
  ASSERT_LT(first, second);
  // count compares whole texts, so a site named "현장1-2" does not match "2". The one hit between
  // the two names is the footer of the first group.
  EXPECT_EQ(t.mid(first, second - first).count(QStringLiteral("2")), 1);   // group 1: two sites
  EXPECT_TRUE(t.mid(second).contains(QStringLiteral("3")));                 // group 2: three sites
  EXPECT_TRUE(t.contains(QStringLiteral("5 건")));
}

TEST(PagePlan, AFieldSummedInTheGroupFooterAndTheSummaryCountsEachRowOnce) {
  const LayoutFolder folder = LayoutFolder::at(repoPrintFolder());
  LayoutError e;
  auto l = folder.load(QStringLiteral("CAR_SON2"), &e);  // a subtotal per truck and a grand total
  ASSERT_TRUE(l) << e.message().toStdString();
  // The amounts are exact in binary, so no rounding blurs the sums: 6.25 + 9.5 = 15.75 for truck
  // 1001, 4.5 + 3.25 = 7.75 for 1002, and 23.50 together. Adding each row once for the footer and
  // once more for the summary would give 47.00. Rows of one truck stand next to each other.
  std::vector<QVariantMap> rows;
  for (const auto& [cno, lube] : {std::pair{"1001", 6.25}, std::pair{"1001", 9.5}, std::pair{"1002", 4.5},
                                  std::pair{"1002", 3.25}})
    rows.push_back({{"cno", cno}, {"name", "k"}, {"출하량", lube}});
  const QStringList t = pageTexts(planLayout(*l, PrintData::ofRows(rows)).pages.at(0));
  EXPECT_TRUE(t.contains(QStringLiteral("15.75"))) << t.join('|').toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("7.75")));
  EXPECT_TRUE(t.contains(QStringLiteral("23.50")));
  EXPECT_FALSE(t.contains(QStringLiteral("47.00")));
}

TEST(PagePlan, FieldsAreFoundWithoutRegardToCaseAndInSideRecords) {
  PrintData d = sampleTicket();
  EXPECT_EQ(fieldValue(d, d.record, QStringLiteral("SAHO")).toString(), QStringLiteral("대한건설(주)"));
  // The part before the dot picks a side record and the rest is the field in it.
  EXPECT_EQ(fieldValue(d, d.record, QStringLiteral("Hoching.출하자")).toString(), QStringLiteral("홍길동"));
  // An unknown field gives an invalid QVariant, which differs from a field that exists and is
  // empty.
  EXPECT_FALSE(fieldValue(d, d.record, QStringLiteral("nothere")).isValid());
}

// ---- outputs ---------------------------------------------------------------

TEST(TicketOutput, PdfOfAFilledBufferHoldsTheTicket) {
  QTemporaryDir dir;
  RecordingRunner runner;
  LayoutPrinter printer(LayoutFolder::at(repoPrintFolder()), PrintSettings{}, runner);
  const QString pdf = dir.filePath(QStringLiteral("song10.pdf"));
  QString error;
  ASSERT_TRUE(printer.toPdf(QStringLiteral("SONG10"), sampleTicket(), pdf, &error)) << error.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_GT(bytes.size(), 10000);  // embedded Korean font subset

  // The checks above need no outside tool and have run by now. Just the reading back of the text
  // is given up when the tool is missing.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished());
  // pdftotext gives some syllables in decomposed form and maps the blank of
  // the embedded font subset to a control character.
  QString t = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  // Blanks are dropped because their number depends on how the tool lays out the page. For the
  // same reason the expected texts below are written without blanks.
  t.remove(u' ');
  t.remove(QChar(1));
  for (const char* must : {"레미콘납품서", "대한건설(주)", "25-240-15", "10:05", "0123", "6.00", "42.00", "2026년12월21일", "홍길동"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(must))) << must;
}

TEST(TicketOutput, RawTextInCodePage949HoldsTheTicketAtFixedColumns) {
  TempWorkFolder wf;
  RecordingRunner runner;
  PrintSettings s;
  // A plain path, not "lp:" and a queue, so the bytes are written straight to this file and can be
  // read back.
  s.rawTarget = wf.folder().path(QStringLiteral("lpt3.out"));
  s.reportFile = wf.folder().path(QStringLiteral("REPORT.txt"));
  LayoutPrinter printer(LayoutFolder::at(repoPrintFolder()), s, runner);
  QString error;
  ASSERT_TRUE(printer.toRaw(QStringLiteral("SONG10"), sampleTicket(), &error)) << error.toStdString();

  QFile target(s.rawTarget), report(s.reportFile);
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray bytes = target.readAll();
  // The report file must hold the same bytes that went to the target.
  EXPECT_EQ(bytes, report.readAll());
  EXPECT_FALSE(bytes.contains(QString::fromUtf8("레미콘").toUtf8()));          // not UTF-8
  EXPECT_TRUE(bytes.contains(text::toCp949(QStringLiteral("레미콘 납품서"))));  // CP949
  const QString t = text::fromCp949(bytes);
  for (const char* must : {"대한건설(주)", "세종시 반곡동", "충남12가", "0123", "김철수", "10:05", "6.00 ㎥", "42.00 ㎥",
                           "25-240-15", "4.5 %", "± 1.5 %", "홍길동", "2026년 12월 21일"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(must))) << must;
  // The page ends with a full line and then a form feed, which makes the printer move on to the
  // next sheet.
  EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n\f")));
  const QStringList lines = t.split(QStringLiteral("\r\n"));
  // Width counts a Korean syllable as two columns, as it takes two bytes in CP949. The number of
  // characters would let lines through that are too wide for the paper.
  for (const QString& line : lines) EXPECT_LE(text::cp949Width(line), 82) << line.toStdString();
  // The customer name stands at the same column on every print: right after the label column.
  for (const QString& line : lines)
    if (line.contains(QStringLiteral("대한건설"))) {
      EXPECT_TRUE(line.contains(QStringLiteral("납  품  처")));
      // Measures the columns in front of the name, not the characters, because the label before it
      // is partly Korean. The position would shift if the label cell changed its width.
      EXPECT_EQ(text::cp949Width(line.left(line.indexOf(QStringLiteral("대한건설")))), 13);
    }
}

TEST(TicketOutput, OtherFirmsFormPrintsOnlyTheValues) {
  RecordingRunner runner;
  LayoutPrinter printer(LayoutFolder::at(repoPrintFolder()), PrintSettings{}, runner);
  QString error;
  // rawText returns the CP949 bytes without sending them, so no target has to be set.
  auto own = printer.rawText(QStringLiteral("SONG10"), sampleTicket(), &error);
  auto other = printer.rawText(QStringLiteral("SONG11"), sampleTicket(), &error);
  ASSERT_TRUE(own && other);
  const QString o = text::fromCp949(*other);
  EXPECT_TRUE(o.contains(QStringLiteral("대한건설(주)")));
  // Neither the label nor the '|' of the frame may appear, while the values remain.
  EXPECT_FALSE(o.contains(QStringLiteral("납  품  처")));
  EXPECT_FALSE(o.contains(u'|'));
  // Values stand at the same place on both forms.
  const QString w = text::fromCp949(*own);
  // Gives the line number and the columns in front of the first hit, or -1 for both when the text
  // is not there. Comparing both numbers shows that the values line up on the two forms.
  auto where = [](const QString& t, const QString& s) {
    const QStringList lines = t.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i)
      if (lines[i].contains(s)) return std::make_pair(i, text::cp949Width(lines[i].left(lines[i].indexOf(s))));
    return std::make_pair(-1, -1);
  };
  EXPECT_EQ(where(o, QStringLiteral("김철수")), where(w, QStringLiteral("김철수")));
  // Plant 2's form has no air and chloride lines.
  auto plant2 = printer.rawText(QStringLiteral("SONG20"), sampleTicket(), &error);
  ASSERT_TRUE(plant2);
  EXPECT_FALSE(text::fromCp949(*plant2).contains(QStringLiteral("공  기  량")));
}

TEST(RawPrinter, QueuesGetLpRawAndFailuresAreReported) {
  TempWorkFolder wf;
  RecordingRunner runner;
  const QString report = wf.folder().path(QStringLiteral("REPORT.txt"));
  QString error;
  // The prefix "lp:" makes the rest of the target a queue name instead of a path.
  RawPrinter queue(QStringLiteral("lp:ticket_1"), report, runner);
  ASSERT_TRUE(queue.send("TICKET\r\n", &error)) << error.toStdString();
  ASSERT_EQ(runner.calls.size(), 1u);
  // The last argument is the report file, so the ticket has to be written there before the command
  // runs. The option raw keeps the print system from converting the bytes.
  EXPECT_EQ(runner.calls[0], QStringLiteral("lp -d ticket_1 -o raw ") + report);

  runner.rc = 1;
  EXPECT_FALSE(queue.send("TICKET\r\n", &error));
  // The error has to carry both the queue name and the text that the command gave back.
  EXPECT_TRUE(error.contains(QStringLiteral("ticket_1")));
  EXPECT_TRUE(error.contains(QStringLiteral("no such queue")));

  // A queue name with a semicolon or blanks is refused before a command is built. The count below
  // stays at 2, from the good send and the failed one.
  RawPrinter bad(QStringLiteral("lp:a;rm -rf x"), report, runner);
  EXPECT_FALSE(bad.send("TICKET", &error));
  EXPECT_TRUE(error.contains(QStringLiteral("올바르지 않습니다")));
  EXPECT_EQ(runner.calls.size(), 2u);

  RawPrinter none(QString(), report, runner);
  EXPECT_FALSE(none.send("TICKET", &error));
  EXPECT_TRUE(error.contains(QStringLiteral("설정되지 않았습니다")));

  // The target could be written, so the refusal is about the content: blanks and line ends alone
  // do not make a ticket.
  RawPrinter empty(wf.folder().path(QStringLiteral("out.txt")), report, runner);
  EXPECT_FALSE(empty.send("  \r\n", &error));  // the old "3"/empty text never reaches the printer silently

  // The folder in this path does not exist, so opening the target fails, and that must come back
  // as an error.
  RawPrinter missing(wf.root() + QStringLiteral("/no/such/dir/lp0"), report, runner);
  EXPECT_FALSE(missing.send("TICKET", &error));
  EXPECT_TRUE(error.contains(QStringLiteral("프린터를 열 수 없습니다")));
}

TEST(PrintSettingsFile, TargetsAreStationSettings) {
  TempWorkFolder wf;
  // There is no print.ini yet. That is no failure; it gives settings without a printer and without
  // a raw target.
  PrintSettings d = PrintSettings::load(wf.folder());
  EXPECT_TRUE(d.printerName.isEmpty());
  EXPECT_TRUE(d.rawTarget.isEmpty());
  wf.write(QStringLiteral("print.ini"), "[printer]\nname=OKI\npdf=out\n[raw]\ntarget=lp:dot1\n");
  PrintSettings s = PrintSettings::load(wf.folder());
  EXPECT_EQ(s.printerName, QStringLiteral("OKI"));
  // A relative folder is taken from the work folder, not from the directory the program was
  // started in.
  EXPECT_EQ(s.pdfFolder, wf.folder().path(QStringLiteral("out")));
  EXPECT_EQ(s.rawTarget, QStringLiteral("lp:dot1"));
  // A setting from the time `pdf` named one file: the folder of that file.
  wf.write(QStringLiteral("print.ini"), "[printer]\npdf=out/tickets.pdf\n");
  EXPECT_EQ(PrintSettings::load(wf.folder()).pdfFolder, wf.folder().path(QStringLiteral("out")));
  // The setting may be DOS alone or DOS with more text after it. WIN or no setting at all means
  // printing through the driver.
  EXPECT_TRUE(rawPrinting(QStringLiteral("DOS")));
  EXPECT_TRUE(rawPrinting(QStringLiteral("DOS 송장")));
  EXPECT_FALSE(rawPrinting(QStringLiteral("WIN")));
  EXPECT_FALSE(rawPrinting(QString()));
}

TEST(TicketOutput, EveryPrintIntoPdfIsAFileOfItsOwnAndPrintIniIsReadAtEachPrint) {
  TempWorkFolder wf;
  RecordingRunner runner;
  // The time stands still, so file names can be foretold and all prints fall into one second,
  // which forces the names to collide.
  ManualClock clock(QDateTime(QDate(2026, 12, 21), QTime(9, 30, 15)));
  wf.write(QStringLiteral("print.ini"), "[printer]\npdf=PDF\n");
  // Gets the work folder instead of finished settings. That is what lets it follow a print.ini
  // changed between two prints.
  LayoutPrinter printer(LayoutFolder::at(repoPrintFolder()), wf.folder(), runner);
  // The printer keeps a pointer to the clock. The clock is declared first and is therefore
  // destroyed after the printer.
  printer.clock = &clock;
  // A fresh sample ticket on each call with another cono, so the tickets differ in their names and
  // in their printed number.
  auto ticket = [](int cono) {
    PrintData d = sampleTicket();
    d.record.insert(QStringLiteral("cono"), cono);
    return d;
  };
  const QString folder = wf.folder().path(QStringLiteral("PDF"));
  QString error, where;
  // Tickets 931 and 932 in the same second, 931 once more, and a report: four files.
  for (int cono : {931, 932, 931}) {
    const PrintData t = ticket(cono);
    ASSERT_TRUE(printer.toPrinter(QStringLiteral("SONG10"), t, &error, PrintJob::ticket(t.record, QStringLiteral("SONG10")),
                                  &where))
        << error.toStdString();
  }
  // where holds the last of the three prints. The name is made of date, four-digit number and
  // layout, then the time of printing, then -2 because the first print of 931 already took the
  // plain name.
  EXPECT_EQ(where, QStringLiteral("PDF ") + folder + QStringLiteral("/20261221-0931-SONG10-20261221-093015-2.pdf"));
  ASSERT_TRUE(printer.toPrinter(QStringLiteral("GER"), PrintData::ofRows({}), &error, {QStringLiteral("ger_song")}));
  // Sorted by name, and '-' comes before '.', so the second print of 931 is listed ahead of the
  // first. The report has no ticket data and carries just its own name and the time.
  EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
            QStringList({"20261221-0931-SONG10-20261221-093015-2.pdf", "20261221-0931-SONG10-20261221-093015.pdf",
                         "20261221-0932-SONG10-20261221-093015.pdf", "ger_song-20261221-093015.pdf"}));
  // An if and not a skip, because the checks further down must run without the tool as well.
  if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    // Each file is the ticket it is named after.
    for (const char* cono : {"0931", "0932"}) {
      QProcess p;
      p.start(QStringLiteral("pdftotext"),
              {QDir(folder).filePath(QStringLiteral("20261221-%1-SONG10-20261221-093015.pdf").arg(cono)), "-"});
      ASSERT_TRUE(p.waitForFinished(10000));
      EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QString::fromLatin1(cono))) << cono;
    }
  }

  // A document name never reaches outside the folder.
  ASSERT_TRUE(printer.toPrinter(QStringLiteral("SONG10"), ticket(1), &error, {QStringLiteral("../../etc/x")}, &where));
  // The slashes become underscores and the leading dots go: "../../etc/x" ends as "_.._etc_x", a
  // single file name inside the folder.
  EXPECT_EQ(where, QStringLiteral("PDF ") + folder + QStringLiteral("/_.._etc_x-20261221-093015.pdf"));

  // print.ini changed while the station runs: the next print follows it.
  wf.write(QStringLiteral("print.ini"), "[printer]\npdf=OTHER\n");
  ASSERT_TRUE(printer.toPrinter(QStringLiteral("SONG10"), ticket(933), &error));
  EXPECT_EQ(printedPdfs(wf.folder().path(QStringLiteral("OTHER"))).size(), 1);
  // Three tickets, the report and the renamed document. The print after the change added nothing
  // to the old folder.
  EXPECT_EQ(printedPdfs(folder).size(), 5);

  // A missing layout leaves no file behind.
  EXPECT_FALSE(printer.toPrinter(QStringLiteral("NOSUCH"), sampleTicket(), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("NOSUCH.json")));
  EXPECT_EQ(printedPdfs(wf.folder().path(QStringLiteral("OTHER"))).size(), 1);
}

TEST(TicketOutput, AStationWithoutPrintSettingsOrPrinterKeepsTicketsInItsFolder) {
  // The test is about a station that has no printer, which a machine with a default printer cannot
  // show.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  TempWorkFolder wf;
  RecordingRunner runner;
  ManualClock clock(QDateTime(QDate(2026, 12, 21), QTime(9, 30, 15)));
  LayoutPrinter tickets = LayoutPrinter::forTickets(wf.folder(), clock, runner);
  QString error, where;
  // The work folder starts empty, so the layouts must be installed first. Without them the print
  // would fail on the missing SONG30.
  ASSERT_GT(tickets.folder().installMissing(repoPrintFolder(), &error), 0) << error.toStdString();
  ASSERT_TRUE(tickets.toPrinter(QStringLiteral("SONG30"), sampleTicket(), &error,
                                PrintJob::ticket(sampleTicket().record, QStringLiteral("SONG30")), &where))
      << error.toStdString();
  // There is no print.ini here, and still the ticket is kept, in the folder TICKETS. 0041 is the
  // sample's number filled up to four digits.
  EXPECT_EQ(where, QStringLiteral("PDF ") + wf.folder().path(QStringLiteral("TICKETS")) +
                       QStringLiteral("/20261221-0041-SONG30-20261221-093015.pdf"));
  // Any other printer of the station says that it cannot print; nothing goes
  // into the tickets' folder.
  LayoutPrinter reports(LayoutFolder(wf.folder()), wf.folder(), runner);
  // Emptied so that a text found afterwards must come from this call. The layout is installed in
  // the same work folder, so the failure is due to the missing printer.
  error.clear();
  EXPECT_FALSE(reports.toPrinter(QStringLiteral("SONG30"), sampleTicket(), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(printedPdfs(wf.folder().path(QStringLiteral("TICKETS"))).size(), 1);
}

// With char_mm 1 and line_mm 5, a millimetre is a column and every 5 mm is a line. Positions in
// the JSON can therefore be read directly as places in the output.
TEST(TextOutput, WideCharactersTakeTwoColumnsAndOverwriteCleanly) {
  auto l = layoutfile::parse(R"({"page":{"width":100,"height":20,"margins":[0,0,0,0]},
     "text":{"char_mm":1,"line_mm":5,"columns":40,"form_feed":false},
     "bands":{"body":{"height":10,"items":[
       {"type":"text","x":0,"y":0,"w":20,"h":5,"text":"가나다"},
       {"type":"text","x":0,"y":0,"w":20,"h":5,"text":"AB","raw":true},
       {"type":"field","field":"n","x":20,"y":0,"w":10,"h":5,"align":"right","format":{"number":"#,##0"}},
       {"type":"text","x":0,"y":5,"w":4,"h":5,"text":"대한건설"}]}}})",
                             QStringLiteral("t.json"), nullptr);
  ASSERT_TRUE(l);
  PrintData d = PrintData::ofRecord({{"n", 1234}});
  const QString t = textoutput::render(*l, planLayout(*l, d)).value_or(QString());
  const QStringList lines = t.split(QStringLiteral("\r\n"));
  // If rendering failed, t is empty and splits into a single line. This stops the test before
  // lines[1] is touched.
  ASSERT_GE(lines.size(), 2);
  // "AB" replaces the two columns of the first syllable and leaves the others, so the text ends at
  // column 2 + 4 = 6. "1,234" has five characters and is set right in columns 20 to 30, so it
  // starts at 25, with 19 blanks between.
  EXPECT_EQ(lines[0], QStringLiteral("AB나다") + QString(25 - 6, u' ') + QStringLiteral("1,234"));
  EXPECT_EQ(lines[1], QStringLiteral("대한"));  // cut to 4 bytes, never inside a syllable
}

}  // namespace
