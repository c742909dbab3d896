// The ticket pages' work on the databases, on each backend: the manual
// ticket's lookups into its buffer, its print routes, the layout editing with
// its copies, and the ticket correction with its recounts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include "app/core/text.h"
#include "app/print/layout_folder.h"
#include "app/print/layout_printer.h"
#include "dispatch/ticketpages/manual_ticket_buffer.h"
#include "dispatch/ticketpages/manual_ticket_lookups.h"
#include "dispatch/ticketpages/manual_ticket_print.h"
#include "dispatch/ticketpages/ticket_correction.h"
#include "tests/console/console_rig.h"
#include "tests/support/scripted_pick_list.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class Pages : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<ConsoleRig>(S(GetParam()));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    buffer = std::make_unique<수동송장버퍼>(rig->s->local);
    lookups = std::make_unique<수동송장조회>(rig->s->router, picks, rig->dialogs, *buffer);
    auto& r = *rig;
    r.insert(handles::nhnd, "pdmx110", {{"d11_code", "100001"}, {"d11_cname", "한빛건설(주)"}});
    r.insert(handles::nhnd, "pdmx110", {{"d11_code", "100002"}, {"d11_cname", "대성_건설"}});
    r.insert(handles::nhnd, "pdmx110", {{"d11_code", "300001"}, {"d11_cname", "현장없는 고객"}});
    r.insert(handles::nhnd, "pdmx165", {{"d11_code", "100001"}, {"d16_code", "0001"}, {"d16_cname", "세종 아파트"}});
    r.insert(handles::nhnd, "pdmx165", {{"d11_code", "100001"}, {"d16_code", "0002"}, {"d16_cname", "대전 오피스텔"}});
    r.insert(handles::nhnd, "pdmx165", {{"d11_code", "100002"}, {"d16_code", "0001"}, {"d16_cname", "청주 물류센터"}});
    r.insert(handles::nhnd, "pdmx165", {{"d11_code", "999999"}, {"d16_code", "0001"}, {"d16_cname", "고객없는 현장"}});
    r.truck("1001", "김기사");
    r.truck("1002", "이영호");
    r.truck("2101", "박용차", "2", "용차");
    r.insert(handles::nhnd1, "siment", {{"sno", "01"}, {"siment", "보통"}, {"fly", "0"}, {"slag", "0"}});
    r.insert(handles::nhnd1, "siment", {{"sno", "03"}, {"siment", "플라이애시"}, {"fly", "15"}, {"slag", "5"}});
    r.insert(handles::nhnd1, "honhwa", {{"hno", "02"}, {"honhwa", "고성능 감수제"}});
    r.insert(handles::nhnd, "pdmx140", {{"d14_code", "1240"}, {"d14_name", "25-24-15"}, {"비고2", "25mm 쇄석"}});
    r.insert(handles::nhnd, "pdmx140", {{"d14_code", "1270"}, {"d14_name", "25-27-15"}});
    ASSERT_TRUE(buffer->쓰기({{"date", r.day},
                              {"cono", 12},
                              {"scode", "777777"},
                              {"saho", "전의 거래처"},
                              {"cno", "1001"},
                              {"name", "김기사"},
                              {"gol", "19mm"},
                              {"gno", "02"},
                              {"bcode", "1240"},
                              {"bhap", "25-24-15"},
                              {"carnum", "손으로 쓴 번호"},
                              {"fly", "7"},
                              {"slag", "8"}},
                             &rig->error))
        << rig->error.toStdString();
  }
  QVariant field(const char* name) { return buffer->값(S(name)); }

  std::unique_ptr<ConsoleRig> rig;
  ScriptedPickList picks;
  std::unique_ptr<수동송장버퍼> buffer;
  std::unique_ptr<수동송장조회> lookups;
};

