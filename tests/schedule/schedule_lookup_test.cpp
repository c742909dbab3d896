// The customer, site and mix lookups of the schedule entry, and the values the
// dispatch pick writes into the production-entry panel.
#include "schedules/schedule_lookup.h"

#include <map>

#include "schedules/schedule_pick.h"
#include "tests/schedule/schedule_rig.h"

namespace {

using 칸종류 = 예정입력상자::칸;

// Holds the entry boxes in a map, so the lookups run without a window. Reading a box that was
// never written gives an empty string and leaves the map unchanged. The focus stays unset until a
// lookup moves it, which lets a test tell "not moved" from a particular box.
class MapBoxes final : public 예정입력상자 {
 public:
  QString 값(칸종류 b) const override { return v.count(b) ? v.at(b) : QString(); }
  void 넣기(칸종류 b, const QString& t) override { v[b] = t; }
  void 초점(칸종류 b) override { focus = b; }
  bool 수정모드() const override { return edit; }
  std::map<칸종류, QString> v;
  std::optional<칸종류> focus;
  bool edit = false;
};

// Seeds customers, sites and mixes on the chosen backend and runs lookups over in-memory boxes. A
// lookup reads the typed text from the boxes, shows a list through the rig's recorded picks, and
// writes the chosen row back into the boxes and the customer class into the globals.
class Lookups : public OnBackend {
 protected:
  void SetUp() override {
    OnBackend::SetUp();
    // A skip or a fatal failure inside the base SetUp only leaves that function, so this one must
    // check for itself that a rig exists.
    if (!rig) return;
    rig->customer("100001", "한빛건설(주)", "1", "김영업");
    rig->customer("200001", "국방시설본부", "2");
    // This name and the one with "_" let the search test see wildcards: an unescaped "%" would
    // match all four customers instead of this one.
    rig->customer("100002", "50%할인건설", "1");
    rig->customer("300001", "미래_산업", "3");
    // Site 0002 goes in before 0001, so a list in code order can't be mere insertion order.
    rig->site("100001", "0002", "대전 둔산 오피스텔", "042-1", "2층");
    rig->site("100001", "0001", "세종 한빛아파트 101동", "044-1", "지하");
    rig->site("200001", "0001", "계룡대 관사");
    rig->mix("2524", "25-24-150");
    rig->mix("2421", "25-21-120");
    rig->mix("1818", "25-18-80");
  }
  출하예정조회 lookup() { return 출하예정조회(rig->st().router, rig->picks, rig->dialogs, rig->g(), &rig->console); }
  // Reads the list shown last, so at least one must have been shown before the call.
  QStringList shownCodes(const char* field) {
    QStringList out;
    const Cursor& c = rig->picks.shownRows.back();
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, field).toString().trimmed();
    return out;
  }
  MapBoxes boxes;
};

// "건설" occurs in two of the names, and the lists come back in code order although 100002 was
// inserted after 200001. Empty text lists all four customers.
TEST_P(Lookups, CustomerSearchFindsNamesContainingTheTextWithWildcardsTakenLiterally) {
  struct Case {
    const char* typed;
    QStringList listed;
  } cases[] = {
      {"", {"100001", "100002", "200001", "300001"}},
      {"건설", {"100001", "100002"}},
      {"%", {"100002"}},
      {"_", {"300001"}},
      {"없는이름", {}},
  };
  for (const Case& c : cases) {
    boxes.v[칸종류::거래처명] = c.typed;
    // Switched on again before each search, so the check below covers that search alone.
    rig->console.poll = true;
    lookup().출하예정입력(boxes, "ger", "dspch", "    ");
    EXPECT_EQ(shownCodes("d11_code"), c.listed) << c.typed;
    EXPECT_EQ(rig->picks.shown.back().제목, " > 거래처 자료  < ");
    EXPECT_TRUE(rig->console.poll) << "the poll is on again afterwards";
  }
  // The empty list empties the boxes and the class.
  EXPECT_EQ(boxes.v[칸종류::거래처코드], "");
  // The last case finds nothing, so it also has to wipe the class left by the customers chosen
  // before it.
  EXPECT_EQ(rig->g().v_mg, "");
}

