// The office console as the office uses it, offscreen: a fixture day with its
// boxes, month list, grids and colours; a legacy day; the poll while another
// process writes; a registration typed in Korean with its look-ups, order
// sheet and warning; the change, status and deletion; every opener; the action
// list and the exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>

#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/start/form_registry.h"
#include "office/console/office_texts.h"
#include "office/ui/office_console_form.h"
#include "office/ui/office_entry_panel.h"
#include "office/ui/office_form_opener.h"
#include "office/ui/office_panels.h"
#include "tests/console/legacy_fixture.h"
#include "tests/office/office_expect.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_pick_list.h"

namespace {

// The tables below keep box names, captions and messages as plain UTF-8 literals; this turns them
// into the QString that look-ups and comparisons take.
QString S(const char* s) { return QString::fromUtf8(s); }

// The per-schedule ticket view is modal: the tests see what it was opened with.
class RecordingOpener final : public 사무폼열기 {
 public:
  RecordingOpener(Station& s, QWidget* parent) : s_(s), registry_(s, parent, nullptr) {}
  // Both registry questions go through to the real opener, so forms registered by a test do open.
  // The ticket view alone is replaced by a record.
  bool 있음(const QString& name) const override { return registry_.있음(name); }
  bool 열기(const QString& name, bool wait) override { return registry_.열기(name, wait); }
  // The two globals are copied during the call, because the console sets them back to 0 as soon as
  // the call returns. Reading them afterwards would miss what the view was opened with.
  void 차량관리(int code) override { ticketViews.push_back({code, s_.g.수정발행, s_.g.iSelectedPlanCode}); }
  struct View {
    int code, 수정발행, iSelectedPlanCode;
  };
  std::vector<View> ticketViews;

 private:
  Station& s_;
  RegistryFormOpener registry_;
};

struct FormRig {
  // When the rig could not be set up the options stay unset, so a test must assert rig.ok before
  // it calls open(). The options hold pointers to members of this struct, and endProgram notes the
  // quit flag instead of ending anything, so a test can leave the console several times.
  explicit FormRig(const QString& backend = S("sqlite"), const QDate& day = QDate(2026, 4, 14)) : rig(backend, day) {
    if (!rig.ok) return;
    rig.s->forms = &registry;
    options.timers = &timers;
    options.picks = &picks;
    options.endProgram = [this](bool quit) { ends.push_back(quit); };
  }
  OfficeConsoleForm& open() {
    // The opener has to exist before the form, which receives it through the options. A second
    // open() destroys the previous opener here, so the caller must reset the old form first. The
    // new opener also starts with an empty list of ticket views.
    opener = std::make_unique<RecordingOpener>(*rig.s, &window);
    options.forms = opener.get();
    form = std::make_unique<OfficeConsoleForm>(*rig.s, options, &window);
    rig.s->dspch = form.get();
    window.resize(1150, 900);
    window.show();
    // The hasFocus() checks need an active window. The result of the wait is discarded, so a
    // window that was not activated shows up later, in those checks.
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    return *form;
  }
  // The form is a Qt child of the window and is also owned by the unique_ptr. It must be deleted
  // while the window still lives; otherwise the window would delete it first and the pointer a
  // second time.
  ~FormRig() { form.reset(); }

  // Reaches through the form, so it can be used only between open() and the form's reset. The same
  // holds for the text, focus and typing helpers built on it.
  QLineEdit* box(const char* name) { return form->entryPanel()->box(S(name)); }
  QString text(const char* name) { return box(name)->text(); }
  QString summary(const char* name) { return form->totals()->box(S(name))->text(); }
  void focus(const char* name) { box(name)->setFocus(Qt::TabFocusReason); }
  // What a Korean input method sends when a word is finished.
  void type(const char* name, const QString& text) {
    // Entering the box comes first because the console reacts to the focus itself, for instance by
    // stopping the poll. The whole text then arrives as one commit without key presses, unlike
    // QTest::keyClicks, which sends the digits of a volume one by one.
    focus(name);
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box(name), &e);
  }
  void enter(const char* name) { QTest::keyClick(box(name), Qt::Key_Return); }
  // One poll of the 30-second timer, fired here.
  void poll() { timers.advance(사무감시::kIntervalMs); }
  // Another station's write, from a process of its own.
  void otherStation(const QStringList& args, QString* out = nullptr) {
    QProcess p;
    // The writer gets the backend, the database and the work date, followed by the command and its
    // values. The helper waits for the process to end, so its write is finished before the test
    // fires the next poll.
    p.start(OFFICE_STATION_WRITER,
            QStringList{QString::fromLatin1(backend()), rig.databaseOf(handles::nhnd1), rig.day.toString(Qt::ISODate)} +
                args);
    // A failed assertion leaves this helper and not the calling test, and the output string then
    // stays as the caller passed it.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
  }
  const char* backend() const {
    return rig.s->connections.dialect(handles::nhnd1).kind() == SqlDialect::Kind::SQLite ? "sqlite" : "postgres";
  }
  QStringList dialogTexts() const { return rig.dialogs.texts(); }

  // The order of the members matters: they are destroyed from the last to the first, so the form
  // and the opener go before the window, the registry and the timers, and the rig with its station
  // goes last.
  OfficeRig rig;
  ManualTimers timers;
  ScriptedPickList picks;
  FormRegistry registry;
  OfficeConsoleForm::Options options;
  std::vector<bool> ends;
  QWidget window;
  std::unique_ptr<RecordingOpener> opener;
  std::unique_ptr<OfficeConsoleForm> form;
};

QColor background(CursorList* grid, int row) {
  // Column 0 stands for the whole row. A cell without a background gives an invalid colour, which
  // does not equal white, so a row must be painted white explicitly to pass as white.
  return grid->model()->data(grid->model()->index(row, 0), Qt::BackgroundRole).value<QColor>();
}

QString vol(double v) { return QString::number(v, 'f', 2); }

// ---------------------------------------------------------- the fixture day

class OfficeForm : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { REQUIRE_BACKEND(GetParam()); }
};

