// `차량` driven as the office staff drive it, on the shipping database of each
// backend: a new truck, a class change that leaves the hired mark alone, the
// byte cuts of Hangul and mixed names, "12" beside "1234", the refused empty
// code, the searches, a delete and the truck current after it, statements
// and a list load the database refuses, two stations saving one new number,
// the view-only station, and the export of the list with its right-click.
#include "masters/trucks/ui/truck_master_form.h"

#include <sys/stat.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/ui/controls/widgets/cursor_list.h"
#include "tests/support/xlsx_reader.h"
#include "tests/trucks/trucks_rig.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct RecordingOpener final : DesktopFileOpener {
  bool openFile(const QString& absolutePath) override {
    opened << absolutePath;
    return true;
  }
  QStringList opened;
};

// What a Korean input method sends when a word is committed.
void typeKorean(QLineEdit* box, const QString& text) {
  box->clear();
  QInputMethodEvent e;
  e.setCommitString(text);
  QCoreApplication::sendEvent(box, &e);
}

void leave(QLineEdit* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

class TruckMaster : public TrucksOnBackend {
 protected:
  void SetUp() override {
    TrucksOnBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    rig.truck("0007", S("이영희"), "1", " ", "010-7777-0007", S("충남12가"));
    rig.truck("1234", S("김철수"), "2", S("용차"), "010-1234-5678", S("충북34나"));
    rig.truck("2001", S("박민수"), "3", "", "", "");
  }
  std::unique_ptr<TruckMasterForm> open(TrucksRig& r, ScriptedDialogs& dialogs, DataRouter& router, Globals& g) {
    auto f = std::make_unique<TruckMasterForm>(
        TruckFormEnv{g, dialogs, router, r.wf.folder(), &r.console, nullptr, &opener});
    f->show();
    return f;
  }
  std::unique_ptr<TruckMasterForm> open() { return open(rig, rig.dialogs, rig.router, rig.g); }
  static void press(TruckMasterForm& f, const char* name) { QTest::mouseClick(f.button(name), Qt::LeftButton); }
  static void choose(TruckMasterForm& f, int row) { f.list()->setCurrentIndex(f.list()->model()->index(row, 0)); }
  static QString current(TruckMasterForm& f) { return f.list()->cellText(f.list()->currentRowIndex(), 0); }
  RecordingOpener opener;
};
INSTANTIATE_TEST_SUITE_P(Backends, TruckMaster, ::testing::Values("sqlite", "postgres", "qpsql"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(TruckMaster, OpensOnTheFirstTruckWithItsBoxesHintsAndKey) {
  rig.g.FINAME = "GER_SONG";
  rig.g.ExcelFileName = "MADBF/View_yejung.xlsx";  // another screen's export
  auto form = open();
  TruckMasterForm& f = *form;
  EXPECT_EQ(f.windowTitle(), S("MT차량관리"));
  EXPECT_EQ(f.findChild<QLabel*>("label1")->text(), S("MT차량등록"));
  EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(f.isModal());
  EXPECT_EQ(rig.g.FINAME, "CAR");
  EXPECT_EQ(rig.g.ExcelFileName, "");  // nothing exported from this screen yet
  EXPECT_TRUE(rig.dialogs.shown.empty());

  ASSERT_EQ(f.list()->rowCountShown(), 3);
  QStringList headers;
  for (int c = 0; c < 5; ++c) headers << f.list()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, QStringList({S("코드"), S("기 사 명"), S("휴대폰번호"), S("차량소속"), S("비고")}));
  EXPECT_EQ(f.list()->cellText(1, 3), S("관리차"));  // the class text, not the code
  EXPECT_EQ(current(f), "0007");
  EXPECT_EQ(f.box("차량코드")->text(), "0007");
  EXPECT_EQ(f.box("기사명")->text(), S("이영희"));
  EXPECT_EQ(f.classBox()->currentText(), S("자  차"));
  EXPECT_EQ(f.box("타공장지원")->text(), S("충남12가"));
  EXPECT_EQ(f.classBox()->count(), 5);
  const std::pair<const char*, int> lengths[] = {
      {"차량코드", 4}, {"기사명", 8}, {"휴대폰번호", 16}, {"타공장지원", 8}, {"찾는번호", 4}};
  for (const auto& [box, length] : lengths) {
    EXPECT_EQ(f.box(box)->maxLength(), length) << box;
    EXPECT_EQ(f.box(box)->toolTip(), S("찾는번호의 일부 또는 전부를 입력 하고 엔터를 치십시오!!!")) << box;
  }
  EXPECT_TRUE(f.box("차량코드")->inputMethodHints() & Qt::ImhPreferLatin);
  QTest::keyClicks(f.box("찾는번호"), "12a3");
  EXPECT_EQ(f.box("찾는번호")->text(), "123");  // digits only
}

TEST_P(TruckMaster, RegistersANewTruckAndChangesAClassLeavingTheHiredMark) {
  auto form = open();
  TruckMasterForm& f = *form;
  f.box("차량코드")->setText("5555");
  typeKorean(f.box("기사명"), S("정기사"));
  f.box("휴대폰번호")->setText("010-5555-0000");
  f.classBox()->setCurrentIndex(3);
  f.box("타공장지원")->setText(S("충남56다"));
  press(f, "등록");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, S("5555을 등록 하시겠습니까?"));
  EXPECT_EQ(rig.dialogs.shown[0].title, S("등록 확인"));
  EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Question);
  EXPECT_EQ(rig.car("5555"), (차량값{"5555", "", S("정기사"), "010-5555-0000", S("충남56다"), "4"}));
  EXPECT_EQ(current(f), "5555");
  EXPECT_EQ(f.list()->rowCountShown(), 4);

  // A class change of the hired truck 1234: belong stays "용차".
  choose(f, 1);
  EXPECT_EQ(f.box("차량코드")->text(), "1234");
  f.classBox()->setCurrentIndex(3);
  rig.dialogs.shown.clear();
  press(f, "등록");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, S(" 수정 합니까?"));
  EXPECT_EQ(rig.dialogs.shown[0].title, S("수정 확인"));
  EXPECT_EQ(rig.car("1234"), (차량값{"1234", S("용차"), S("김철수"), "010-1234-5678", S("충북34나"), "4"}));
  EXPECT_EQ(f.list()->cellText(1, 3), S("용  차"));

  // A class text that is none of the five is saved as "5" and shown as "기  타".
  f.classBox()->setEditText(S("덤프"));
  press(f, "등록");
  EXPECT_EQ(rig.car("1234").gubun, "5");
  EXPECT_EQ(f.classBox()->currentText(), S("기  타"));

  // No to the question: nothing is written and the boxes stay.
  f.box("타공장지원")->setText(S("바뀐비고"));
  rig.dialogs.answers = {DialogService::Answer::No};
  press(f, "등록");
  EXPECT_EQ(rig.car("1234").rem, S("충북34나"));
  EXPECT_EQ(f.box("타공장지원")->text(), S("바뀐비고"));
}