TEST_P(Lookups, ChosenCustomerFillsCodeNameAndClassAndMovesOn) {
  boxes.v[칸종류::거래처명] = "본부";
  // Kept in a variable because 구분거래처() is asked of the same object that ran the search.
  출하예정조회 l = lookup();
  l.출하예정입력(boxes, "ger", "dspch", "    ");
  EXPECT_EQ(boxes.v[칸종류::거래처코드], "200001");
  EXPECT_EQ(boxes.v[칸종류::거래처명], "국방시설본부");
  EXPECT_EQ(rig->g().v_mg, "2");
  EXPECT_EQ(l.구분거래처(), "200001");
  EXPECT_EQ(boxes.focus, 칸종류::현장코드);
  // A single customer is still offered in a list; the mix search below skips the list in that
  // situation.
  EXPECT_EQ(rig->picks.shown.size(), 1u) << "one row still shows the list";
}

// A new schedule has its volume set to "0" when a site is chosen, while edit mode keeps the
// amount. An empty customer code gives an empty list and clears the site boxes.
TEST_P(Lookups, SiteSearchListsTheCustomersSitesAndResetsTheVolumeOnlyForANewSchedule) {
  boxes.v[칸종류::예정량] = "30.00";
  // Row positions count from 0, so 1 picks the second site listed, 0002.
  rig->picks.picks = {1};
  lookup().출하예정입력(boxes, "hyun", "dspch", "100001");
  EXPECT_EQ(shownCodes("d16_code"), QStringList({"0001", "0002"}));
  EXPECT_EQ(boxes.v[칸종류::현장코드], "0002");
  EXPECT_EQ(boxes.v[칸종류::현장명], "대전 둔산 오피스텔");
  EXPECT_EQ(boxes.v[칸종류::비고], "042-1");
  EXPECT_EQ(boxes.v[칸종류::현장주소], "2층");
  EXPECT_EQ(boxes.v[칸종류::예정량], "0");
  EXPECT_EQ(boxes.focus, 칸종류::배합종류);

  boxes.edit = true;
  boxes.v[칸종류::예정량] = "30.00";
  // Only site 0001 contains this text.
  boxes.v[칸종류::현장명] = "세종";
  lookup().출하예정입력(boxes, "hyun", "dspch", "100001");
  EXPECT_EQ(boxes.v[칸종류::현장코드], "0001");
  EXPECT_EQ(boxes.v[칸종류::예정량], "30.00") << "edit mode keeps the amount";

  boxes.v[칸종류::현장명] = "";
  lookup().출하예정입력(boxes, "hyun", "dspch", "");
  EXPECT_TRUE(rig->picks.shownRows.back().isEmpty()) << "no customer, no sites";
  EXPECT_EQ(boxes.v[칸종류::현장코드], "");
  EXPECT_EQ(boxes.v[칸종류::비고], "");
}

// The same lookups serve the office console through another box adapter, which writes into
// `console.entry`. The site search takes the customer code that the first lookup filled in, so the
// two calls can't be swapped.
TEST_P(Lookups, OfficeCallerFillsTheConsolesOrderEntry) {
  주문입력상자 office(rig->console);
  rig->console.entry.거래처명 = "한빛";
  lookup().출하예정입력(office, "ger", "zelk", "    ");
  EXPECT_EQ(rig->console.entry.거래처코드, "100001");
  rig->console.entry.현장명 = "둔산";
  lookup().출하예정입력(office, "hyun", "zelk", rig->console.entry.거래처코드);
  EXPECT_EQ(rig->console.entry.현장코드, "0002");
  EXPECT_EQ(rig->console.entry.현장주소, "2층");
  EXPECT_EQ(rig->console.entry.비고, "042-1");
}