TEST_P(Pages, CustomerLookupsPairCustomersWithTheirSites) {
  using K = 수동송장조회::거래처칸;
  // An empty customer code lists every pair; a customer without a site and a
  // site without a customer are never among them.
  picks.picks = {1};
  EXPECT_TRUE(lookups->거래처현장(K::거래처코드, ""));
  ASSERT_EQ(picks.shownRows.back().rowCount(), 3);
  EXPECT_EQ(picks.shown.back().제목, " > 거래/현장 자료  < ");
  EXPECT_EQ(field("scode").toString().trimmed(), "100001");
  EXPECT_EQ(field("hcode").toString().trimmed(), "0002");
  EXPECT_EQ(field("hyun").toString(), "대전 오피스텔");

  // By site name; the typed "_" is a character, not a wildcard.
  EXPECT_TRUE(lookups->거래처현장(K::현장명, "물류"));
  EXPECT_EQ(field("saho").toString(), "대성_건설");
  EXPECT_TRUE(lookups->거래처현장(K::거래처명, "대성_"));
  EXPECT_EQ(picks.shownRows.back().rowCount(), 1);

  // No pair: the message, and the buffer keeps what it held.
  rig->dialogs.shown.clear();
  EXPECT_FALSE(lookups->거래처현장(K::거래처명, "현장없는"));
  EXPECT_FALSE(lookups->거래처현장(K::거래처명, "%"));
  EXPECT_EQ(rig->dialogs.texts(), QStringList({"찾는거래처가 없습니다!", "찾는거래처가 없습니다!"}));
  EXPECT_EQ(field("saho").toString(), "대성_건설");
}

TEST_P(Pages, TruckDriverMixAndMaterialLookupsFillTheirFieldsOnly) {
  // A truck number no truck has leaves truck and driver blank.
  lookups->차량("9", false);
  EXPECT_EQ(field("cno").toString().trimmed(), "");
  EXPECT_EQ(field("name").toString().trimmed(), "");
  // The driver lookup lists every truck for an empty box and fills the previous
  // truck.
  picks.picks = {2};
  lookups->기사("", true);
  EXPECT_EQ(picks.shownRows.back().rowCount(), 3);
  EXPECT_EQ(field("j_cno3").toString().trimmed(), "2101");
  EXPECT_EQ(field("j_name3").toString().trimmed(), "박용차");
  lookups->기사("영호", false);
  EXPECT_EQ(field("cno").toString().trimmed(), "1002");

  // A mix fills code and name only; an empty box reads nothing.
  rig->dialogs.shown.clear();
  lookups->배합(true, " ");
  EXPECT_EQ(rig->dialogs.texts(), QStringList({"배합코드나 규격명 일부를 입력하세요!"}));
  const size_t shown = picks.shown.size();
  picks.picks = {1};
  lookups->배합(false, "25-2");
  EXPECT_EQ(picks.shown.size(), shown + 1);
  EXPECT_EQ(picks.shown.back().열.size(), 2u);
  EXPECT_EQ(field("bcode").toString().trimmed(), "1270");
  EXPECT_EQ(field("bhap").toString().trimmed(), "25-27-15");
  EXPECT_EQ(field("gol").toString().trimmed(), "19mm");

  // The cement from the name box leaves the working values; from the code box
  // it sets them.
  picks.picks = {0};
  EXPECT_FALSE(lookups->시멘트(false).has_value());
  EXPECT_EQ(field("simen").toString().trimmed(), "보통");
  picks.picks = {1};
  const auto work = lookups->시멘트(true);
  ASSERT_TRUE(work.has_value());
  EXPECT_EQ(work->fly, "15");
  EXPECT_EQ(work->slag, "5");
  EXPECT_EQ(field("sno").toString().trimmed(), "03");
  // The admixture changes `honhwa` and the shown code; the cement stays.
  EXPECT_EQ(lookups->혼화제(), "02");
  EXPECT_EQ(field("honhwa").toString().trimmed(), "고성능 감수제");
  EXPECT_EQ(field("simen").toString().trimmed(), "플라이애시");
}

