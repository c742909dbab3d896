// The truck ledger on each backend: the list in stored column order, the
// master's insert and change that leave `belong` alone, the older form's
// add-or-change that leaves the class alone, the hired mark, a number taken
// by another station, and writes the database refuses leaving `car` as it was.
#include "masters/trucks/truck_ledger.h"

#include "masters/trucks/hired_mark.h"
#include "tests/trucks/trucks_rig.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using R = 차량원장::저장결과;

class TruckLedger : public TrucksOnBackend {
 protected:
  void SetUp() override {
    TrucksOnBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    rig.truck("1234", "김철수", "2", "용차", "010-1111-2222", "충남12가");
    rig.truck("0007", "이영희", "1", " ");
  }
  차량원장 ledger{rig.router};
};
TRUCKS_ON_EACH_BACKEND(TruckLedger);

TEST_P(TruckLedger, ListsEveryTruckByNumberInStoredColumnOrder) {
  Cursor list;
  QString why;
  ASSERT_TRUE(ledger.목록(&list, &why)) << why.toStdString();
  EXPECT_EQ(list.columns(), trucks::열());
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.value(0, "cno").toString(), "0007");
  EXPECT_EQ(list.value(1, "name").toString(), S("김철수"));
  EXPECT_EQ(list.value(1, "belong").toString(), S("용차"));
  차량값 one;
  bool found = false;
  ASSERT_TRUE(ledger.찾기("1234", &one, &found, &why));
  EXPECT_TRUE(found);
  EXPECT_EQ(one.rem, S("충남12가"));
  ASSERT_TRUE(ledger.찾기("123", &one, &found, &why));
  EXPECT_FALSE(found);  // one truck is found by its whole number
}

TEST_P(TruckLedger, MasterWritesLeaveBelongAndOlderWritesLeaveTheClass) {
  QString why;
  // A change of class by the master: belong stays "용차".
  ASSERT_EQ(ledger.수정({"1234", "", S("박민수"), "010-9", S("충북34나"), "4"}, &why), R::저장됨) << why.toStdString();
  EXPECT_EQ(rig.car("1234"), (차량값{"1234", S("용차"), S("박민수"), "010-9", S("충북34나"), "4"}));
  // A new truck of the master: belong takes the table's default.
  ASSERT_EQ(ledger.등록({"12", S("용차"), S("최기사"), "", "", "3"}, &why), R::저장됨) << why.toStdString();
  EXPECT_EQ(rig.car("12").belong, "");
  EXPECT_EQ(rig.car("12").gubun, "3");
  EXPECT_EQ(rig.count("1234"), 1);  // "12" is a truck of its own beside "1234"
  // The older form changes affiliation and remark, not the class.
  ASSERT_EQ(ledger.기록({"1234", S("지입"), S("박민수  "), "", "", "1"}, &why), R::저장됨) << why.toStdString();
  EXPECT_EQ(rig.car("1234"), (차량값{"1234", S("지입"), S("박민수  "), "", "", "4"}));
  // And adds a truck it does not know.
  ASSERT_EQ(ledger.기록({"5555", S("용차"), S("정기사  "), "010", S("충남"), ""}, &why), R::저장됨);
  EXPECT_EQ(rig.car("5555"), (차량값{"5555", S("용차"), S("정기사  "), "010", S("충남"), ""}));
  // A change of a truck that is gone says so and adds nothing.
  EXPECT_EQ(ledger.수정({"9999", "", "x", "", "", "1"}, &why), R::없음);
  EXPECT_EQ(rig.cars().size(), 4u);
  // Deleting by the whole number only; a truck already gone is no failure.
  ASSERT_TRUE(ledger.삭제("12", &why)) << why.toStdString();
  EXPECT_EQ(rig.count("12"), 0);
  EXPECT_EQ(rig.count("1234"), 1);
  EXPECT_TRUE(ledger.삭제("12", &why));
}

