// Approval boxes: the table's key search, the default row, the title mapping,
// the dialog's copy; the ticket print switch; the approval item of a layout and
// the shipped report layouts.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "app/core/clock.h"
#include "app/core/traffic_log.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "reports/frame/approval_boxes.h"
#include "reports/frame/report_frame.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// One row to store: titles[0] goes to man1, titles[1] to man2 and so on, while no1 is the count
// and need not match the number of titles.
struct Row {
  const char* seo;
  int no1;
  std::vector<const char*> titles;
};

// The boxes work on the fixture's own store and g, so a test sets g.FINAME, calls gul and reads
// the result back from g. The members depend on each other in declaration order: folder, store,
// globals, boxes.
class ApprovalTable : public ::testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(store.open(&error)) << error.toStdString();
    // The store has to be open before the boxes are opened on it.
    ASSERT_TRUE(boxes.열기(&error)) << error.toStdString();
  }
  void add(const Row& r) {
    QVariantMap m{{"seo", S(r.seo)}, {"no1", r.no1}};
    // Titles the row does not list are left out of the record, so their man columns are not set
    // here.
    for (size_t i = 0; i < r.titles.size(); ++i) m.insert(QStringLiteral("man%1").arg(i + 1), S(r.titles[i]));
    ASSERT_GT(store.table(localtables::seo).append(m), 0);
  }
  // The titles of count n in box order: 결재nn holds box 1, 결재n1 the last box.
  QStringList titles(int n) const {
    QStringList out;
    // Counting down gives box order: for n = 3 it reads positions [3][3], [3][2], [3][1].
    for (int k = n; k >= 1; --k) out << g.결재[size_t(n)][size_t(k)];
    return out;
  }
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  Globals g;
  결재난 boxes{store, g};
};

// Each case fills the table, searches with one FINAME and checks four things: the key of the row
// found, the count, the titles in box order and the number of rows left in the table.
TEST_F(ApprovalTable, KeysTitlesAndCounts) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    const char* finame;
    int count;
    QStringList titles;  // box 1 first
    const char* foundKey;
    int rowsAfter;
  };
  const Case cases[] = {
      {"missing key gets the three default boxes at once",
       {},
       "GER_SONG",
       3,
       {"담  당", "대  리", "실  장"},
       "GER_SONG",
       1},
      {"prefix: the first row whose key begins with FINAME",
       {{"ger_SONG_a5", 2, {"과장", "부장"}}, {"ger_SONG", 1, {"사장"}}},
       "ger_SONG",
       2,
       {"과장", "부장"},
       "ger_SONG_a5",
       2},
      {"a longer key never finds the shorter row",
       {{"ger_SONG", 1, {"사장"}}},
       "ger_SONG_a5",
       3,
       {"담  당", "대  리", "실  장"},
       "ger_SONG_a5",
       2},
      {"letter case tells two reports apart",
       {{"GER_SONG", 1, {"사장"}}, {"ger_SONG", 2, {"대리", "과장"}}},
       "ger_SONG",
       2,
       {"대리", "과장"},
       "ger_SONG",
       2},
      {"blanks around the stored key are trimmed",
       {{"  CAR_SON1  ", 1, {"팀장"}}},
       "CAR_SON1",
       1,
       {"팀장"},
       "  CAR_SON1  ",
       1},
      {"an empty key takes the first row",
       {{"yejung", 2, {"가", "나"}}, {"GER_SONG", 1, {"다"}}},
       "",
       2,
       {"가", "나"},
       "yejung",
       2},
      {"five boxes",
       {{"TYPE_SONG", 5, {"1", "2", "3", "4", "5"}}},
       "TYPE_SONG",
       5,
       {"1", "2", "3", "4", "5"},
       "TYPE_SONG",
       1},
      {"a stored count above seven prints seven",
       {{"X", 9, {"1", "2", "3", "4", "5", "6", "7"}}},
       "X",
       7,
       {"1", "2", "3", "4", "5", "6", "7"},
       "X",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty table per case makes rowsAfter meaningful: it is the case's own rows, plus one
    // where the search added the default.
    store.table(localtables::seo).zap();
    for (const Row& r : c.rows) add(r);
    // The object is assigned, not replaced, so the boxes go on working with the same g while
    // titles and count of the case before are cleared.
    g = Globals{};
    g.FINAME = S(c.finame);
    QString error;
    const auto row = boxes.gul(&error);
    ASSERT_TRUE(row) << error.toStdString();
    // The key is compared as stored, blanks included, although the search itself ignores the
    // blanks around it.
    EXPECT_EQ(row->seo, S(c.foundKey));
    EXPECT_EQ(g.결재칸수, c.count);
    // With the titles 과장 and 부장, man1 lands in 결재[2][2] and man2 in 결재[2][1]; titles() turns that
    // back into box order.
    EXPECT_EQ(titles(c.count), c.titles);
    // The longer key ger_SONG_a5 does not match the stored ger_SONG, so a default row is added and
    // the count goes from 1 to 2.
    EXPECT_EQ(store.table(localtables::seo).count(), c.rowsAfter);
  }
}