TEST_P(OfficeForm, FixtureDayShowsTheComputedFiguresGridsAndColours) {
  FormRig r(GetParam());
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.rig.fixtureDay();
  OfficeConsoleForm& f = r.open();
  EXPECT_TRUE(r.rig.dialogs.shown.empty()) << r.dialogTexts().join("|").toStdString();
  EXPECT_EQ(f.windowTitle(), "통합 출하 현황");
  EXPECT_EQ(f.dateBox()->box()->text(), "2026.04.14 자료 보기");

  const officeexpect::Day e = officeexpect::of(r.rig.day);
  // The total is a line of its own, with its rate worked out from the added figures and not
  // averaged. With 50 planned and 25 shipped in one class and 50 of 50 in the other, it would be
  // 75 of 100, a rate of 75.0.
  const std::pair<const char*, officeexpect::Line> rows[] = {{"관수", e.pub}, {"민수", e.priv}, {"총계", e.total()}};
  for (const auto& [row, line] : rows) {
    const QString p = S(row);
    EXPECT_EQ(r.summary(qPrintable(p + "_예정량")), vol(line.planned)) << row;
    EXPECT_EQ(r.summary(qPrintable(p + "_총출하량")), vol(line.shipped)) << row;
    EXPECT_EQ(r.summary(qPrintable(p + "_잔량")), vol(line.remaining())) << row;
    EXPECT_EQ(r.summary(qPrintable(p + "_출하율")), QString::number(line.rate(), 'f', 1)) << row;
  }
  EXPECT_EQ(r.summary("관수_금월출하량"), vol(e.monthPub));
  EXPECT_EQ(r.summary("민수_금월출하량"), vol(e.monthPriv));
  EXPECT_EQ(r.summary("총계_금월출하량"), vol(e.monthPub + e.monthPriv));
  EXPECT_EQ(r.summary("관수_금년출하량"), vol(e.yearPub));
  EXPECT_EQ(r.summary("총계_금년출하량"), vol(e.yearPub + e.yearPriv));
  // The planned-0 schedule's class has a rate of 0 only through its own
  // figures; the remainder of a class may be negative.
  QStringList months = officeexpect::monthList(e, r.rig.day).split('\r', Qt::SkipEmptyParts);
  // The box gives its lines back separated by '\n', while the expected text is written with '\r',
  // so both are split before they are compared. Skipping empty parts drops the piece behind the
  // last '\r', which leaves January to April.
  EXPECT_EQ(f.totals()->months()->toPlainText().split('\n'), months);
  EXPECT_EQ(months.size(), 4);

  // The schedule grid: 19 columns, five of them not shown.
  OfficeScheduleGrid* g3 = f.scheduleGrid();
  ASSERT_EQ(g3->model()->columnCount(), 19);
  QStringList headers;
  for (int c = 0; c < 19; ++c) headers << g3->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers,
            QStringList({"No", "CODE", "거 래 처", "CODE", "현 장 명", "배합종류", "SNO", "규격명", "시멘트", "골재",
                         "예정량", "출하량", "잔량", "차수", "막차", "간격", "완 료", "연락처", "예정시간"}));
  for (int c = 0; c < 19; ++c) EXPECT_EQ(g3->isColumnHidden(c), c == 5 || c == 8 || c == 9 || c == 14 || c == 15) << c;
  ASSERT_EQ(g3->rowCountShown(), int(officefixture::schedules().size()));
  for (int row = 0; row < g3->rowCountShown(); ++row) {
    // Grid row and fixture row are paired by index, so this also checks that the schedules are
    // listed in the fixture's order.
    const officefixture::Schedule& s = officefixture::schedules()[size_t(row)];
    const QString sta = S(s.sta).trimmed();
    // "1" is waiting and "2" is done; any other mark, a blank one included, is shown as in
    // progress. The mark is trimmed first, so one made of blanks counts as empty.
    EXPECT_EQ(g3->cellText(row, 16), sta == "1" ? "대기" : sta == "2" ? "완료" : "진행") << row;
    // The cells keep their padding: schedule 1 is " 1" with its leading blank, and its planned
    // volume of 30 is "  30.00", seven characters wide.
    EXPECT_EQ(g3->cellText(row, 0), QString::asprintf("%2d", s.code));
    EXPECT_EQ(g3->cellText(row, 10), QString::asprintf("%7.2f", s.ye));
    EXPECT_EQ(g3->cellText(row, 1), S(s.scode));
  }
  EXPECT_EQ(g3->cellText(0, 17), "010-1111");
  EXPECT_EQ(g3->cellText(0, 18), "07:30 지하");
  // The first schedule is current and grey, the others white.
  EXPECT_EQ(background(g3, 0), QColor(128, 128, 128));
  for (int row = 1; row < g3->rowCountShown(); ++row) EXPECT_EQ(background(g3, row), QColor(Qt::white)) << row;

  // The ticket list: schedule 1's counted tickets, newest first, its state word.
  OfficeTicketGrid* g1 = f.ticketGrid();
  // The database holds four tickets of schedule 1 on this day, as the change test below counts
  // them. Three are listed, because one does not count.
  ASSERT_EQ(g1->rowCountShown(), 3);
  EXPECT_EQ(g1->cellText(0, 5), "07:26");
  EXPECT_EQ(g1->cellText(2, 5), "07:10");
  EXPECT_EQ(g1->cellText(0, 7), "타설");
  EXPECT_EQ(g1->cellText(0, 8), " 3");
  EXPECT_EQ(background(g1, 0), QColor(0, 255, 255));
  EXPECT_EQ(background(g1, 1), QColor(Qt::white));

  // Another row: it turns grey, its tickets are listed with its word, and a
  // row change of the ticket list moves the cyan row.
  g3->setCurrentIndex(g3->model()->index(2, 3));
  // The record number in the globals counts from 1 and the grid's rows from 0, so row 2 is record
  // 3. The ticket list follows the same rule with now_recno1.
  EXPECT_EQ(r.rig.g().grid3_rec, 3);
  EXPECT_EQ(background(g3, 2), QColor(128, 128, 128));
  EXPECT_EQ(background(g3, 0), QColor(Qt::white));
  ASSERT_EQ(g1->rowCountShown(), 1);
  EXPECT_EQ(g1->cellText(0, 7), "귀환");
  g3->setCurrentIndex(g3->model()->index(1, 3));
  ASSERT_EQ(g1->rowCountShown(), 2) << "status 5 is not listed";
  EXPECT_EQ(g1->cellText(0, 7), "공장");
  g1->setCurrentIndex(g1->model()->index(1, 2));
  EXPECT_EQ(r.rig.g().now_recno1, 2);
  EXPECT_EQ(background(g1, 1), QColor(0, 255, 255));
  EXPECT_EQ(background(g1, 0), QColor(Qt::white));

  // The two marks exclude each other; the grid shows every schedule either way.
  f.doneHidden()->click();
  EXPECT_FALSE(f.doneShown()->isChecked());
  EXPECT_EQ(g3->rowCountShown(), int(officefixture::schedules().size()));
  f.doneShown()->click();
  EXPECT_FALSE(f.doneHidden()->isChecked());

  // Another work date: a day without schedules shows empty grids, and the
  // grid takes the focus.
  f.dateBox()->box()->setText("2026.04.13 자료 보기");
  f.dateBox()->enter();
  // The box holds the date followed by words, and the working date takes just the date:
  // "2026.04.13 자료 보기" becomes "2026.04.13".
  EXPECT_EQ(r.rig.g().yydate, "2026.04.13");
  EXPECT_EQ(g3->rowCountShown(), 0);
  EXPECT_EQ(g1->rowCountShown(), 0);
  EXPECT_EQ(r.summary("총계_예정량"), "0.00");
  // With nothing planned the rate is shown as 0.0 and no division by zero takes place.
  EXPECT_EQ(r.summary("총계_출하율"), "0.0");
  // The month is counted to the new date: only the ticket of three days before.
  EXPECT_EQ(r.summary("관수_금월출하량"), "0.00");
  EXPECT_EQ(r.summary("민수_금월출하량"), "2.00");
  EXPECT_TRUE(g3->hasFocus());
}