TEST_P(TruckMaster, CutsDriverAndPhoneInBytesAndTakesTwelveBesideTwelveThirtyFourAsNew) {
  auto form = open();
  TruckMasterForm& f = *form;
  struct Case {
    const char* code;
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {
      {"12", "남궁민수영희", "남궁민수영"},  // 12 bytes: the first 10
      {"13", "Lee김철수한", "Lee김철수"},    // 11 bytes: 한 would end past byte 10
      {"14", "Kim김철수", "Kim김철수"},      // 9 bytes fit
      {"15", "  홍길동 ", "홍길동"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    f.box("차량코드")->setText(S(c.code));
    typeKorean(f.box("기사명"), S(c.typed));
    f.box("휴대폰번호")->setText(S("010-1234-5678 내선12"));
    rig.dialogs.shown.clear();
    press(f, "등록");
    ASSERT_EQ(rig.dialogs.shown.size(), 1u);
    EXPECT_EQ(rig.dialogs.shown[0].text, S(c.code) + S("을 등록 하시겠습니까?"));
    EXPECT_EQ(rig.car(S(c.code)).name, S(c.stored));
    // 16 characters typed, 18 bytes: the first 16 bytes end before 선.
    EXPECT_EQ(rig.car(S(c.code)).cellphone, S("010-1234-5678 내"));
  }
  EXPECT_EQ(current(f), "15");
  EXPECT_EQ(rig.car("1234"), (차량값{"1234", S("용차"), S("김철수"), "010-1234-5678", S("충북34나"), "2"}));
  EXPECT_EQ(rig.cars().size(), 7u);
}

TEST_P(TruckMaster, RefusesAnEmptyCodeAndSearchesByNumberEndAndNameStart) {
  auto form = open();
  TruckMasterForm& f = *form;
  for (const char* button : {"등록", "삭제"}) {
    f.box("차량코드")->setText("  ");
    rig.dialogs.shown.clear();
    press(f, button);
    ASSERT_EQ(rig.dialogs.shown.size(), 1u) << button;
    EXPECT_EQ(rig.dialogs.shown[0].text, S("차량코드를 입력 하세요!"));
  }
  EXPECT_EQ(rig.cars().size(), 3u);

  const std::pair<const char*, const char*> numbers[] = {{"34", "1234"}, {"1", "2001"}, {"", "0007"}, {"99", "0007"}};
  for (const auto& [typed, found] : numbers) {
    choose(f, 0);
    f.box("찾는번호")->setText(S(typed));
    leave(f.box("찾는번호"));
    EXPECT_EQ(current(f), S(found)) << typed;
    EXPECT_EQ(f.box("차량코드")->text(), S(found)) << typed;
  }
  const std::pair<const char*, const char*> names[] = {{"박", "2001"}, {"김철", "1234"}, {"철수", "1234"}};
  choose(f, 0);
  for (const auto& [typed, found] : names) {
    typeKorean(f.box("찾는이름"), S(typed));
    QTest::keyClick(f.box("찾는이름"), Qt::Key_Return);
    EXPECT_EQ(current(f), S(found)) << typed;  // "철수" begins no name: the truck stays
  }
}

TEST_P(TruckMaster, DeletesAndLeavesTheTruckBeforeItCurrent) {
  auto form = open();
  TruckMasterForm& f = *form;
  choose(f, 1);
  rig.dialogs.answers = {DialogService::Answer::No};
  press(f, "삭제");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, S("1234를 삭제 합니까?"));
  EXPECT_EQ(rig.dialogs.shown[0].title, S("삭제 확인"));
  EXPECT_EQ(rig.cars().size(), 3u);
  EXPECT_EQ(current(f), "1234");

  press(f, "삭제");
  EXPECT_EQ(rig.count("1234"), 0);
  EXPECT_EQ(current(f), "0007");
  EXPECT_EQ(f.box("차량코드")->text(), "0007");
  // The first truck has none before it: the one after it is first and current.
  press(f, "삭제");
  EXPECT_EQ(rig.count("0007"), 0);
  EXPECT_EQ(current(f), "2001");
  // A code that is no truck of the list deletes nothing and asks nothing.
  f.box("차량코드")->setText("20");
  rig.dialogs.shown.clear();
  press(f, "삭제");
  EXPECT_TRUE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.cars().size(), 1u);
}