// Titles are held per count, so reading a three-box report writes the positions of count 3 and
// leaves those of count 5 alone.
TEST_F(ApprovalTable, CountZeroAndOtherCountsKeepTheirTitles) {
  add({"FIVE", 5, {"a", "b", "c", "d", "e"}});
  add({"THREE", 3, {"x", "y", "z"}});
  add({"NONE", 0, {"p"}});
  QString error;
  g.FINAME = "FIVE";
  ASSERT_TRUE(boxes.gul(&error));
  g.FINAME = "THREE";
  ASSERT_TRUE(boxes.gul(&error));
  EXPECT_EQ(titles(5), QStringList({"a", "b", "c", "d", "e"}));  // the last five-box report's titles stay
  EXPECT_EQ(titles(3), QStringList({"x", "y", "z"}));
  g.FINAME = "NONE";
  ASSERT_TRUE(boxes.gul(&error));
  // A count of zero is taken as it stands and writes no titles: the row's man1, "p", does not turn
  // up at position [1][1].
  EXPECT_EQ(g.결재칸수, 0);
  EXPECT_EQ(titles(3), QStringList({"x", "y", "z"}));
  EXPECT_EQ(g.결재[1][1], "");
}

// The logic is followed through cancel, refusal and acceptance on a single stored row, with the
// table read back after each to see what reached it.
TEST_F(ApprovalTable, DialogEditsACopyAndRefusesCountsAboveSeven) {
  ScriptedDialogs dialogs;
  g.FINAME = "SANGSE_SONG";
  {
    결재난대화상자로직 dialog(boxes, dialogs);
    ASSERT_TRUE(dialog.열기());  // adds the default row
    // The man array counts from 1 like the columns, so man[1] is the title stored as man1.
    dialog.편집().man[1] = "바뀐제목";
    dialog.편집().no1 = 5;
    // Cancel drops the changed title and the changed count together; the row added on opening
    // stays, with its default values.
    dialog.취소();
  }
  auto stored = store.table(localtables::seo).first();
  EXPECT_EQ(stored.value("man1").toString(), "담  당");
  EXPECT_EQ(stored.value("no1").toInt(), 3);

  결재난대화상자로직 dialog(boxes, dialogs);
  ASSERT_TRUE(dialog.열기());
  // Too high and negative counts are refused with the same message, and the stored count stays 3.
  for (int bad : {8, -1}) {
    dialog.편집().no1 = bad;
    EXPECT_FALSE(dialog.완료());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, 결재난::kTooMany);
    EXPECT_EQ(store.table(localtables::seo).first().value("no1").toInt(), 3);
  }
  // After a refusal the dialog still holds its copy, so correcting the count is enough to finish.
  dialog.편집().no1 = 5;
  dialog.편집().man[4] = "상무";
  dialog.편집().man[5] = "사장";
  ASSERT_TRUE(dialog.완료());
  // Finishing stores the row and also brings the globals up to date, with no separate search.
  EXPECT_EQ(g.결재칸수, 5);
  // The first three titles come from the default row, the last two from the edits above.
  EXPECT_EQ(titles(5), QStringList({"담  당", "대  리", "실  장", "상무", "사장"}));

  // Lowering to three keeps the fourth and fifth titles for a later raise.
  ASSERT_TRUE(dialog.열기());
  dialog.편집().no1 = 3;
  ASSERT_TRUE(dialog.완료());
  stored = store.table(localtables::seo).first();
  EXPECT_EQ(stored.value("man5").toString(), "사장");
  // Opening again reads the stored row, so raising the count to five shows that the title kept in
  // man5 comes back into use.
  ASSERT_TRUE(dialog.열기());
  dialog.편집().no1 = 5;
  ASSERT_TRUE(dialog.완료());
  EXPECT_EQ(g.결재[5][1], "사장");  // box 5 at position 1
}