TEST_P(OfficeForm, ChangeStoresTheRemainderOfWhatIsShippedWhenItIsWritten) {
  FormRig r(GetParam());
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.rig.fixtureDay();
  OfficeConsoleForm& f = r.open();
  f.entryPanel()->editMode()->click();
  EXPECT_TRUE(f.model().수정모드());
  EXPECT_EQ(r.text("Text6"), "") << "the boxes wait for a row change";
  // Row 0 is already current, so selecting it would be no row change and would fill nothing. The
  // test goes to row 1 and back to make a real change to schedule 1.
  f.scheduleGrid()->setCurrentIndex(f.scheduleGrid()->model()->index(1, 2));
  EXPECT_EQ(r.text("Text6"), "2");
  f.scheduleGrid()->setCurrentIndex(f.scheduleGrid()->model()->index(0, 2));
  EXPECT_EQ(r.text("Text6"), "1");
  EXPECT_EQ(r.text("거래처명"), "거래처100001");
  EXPECT_EQ(r.text("예정량"), "30.00");
  EXPECT_EQ(r.text("비고"), "010-1111");
  EXPECT_EQ(r.text("현장주소"), "07:30 지하");
  // A change needs the site name.
  r.box("현장명")->clear();
  f.entryPanel()->saveButton()->click();
  EXPECT_EQ(r.dialogTexts().value(0), "현장명 또는 현장코드를 입력 하세요!");
  r.box("현장명")->setText("새 현장");
  r.box("거래처명")->setText("새 거래처");
  r.box("예정량")->setText("10");
  // Meanwhile the dispatch PC issues a ticket of the schedule.
  {
    // The database handle and the query live in a block of their own, because Qt wants every copy
    // of a connection gone before removeDatabase() is called on its name.
    QSqlDatabase other;
    if (QString(GetParam()) == "sqlite") {
      other = QSqlDatabase::addDatabase("QSQLITE", "office_other");
      other.setDatabaseName(r.rig.s->connections.database(handles::nhnd1).databaseName());
    } else {
      other = pgtest::open(dbtest::driverOf(GetParam()), r.rig.databaseOf(handles::nhnd1), "office_other");
    }
    ASSERT_TRUE(other.open());
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("UPDATE yejung SET ch = 12.5 WHERE code = 1")) << q.lastError().text().toStdString();
  }
  QSqlDatabase::removeDatabase("office_other");
  r.rig.dialogs.shown.clear();
  f.entryPanel()->saveButton()->click();
  // A single text means that the question was followed by no error. No answer is scripted here,
  // and the scripted dialogs then let the change go ahead.
  ASSERT_EQ(r.dialogTexts(), QStringList({"예정을 수정 하시겠습니까?"}));
  EXPECT_DOUBLE_EQ(r.rig.value("SELECT ch FROM yejung WHERE code = 1").toDouble(), 12.5);
  // The remainder is worked out from the shipped volume in the database at the moment of writing,
  // not from the one loaded with the grid: 10 - 12.5 = -2.5. A negative remainder is stored as it
  // is.
  EXPECT_DOUBLE_EQ(r.rig.value("SELECT jan FROM yejung WHERE code = 1").toDouble(), 10 - 12.5);
  EXPECT_EQ(r.rig.value("SELECT hyun FROM yejung WHERE code = 1").toString(), "새 현장");
  // Its tickets take the new names; volumes and counts stay.
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM songjang WHERE code = 1 AND saho = '새 거래처' AND date = ?", {r.rig.day})
                .toInt(),
            4);
  EXPECT_DOUBLE_EQ(r.rig.value("SELECT lube FROM songjang WHERE code = 1 AND cono = 3").toDouble(), 0.5);
  // Schedule numbers start again on each date, so the tickets of a schedule are found by number
  // and date together. By the number alone, another day's ticket would be renamed too.
  EXPECT_EQ(
      r.rig.value("SELECT COUNT(*) FROM songjang WHERE code = 1 AND saho = '새 거래처' AND date <> ?", {r.rig.day})
          .toInt(),
      0)
      << "another day's ticket of the same number stays";
  // The boxes are emptied, the number stays, change mode stays on.
  EXPECT_EQ(r.text("거래처명"), "");
  EXPECT_EQ(r.text("Text6"), "1");
  EXPECT_TRUE(f.entryPanel()->editMode()->isChecked());
  // Registering while changing is refused.
  r.rig.dialogs.shown.clear();
  f.entryPanel()->registerButton()->click();
  EXPECT_EQ(r.dialogTexts(), QStringList({"현재 예정수정 작업이 선택 되어 있습니다!"}));
  f.entryPanel()->editMode()->click();
  r.rig.dialogs.shown.clear();
  // With change mode off the save button refuses at once: one message, and no question before it.
  f.entryPanel()->saveButton()->click();
  EXPECT_EQ(r.dialogTexts(), QStringList({"현재 예정수정 작업이 선택 되어 있지 않습니다!"}));
}

TEST_P(OfficeForm, FailedTicketUpdateLeavesScheduleAndTicketsAsTheyWere) {
  FormRig r(GetParam());
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.rig.fixtureDay();
  // The ticket table refuses every update.
  if (QString(GetParam()) == "sqlite") {
    // The trigger sits on the tickets and not on the schedules, so the update of the schedule row
    // would succeed by itself and the change can fail only at its tickets.
    r.rig.exec(handles::nhnd1,
               "CREATE TRIGGER refuse_update BEFORE UPDATE ON songjang BEGIN SELECT RAISE(ABORT, 'refused'); END");
  } else {
    QString why;
    // A PostgreSQL trigger runs a function, which has to be created first; the SQLite trigger
    // above carries its statement in its own body.
    ASSERT_TRUE(pgtest::adminExec(r.rig.databaseOf(handles::nhnd1),
                                  "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END "
                                  "$$ LANGUAGE plpgsql",
                                  &why))
        << why.toStdString();
    ASSERT_TRUE(
        pgtest::adminExec(r.rig.databaseOf(handles::nhnd1),
                          "CREATE TRIGGER refuse_update BEFORE UPDATE ON songjang FOR EACH ROW EXECUTE FUNCTION "
                          "refuse()",
                          &why))
        << why.toStdString();
  }
  OfficeConsoleForm& f = r.open();
  f.entryPanel()->editMode()->click();
  f.scheduleGrid()->setCurrentIndex(f.scheduleGrid()->model()->index(1, 2));
  r.box("거래처명")->setText("바뀐 이름");
  r.box("예정량")->setText("99");
  f.entryPanel()->saveButton()->click();
  // The first text is the question and the second reports the failure, so the refusal came from
  // the database after the user had agreed.
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  EXPECT_TRUE(r.dialogTexts()[1].startsWith("예정수정실패")) << r.dialogTexts()[1].toStdString();
  // The schedule still has its old name and its planned 40, although 99 was entered and its own
  // table refuses nothing. Schedule and tickets are therefore written in one transaction, and the
  // failed ticket update takes the schedule's change back.
  EXPECT_EQ(r.rig.value("SELECT saho FROM yejung WHERE code = 2").toString(), "거래처200001");
  EXPECT_DOUBLE_EQ(r.rig.value("SELECT ye FROM yejung WHERE code = 2").toDouble(), 40);
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM songjang WHERE saho = '바뀐 이름'").toInt(), 0);
  EXPECT_EQ(r.text("거래처명"), "바뀐 이름") << "what was typed stays";
}

TEST_P(OfficeForm, StatusCommandsAndTheDeletionOfScheduleFive) {
  FormRig r(GetParam());
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.rig.fixtureDay();
  OfficeConsoleForm& f = r.open();
  OfficeScheduleGrid* g3 = f.scheduleGrid();
  OfficeEntryPanel* p = f.entryPanel();
  // Makes the cell current and then sends the menu signal with the cell's centre, from which the
  // console finds row and column. The column decides what happens: column 0 brings up the status
  // group, while column 13 asks for the ticket view in the tests further down.
  auto rightClick = [&](int row, int column) {
    g3->setCurrentIndex(g3->model()->index(row, column));
    emit g3->customContextMenuRequested(g3->visualRect(g3->model()->index(row, column)).center());
  };
  EXPECT_TRUE(p->statusGroup()->isHidden());
  // Each entry gives the button, the stored mark and the word in the grid. Starting stores an
  // empty mark, which the grid shows as in progress. The stored value is trimmed before the
  // comparison, so padding by the database does not matter.
  const std::tuple<const char*, const char*, const char*> statuses[] = {
      {"완료", "2", "완료"}, {"대기", "1", "대기"}, {"시작", "", "진행"}};
  for (const auto& [button, stored, shown] : statuses) {
    rightClick(0, 0);
    ASSERT_FALSE(p->statusGroup()->isHidden());
    p->statusButton(S(button))->click();
    EXPECT_EQ(r.rig.value("SELECT STA_TIME FROM yejung WHERE code = 1").toString().trimmed(), stored) << button;
    EXPECT_TRUE(p->statusGroup()->isHidden());
    EXPECT_EQ(g3->cellText(0, 16), shown);
    EXPECT_EQ(g3->currentRowIndex(), 0);
    // The busy flag has to be back at 0 after a status command, because the poll waits as long as
    // it is set.
    EXPECT_EQ(r.rig.g().work, 0);
  }
  rightClick(0, 0);
  p->statusButton("취소")->click();
  EXPECT_TRUE(p->statusGroup()->isHidden());

  // Schedule 5, shipped, goes with all its tickets after two questions.
  rightClick(4, 0);
  // The one scripted No answers the first question of the first attempt and is then used up. On
  // the second attempt nothing is scripted, so both questions let the deletion go on.
  r.rig.dialogs.answers = {DialogService::Answer::No};
  p->statusButton("예정삭제")->click();
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM yejung WHERE code = 5").toInt(), 1);
  r.rig.dialogs.shown.clear();
  p->statusButton("예정삭제")->click();
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "예정( 5)을 삭제합니까?\n\n예정 번호를 필히 확인하세요.");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "예정삭제확인");
  EXPECT_EQ(r.rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(r.rig.dialogs.shown[1].text, "삭제하시겠습니까?");
  EXPECT_EQ(r.rig.dialogs.shown[1].icon, DialogService::Icon::Stop);
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM yejung WHERE code = 5").toInt(), 0);
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM songjang WHERE code = 5 AND date = ?", {r.rig.day}).toInt(), 0);
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM songjang WHERE code = 5").toInt(), 1) << "another day's stays";
  EXPECT_FALSE(p->statusGroup()->isHidden()) << "the group stays after a deletion";
  EXPECT_EQ(g3->rowCountShown(), 4);
  officeexpect::Day e = officeexpect::of(r.rig.day);
  // The expected figures come from the fixture, which still contains schedule 5. Its 6.00 shipped
  // and 15 planned are therefore taken off the private class by hand.
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped - 6.0));
  EXPECT_EQ(r.summary("민수_예정량"), vol(e.priv.planned - 15));
}