TEST_P(TruckMaster, StatementsAndAListLoadTheDatabaseRefusesAreReported) {
  auto form = open();
  TruckMasterForm& f = *form;
  const auto before = rig.cars();
  rig.refuse("INSERT");
  rig.refuse("UPDATE");
  rig.refuse("DELETE");
  struct Case {
    const char* code;
    const char* button;
    const char* message;
  };
  const Case cases[] = {{"5555", "등록", "차량 자료를 저장하지 못했습니다."},
                        {"1234", "등록", "차량 자료를 저장하지 못했습니다."},
                        {"1234", "삭제", "차량 자료를 삭제하지 못했습니다."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + c.button);
    f.box("차량코드")->setText(S(c.code));
    typeKorean(f.box("기사명"), S("새기사"));
    rig.dialogs.shown.clear();
    press(f, c.button);
    ASSERT_EQ(rig.dialogs.shown.size(), 2u);  // the question, then the failure
    EXPECT_TRUE(rig.dialogs.shown[1].text.startsWith(S(c.message))) << rig.dialogs.shown[1].text.toStdString();
    EXPECT_EQ(rig.dialogs.shown[1].icon, DialogService::Icon::Stop);
    EXPECT_EQ(rig.cars(), before);
    EXPECT_EQ(f.box("기사명")->text(), S("새기사"));  // what was typed is not lost
    EXPECT_EQ(f.list()->rowCountShown(), 3);
  }

  // The list cannot be read: said so, and the list stays empty.
  rig.exec("ALTER TABLE car RENAME TO car_away");
  ScriptedDialogs other;
  auto second = open(rig, other, rig.router, rig.g);
  rig.exec("ALTER TABLE car_away RENAME TO car");
  ASSERT_EQ(other.shown.size(), 1u);
  EXPECT_TRUE(other.shown[0].text.startsWith(S("차량 자료를 읽지 못했습니다."))) << other.shown[0].text.toStdString();
  EXPECT_EQ(second->list()->rowCountShown(), 0);
}