// A console that remembers the switch it was shown.
class SwitchConsole final : public FakeConsole {
 public:
  void showTicketPrintSwitch(int v) override { shown.push_back(v); }
  std::vector<int> shown;
};

// Yes sets 송장인쇄 to 0 for preview and No sets it to 1 for printing. Each call takes one scripted
// answer, asks once, logs the old and new value and passes the new one to the console.
TEST(TicketPrintSwitch, YesPreviewsNoPrintsAndBothAreLoggedAndShown) {
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log(wf.folder(), clock);
  wf.folder().ensureFolder("SEDBF");
  log.setFileName("SEDBF\\SE261221.TXT");
  ScriptedDialogs dialogs;
  SwitchConsole console;
  Globals g;
  dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  미리보기설정(g, dialogs, log, &console);
  EXPECT_EQ(g.송장인쇄, 0);
  미리보기설정(g, dialogs, log, &console);
  EXPECT_EQ(g.송장인쇄, 1);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "미리보기로 설정하시겠습니가?");
  EXPECT_EQ(dialogs.shown[0].title, "미리보기 설정");
  EXPECT_EQ(dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(console.shown, (std::vector<int>{0, 1}));
  QFile f(wf.folder().path("SEDBF\\SE261221.TXT"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  // The logged line has the old value first, so this one also shows that a fresh Globals starts
  // with the switch at 1.
  EXPECT_TRUE(text.contains("송장인쇄 1 -> 0")) << text.toStdString();
  EXPECT_TRUE(text.contains("송장인쇄 0 -> 1")) << text.toStdString();
}

// The texts a plan draws, in drawing order.
QStringList texts(const PagePlan& plan) {
  // Empty texts are left out, so a box without a title leaves no gap in the list; the tests count
  // boxes separately.
  QStringList out;
  for (const auto& page : plan.pages)
    for (const auto& s : page.steps)
      if (s.kind == DrawStep::Kind::Text && !s.text.isEmpty()) out << s.text;
  return out;
}

TEST(ApprovalItem, DrawsTheCountsBoxesWithTitlesBoxOneFirst) {
  // The layout names neither the count nor the titles; the item takes both from the globals handed
  // over as the side record "g".
  const QByteArray json = R"({"kind": "record", "bands": {"body": {"height": 30, "items": [
      {"type": "approval", "x": 100, "y": 0, "w": 20, "h": 20, "align": "right", "text": "결재"}]}}})";
  LayoutError e;
  const auto layout = layoutfile::parse(json, "t.json", &e);
  ASSERT_TRUE(layout) << e.message().toStdString();
  for (int n : {0, 1, 3, 7}) {
    SCOPED_TRACE(n);
    Globals g;
    g.결재칸수 = n;
    // Position k gets the title 직k, so box 1 shows the highest number: for n = 3 the boxes read
    // 직3, 직2, 직1.
    for (int k = 1; k <= n; ++k) g.결재[size_t(n)][size_t(k)] = QStringLiteral("직%1").arg(k);
    PrintData data;
    data.side["g"] = 일보전역(g);
    const PagePlan plan = planLayout(*layout, data);
    QStringList expected;
    // With no boxes the heading 결재 is not drawn either.
    if (n > 0) expected << "결재";
    for (int i = 1; i <= n; ++i) expected << QStringLiteral("직%1").arg(n - i + 1);
    EXPECT_EQ(texts(plan), expected);
    int boxes = 0;
    double right = 0;
    for (const auto& s : plan.pages.front().steps)
      if (s.kind == DrawStep::Kind::Box) {
        ++boxes;
        right = std::max(right, s.x + s.w);
      }
    // The heading has a box of its own, so three titles make four boxes and a count of zero makes
    // none.
    EXPECT_EQ(boxes, n == 0 ? 0 : n + 1);
    if (n > 0) {
      // With right alignment x = 100 is the right edge: adding the margin gives 110 for each
      // count, and further boxes extend to the left.
      EXPECT_DOUBLE_EQ(right, 10 + 100);  // the right edge stays put (left margin 10)
    }
  }
}

