// The ticket pages as the dispatcher drives them on the console, and the
// schedule entry panel on its host form: a manual ticket filled through the
// lookups and printed to PDF and to the raw printer; a ticket corrected with
// a new truck and schedule, and a correction the database refuses.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QInputMethodEvent>
#include <QSqlQuery>
#include <QTest>

#include "app/core/text.h"
#include "app/print/layout_folder.h"
#include "dispatch/ticketpages/ui/manual_ticket_page.h"
#include "dispatch/ticketpages/ui/ticket_list_page.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/page_frame.h"
#include "tests/console/console_rig.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_pick_list.h"
#include "tools/schedule_panel_demo/panel_host.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Decodes literals as UTF-8, so the Hangul box names and texts of this source reach Qt unchanged.
QString S(const char* s) { return QString::fromUtf8(s); }

// Hangul reaches an editor as an input method event and not as key presses, so this sends the
// event that a finished composition would send. sendEvent delivers it at once: the box's handlers
// have run when this returns, and the caller can check the result on its next line.
void commit(QWidget* w, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QCoreApplication::sendEvent(w, &e);
}

// A station with a seeded day, and the console opened over it on request. The callbacks in options
// capture this object, so it must stay where it was built. Members are destroyed in reverse order:
// the form goes first, then the window that is its parent, and the rig with its databases last.
struct ConsoleOnDay {
  // Stops early when the rig could not be set up, which leaves the tables unseeded; hence each
  // test asserts rig.ok before it calls open().
  ConsoleOnDay() {
    if (!rig.ok) return;
    QString error;
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
    // constructor.
    EXPECT_GT(LayoutFolder(rig.s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0);
    // Sends the printer's output to the PDF folder and raw printing to lpt3.txt, both under the
    // rig's work folder, where the print test reads them back.
    rig.wf.write("print.ini", "[printer]\npdf=PDF\n[raw]\ntarget=lpt3.txt\n");
    // The codes are chosen for the prefix lookups: 1000 and 2000 each match one customer, and each
    // customer has one site, so a customer lookup can settle the site as well.
    rig.insert(handles::nhnd, "pdmx110", {{"d11_code", "100001"}, {"d11_cname", "한빛건설(주)"}});
    rig.insert(handles::nhnd, "pdmx110", {{"d11_code", "200001"}, {"d11_cname", "세종시청"}});
    rig.insert(handles::nhnd, "pdmx165", {{"d11_code", "100001"}, {"d16_code", "0001"}, {"d16_cname", "세종 아파트"}});
    rig.insert(handles::nhnd, "pdmx165", {{"d11_code", "200001"}, {"d16_code", "0001"}, {"d16_cname", "도로 공사"}});
    rig.insert(handles::nhnd, "pdmx140", {{"d14_code", "1240"}, {"d14_name", "25-24-15"}});
    rig.insert(handles::nhnd1, "siment", {{"sno", "03"}, {"siment", "플라이애시"}, {"fly", "15"}, {"slag", "0"}});
    // Two trucks begin with 10 and one with 21, so "10" leaves a choice between 1001 and 1002
    // while "21" can mean 2101 alone.
    rig.truck("1001", "김기사");
    rig.truck("1002", "이영호");
    rig.truck("2101", "박용차", "2", "용차");
    rig.schedule(1, "100001", 30, 30);
    rig.schedule(2, "200001", 20, 20);
    ConsoleRig::T t;
    // Tickets 1 and 2 belong to schedule 1 and ticket 3 to schedule 2. The later counts rest on
    // this: two rows for schedule 1, three for the day, and one trip for truck 1002.
    for (const auto& [cono, code, cno] : {std::tuple{1, 1, "1001"}, {2, 1, "1002"}, {3, 2, "1001"}}) {
      t.cono = cono;
      t.code = code;
      t.cno = S(cno);
      rig.ticket(t);
    }
    options.picks = &picks;
    options.timers = &timers;
    options.openPlants = false;
    // Stands in for the preview window and counts the calls, so a test can tell a preview from
    // real output without a window waiting for the user.
    options.previewer = [this](const PagePlan&) { ++previews; };
    options.layoutEditor = [](const QString&) { return true; };
  }
  // Builds the form before the window is shown, since children that exist by then become visible
  // with their parent. The session's dspch must point at the form before pages are used. Anything
  // the console should find at start, such as a database trigger, has to be in place before this
  // call.
  ConsoleForm& open() {
    form = std::make_unique<ConsoleForm>(*rig.s, options, &window);
    rig.s->dspch = form.get();
    window.resize(1500, 850);
    window.show();
    return *form;
  }
  // The form is closed and destroyed while the window, the timers and the rig still exist.
  // Destroying it here also takes it off the window's child list, so the window does not delete it
  // a second time. It is null when open() was never reached.
  ~ConsoleOnDay() {
    if (form) form->closeConsole();
    form.reset();
  }
  // Binds the rig's day as the single parameter, so the statement needs exactly one placeholder,
  // and it must be the date.
  QVariant scalar(const char* sql) { return rig.scalar(S(sql), {rig.day}); }

  ConsoleRig rig;
  ScriptedPickList picks;
  ManualTimers timers;
  ConsoleForm::Options options;
  int previews = 0;
  QWidget window;
  std::unique_ptr<ConsoleForm> form;
};

// Types like the operator: the selection makes the first key replace the old text, and Return
// starts the lookup. With an empty string no key is sent, so the old text stays and Return acts on
// it. For Hangul use commit() instead.
void enter(QLineEdit* box, const char* typed) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, S(typed));
  QTest::keyClick(box, Qt::Key_Return);
}