TEST_P(TruckMaster, OfTwoStationsSavingOneNewNumberTheSecondIsTold) {
  SecondStation there(rig);
  ASSERT_TRUE(there.ok);
  auto mine = open();
  auto theirs = open(rig, there.dialogs, there.router, there.g);
  mine->box("차량코드")->setText("5555");
  typeKorean(mine->box("기사명"), S("정기사"));
  theirs->box("차량코드")->setText("5555");
  typeKorean(theirs->box("기사명"), S("윤기사"));
  press(*mine, "등록");
  press(*theirs, "등록");  // its list was read before: it asks to register
  ASSERT_EQ(there.dialogs.shown.size(), 2u);
  EXPECT_EQ(there.dialogs.shown[0].title, S("등록 확인"));
  EXPECT_EQ(there.dialogs.shown[1].text, S("5555 차량은 다른 곳에서 먼저 등록되었습니다."));
  EXPECT_EQ(rig.count("5555"), 1);
  EXPECT_EQ(rig.car("5555").name, S("정기사"));
  // The second station now sees the truck; its typed driver is still there,
  // and saving again is a change the operator is asked about.
  EXPECT_EQ(theirs->list()->rowCountShown(), 4);
  EXPECT_EQ(theirs->box("기사명")->text(), S("윤기사"));
  there.dialogs.shown.clear();
  press(*theirs, "등록");
  ASSERT_FALSE(there.dialogs.shown.empty());
  EXPECT_EQ(there.dialogs.shown[0].title, S("수정 확인"));
  EXPECT_EQ(rig.car("5555").name, S("윤기사"));
  EXPECT_EQ(rig.count("5555"), 1);
}

TEST_P(TruckMaster, AViewOnlyStationAsksNothingAndWritesNothing) {
  rig.g.조회용 = "Y";
  auto form = open();
  TruckMasterForm& f = *form;
  f.box("차량코드")->setText("5555");
  for (const char* button : {"등록", "삭제"}) {
    rig.dialogs.shown.clear();
    press(f, button);
    ASSERT_EQ(rig.dialogs.shown.size(), 1u);
    EXPECT_EQ(rig.dialogs.shown[0].text, S("여기서는 조회만 할 수 있습니다!!"));
  }
  EXPECT_EQ(rig.cars().size(), 3u);
}