// The result has the Korean column names, yet a layout may ask for saho, hyun or bhap. The lookup
// also ignores letter case, as HYUN shows, and a name starting with "g." is answered from the
// globals.
TEST(ReportPrintData, RowsCarryBothNamesAndTheGlobalsSideRecord) {
  Cursor result(QStringList{"code", "거래처", "현장명", "규격명", "출하량"});
  result.appendRow({1, "한빛건설", "세종현장", "25-21-120", 12.5});
  Globals g;
  g.D_관수량 = 3.25;
  g.M_총계1 = 40;
  g.start_date1 = QDate(2026, 1, 31);
  g.결재칸수 = 2;
  g.결재[2][2] = "담당";
  const PrintData d = 일보인쇄자료(result, g);
  ASSERT_EQ(d.rows.size(), 1u);
  EXPECT_EQ(fieldValue(d, d.rows[0], "saho").toString(), "한빛건설");
  EXPECT_EQ(fieldValue(d, d.rows[0], "HYUN").toString(), "세종현장");
  EXPECT_EQ(fieldValue(d, d.rows[0], "bhap").toString(), "25-21-120");
  EXPECT_DOUBLE_EQ(fieldValue(d, d.rows[0], "g.D_관수량").toDouble(), 3.25);
  EXPECT_DOUBLE_EQ(fieldValue(d, d.rows[0], "g.M_총계1").toDouble(), 40);
  EXPECT_EQ(fieldValue(d, d.rows[0], "g.start_date1").toDate(), QDate(2026, 1, 31));
  // The two digits are count and position: 결재22 is 결재[2][2], box 1 of a two-box report.
  EXPECT_EQ(fieldValue(d, d.rows[0], "g.결재22").toString(), "담당");
}

TEST(ShippedReportLayouts, EachLoadsAndPrintsTotalsAndApprovalTitles) {
  const LayoutFolder folder = LayoutFolder::at(CHULHA_PRINT_FOLDER);
  Globals g;
  g.D_관수량 = 1234.5;
  g.결재칸수 = 3;
  g.결재[3][3] = "담  당";
  g.결재[3][2] = "대  리";
  g.결재[3][1] = "실  장";
  // One row serves all the layouts, so it carries the columns of several reports side by side.
  Cursor rows(QStringList{"code", "scode", "saho", "출하량", "ye", "Lube", "CONO"});
  rows.appendRow({1, "100001", "한빛건설", 6.5, 30.0, 6.5, 7});
  for (const char* name : {"yejung", "YEJUNG1", "ger_song", "GER_SON1", "SANGSE_SONG", "sangse_song", "송장일보"}) {
    SCOPED_TRACE(name);
    LayoutError e;
    const auto layout = folder.load(S(name), &e);
    ASSERT_TRUE(layout) << e.message().toStdString();
    const QStringList t = texts(planLayout(*layout, 일보인쇄자료(rows, g)));
    // 1234.5 in D_관수량 must appear with a thousands separator and two decimals, which shows that
    // the layout prints the total and formats it.
    EXPECT_TRUE(t.contains("1,234.50")) << t.join("|").toStdString();
    for (const char* title : {"담  당", "대  리", "실  장", "한빛건설"}) EXPECT_TRUE(t.contains(S(title))) << title;
  }
}

}  // namespace