INSTANTIATE_TEST_SUITE_P(Backends, OfficeForm, ::testing::Values("sqlite", "postgres"));

// ------------------------------------------------------------- registering

class OfficeRegistration : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Without the server the macro leaves SetUp here, before a rig is built, so a skipped run
    // opens no database.
    REQUIRE_BACKEND(GetParam());
    r = std::make_unique<FormRig>(GetParam());
    ASSERT_TRUE(r->rig.ok) << r->rig.error.toStdString();
    OfficeRig& o = r->rig;
    o.customer("100001", "한빛건설(주)", "1");
    o.customer("200001", "국방시설본부", "2");
    // The percent sign in this name is there for the wildcard test below, which types "%" and must
    // find this customer alone.
    o.customer("100002", "50%할인건설", "1");
    o.site("200001", "0001", "계룡대 관사", "042-551", "13:00 대기");
    o.site("100002", "0001", "할인 현장");
    o.mix("1240", "25-24-150");
    // The name contains that of mix 1240, so a search for "25-24-150" finds two mixes and has to
    // show a list. Mix 1300 does not match.
    o.mix("1241", "25-24-150(A)");
    o.mix("1300", "25-30-180");
    // An order of 50 for the public customer's site. Together with the 20 shipped the day before,
    // inserted next, it leaves 30, the figure that the order sheet and the warning work with.
    o.exec(handles::nhnd,
           "INSERT INTO K18A (d11_code, d16_code, d14_name, d18_qty) VALUES ('200001', '0001', "
           "'25-24-150', 50)");
    o.exec(handles::nhnd,
           "INSERT INTO pdmx310 (d31_date, d11_code, d16_code, d14_name, d31_qty) VALUES (?, '200001', '0001', "
           "'25-24-150', 20)",
           {o.day.addDays(-1)});
  }
  std::unique_ptr<FormRig> r;
};

TEST_P(OfficeRegistration, KoreanTypedEntryWithLookupsOrderSheetWarningAndNumbers) {
  FormRig& rig = *r;
  OfficeConsoleForm& f = rig.open();
  Globals& g = rig.rig.g();
  // The customer: typing holds the poll, Enter looks up, the pick fills the
  // boxes and the class, and the focus moves on.
  rig.type("거래처명", "국방");
  // The busy flag and the stopped timer keep a poll from reloading the console while the name is
  // half typed. Both are given back once the pick has been made.
  EXPECT_EQ(g.work, 1);
  EXPECT_FALSE(f.pollEnabled());
  rig.enter("거래처명");
  EXPECT_EQ(rig.picks.shown.back().제목, " > 거래처 자료  < ");
  EXPECT_EQ(rig.text("거래처코드"), "200001");
  EXPECT_EQ(rig.text("거래처명"), "국방시설본부");
  EXPECT_EQ(g.v_mg, "2");
  EXPECT_TRUE(rig.box("현장코드")->hasFocus());
  EXPECT_EQ(g.work, 0);
  EXPECT_TRUE(f.pollEnabled());
  // A right click empties a name box.
  rig.type("현장명", "잘못친이름");
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2));
  QApplication::sendEvent(rig.box("현장명"), &menu);
  EXPECT_EQ(rig.text("현장명"), "");
  // The site.
  rig.type("현장명", "관사");
  rig.enter("현장명");
  EXPECT_EQ(rig.text("현장코드"), "0001");
  EXPECT_EQ(rig.text("현장명"), "계룡대 관사");
  EXPECT_EQ(rig.text("현장주소"), "13:00 대기");
  EXPECT_EQ(rig.text("비고"), "042-551");
  EXPECT_TRUE(rig.box("배합종류")->hasFocus());
  // The order sheet of the public customer's site when the code box is entered.
  rig.focus("규격코드");
  EXPECT_EQ(rig.picks.shown.back().제목, " > 주문서 자료  < ");
  // Row 0 is the order itself and row 1 the total. The pick takes row 0, so the grade name becomes
  // that of the order and not the total's caption.
  ASSERT_EQ(rig.picks.shownRows.back().rowCount(), 2);
  EXPECT_EQ(rig.picks.shownRows.back().value(1, "bhap").toString(), "합 계");
  EXPECT_EQ(rig.text("규격명"), "25-24-150");
  EXPECT_TRUE(rig.box("규격명")->hasFocus());
  EXPECT_DOUBLE_EQ(g.V_배정, 50);
  EXPECT_DOUBLE_EQ(g.V_생산, 20);
  // 50 ordered less 20 shipped. The comparison with the typed volume further down uses this
  // remainder.
  EXPECT_DOUBLE_EQ(g.V_잔량, 30);
  // The search by name: two grades hold the text, the first by code is taken.
  const size_t lists = rig.picks.shown.size();
  rig.enter("규격명");
  // Exactly one more list has been shown: two mixes contain the text, so the console asks and does
  // not choose by itself.
  EXPECT_EQ(rig.picks.shown.size(), lists + 1);
  EXPECT_EQ(rig.picks.shown.back().제목, " > 배합 자료  < ");
  EXPECT_EQ(rig.text("규격코드"), "1240");
  EXPECT_TRUE(f.pollEnabled()) << "the search gives the poll back";
  // More than the remainder: a warning, nothing blocked.
  rig.focus("예정량");
  QTest::keyClicks(rig.box("예정량"), "45");
  // The volume is compared when its box is left, so the focus has to move on before the warning
  // can appear. 45 is more than the remaining 30; the typed value stays, and the registration
  // below goes through with it.
  rig.focus("배합종류");
  ASSERT_EQ(rig.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.rig.dialogs.shown[0].title, "배정량초과");
  EXPECT_EQ(rig.rig.dialogs.shown[0].text, "배정량 =   50.00\n출하량 =   20.00\n잔량 =   30.00");
  EXPECT_EQ(rig.text("예정량"), "45");
  QTest::keyClicks(rig.box("배합종류"), "3");
  rig.rig.dialogs.shown.clear();
  f.entryPanel()->registerButton()->click();
  ASSERT_EQ(rig.dialogTexts(), QStringList({"예정 등록을 하시겠습니까?"}));
  EXPECT_EQ(rig.rig.dialogs.shown[0].title, "종료 확인");
  // The first schedule of the date is number 1.
  EXPECT_EQ(rig.rig.value("SELECT code FROM yejung WHERE date = ?", {rig.rig.day}).toInt(), 1);
  EXPECT_EQ(rig.rig.value("SELECT mg FROM yejung WHERE code = 1").toString(), "2");
  EXPECT_EQ(rig.rig.value("SELECT hon FROM yejung WHERE code = 1").toInt(), 3);
  // Nothing has been shipped for a new schedule, so its remainder equals the planned volume.
  EXPECT_DOUBLE_EQ(rig.rig.value("SELECT jan FROM yejung WHERE code = 1").toDouble(), 45);
  EXPECT_EQ(rig.rig.value("SELECT jagup FROM yejung WHERE code = 1").toString(), "13:00 대기");
  EXPECT_EQ(rig.rig.value("SELECT 법인코드 FROM yejung WHERE code = 1").toString(), "095");
  EXPECT_EQ(f.scheduleGrid()->rowCountShown(), 1);
  EXPECT_EQ(rig.text("거래처명"), "");
  EXPECT_EQ(rig.text("예정량"), "0.00");
  EXPECT_EQ(rig.text("배합종류"), "3") << "the mix kind stays";
  EXPECT_EQ(g.v_mg, "2") << "the class stays";
  EXPECT_EQ(rig.summary("관수_예정량"), "45.00");

  // With 1, 2 and 5 on the date the next is 6: gaps are not filled.
  rig.rig.schedule(2, "100001", 10);
  rig.rig.schedule(5, "100001", 10);
  // Sets the boxes directly, without Enter or a change of focus, so no look-up list opens on the
  // way. The site name is left out on purpose and is checked as empty at the end.
  auto fill = [&](const char* spec) {
    rig.box("거래처코드")->setText("100001");
    rig.box("거래처명")->setText("한빛건설(주)");
    rig.box("현장코드")->setText("0002");
    rig.box("규격코드")->setText("1300");
    rig.box("규격명")->setText(S(spec));
    rig.box("예정량")->setText("12");
  };
  fill("25-30-180");
  f.entryPanel()->registerButton()->click();
  EXPECT_EQ(rig.rig.value("SELECT MAX(code) FROM yejung").toInt(), 6);
  EXPECT_EQ(f.model().예정().value(f.model().예정현재(), "code").toInt(), 6) << "the new schedule is current";
  EXPECT_EQ(rig.rig.value("SELECT hyun FROM yejung WHERE code = 6").toString(), "") << "no site name needed";
}