// The text is matched anywhere in the code or name: "24" is in both 2421 and 2524, so a list
// appears and its first row is taken. One hit fills the boxes directly. No hit empties both,
// including the code 2421 left by the case before.
TEST_P(Lookups, MixSearchTakesASingleHitWithoutAListAndEmptiesOnNone) {
  struct Case {
    bool byCode;
    const char* typed;
    int lists;  // lists shown by this search
    const char* code;
    const char* name;
  } cases[] = {
      {true, "24", 1, "2421", "25-21-120"},   // 2421 and 2524: a list, first row taken
      {true, "1818", 0, "1818", "25-18-80"},  // one hit
      {false, "-21-", 0, "2421", "25-21-120"},
      {false, "없음", 0, "", ""},
  };
  for (const Case& c : cases) {
    boxes.v[c.byCode ? 칸종류::규격코드 : 칸종류::규격명] = c.typed;
    // The record of shown lists grows over the cases, so only the difference belongs to this
    // search.
    const size_t before = rig->picks.shown.size();
    lookup().규격조회(boxes, c.byCode);
    EXPECT_EQ(rig->picks.shown.size() - before, size_t(c.lists)) << c.typed;
    EXPECT_EQ(boxes.v[칸종류::규격코드], c.code) << c.typed;
    EXPECT_EQ(boxes.v[칸종류::규격명], c.name) << c.typed;
  }
  EXPECT_EQ(rig->picks.shown.front().제목, " > 배합 자료  < ");
  EXPECT_EQ(rig->picks.shown.front().열.size(), 9u);
}

// A failed read differs from an empty result: it shows a message and keeps the customer code,
// where an empty result would clear it. The poll must be on afterwards in both situations.
TEST_P(Lookups, AFailedReadIsShownAndLeavesTheBoxes) {
  rig->st().connections.close(handles::nhnd);
  boxes.v[칸종류::거래처코드] = "100001";
  lookup().출하예정입력(boxes, "ger", "dspch", "    ");
  EXPECT_EQ(rig->dialogs.texts().value(0), 출하예정조회::kReadFailed);
  EXPECT_EQ(boxes.v[칸종류::거래처코드], "100001");
  EXPECT_TRUE(rig->console.poll);
}

INSTANTIATE_TEST_SUITE_P(Backends, Lookups, ::testing::Values("sqlite", "postgres"));

// The offered volume doesn't depend on what remains: 20, 3.5, 0 and -6 all give "6.00". Status "
// ", "" and "1" count as open; "2" clears the panel.
TEST(DispatchPick, EveryOpenScheduleOffersSixCubicMetresAndAFinishedOneClearsThePanel) {
  struct Case {
    double jan;
    const char* sta;
  } open[] = {{20, " "}, {3.5, " "}, {0, ""}, {-6, "1"}};
  for (const Case& c : open) {
    예정 row;
    row.code = 7;
    // The blanks around code, site and customer must be gone in the panel values.
    row.bcode = " 2524 ";
    row.bhap = "25-24-150";
    row.hyun = " 세종 101동 ";
    row.saho = " 한빛건설(주) ";
    row.jan = c.jan;
    row.STA_TIME = c.sta;
    const 생산입력값 v = 예정선택값(row);
    EXPECT_EQ(v.Text8, "7");
    EXPECT_EQ(v.Text16, "2524");
    EXPECT_EQ(v.Text6, "2524");
    EXPECT_EQ(v.Text19, "25-24-150");
    EXPECT_EQ(v.Text20, "6.00") << c.jan;
    EXPECT_EQ(v.Text21, "6.00") << c.jan;
    EXPECT_EQ(v.Text23, "");
    EXPECT_EQ(v.Text24, "세종 101동");
    EXPECT_EQ(v.Text24태그, "한빛건설(주)");
    EXPECT_EQ(v.Text39, "0");
    EXPECT_EQ(v.Text37, "");
    // The panel holds a second set of fields that repeats the first, listed here in the order of
    // Text8, Text16, Text19, Text20, Text21, Text23, Text24, Text39 and Text37.
    const QStringList twins{v.Text17, v.Text25, v.Text26, v.Text28, v.Text29, v.Text31, v.Text32, v.Text42, v.Text40};
    EXPECT_EQ(twins, QStringList({"7", "2524", "25-24-150", "6.00", "6.00", "", "세종 101동", "0", ""}));
  }
  // Only the status is finished here; code and mix are filled in, and still nothing of them
  // reaches the panel. The cleared state is not wholly empty: Text39 and Text42 hold "0".
  예정 finished;
  finished.code = 7;
  finished.bcode = "2524";
  finished.STA_TIME = "2";
  const 생산입력값 cleared = 예정선택값(finished);
  EXPECT_EQ(cleared, 생산입력초기화값());
  EXPECT_EQ(cleared.Text8, "");
  EXPECT_EQ(cleared.Text39, "0");
  EXPECT_EQ(cleared.Text42, "0");
}

}  // namespace