TEST_P(TruckMaster, ExportsTheListAsStoredAndARightClickOpensIt) {
  auto form = open();
  TruckMasterForm& f = *form;
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(2, 2));
  QCoreApplication::sendEvent(f.button("엑셀"), &right);
  EXPECT_TRUE(opener.opened.isEmpty());  // nothing exported yet
  EXPECT_TRUE(rig.dialogs.shown.empty());

  rig.g.FINAME = "GER_SONG";  // a report screen opened meanwhile
  press(f, "엑셀");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  const QString file = rig.wf.folder().path("MADBF/CAR_CAR.xlsx");
  EXPECT_EQ(rig.dialogs.shown[0].text,
            "[ " + file + S(" ] 파일이 생성 되었습니다. 엑셀파일을 열려면 마우스 우측클릭 하세요!"));
  Sheet sheet = readSheet(file);
  ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
  ASSERT_EQ(sheet.rows.size(), 4u);
  QStringList header;
  for (const SheetCell& c : sheet.rows[0]) header << c.value.toString();
  EXPECT_EQ(header, QStringList({"cno", "belong", "name", "cellphone", "rem", "gubun"}));
  const std::vector<QStringList> rows = {{"0007", " ", S("이영희"), "010-7777-0007", S("충남12가"), "1"},
                                         {"1234", S("용차"), S("김철수"), "010-1234-5678", S("충북34나"), "2"},
                                         {"2001", "", S("박민수"), "", "", "3"}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(sheet.text(int(r) + 1, c), rows[r][c]) << r << "," << c;
      if (!rows[r][c].isEmpty()) EXPECT_EQ(sheet.cell(int(r) + 1, c).kind, "s");
    }

  QCoreApplication::sendEvent(f.button("엑셀"), &right);
  ASSERT_EQ(opener.opened.size(), 1);
  EXPECT_EQ(QFileInfo(opener.opened[0]).canonicalFilePath(), QFileInfo(file).canonicalFilePath());

  // A second export after a change replaces the file.
  rig.truck("0001", S("새기사"));
  f.logic().grid1_ini();
  f.push();
  press(f, "엑셀");
  sheet = readSheet(file);
  ASSERT_TRUE(sheet.ok);
  ASSERT_EQ(sheet.rows.size(), 5u);
  EXPECT_EQ(sheet.text(1, 2), S("새기사"));

  // A file that cannot be replaced: the message, and the earlier file stays.
  QFile earlier(file);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray bytes = earlier.readAll();
  earlier.close();
  ::chmod(QFile::encodeName(rig.wf.parent()).constData(), 0755);
  ::chmod(QFile::encodeName(rig.wf.root()).constData(), 0755);
  ::chmod(QFile::encodeName(rig.wf.folder().path("MADBF")).constData(), 0777);
  ::chmod(QFile::encodeName(file).constData(), 0444);
  rig.dialogs.shown.clear();
  {
    ScopedFileUser nobody;
    if (nobody.active()) press(f, "엑셀");
  }
  ::chmod(QFile::encodeName(file).constData(), 0644);
  if (rig.dialogs.shown.empty()) GTEST_SKIP() << "cannot act as another user";
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_TRUE(rig.dialogs.shown[0].text.contains(S("읽기 전용"))) << rig.dialogs.shown[0].text.toStdString();
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), bytes);
  EXPECT_EQ(rig.g.ExcelFileName, "MADBF/CAR_CAR.xlsx");
}

TEST_P(TruckMaster, TheOlderFormsMarkerGoesWithTheForm) {
  rig.wf.write("CAR.$$$", "Ye_R");
  {
    auto form = open();
    EXPECT_TRUE(rig.wf.folder().exists("CAR.$$$"));
  }
  EXPECT_FALSE(rig.wf.folder().exists("CAR.$$$"));
  { auto form = open(); }  // and no complaint when there is none
  EXPECT_TRUE(rig.dialogs.shown.empty());
}

}  // namespace