// Follows one ticket from partial codes to output. The same print button is pressed three times,
// and the preview box and the station's prt_use decide where the ticket goes; the database is
// checked at the end, after all three.
TEST(ManualTicketPage, FilledThroughTheLookupsAndPrintedToPdfAndRaw) {
  ConsoleOnDay c;
  ASSERT_TRUE(c.rig.ok) << c.rig.error.toStdString();
  ConsoleForm& f = c.open();
  f.frame(1)->setCurrentIndex(2);  // "송장수동발행"
  auto* page = dynamic_cast<ManualTicketPage*>(f.frame(1)->content("송장수동발행"));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(f.pollEnabled());

  // The prefix 2000 finds customer 200001, and that customer's one site is filled in along with
  // the name.
  enter(page->box("scode"), "2000");
  EXPECT_EQ(page->box("saho")->text(), "세종시청");
  EXPECT_EQ(page->box("hyun")->text(), "도로 공사");
  // Typing in the customer name empties the customer code, in the box and the
  // buffer.
  page->box("saho")->setFocus();
  commit(page->box("saho"), S("청"));
  EXPECT_EQ(page->box("scode")->text(), "");
  // The box and the buffer are checked separately because printing works from values and not from
  // what the screen shows. The trim lets a blank-padded field count as empty.
  EXPECT_EQ(수동송장버퍼(c.rig.s->local).글("scode").trimmed(), "");
  // Puts customer 100001 in place of the one just cleared; its name is what the raw ticket must
  // contain further down.
  enter(page->box("scode"), "1000");
  c.picks.picks = {1};
  // The scripted pick is a zero-based row: of 1001 and 1002, row 1 is 1002.
  enter(page->box("cno"), "10");
  EXPECT_EQ(page->box("cno")->text(), "1002");
  EXPECT_EQ(page->box("name")->text(), "이영호");
  // 124 is a prefix of mix 1240, so a partial code is enough here too.
  enter(page->box("bcode"), "124");
  EXPECT_EQ(page->box("bhap")->text(), "25-24-15");
  // Return with nothing typed still runs the lookup, which finds the one seeded cement row and
  // takes its fly value of 15 into the working values.
  enter(page->box("sno"), "");
  EXPECT_EQ(page->box("simen")->text(), "플라이애시");
  EXPECT_EQ(page->workingValues().fly, "15");
  // A typed box goes straight into the buffer.
  page->box("lube")->setFocus();
  page->box("lube")->selectAll();
  QTest::keyClicks(page->box("lube"), "6.5");
  EXPECT_DOUBLE_EQ(수동송장버퍼(c.rig.s->local).값("lube").toDouble(), 6.5);
  // The ticket form: 5 becomes 1, another firm's form.
  page->box("prt")->selectAll();
  // Key clicks alone do not end the editing, as neither Return nor a focus change follows, so the
  // signal is emitted by hand to run the box's check.
  QTest::keyClicks(page->box("prt"), "5");
  emit page->box("prt")->editingFinished();
  EXPECT_EQ(page->box("prt")->text(), "1");
  EXPECT_EQ(page->box("양식명")->text(), "타사송장");
  page->box("prt")->selectAll();
  QTest::keyClicks(page->box("prt"), "0");
  emit page->box("prt")->editingFinished();

  // Preview ticked: shown, and the station's switch stays as it was.
  c.rig.g().송장인쇄 = 1;
  // The preview box has not been touched by the test, so this click shows that it starts out
  // ticked.
  page->printButton()->click();
  EXPECT_EQ(c.previews, 1);
  EXPECT_EQ(c.rig.g().송장인쇄, 1);
  // The lookup had left 25-24-15 in this box. After the print it holds the slump in three digits,
  // 25-24-150, which is also the form the raw ticket must carry.
  EXPECT_EQ(page->box("bhap")->text(), "25-24-150");
  EXPECT_EQ(page->box("carnum")->text(), "충남12가");
  // Unticked: to the printer, here its PDF file.
  page->previewBox()->setChecked(false);
  page->printButton()->click();
  EXPECT_EQ(page->lastOutput(), 수동송장인쇄::출력::인쇄기);
  // QFileInfo reports size 0 for a missing file, so this one check covers both a PDF that was not
  // written and an empty one.
  EXPECT_GT(QFileInfo(lastPdf(c.rig.wf.folder().path("PDF"))).size(), 0);
  // A raw-printing station: the ticket's text goes to the raw target.
  c.rig.g().prt_use = "DOS";
  page->printButton()->click();
  QFile raw(c.rig.wf.folder().path("lpt3.txt"));
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  // The raw target receives CP949 bytes, which must be decoded before they can be compared with
  // the Hangul literals.
  const QString text = text::fromCp949(raw.readAll());
  EXPECT_TRUE(text.contains("한빛건설(주)")) << text.toStdString();
  EXPECT_TRUE(text.contains("25-24-150"));
  // Printing stored no ticket and touched no schedule.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM songjang WHERE date = ?").toInt(), 3);
  // The seeded tickets leave nuge at 0, so any other value would mean that printing had updated
  // the schedule.
  EXPECT_EQ(c.scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 1").toInt(), 0);
}

// Moves ticket 2 from schedule 1 to schedule 2 and from truck 1002 to 2101, then checks the places
// that must agree afterwards: the ticket row, both schedules, the trip counts in the model and the
// grid.
TEST(TicketListPage, CorrectionMovesTheTicketToAnotherTruckAndSchedule) {
  ConsoleOnDay c;
  ASSERT_TRUE(c.rig.ok) << c.rig.error.toStdString();
  ConsoleForm& f = c.open();
  // Chosen before the page is opened, so the list starts out filtered to schedule 1 and shows two
  // of the day's three tickets.
  c.rig.g().ccode = 1;
  f.frame(1)->setCurrentIndex(3);  // "송장관리"
  TicketListPage* page = f.ticketPage();
  CursorList* grid = page->grid();
  ASSERT_EQ(grid->rowCountShown(), 2);
  EXPECT_EQ(grid->cellText(0, 11), "08:00");
  EXPECT_EQ(page->box("송장번호")->text(), "2");  // the last row is current
  // The trip count before the correction, without which the 0 expected later would prove nothing.
  // A fatal check, so the test does not go on from a wrong start.
  ASSERT_EQ(f.model().운행표().find("1002")->일회전수, 1);
  // No sales system named in the installation: its transfer is not offered.
  EXPECT_TRUE(page->button("영업 데이타전송")->isHidden());

  page->box("예정번호")->setText("2");
  // Hours run past 24 for loads after midnight: 2410 is ten past midnight on the same working day,
  // and it is stored as typed.
  page->box("시간")->setText("2410");
  c.picks.picks = {0};
  enter(page->box("차번"), "21");
  EXPECT_EQ(page->box("기사명")->text(), "박용차");
  // Drops what opening the page and the lookup may have shown, so the list compared below holds
  // the correction's own messages.
  c.rig.dialogs.shown.clear();
  page->button("수정")->click();
  EXPECT_EQ(c.rig.dialogs.texts(), QStringList({"수정 합니까?", "수정 완료!"}));
  EXPECT_EQ(c.scalar("SELECT code FROM songjang WHERE date = ? AND cono = 2").toInt(), 2);
  EXPECT_EQ(c.scalar("SELECT cno FROM songjang WHERE date = ? AND cono = 2").toString().trimmed(), "2101");
  // The seed left nuge at 0 on both schedules, so 1 here and 2 on schedule 2 show that the
  // correction counts the tickets afresh; adding and subtracting one would give other numbers. The
  // remaining volume follows the same way: 30 planned less the 6 of ticket 1 leaves 24.
  EXPECT_EQ(c.scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 1").toInt(), 1);
  EXPECT_DOUBLE_EQ(c.scalar("SELECT jan FROM yejung WHERE date = ? AND code = 1").toDouble(), 24.0);
  EXPECT_EQ(c.scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 2").toInt(), 2);
  EXPECT_EQ(c.scalar("SELECT f_time FROM yejung WHERE date = ? AND code = 2").toString(), "2410");
  // The model must follow as well: the trip leaves the old truck and is added to the new one.
  EXPECT_EQ(f.model().운행표().find("1002")->일회전수, 0);
  EXPECT_EQ(f.model().운행표().find("2101")->일회전수, 1);
  EXPECT_EQ(grid->rowCountShown(), 1);  // schedule 1 keeps ticket 1

  // The schedule filter off shows the day; a time typed with a colon is refused
  // before the question.
  page->scheduleFilter()->click();
  EXPECT_EQ(page->scheduleFilter()->text(), "전체송장조회");
  EXPECT_EQ(grid->rowCountShown(), 3);
  page->box("시간")->setText("7:45");
  c.rig.dialogs.shown.clear();
  page->button("수정")->click();
  // One message and no more means the check ran before the question. It is fatal because first()
  // below needs an element.
  ASSERT_EQ(c.rig.dialogs.shown.size(), 1u);
  EXPECT_TRUE(c.rig.dialogs.texts().first().startsWith("시간은 네 자리"));
  // A header sorts by its fixed order; one without a sort does nothing.
  QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(grid->horizontalHeader()->sectionViewportPosition(12) + 5, 5));
  // Column 12 holds the truck. The day's tickets now carry 1001, 2101 and 1001, so ascending order
  // puts 2101 in the last of the three rows.
  EXPECT_EQ(c.rig.g().order_key, "cno");
  EXPECT_EQ(grid->cellText(2, 12), "2101");
}

// A correction touches the ticket and two schedules, and this makes one of those writes fail. All
// of them must then be as they were.
TEST(TicketListPage, AFailedCorrectionShowsItsMessageAndKeepsTheRow) {
  ConsoleOnDay c;
  ASSERT_TRUE(c.rig.ok) << c.rig.error.toStdString();
  // The trigger goes in on the connection that holds yejung. Moving ticket 2 away from schedule 1
  // must update that schedule's row, and there it is refused. SQLite's RAISE(ABORT) undoes just
  // the failing statement, so writes made before it come back only if the correction rolls its
  // transaction back.
  QSqlQuery q(c.rig.s->connections.database(handles::nhnd1));
  ASSERT_TRUE(
      q.exec("CREATE TRIGGER refuse_one BEFORE UPDATE ON yejung WHEN NEW.code = 1 "
             "BEGIN SELECT RAISE(ABORT, 'schedule locked'); END"));
  ConsoleForm& f = c.open();
  c.rig.g().ccode = 1;
  f.frame(1)->setCurrentIndex(3);
  TicketListPage* page = f.ticketPage();
  page->box("예정번호")->setText("2");
  page->box("출하량")->setText("3.00");
  c.rig.dialogs.shown.clear();
  page->button("수정")->click();
  EXPECT_EQ(c.rig.dialogs.texts(), QStringList({"수정 합니까?", "수정 실패!"}));
  // The ticket keeps schedule 1 and its 6.0 although the boxes said 2 and 3.00, and schedule 2 has
  // not gained a ticket.
  EXPECT_EQ(c.scalar("SELECT code FROM songjang WHERE date = ? AND cono = 2").toInt(), 1);
  EXPECT_DOUBLE_EQ(c.scalar("SELECT lube FROM songjang WHERE date = ? AND cono = 2").toDouble(), 6.0);
  EXPECT_EQ(c.scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 2").toInt(), 0);
  // View-only: refused with its message, nothing asked.
  c.rig.g().조회용 = "Y";
  c.rig.dialogs.shown.clear();
  page->button("수정")->click();
  EXPECT_EQ(c.rig.dialogs.texts(), QStringList({"여기서는 조회만 됩니다"}));
}

// ------------------------------------------------------------------ yej_input

struct PanelOnHost {
  // Schedule 1 is stored before the panel opens, so that the panel offers 2 as the next number.
  // The host is shown first because a panel inside a hidden host would not count as visible, and
  // ticking its check box then brings the panel up. The host is the last member and so is
  // destroyed before the picks and the rig it refers to.
  PanelOnHost() {
    if (!rig.ok) return;
    rig.schedule(1, "100001", 30, 30);
    host = std::make_unique<SchedulePanelHost>(*rig.s, picks);
    rig.s->dspch = host.get();
    host->show();
    host->check4()->click();
  }
  QLineEdit* box(const char* name) { return host->panel()->box(S(name)); }
  QVariant scalar(const char* sql) { return rig.scalar(S(sql), {rig.day}); }
  // The operator types into a box and leaves it.
  void leave(const char* name, const char* text) {
    box(name)->setText(S(text));
    yej_input* panel = host->panel();
    // setText does not raise the signals of a user's edit, so the handler for leaving the box is
    // called directly. A box without an entry here makes at() throw, which keeps a misspelt name
    // from passing as a silent no-op.
    const std::map<QString, std::function<void()>> left{{S("적용율"), [panel] { panel->rateLeft(); }},
                                                        {S("Text16"), [panel] { panel->islandLeft(); }},
                                                        {S("Text17"), [panel] { panel->numberLeft(); }},
                                                        {S("Text26"), [panel] { panel->volumeLeft(); }},
                                                        {S("Text24"), [panel] { panel->mixLeft(); }}};
    left.at(S(name))();
  }
  ConsoleRig rig;
  ScriptedPickList picks;
  std::unique_ptr<SchedulePanelHost> host;
};

// The number shown in a new schedule is a proposal. The panel offers 2, the test types 50, another
// station takes 2, and the save must store 3.
TEST(SchedulePanel, NewScheduleTakesTheServersNextNumberAndTheStationsKeys) {
  PanelOnHost p;
  ASSERT_TRUE(p.rig.ok) << p.rig.error.toStdString();
  yej_input* panel = p.host->panel();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(p.box("Text17")->text(), "2");
  p.host->panel()->numberEntered();
  p.box("Text17")->setText("50");  // a typed number is not the schedule's
  // Filled with setText alone, so no leave handler runs for these boxes. Text24 gets 1240 from the
  // loop body, whatever its pair holds.
  for (const auto& [b, v] : {std::pair{"Text18", "200001"},
                             {"Text19", "세종시청"},
                             {"Text20", "0001"},
                             {"Text21", "도로 공사"},
                             {"Text24", ""},
                             {"Text25", "25-24-150"},
                             {"Text26", "24"},
                             {"Text39", "0077"}})
    p.box(b)->setText(S(b == std::string("Text24") ? "1240" : v));
  p.box("정상단가")->setText("67,500");
  panel->unitList()->setCurrentIndex(2);  // "3.백단위"
  p.leave("적용율", "95");
  // 95 percent of 67,500 is 64,125, cut down to whole hundreds: 64,100.
  EXPECT_EQ(p.box("단가")->text(), "64,100");
  p.leave("Text16", "1");
  EXPECT_EQ(p.box("Text31")->text(), "염화 물량 : 0.10 ㎏/㎥이하 공  기  량 : 4.5±1.5 %");
  // Another station takes number 2 meanwhile.
  p.rig.schedule(2, "100001", 10, 10);
  // Answers are used in the order of the questions: Yes to storing, No to entering another
  // schedule.
  p.rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  const int reloads = p.host->reloads();
  panel->saveButton()->click();
  EXPECT_EQ(p.rig.dialogs.texts(), QStringList({"예정 등록 합니까?", "예정 작업을 계속합니까?"}));
  EXPECT_EQ(p.scalar("SELECT scode FROM yejung WHERE date = ? AND code = 3").toString(), "200001");
  // This and the next code come from the station, as no box was filled with them.
  EXPECT_EQ(p.scalar("SELECT 법인코드 FROM yejung WHERE date = ? AND code = 3").toString(), "095");
  EXPECT_EQ(p.scalar("SELECT 공장코드 FROM yejung WHERE date = ? AND code = 3").toString(), "001");
  // The price is stored as a plain number without the comma of the box, and the unit beside it as
  // the text of the list entry.
  EXPECT_EQ(p.scalar("SELECT d31_pri FROM yejung WHERE date = ? AND code = 3").toInt(), 64100);
  EXPECT_EQ(p.scalar("SELECT danga FROM yejung WHERE date = ? AND code = 3").toString(), "3.백단위");
  EXPECT_EQ(p.scalar("SELECT hon FROM yejung WHERE date = ? AND code = 3").toInt(), 1);
  // Nothing has been shipped for a new schedule, so the whole planned 24 remains.
  EXPECT_DOUBLE_EQ(p.scalar("SELECT jan FROM yejung WHERE date = ? AND code = 3").toDouble(), 24.0);
  EXPECT_EQ(p.scalar("SELECT COUNT(*) FROM yejung WHERE date = ? AND code = 50").toInt(), 0);
  EXPECT_GT(p.host->reloads(), reloads);
  // No more entries: the panel goes and the host's box is unticked.
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(p.host->check4()->isChecked());
}

// Loads a schedule with shipped volume and changes the plan. Only the planned and the remaining
// volume may move; what the tickets have built up stays.
TEST(SchedulePanel, EditingLoadsTheScheduleAndKeepsItsShippedVolume) {
  PanelOnHost p;
  ASSERT_TRUE(p.rig.ok) << p.rig.error.toStdString();
  // scalar() also serves to run an update. It comes before the number is entered because the panel
  // reads the row at that moment.
  p.rig.scalar(S("UPDATE yejung SET ch = 12, nuge = 2, d31_pri = 60000, danga "
                 "= '2.십단위' WHERE date = ? AND code = 1"),
               {p.rig.day});
  yej_input* panel = p.host->panel();
  // Leaving the number box with a number that exists turns the panel from entering to editing. The
  // warning about shipped volume comes first, then the notice that this is an edit.
  p.leave("Text17", "1");
  EXPECT_EQ(panel->title()->text(), "예정 수정");
  EXPECT_EQ(p.rig.dialogs.texts(), QStringList({"출하량이 있는것은 수정되지 않습니다. "
                                                "예정량만수정가능 확인하고 다시 하세요. ",
                                                "예정 수정 입니다."}));
  EXPECT_EQ(p.box("Text18")->text(), "100001");
  EXPECT_EQ(p.box("단가")->text(), "60,000");
  EXPECT_EQ(panel->unitList()->currentText(), "2.십단위");
  p.box("Text26")->setText("40");
  p.rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  p.rig.dialogs.shown.clear();
  panel->saveButton()->click();
  EXPECT_EQ(p.rig.dialogs.texts().first(), "수정 등록 합니까?");
  EXPECT_DOUBLE_EQ(p.scalar("SELECT ye FROM yejung WHERE date = ? AND code = 1").toDouble(), 40.0);
  EXPECT_DOUBLE_EQ(p.scalar("SELECT ch FROM yejung WHERE date = ? AND code = 1").toDouble(), 12.0);
  // 40 planned less 12 shipped leaves 28.
  EXPECT_DOUBLE_EQ(p.scalar("SELECT jan FROM yejung WHERE date = ? AND code = 1").toDouble(), 28.0);
  EXPECT_EQ(p.scalar("SELECT nuge FROM yejung WHERE date = ? AND code = 1").toInt(), 2);
  // Still one row: the edit changed the schedule in place and did not add another.
  EXPECT_EQ(p.scalar("SELECT COUNT(*) FROM yejung WHERE date = ?").toInt(), 1);
  // A view-only station saves nothing.
  p.rig.g().조회용 = "Y";
  p.rig.dialogs.shown.clear();
  panel->saveButton()->click();
  EXPECT_EQ(p.rig.dialogs.texts(), QStringList({"여기서는 조회만 됩니다"}));
}

// A save must write what its own panel changed and leave the rest of the row alone. Different
// boxes changed in two panels are both kept; the same box changed in both is a conflict, and the
// second save loses.
TEST(SchedulePanel, TwoPanelsOnOneLineKeepEachOthersChangesAndTheIssuesTime) {
  PanelOnHost p;
  ASSERT_TRUE(p.rig.ok) << p.rig.error.toStdString();
  p.rig.scalar(S("UPDATE yejung SET f_time = '0900', h_tel = '044-1' WHERE date = ? AND code = 1"), {p.rig.day});
  // Shares the session and the picks with the first host, so both panels work on the same database
  // rows.
  SchedulePanelHost second(*p.rig.s, p.picks);
  second.show();
  second.check4()->click();
  // Both panels load schedule 1.
  p.leave("Text17", "1");
  second.panel()->box(S("Text17"))->setText(S("1"));
  second.panel()->numberLeft();
  // A ticket is issued for it meanwhile: the issue sets the last-truck time.
  p.rig.scalar(S("UPDATE yejung SET f_time = '1000' WHERE date = ? AND code = 1"), {p.rig.day});
  // The first changes the planned volume, the second the site telephone.
  p.box("Text26")->setText("40");
  p.rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  p.host->panel()->saveButton()->click();
  second.panel()->box(S("Text35"))->setText(S("010-7777"));
  p.rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  second.panel()->saveButton()->click();
  // The second panel was loaded when the plan was still 30 and saved last, so 40 here shows that
  // it did not write back its old value.
  EXPECT_DOUBLE_EQ(p.scalar("SELECT ye FROM yejung WHERE date = ? AND code = 1").toDouble(), 40.0);
  EXPECT_EQ(p.scalar("SELECT h_tel FROM yejung WHERE date = ? AND code = 1").toString(), "010-7777");
  EXPECT_EQ(p.scalar("SELECT f_time FROM yejung WHERE date = ? AND code = 1").toString(), "1000")
      << "the issue's last-truck time is not the panel's to write";
  // A box both changed: the later save is refused and told, and stores nothing.
  p.leave("Text17", "1");
  // Both panels load the row again, now with 40, so the coming conflict starts from the same state
  // on both sides.
  second.panel()->box(S("Text17"))->setText(S("1"));
  second.panel()->numberLeft();
  p.box("Text26")->setText("41");
  p.rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  p.host->panel()->saveButton()->click();
  second.panel()->box(S("Text26"))->setText(S("42"));
  p.rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  // Cleared after the first save, so the messages searched below come from the refused one.
  p.rig.dialogs.shown.clear();
  second.panel()->saveButton()->click();
  EXPECT_TRUE(p.rig.dialogs.texts().join(u'|').contains(예정문구::다른곳수정)) << p.rig.dialogs.texts().join(u'|').toStdString();
  EXPECT_DOUBLE_EQ(p.scalar("SELECT ye FROM yejung WHERE date = ? AND code = 1").toDouble(), 41.0);
}

// The cap is the allotment less what was shipped before today: 20 less 6 gives 14. Today's 5 is
// shown but not deducted, and the cancelled ticket counts nowhere.
TEST(SchedulePanel, PublicOrderVolumeIsCappedByItsAllotment) {
  PanelOnHost p;
  ASSERT_TRUE(p.rig.ok) << p.rig.error.toStdString();
  p.rig.insert(handles::nhnd, "K18A", {{"D18_ORDER", "0077"}, {"d18_qty", 20.0}});
  // One record is reused for three tickets, so fields carry over: the third keeps today's date and
  // the 5.0 and differs by its number and the cancel mark.
  ConsoleRig::T t;
  t.cono = 1;
  t.lube = 6.0;
  t.date = p.rig.day.addDays(-3);
  p.rig.ticket(t);
  t.cono = 2;
  t.date = p.rig.day;
  t.lube = 5.0;
  p.rig.ticket(t);
  t.cono = 3;
  t.chek = 1;  // cancelled: not shipped
  p.rig.ticket(t);
  // The tickets and the box say 77 while the allotment sheet says 0077, so the match must hold
  // across leading zeros.
  p.rig.scalar(S("UPDATE songjang SET order_no = '77' WHERE cono IN (1, 2, 3) "
                 "OR date <> ?"),
               {p.rig.day});
  p.box("Text18")->setText("200001");
  p.box("Text39")->setText("77");
  p.box("잔량")->setText("10");
  // 30 is over the cap of 14, so two messages appear, the allotment and then the excess, and the
  // box is set back to 14.00.
  p.leave("Text26", "30");
  ASSERT_EQ(p.rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(p.rig.dialogs.texts().first(),
            "배 정 량 :=     20.00\n출 하 량 :=      6.00\n최대잔량 :=     "
            "14.00\n\n금일 출하량 :=      5.00");
  EXPECT_EQ(p.rig.dialogs.texts().last(),
            "주문량이 잔량을 초과 합니다.\n\n예정량을 [ 14 ㎥ ] 이하로 하여야 "
            "합니다.");
  EXPECT_EQ(p.box("Text26")->text(), "14.00");
  // Within the cap the allotment is still shown; a private customer has no cap.
  p.rig.dialogs.shown.clear();
  p.leave("Text26", "10");
  EXPECT_EQ(p.rig.dialogs.shown.size(), 1u);
  // This customer's volume is not checked, so even 99 brings up no message.
  p.box("Text18")->setText("100001");
  p.rig.dialogs.shown.clear();
  p.leave("Text26", "99");
  EXPECT_TRUE(p.rig.dialogs.shown.empty());
  // Only the class list's 민수 clears the remaining allotment; 수의 keeps its cap.
  p.box("잔량")->setText("10");
  p.host->panel()->classChosen(3);
  EXPECT_EQ(p.box("잔량")->text(), "10");
  p.host->panel()->classChosen(0);
  EXPECT_EQ(p.box("잔량")->text(), "0");
}

}  // namespace