TEST_P(OfficeRegistration, RefusalsAndAFailedInsertKeepWhatWasTyped) {
  FormRig& rig = *r;
  OfficeConsoleForm& f = rig.open();
  // Run before each case, so that the one box changed afterwards is the sole reason for the
  // refusal.
  auto fill = [&] {
    rig.box("거래처코드")->setText("100001");
    rig.box("거래처명")->setText("한빛건설(주)");
    rig.box("현장코드")->setText("0002");
    rig.box("규격코드")->setText("1300");
    rig.box("규격명")->setText("25-30-180");
    rig.box("예정량")->setText("12");
  };
  struct Case {
    const char* box;
    const char* value;
    const char* message;
  } cases[] = {
      {"거래처코드", "", "거래처명 또는 거래처코드를 입력 하세요!"},
      {"거래처명", " ", "거래처명 또는 거래처코드를 입력 하세요!"},
      {"현장코드", "", " 현장코드를 입력 하세요!"},
      {"규격코드", "", "규격명 또는 규격코드를 입력 하세요!"},
      {"규격명", "합 계", "규격명 또는 규격코드를 입력 하세요!"},  // the order sheet's total row
      {"예정량", "0", "예정량을 입력 하세요!"},
  };
  for (const Case& c : cases) {
    fill();
    rig.box(c.box)->setText(S(c.value));
    rig.rig.dialogs.shown.clear();
    f.entryPanel()->registerButton()->click();
    // Exactly one text: the refusal comes before the registration question, so the user is not
    // asked about an incomplete entry.
    EXPECT_EQ(rig.dialogTexts(), QStringList({S(c.message)})) << c.box;
  }
  EXPECT_EQ(rig.rig.value("SELECT COUNT(*) FROM yejung").toInt(), 0);

  // A refused insert: the message with the reason, and the boxes as typed.
  if (QString(GetParam()) == "sqlite") {
    // The trigger's own text is looked for in the message below, which shows that the database's
    // reason reaches the user.
    rig.rig.exec(handles::nhnd1,
                 "CREATE TRIGGER refuse_insert BEFORE INSERT ON yejung BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  } else {
    QString why;
    ASSERT_TRUE(pgtest::adminExec(rig.rig.databaseOf(handles::nhnd1),
                                  "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk full'; "
                                  "END $$ LANGUAGE plpgsql",
                                  &why));
    ASSERT_TRUE(pgtest::adminExec(rig.rig.databaseOf(handles::nhnd1),
                                  "CREATE TRIGGER refuse_insert BEFORE INSERT ON yejung FOR EACH ROW EXECUTE FUNCTION "
                                  "refuse()",
                                  &why));
  }
  fill();
  rig.rig.dialogs.shown.clear();
  f.entryPanel()->registerButton()->click();
  ASSERT_EQ(rig.rig.dialogs.shown.size(), 2u);
  EXPECT_TRUE(rig.dialogTexts()[1].startsWith("예정등록실패")) << rig.dialogTexts()[1].toStdString();
  EXPECT_TRUE(rig.dialogTexts()[1].contains("disk full")) << rig.dialogTexts()[1].toStdString();
  // A successful registration empties the boxes; after a failed one they must keep their content,
  // so that the entry can be sent again without retyping.
  EXPECT_EQ(rig.text("거래처명"), "한빛건설(주)");
  EXPECT_EQ(rig.text("예정량"), "12");
  EXPECT_EQ(rig.rig.value("SELECT COUNT(*) FROM yejung").toInt(), 0);
}

TEST_P(OfficeRegistration, NoNumberAboveNinetyNineAndWildcardsMatchLiterally) {
  FormRig& rig = *r;
  OfficeConsoleForm& f = rig.open();
  rig.type("거래처명", "%");
  rig.enter("거래처명");
  // Taken as a pattern, "%" would match all three customers. One row shows that it is searched for
  // as a character. A search by name shows its list even for a single match.
  ASSERT_EQ(rig.picks.shownRows.back().rowCount(), 1);
  EXPECT_EQ(rig.text("거래처코드"), "100002");
  // A code of four characters is the whole code; another text is contained.
  rig.box("규격코드")->setText("124");
  rig.enter("규격코드");
  // "124" has three characters and is contained in 1240 and 1241, which gives two rows. The four
  // characters of "1241", tried next, must equal the code.
  EXPECT_EQ(rig.picks.shownRows.back().rowCount(), 2);
  rig.box("규격코드")->setText("1241");
  const size_t lists = rig.picks.shown.size();
  rig.enter("규격코드");
  EXPECT_EQ(rig.picks.shown.size(), lists) << "one match is taken without a list";
  EXPECT_EQ(rig.text("규격명"), "25-24-150(A)");

  rig.rig.schedule(99, "100001", 5);
  // The customer and the mix are still in their boxes from the look-ups above, so these two values
  // complete the entry and the registration gets as far as the numbering.
  rig.box("현장코드")->setText("0001");
  rig.box("예정량")->setText("5");
  rig.rig.dialogs.shown.clear();
  f.entryPanel()->registerButton()->click();
  // The question comes first and the refusal second: the next number would be 100, and this is
  // found out only once the user has agreed. The single row in the table is schedule 99.
  ASSERT_EQ(rig.rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.dialogTexts()[1], "예정번호는 99번까지입니다. 이 날짜에는 더 등록할 수 없습니다.");
  EXPECT_EQ(rig.rig.value("SELECT COUNT(*) FROM yejung").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, OfficeRegistration, ::testing::Values("sqlite", "postgres"));

TEST(OfficeRegistrationOnTheServer, TwoStationsRegisteringAtOnceGetDifferentNumbers) {
  REQUIRE_PG();
  FormRig rig("postgres");
  ASSERT_TRUE(rig.rig.ok) << rig.rig.error.toStdString();
  rig.rig.customer("100001", "한빛건설(주)", "1");
  OfficeConsoleForm& f = rig.open();
  constexpr int kEach = 15;
  QProcess other;
  other.start(OFFICE_STATION_WRITER, {"postgres", rig.rig.databaseOf(handles::nhnd1), rig.rig.day.toString(Qt::ISODate),
                                      "register", QString::number(kEach)});
  // Waits for the other process to start and not to finish, so that its registrations and those of
  // the loop below can overlap.
  ASSERT_TRUE(other.waitForStarted(20000));
  for (int i = 0; i < kEach; ++i) {
    // A registration that succeeds empties most of the boxes, so they are filled again in every
    // round.
    rig.box("거래처코드")->setText("100001");
    rig.box("거래처명")->setText("한빛건설(주)");
    rig.box("현장코드")->setText("0001");
    rig.box("규격코드")->setText("1240");
    rig.box("규격명")->setText("25-24-150");
    rig.box("예정량")->setText("6");
    ASSERT_TRUE(f.entry().등록()) << rig.dialogTexts().join("|").toStdString();
  }
  ASSERT_TRUE(other.waitForFinished(60000));
  ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
  // 30 different numbers with 30 as the highest are exactly 1 to 30. A number given twice would
  // lower this count, and a skipped one would raise the maximum in the next check.
  EXPECT_EQ(rig.rig.value("SELECT COUNT(DISTINCT code) FROM yejung").toInt(), 2 * kEach);
  EXPECT_EQ(rig.rig.value("SELECT MAX(code) FROM yejung").toInt(), 2 * kEach);
}

// -------------------------------------------------------------------- poll

TEST(OfficePoll, AnotherProcessesChangesReachTheConsoleAtTheNextPoll) {
  REQUIRE_PG();
  FormRig r("postgres");
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.rig.fixtureDay();
  OfficeConsoleForm& f = r.open();
  const officeexpect::Day e = officeexpect::of(r.rig.day);
  // The stored figures start at 0: the first polls find the day and the sums.
  r.poll();
  r.poll();
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped));
  // A new counted ticket.
  r.otherStation({"ticket", "20", "1", "100001", "5", "0"});
  r.poll();
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped + 5));
  // A cancellation below the highest number is not seen...
  r.otherStation({"chek", "1", "1"});
  r.poll();
  // Ticket 1 is cancelled in the database by now, but neither the highest ticket number nor a mark
  // has changed, so the console keeps its old sum.
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped + 5));
  // ... until a mark changes.
  r.otherStation({"hon", "2", "3"});
  r.poll();
  // The changed mark makes the console read everything again, and the cancellation shows up with
  // it: 5 for the new ticket less 6 for ticket 1, which is 1 below the start.
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped + 5 - 6));
  // While the customer name is being typed the poll waits, however long.
  r.focus("거래처명");
  EXPECT_FALSE(f.pollEnabled());
  r.otherStation({"ticket", "21", "1", "100001", "4", "0"});
  r.poll();
  f.model().setPollEnabled(true);  // even switched on again, the busy flag holds it
  r.poll();
  r.poll();
  // Three polls have passed since ticket 21 was written, and its volume of 4 is still not
  // included.
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped - 1));
  r.focus("예정량");
  r.poll();
  // Leaving the name box releases the poll, and the 4 of ticket 21 is added to the -1 from before:
  // 3 above the start.
  EXPECT_EQ(r.summary("민수_총출하량"), vol(e.priv.shipped + 3));
  EXPECT_TRUE(f.statusLine()->text().isEmpty());
  // The server goes away: one status line, the view stays.
  const QString before = r.summary("총계_총출하량");
  QString why;
  // Ends every other session on this database, the console's among them, while the session that
  // runs the statement spares itself.
  ASSERT_TRUE(pgtest::adminExec(r.rig.databaseOf(handles::nhnd1),
                                "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                                "current_database() AND pid <> pg_backend_pid()",
                                &why))
      << why.toStdString();
  r.poll();
  // A failed poll is reported in the status line. The checks below make sure that it opens no
  // dialog and that the figures and rows already shown are not cleared.
  EXPECT_TRUE(f.statusLine()->text().startsWith(사무문구::감시실패)) << f.statusLine()->text().toStdString();
  EXPECT_EQ(r.summary("총계_총출하량"), before);
  EXPECT_EQ(f.scheduleGrid()->rowCountShown(), int(officefixture::schedules().size()));
  EXPECT_TRUE(r.rig.dialogs.shown.empty()) << r.dialogTexts().join("|").toStdString();
}