TEST_P(TruckLedger, HiredMarkSetsAndClearsBelongAndAddsAMissingTruck) {
  QString why;
  ASSERT_EQ(ledger.용차표시("0007", S("이영희"), true, &why), R::저장됨) << why.toStdString();
  EXPECT_EQ(rig.car("0007").belong, S("용차"));
  EXPECT_EQ(rig.car("0007").gubun, "1");  // the class is another matter
  ASSERT_EQ(ledger.용차표시("1234", S("김철수"), false, &why), R::저장됨);
  EXPECT_EQ(rig.car("1234").belong, " ");
  // A truck that ran without a row: added with its number and driver, whose
  // ticket name may be wider than the truck table's column.
  ASSERT_EQ(ledger.용차표시("3005", S("남궁민수영희"), true, &why), R::저장됨) << why.toStdString();
  EXPECT_EQ(rig.car("3005"), (차량값{"3005", S("용차"), S("남궁민수영"), "", "", ""}));

  // The panel's action: refused on a view-only station, before anything is written.
  rig.g.조회용 = "Y";
  EXPECT_FALSE(용차표시하기(rig.g, rig.dialogs, ledger, "0007", S("이영희"), false));
  EXPECT_EQ(rig.dialogs.texts(), QStringList({S("여기서는 조회만 할 수 있습니다!!")}));
  EXPECT_EQ(rig.car("0007").belong, S("용차"));
  rig.g.조회용 = "N";
  EXPECT_TRUE(용차표시하기(rig.g, rig.dialogs, ledger, "0007", S("이영희"), false));
  EXPECT_EQ(rig.car("0007").belong, " ");
}

TEST_P(TruckLedger, ANumberAnotherStationRegisteredFirstIsTakenNotDoubled) {
  SecondStation other(rig);
  ASSERT_TRUE(other.ok);
  차량원장 theirs(other.router);
  QString why;
  ASSERT_EQ(theirs.등록({"5555", "", S("정기사"), "", "", "1"}, &why), R::저장됨) << why.toStdString();
  EXPECT_EQ(ledger.등록({"5555", "", S("윤기사"), "", "", "2"}, &why), R::중복);
  // Trailing blanks make no second truck either.
  EXPECT_EQ(ledger.등록({"5555 ", "", S("윤기사"), "", "", "2"}, &why), R::중복);
  EXPECT_EQ(rig.count("5555"), 1);
  EXPECT_EQ(rig.car("5555").name, S("정기사"));
}

TEST_P(TruckLedger, ARefusedWriteLeavesTheTableAsItWas) {
  const auto before = rig.cars();
  struct Case {
    const char* refused;
    std::function<bool(차량원장&, QString*)> write;
  };
  const Case cases[] = {
      {"INSERT",
       [](차량원장& l, QString* e) {
         return l.등록({"5555", "", "a", "", "", "1"}, e) == R::저장됨;
       }},
      {"UPDATE",
       [](차량원장& l, QString* e) {
         return l.수정({"1234", "", "a", "", "", "1"}, e) == R::저장됨;
       }},
      {"UPDATE",
       [](차량원장& l, QString* e) {
         return l.기록({"1234", "", "a", "", "", ""}, e) == R::저장됨;
       }},
      {"INSERT",
       [](차량원장& l, QString* e) {
         return l.기록({"5555", "", "a", "", "", ""}, e) == R::저장됨;
       }},
      {"UPDATE", [](차량원장& l, QString* e) { return l.용차표시("1234", "a", false, e) == R::저장됨; }},
      {"DELETE", [](차량원장& l, QString* e) { return l.삭제("1234", e); }},
  };
  QStringList made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    if (!made.contains(c.refused)) {
      rig.refuse(c.refused);
      made << c.refused;
    }
    QString why;
    EXPECT_FALSE(c.write(ledger, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(rig.cars(), before);
  }
}

}  // namespace