struct PrintRig {
  explicit PrintRig(ConsoleRig& r) : rig(r) {
    QString error;
    EXPECT_GT(LayoutFolder(r.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0) << error.toStdString();
    r.wf.write("print.ini", "[printer]\npdf=PDF\n[raw]\ntarget=lpt3.txt\n");
    printer = std::make_unique<LayoutPrinter>(LayoutPrinter::forTickets(r.s->folder, r.s->clock, runner));
    printing = std::make_unique<수동송장인쇄>(*r.s, *printer, [this](const PagePlan&) { ++previews; });
  }
  ConsoleRig& rig;
  ProcessRunner runner;
  std::unique_ptr<LayoutPrinter> printer;
  std::unique_ptr<수동송장인쇄> printing;
  int previews = 0;
};

TEST_P(Pages, PrintNormalisesTheBufferAndLeavesTheStationsTicketSwitch) {
  PrintRig p(*rig);
  rig->insert(handles::nhnd2, "mdesign", {{"msx", "000"}, {"code", 1240}, {"cement", 320.0}});
  rig->g().mmsx = "0";
  rig->g().송장인쇄 = 1;
  수동송장인쇄::출력 route{};
  // No: nothing printed, nothing changed.
  rig->dialogs.answers = {DialogService::Answer::No};
  ASSERT_TRUE(p.printing->인쇄(*buffer, true, {"15", "0"}, &route));
  EXPECT_EQ(route, 수동송장인쇄::출력::없음);
  EXPECT_EQ(field("bhap").toString(), "25-24-15");

  // The preview shows the ticket; the switch automatic tickets follow stays on
  // print.
  ASSERT_TRUE(p.printing->인쇄(*buffer, true, {"15", "0"}, &route));
  EXPECT_EQ(route, 수동송장인쇄::출력::미리보기);
  EXPECT_EQ(p.previews, 1);
  EXPECT_EQ(rig->g().송장인쇄, 1);
  EXPECT_EQ(field("bhap").toString(), "25-24-150");
  EXPECT_EQ(field("carnum").toString(), "충남12가");  // the truck's own prefix
  EXPECT_EQ(field("fly").toString(), "15");
  EXPECT_EQ(field("slag").toString(), "0");
  EXPECT_EQ(rig->s->cursors.get("mde_data3")->rowCount(), 1);  // mix set "000"

  // Unticked: to the printer (its PDF here); the switch is untouched the other
  // way too.
  rig->g().송장인쇄 = 0;
  ASSERT_TRUE(p.printing->인쇄(*buffer, false, {"15", "0"}, &route));
  EXPECT_EQ(route, 수동송장인쇄::출력::인쇄기);
  EXPECT_GT(QFileInfo(lastPdf(rig->wf.folder().path("PDF"))).size(), 0);
  EXPECT_EQ(rig->g().송장인쇄, 0);
  // A truck that is not in the list blanks the prefix.
  buffer->쓰기("cno", "7777");
  ASSERT_TRUE(p.printing->인쇄(*buffer, true, {"15", "0"}, &route));
  EXPECT_EQ(field("carnum").toString().trimmed(), "");
}

TEST_P(Pages, RawPrintingSendsTheRenderedTicket) {
  PrintRig p(*rig);
  rig->g().prt_use = "DOS";
  수동송장인쇄::출력 route{};
  ASSERT_TRUE(p.printing->인쇄(*buffer, true, {"7", "8"}, &route)) << rig->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(route, 수동송장인쇄::출력::원문);
  EXPECT_EQ(p.previews, 0);
  QFile raw(rig->wf.folder().path("lpt3.txt"));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  const QString text = text::fromCp949(raw.readAll());
  EXPECT_NE(text.trimmed(), "3");
  EXPECT_TRUE(text.contains("전의 거래처")) << text.toStdString();
  EXPECT_TRUE(text.contains("25-24-150"));
}

TEST_P(Pages, TheSlumpIsPrintedAndStoredAsTheMixIsNamed) {
  PrintRig p(*rig);
  rig->g().prt_use = "DOS";
  // A slump in centimetres gets its "0"; one in millimetres stays.
  const std::pair<const char*, const char*> cases[] = {{"25-18-80", "25-18-80"}, {"25-21-12", "25-21-120"}};
  for (const auto& [typed, printed] : cases) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(buffer->쓰기("bhap", S(typed)));
    수동송장인쇄::출력 route{};
    ASSERT_TRUE(p.printing->인쇄(*buffer, false, {"7", "8"}, &route)) << rig->dialogs.texts().join("|").toStdString();
    EXPECT_EQ(field("bhap").toString(), S(printed));
    QFile raw(rig->wf.folder().path("lpt3.txt"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QString text = text::fromCp949(raw.readAll());
    EXPECT_TRUE(text.contains(S(printed))) << text.toStdString();
    EXPECT_FALSE(text.contains(S(printed) + "0")) << text.toStdString();
    EXPECT_TRUE(text.contains("수동발행")) << "the manual print says what it is";
  }
}

TEST_P(Pages, LayoutEditingOpensTheManualLayoutAndCopiesItOnYes) {
  QString error;
  const LayoutFolder folder(rig->s->folder);
  ASSERT_GT(folder.installMissing(CHULHA_PRINT_FOLDER, &error), 0);
  QFile song30(folder.fileOf("SONG30"));
  ASSERT_TRUE(song30.open(QIODevice::ReadOnly));
  const QByteArray manual = song30.readAll();
  auto bytesOf = [&](const char* name) {
    QFile f(folder.fileOf(S(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray song20 = bytesOf("SONG20");
  QStringList opened;
  송장양식편집 editing(*rig->s, folder, [&](const QString& path) {
    opened << QFileInfo(path).baseName();
    return true;
  });
  using A = DialogService::Answer;
  // Plant 1: Yes copies and opens; plant 2: Cancel, neither.
  rig->dialogs.answers = {A::Yes, A::Yes, A::Cancel};
  editing.편집();
  EXPECT_EQ(opened, QStringList({"SONG30", "SONG10"}));
  EXPECT_EQ(bytesOf("SONG10"), manual);
  EXPECT_EQ(bytesOf("SONG20"), song20);
  ASSERT_EQ(rig->dialogs.shown.size(), 3u);
  EXPECT_EQ(rig->dialogs.shown[1].title, "인쇄 위치 수정(30->10 COPY)");
  EXPECT_EQ(rig->dialogs.shown[2].title, "인쇄 위치 수정(30->20 COPY)");
  EXPECT_EQ(rig->dialogs.shown[2].buttons, DialogService::Buttons::YesNoCancel);

  // Cancel at plant 1 still asks for plant 2; No there opens without copying.
  opened.clear();
  rig->dialogs.answers = {A::Yes, A::Cancel, A::No};
  editing.편집();
  EXPECT_EQ(opened, QStringList({"SONG30", "SONG20"}));
  EXPECT_EQ(bytesOf("SONG20"), song20);

  // Raw printing: only the layout the text comes from, no copies offered.
  opened.clear();
  rig->dialogs.shown.clear();
  rig->g().prt_use = "DOS";
  rig->dialogs.answers = {A::Yes};
  editing.편집();
  EXPECT_EQ(opened, QStringList({"SONG30"}));
  EXPECT_EQ(rig->dialogs.shown.size(), 1u);

  // A view-only station edits nothing.
  opened.clear();
  rig->g().조회용 = "Y";
  editing.편집();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(rig->dialogs.texts().last(), "여기서는 조회만 됩니다");
}

// The fixture of a correction: two schedules, tickets 1 and 2 on schedule 1
// (trucks 1001, 1002), ticket 3 on schedule 2.
class Correction : public Pages {
 protected:
  void SetUp() override {
    Pages::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    rig->schedule(1, "100001", 30, 30);
    rig->schedule(2, "200001", 20, 20);
    ConsoleRig::T t;
    t.cono = 1;
    t.cno = "1001";
    rig->ticket(t);
    t.cono = 2;
    t.cno = "1002";
    t.time = "0830";
    rig->ticket(t);
    t.cono = 3;
    t.code = 2;
    t.scode = "200001";
    t.time = "0900";
    rig->ticket(t);
  }
  송장수정입력 boxesOf(int cono) {
    송장수정입력 in;
    in.송장번호 = QString::number(cono);
    in.예정번호 = "2";
    in.거래처코드 = "200001";
    in.거래처명 = "거래처200001";
    in.현장코드 = "0001";
    in.현장명 = "현장2";
    in.규격코드 = "12";
    in.규격명 = "25-24-150";
    in.출하량 = "5.50";
    in.출하누계 = "11.50";
    in.시간 = "2410";
    in.차번 = "2101";
    in.기사명 = "박용차";
    in.대수 = "2";
    return in;
  }
  QVariant scalar(const char* sql) { return rig->scalar(S(sql), {rig->day}); }
};

TEST_P(Correction, WritesTheBoxesAndRecountsBothSchedules) {
  송장수정 c(rig->s->router, rig->g(), &rig->s->log);
  const 송장수정결과 r = c.수정(rig->day, boxesOf(2));
  ASSERT_TRUE(r.ok()) << r.상세.toStdString();
  EXPECT_EQ(r.이전예정, 1);
  EXPECT_EQ(r.이전차.trimmed(), "1002");
  EXPECT_TRUE(r.운행이동());
  EXPECT_EQ(scalar("SELECT code FROM songjang WHERE date = ? AND cono = 2").toInt(), 2);
  EXPECT_EQ(scalar("SELECT cno FROM songjang WHERE date = ? AND cono = 2").toString().trimmed(), "2101");
  EXPECT_EQ(scalar("SELECT time FROM songjang WHERE date = ? AND cono = 2").toString(), "2410");
  EXPECT_DOUBLE_EQ(scalar("SELECT nuge2 FROM songjang WHERE date = ? AND cono = 2").toDouble(), 11.5);
  // Status, plant and the columns without a box keep their values.
  EXPECT_EQ(scalar("SELECT chek FROM songjang WHERE date = ? AND cono = 2").toInt(), 0);
  EXPECT_EQ(scalar("SELECT bno FROM songjang WHERE date = ? AND cono = 2").toString(), "1");
  EXPECT_EQ(scalar("SELECT prt FROM songjang WHERE date = ? AND cono = 2").toInt(), 0);
  // The schedule it joined and the one it left count from their tickets.
  EXPECT_EQ(scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 1").toInt(), 1);
  EXPECT_DOUBLE_EQ(scalar("SELECT ch FROM yejung WHERE date = ? AND code = 1").toDouble(), 6.0);
  EXPECT_DOUBLE_EQ(scalar("SELECT jan FROM yejung WHERE date = ? AND code = 1").toDouble(), 24.0);
  EXPECT_EQ(scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 2").toInt(), 2);
  EXPECT_DOUBLE_EQ(scalar("SELECT ch FROM yejung WHERE date = ? AND code = 2").toDouble(), 11.5);
  EXPECT_EQ(scalar("SELECT f_time FROM yejung WHERE date = ? AND code = 2").toString(), "2410");
  // Other tickets keep their running counts.
  EXPECT_EQ(scalar("SELECT nuge1 FROM songjang WHERE date = ? AND cono = 3").toInt(), 3);
}

TEST_P(Correction, AFailureLeavesEveryRowAsItWas) {
  송장수정 c(rig->s->router, rig->g(), &rig->s->log);
  // A ticket another station has taken away: no row changes, and the message
  // says so.
  송장수정결과 r = c.수정(rig->day, boxesOf(9));
  EXPECT_EQ(r.결과, 송장수정결과::종류::실패);
  EXPECT_EQ(r.메시지, "수정 실패!");
  EXPECT_EQ(scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 2").toInt(), 0);

  // The recount of the schedule the ticket leaves is refused: the ticket's
  // update goes back with it.
  const bool pg = dbtest::isPostgres(S(GetParam()));
  QSqlQuery q(rig->s->connections.database(handles::nhnd1));
  if (pg) {
    ASSERT_TRUE(
        q.exec("CREATE FUNCTION refuse_one() RETURNS trigger AS $$ BEGIN "
               "IF NEW.code = 1 THEN RAISE EXCEPTION 'schedule locked'; END "
               "IF; RETURN NEW; END $$ "
               "LANGUAGE plpgsql"));
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER refuse_one BEFORE UPDATE ON yejung FOR "
               "EACH ROW EXECUTE FUNCTION refuse_one()"));
  } else {
    ASSERT_TRUE(
        q.exec("CREATE TRIGGER refuse_one BEFORE UPDATE ON yejung WHEN NEW.code = 1 "
               "BEGIN SELECT RAISE(ABORT, 'schedule locked'); END"));
  }
  r = c.수정(rig->day, boxesOf(2));
  EXPECT_EQ(r.메시지, "수정 실패!");
  EXPECT_TRUE(r.상세.contains("schedule locked")) << r.상세.toStdString();
  EXPECT_EQ(scalar("SELECT code FROM songjang WHERE date = ? AND cono = 2").toInt(), 1);
  EXPECT_EQ(scalar("SELECT cno FROM songjang WHERE date = ? AND cono = 2").toString().trimmed(), "1002");
  EXPECT_EQ(scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 2").toInt(), 0);

  // Refused before anything: a bad time, a view-only station, a legacy day.
  송장수정입력 bad = boxesOf(3);
  bad.시간 = "7:45";
  EXPECT_EQ(c.수정(rig->day, bad).결과, 송장수정결과::종류::거절);
  rig->g().최초사용일자 = rig->day;
  EXPECT_TRUE(c.수정(rig->day, boxesOf(3)).메시지.contains("최초사용일자"));
  rig->g().조회용 = "Y";
  EXPECT_EQ(c.수정(rig->day, boxesOf(3)).메시지, "여기서는 조회만 됩니다");
  EXPECT_EQ(scalar("SELECT time FROM songjang WHERE date = ? AND cono = 3").toString(), "0900");
}

INSTANTIATE_TEST_SUITE_P(Backends, Pages, ::testing::ValuesIn(dbtest::kBackends));
INSTANTIATE_TEST_SUITE_P(Backends, Correction, ::testing::ValuesIn(dbtest::kBackends));

}  // namespace