// -------------------------------------------------------------- legacy day

TEST(OfficeLegacy, LegacyDayShowsOrdersInProgressWithoutEntryAndOwnMonthFigures) {
  FormRig r("sqlite", QDate(2015, 3, 8));
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  QString error;
  ASSERT_TRUE(legacyfixture::open(r.rig.s->connections, r.rig.wf.root() + "/legacy", &error)) << error.toStdString();
  legacyfixture::day(r.rig.s->connections.database(handles::onhnd1));
  r.rig.customer("100001", "한빛건설(주)", "1");
  r.rig.customer("200001", "국방시설본부", "2");
  // Both tickets go into the station's own database, on earlier days than the one shown. They
  // alone make up the month and year figures below, 6.00 in March and 5.00 in February, while the
  // 22.50 shipped on the day comes from the legacy database.
  r.rig.ticket({1, 1, 6, 0, "0800", "1", QDate(2015, 3, 2)}, "200001");
  r.rig.ticket({1, 1, 5, 0, "0800", "1", QDate(2015, 2, 2)}, "100001");
  OfficeConsoleForm& f = r.open();
  OfficeScheduleGrid* g3 = f.scheduleGrid();
  ASSERT_EQ(g3->rowCountShown(), 2);
  for (int row = 0; row < 2; ++row) EXPECT_EQ(g3->cellText(row, 16), "진행");
  EXPECT_EQ(g3->cellText(0, 18), "펌프카");
  EXPECT_TRUE(f.entryPanel()->registerButton()->isHidden());
  EXPECT_TRUE(f.entryPanel()->saveButton()->isHidden());
  EXPECT_TRUE(f.entryPanel()->editMode()->isHidden());
  EXPECT_EQ(r.summary("관수_금월출하량"), "6.00");
  EXPECT_EQ(r.summary("민수_금년출하량"), "5.00");
  EXPECT_EQ(r.summary("민수_총출하량"), "22.50");
  EXPECT_EQ(f.totals()->months()->toPlainText(), "1월:      0.00\n2월:      5.00\n3월:      6.00");
  // The loads of the order, by time, with no running volume.
  ASSERT_EQ(f.ticketGrid()->rowCountShown(), 3);
  EXPECT_EQ(f.ticketGrid()->cellText(0, 5), "07:30");
  EXPECT_EQ(f.ticketGrid()->cellText(0, 9), "0.00");
  // The status group acts on the own database's schedules only: not here.
  emit g3->customContextMenuRequested(g3->visualRect(g3->model()->index(0, 0)).center());
  EXPECT_FALSE(f.entryPanel()->statusButton("완료")->isEnabled());
  EXPECT_FALSE(f.entryPanel()->statusButton("예정삭제")->isEnabled());
  // Called directly, past the disabled button: the entry refuses a legacy order by itself and does
  // not rely on the button being off.
  EXPECT_FALSE(f.entry().상태("2"));
  // Nor is there a ticket view of a legacy order.
  emit g3->customContextMenuRequested(g3->visualRect(g3->model()->index(0, 13)).center());
  EXPECT_TRUE(r.opener->ticketViews.empty());
}

// ----------------------------------------------------------------- openers

// A form of another subsystem: it notes the state it was opened in, then
// closes by itself when the console waits for it.
class ProbeForm final : public QWidget {
 public:
  ProbeForm(QWidget* parent, std::function<void()> shown, bool closes)
      : QWidget(parent, Qt::Window), shown_(std::move(shown)), closes_(closes) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (shown_) shown_();
    // The close is queued so that it runs after the form is fully shown and the console has begun
    // to wait. Without it, a form that the console waits for would block the test for ever.
    if (closes_) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }

 private:
  std::function<void()> shown_;
  bool closes_;
};

struct Seen {
  bool opened = false;
  bool consoleEnabled = true;
  // The -1 values differ from every flag that the table expects, so a number that was not recorded
  // cannot pass for a real one.
  int work = -1, 임의발행 = -1, 수정발행 = -1, HEAD = -1;
  bool isediting = false;
  QString HOGI, START_DATE, look_code, mmsx;
};

TEST(OfficeOpeners, EveryOpenerOpensItsFormWithItsFlagsOrIsDisabled) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  r.rig.fixtureDay();
  // This marker file brings up all tool buttons, the day report among them, which the table below
  // opens by its button.
  r.rig.wf.touch("test.txt");
  using K = FormRegistry::Kind;
  struct Opener {
    const char* form;
    K kind;
    // Tells who ends the form: one that the console waits for closes itself, while the others stay
    // open until the loop deletes them. An opener without flags of its own leaves the check empty.
    bool waits;
    std::function<void(OfficeConsoleForm&)> open;
    std::function<void(const Seen&)> check;
  };
  auto header = [](int column) {
    // The column is captured by value, because the returned function is called long after this one
    // has ended.
    return [column](OfficeConsoleForm& f) { emit f.scheduleGrid()->horizontalHeader()->sectionDoubleClicked(column); };
  };
  auto action = [](const char* item) { return [item](OfficeConsoleForm& f) { f.chooseAction(S(item)); }; };
  auto masterFlags = [](const Seen& s) {
    // The search text was filled before the console opened, so an empty one here shows that the
    // opener cleared it and did not merely find it empty.
    EXPECT_EQ(s.look_code, "");
    EXPECT_TRUE(s.isediting);
    EXPECT_EQ(s.HEAD, 10);
  };
  const Opener openers[] = {
      {"rview", K::Report, true, action(" 일보출력"), {}},
      {"sujung", K::Report, true, action(" 송장확인"), {}},
      {"zelk_song", K::Report, false, action(" 송장발행"),
       [](const Seen& s) {
         EXPECT_EQ(s.임의발행, 1);
         EXPECT_EQ(s.수정발행, 0);
       }},
      {"VANTO1", K::Process, false, action(" 동하중(1)"),
       [](const Seen& s) {
         EXPECT_EQ(s.HOGI, "1");
         // The work date is 14 April, so the start date handed over is the day before.
         EXPECT_EQ(s.START_DATE, "2026.04.13");
       }},
      {"ger", K::Master, true, header(OfficeScheduleGrid::Customer), masterFlags},
      {"bhap", K::Master, true, header(OfficeScheduleGrid::GradeCode), masterFlags},
      {"bhap", K::Master, true, header(OfficeScheduleGrid::GradeName), masterFlags},
      {"mixbrow1", K::Master, true,
       [](OfficeConsoleForm& f) {
         // Setting the index from code does not emit activated(), which Qt sends for a choice by
         // the user, so the signal is emitted by hand. Index 2 is the third mix set, passed on as
         // "003".
         f.entryPanel()->mixSet()->setCurrentIndex(2);
         emit f.entryPanel()->mixSet()->activated(2);
       },
       [](const Seen& s) { EXPECT_EQ(s.mmsx, "003"); }},
      {"일계조회", K::Report, true, [](OfficeConsoleForm& f) { f.toolButton("일계조회")->click(); }, {}},
  };
  for (const Opener& o : openers) {
    Seen seen;
    ProbeForm* open = nullptr;
    FormRegistry registry;
    r.rig.s->forms = &registry;
    registry.add(S(o.form), o.kind, [&](QWidget* parent) {
      // The factory keeps the pointer so that the loop can delete a form the console does not wait
      // for. The lambda records the globals while the form is being shown, since the console
      // resets some of them afterwards.
      return open = new ProbeForm(
                 parent,
                 [&] {
                   const Globals& g = r.rig.g();
                   seen = {true,         r.form->consoleEnabled(),
                           g.work,       g.임의발행,
                           g.수정발행,   g.HEAD,
                           g.isediting,  g.HOGI,
                           g.START_DATE, g.look_code,
                           g.mmsx};
                 },
                 o.waits);
    });
    r.form.reset();
    r.rig.g() = Globals::forOffice(r.rig.day);
    // These settings are made before the console opens, because its action list depends on them:
    // eedit1 brings the ticket entry and ddong the load entries, which the table chooses from.
    r.rig.g().eedit1 = r.rig.g().ddong = r.rig.g().yyejung = "Y";
    r.rig.g().bpan = "2";
    r.rig.g().look_code = "찾던글";
    OfficeConsoleForm& f = r.open();
    const int reloads = f.model().예정().rowCount();
    o.open(f);
    ASSERT_TRUE(seen.opened) << o.form;
    // The masters leave the console enabled, while the reports and the process form disable it for
    // as long as they are open.
    EXPECT_EQ(seen.consoleEnabled, o.kind == K::Master) << o.form;
    EXPECT_EQ(
        seen.work,
        o.form == S("rview") || o.form == S("sujung") || o.form == S("zelk_song") || o.form == S("VANTO1") ? 1 : 0)
        << o.form;
    if (o.check) o.check(seen);
    EXPECT_EQ(r.rig.g().work, 0) << o.form << ": the choice is over";
    if (!o.waits && open) {
      delete open;  // the console comes back when the form goes
    }
    EXPECT_TRUE(f.consoleEnabled()) << o.form;
    EXPECT_EQ(f.model().예정().rowCount(), reloads);
  }
  // After a mix set is chosen, the ticket forms read its first character,
  // also when its mix list is not there.
  r.form->entryPanel()->mixSet()->setCurrentIndex(2);
  emit r.form->entryPanel()->mixSet()->activated(2);
  EXPECT_EQ(r.form->mixSetValue(), "3 번배합");
  EXPECT_EQ(r.rig.g().mmsx, "3");

  // The ticket view: only for a schedule with shipments, and its flags last
  // only while it is open.
  OfficeScheduleGrid* g3 = r.form->scheduleGrid();
  // Gives schedule 2 a shipped volume, which the console sees after the reload in the next line.
  // Of the two rows tried below, this one alone may open the ticket view, so one record is
  // expected.
  r.rig.exec(handles::nhnd1, "UPDATE yejung SET ch = 12 WHERE code = 2");
  r.form->model().grid3_ini();
  for (int row : {0, 1}) {
    g3->setCurrentIndex(g3->model()->index(row, 13));
    emit g3->customContextMenuRequested(g3->visualRect(g3->model()->index(row, 13)).center());
    EXPECT_EQ(r.rig.g().수정발행, 0);
    EXPECT_EQ(r.rig.g().iSelectedPlanCode, 0);
  }
  ASSERT_EQ(r.opener->ticketViews.size(), 1u);
  EXPECT_EQ(r.opener->ticketViews[0].code, 2);
  EXPECT_EQ(r.opener->ticketViews[0].수정발행, 1);
  EXPECT_EQ(r.opener->ticketViews[0].iSelectedPlanCode, 2);

  // Nothing registered: the entries are there and disabled.
  FormRegistry none;
  r.rig.s->forms = &none;
  r.form.reset();
  OfficeConsoleForm& f = r.open();
  auto* items = qobject_cast<QStandardItemModel*>(f.actionList()->model());
  QStringList enabled, disabled;
  for (int i = 0; i < items->rowCount(); ++i)
    (items->item(i)->isEnabled() ? enabled : disabled) << items->item(i)->text();
  EXPECT_EQ(disabled, QStringList({" 일보출력", " 송장확인", " 송장발행", " 동하중(1)"}));
  EXPECT_EQ(enabled, QStringList({" 동하중(2)", " 돌아가기"}));
  f.chooseAction(" 일보출력");
  // Choosing a disabled entry by its text must have no effect: the busy flag stays 0, so the poll
  // is not held up by a form that did not open.
  EXPECT_EQ(r.rig.g().work, 0);
  for (const char* tool : {"일계조회", "예정읽기", "송장읽기", "거래처별", "Varo전송"}) {
    // The marker file is still there, so these buttons are shown, but disabled, because nothing is
    // registered for them.
    ASSERT_NE(f.toolButton(S(tool)), nullptr) << tool;
    EXPECT_FALSE(f.toolButton(S(tool))->isHidden()) << tool;
    EXPECT_FALSE(f.toolButton(S(tool))->isEnabled()) << tool;
  }
  for (const char* tool : {"거래처", "현장", "규격", "배합"}) EXPECT_TRUE(f.toolButton(S(tool))->isEnabled()) << tool;
}

TEST(OfficeOpeners, ToolButtonsFollowTheMarkerFilesAndTheLegacyPushesAskFirst) {
  struct Case {
    const char* marker;
    QStringList shown;
  } cases[] = {
      {"", {}},
      {"pdmx.txt", {"거래처", "현장", "규격", "배합", "예정읽기", "송장읽기", "거래처별"}},
      {"Varo.txt", {"Varo전송"}},
      {"pum.txt", {"일계조회"}},
      {"test.txt", {"거래처", "현장", "규격", "배합", "예정읽기", "송장읽기", "거래처별", "Varo전송", "일계조회"}},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that the marker of one case does not add buttons to the next.
    // The first case creates no file and expects no button.
    TempWorkFolder wf;
    if (*c.marker) wf.touch(S(c.marker));
    QStringList shown;
    for (const auto& t : 사무동작::도구들(wf.folder()))
      if (t.보임) shown << t.글;
    EXPECT_EQ(shown, c.shown) << c.marker;
  }

  struct Pushes final : 레거시전송 {
    void 예정읽기() override { calls << "예정읽기"; }
    void 송장읽기() override { calls << "송장읽기"; }
    void 거래처별전송(int code, const QString& date) override {
      calls << QString("거래처별 %1 %2").arg(code).arg(date);
    }
    void Varo전송() override { calls << "Varo전송"; }
    QStringList calls;
  };
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.fixtureDay();
  r.rig.wf.touch("pdmx.txt");
  Pushes* pushes = nullptr;
  // Has to be set before open(), where the console calls it. The console owns the object it gets
  // back, and the raw pointer kept here is valid just as long as the form.
  r.options.tools.전송 = [&](Station&) {
    auto p = std::make_unique<Pushes>();
    pushes = p.get();
    return std::unique_ptr<레거시전송>(std::move(p));
  };
  OfficeConsoleForm& f = r.open();
  ASSERT_NE(pushes, nullptr);
  // The single No meets the first question. Three questions are shown but two pushes are made, and
  // the schedule push is missing from the list of calls.
  r.rig.dialogs.answers = {DialogService::Answer::No};
  f.toolButton("예정읽기")->click();
  f.toolButton("송장읽기")->click();
  f.toolButton("거래처별")->click();
  EXPECT_EQ(pushes->calls, QStringList({"송장읽기", "거래처별 1 2026-04-14"}));
  ASSERT_EQ(r.rig.dialogs.shown.size(), 3u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "2026-04-14예정을 Varo으로 전송하시겠습니까?\n");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "전송 확인");
  EXPECT_EQ(r.rig.dialogs.shown[2].text,
            "2026-04-14일자  1번예정\n거래처100001의 예정/송장을\nVaro으로 전송하시겠습니까?\n");
  // A view-only station is told so before any question.
  r.rig.g().조회용 = "Y";
  r.rig.dialogs.shown.clear();
  f.toolButton("송장읽기")->click();
  EXPECT_EQ(r.dialogTexts(), QStringList({"여기서는 조회만 됩니다"}));
  EXPECT_EQ(pushes->calls.size(), 2);
  // A day up to the cut-over date is the legacy database's own record: the
  // pushes say so before any question and write nothing.
  r.rig.g().조회용 = "N";
  // The cut-over date equals the work date, so this checks that the limit includes the day itself.
  r.rig.g().최초사용일자 = QDate(2026, 4, 14);
  for (const char* tool : {"예정읽기", "송장읽기", "거래처별"}) {
    r.rig.dialogs.shown.clear();
    f.toolButton(tool)->click();
    EXPECT_EQ(r.dialogTexts(), QStringList({"최초사용일자(2026.04.14) 이전 자료는 조회만 됩니다."})) << tool;
  }
  EXPECT_EQ(pushes->calls.size(), 2);
}

// ------------------------------------------------------- action list, exit

TEST(OfficeActions, TheListFollowsTheStationSettings) {
  // eedit1 adds the ticket entry and ddong the first load entry. The second load entry needs ddong
  // as well as a bpan of "2": the first case has the "2" without ddong and lists neither.
  struct Case {
    const char *edit1, *dong, *bpan;
    QStringList items;
  } cases[] = {
      {"N", "N", "2", {" 일보출력", " 송장확인", " 돌아가기"}},
      {"Y", "N", "2", {" 일보출력", " 송장확인", " 송장발행", " 돌아가기"}},
      {"N", "Y", "1", {" 일보출력", " 송장확인", " 동하중(1)", " 돌아가기"}},
      {"Y", "Y", "2", {" 일보출력", " 송장확인", " 송장발행", " 동하중(1)", " 동하중(2)", " 돌아가기"}},
  };
  for (const Case& c : cases) {
    Globals g = Globals::forOffice(QDate(2026, 4, 14));
    g.eedit1 = c.edit1;
    g.ddong = c.dong;
    g.bpan = c.bpan;
    QStringList items;
    for (const auto& i : 사무동작::목록(g)) items << i.글;
    EXPECT_EQ(items, c.items) << c.edit1 << c.dong << c.bpan;
  }
}

TEST(OfficeActions, ExitAsksAndReturnsToTheStartProgramOnlyWithTheTestMarker) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  OfficeConsoleForm& f = r.open();
  // A leftover search text, put there to show that leaving the console clears it.
  r.rig.g().look_code = "찾던글";
  r.rig.dialogs.answers = {DialogService::Answer::No};
  f.exitButton()->click();
  EXPECT_TRUE(r.ends.empty());
  // After a No the console goes on as before, with its poll running; a Yes stops the poll before
  // the program is ended.
  EXPECT_TRUE(f.pollEnabled());
  ASSERT_EQ(r.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "레미콘 출하 현황 프로그램 1.0\n종료하시겠습니까?");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "종료 확인");
  EXPECT_EQ(r.rig.dialogs.shown[0].icon, DialogService::Icon::Question);
  f.exitButton()->click();
  EXPECT_EQ(r.ends, std::vector<bool>({true}));
  EXPECT_FALSE(f.pollEnabled());
  EXPECT_EQ(r.rig.g().look_code, "");
  r.rig.wf.touch("test.txt");
  f.exitButton()->click();
  // With the marker file in place the same button asks to end without quitting. The list grows
  // across the three exits, because the rig records the request and leaves the form alive.
  EXPECT_EQ(r.ends, std::vector<bool>({true, false}));
  // Esc on the form always quits; in a box it stays there.
  r.rig.dialogs.shown.clear();
  r.focus("거래처명");
  QTest::keyClick(r.box("거래처명"), Qt::Key_Escape);
  EXPECT_TRUE(r.rig.dialogs.shown.empty());
  f.setFocus();
  QTest::keyClick(&f, Qt::Key_Escape);
  ASSERT_EQ(r.rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, " 종료하시겠습니까?");
  // The marker file is still there and Esc quits all the same, unlike the exit button.
  EXPECT_EQ(r.ends, std::vector<bool>({true, false, true}));
}

TEST(OfficeActions, AStationWithoutScheduleEntryHidesItAndWritesNothing) {
  FormRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.fixtureDay();
  r.rig.g().yyejung = "n";
  OfficeConsoleForm& f = r.open();
  EXPECT_TRUE(f.entryPanel()->registerButton()->isHidden());
  // The buttons are hidden, so the entry is called directly: it refuses by itself, and without a
  // message.
  EXPECT_FALSE(f.entry().등록());
  EXPECT_FALSE(f.entry().상태("2"));
  EXPECT_FALSE(f.entry().삭제());
  EXPECT_TRUE(r.rig.dialogs.shown.empty());
  // A view-only station says so.
  r.rig.g().yyejung = "Y";
  r.rig.g().조회용 = "Y";
  EXPECT_FALSE(f.entry().삭제());
  EXPECT_EQ(r.dialogTexts(), QStringList({"여기서는 조회만 됩니다"}));
  // The five schedules of the fixture are still there after all the refused calls.
  EXPECT_EQ(r.rig.value("SELECT COUNT(*) FROM yejung").toInt(), 5);
}

}  // namespace
