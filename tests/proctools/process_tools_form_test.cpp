// The tool forms as an operator meets them: the login (caption, mask, Enter,
// the wait window, the busy flag released), READ_DAY opened by name over the
// running process-control form, and the plant-2 mix browse.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "app/dbf/dbf_table.h"
#include "app/ui/start/form_opener.h"
#include "app/ui/start/form_registry.h"
#include "process/control/process_tables.h"
#include "process/tools/operator_book.h"
#include "process/tools/ui/login_form.h"
#include "process/tools/ui/mix_browse2_window.h"
#include "process/tools/ui/read_day_form.h"
#include "process/tools/ui/register_process_tools.h"
#include "process/tools/ui/van_song_form.h"
#include "process/ui/group_header.h"
#include "process/ui/record_model.h"
#include "process/ui/register_process_forms.h"
#include "process/ui/vanto_form.h"
#include "tests/process/process_rig.h"
#include <QToolButton>

namespace {

const QByteArray kSecret = "batch-77";

// A login form with one known operator, whose three outward actions are replaced by counters and a
// list, so the tests neither wait nor open the real process form. The callbacks capture this rig's
// address, so it must not be copied or moved.
struct LoginRig {
  LoginRig() {
    // The clock is set before the form is made because the caption shows this date, a Sunday.
    rig.clock.set(QDateTime(QDate(2015, 3, 8), QTime(6, 50)));
    operators::OperatorBook book(operators::OperatorBook::folderOf(rig.station->folder));
    EXPECT_TRUE(book.setOperator("12-345-67", "김반장", "c", kSecret, &error)) << error.toStdString();
    form = std::make_unique<LoginForm>(*rig.station);
    form->waitWindow = [this](const QString& text, int seconds) { waits.push_back({text, seconds}); };
    form->openProcessControl = [this] { ++opened; };
    form->slideAway = [this] {
      ++slid;
      form->close();
    };
    form->show();
  }
  // The old content is selected first so that the keys replace it. With the user box's mask the
  // digits alone are enough: 1234567 becomes 12-345-67.
  void type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Reads the logbook from disk through a book of its own, independent of the form. A logbook that
  // cannot be opened counts as zero rows.
  int logRows() {
    operators::OperatorBook book(operators::OperatorBook::folderOf(rig.station->folder));
    auto t = dbf::Table::open(book.logbookPath(), dbf::Table::Mode::ReadOnly, &error);
    return t ? t->count(true) : 0;
  }
  // Declared before the form so that it is destroyed after it: the form holds a reference to this
  // rig's station.
  ProcessRig rig;
  QString error;
  std::unique_ptr<LoginForm> form;
  std::vector<std::pair<QString, int>> waits;
  int opened = 0, slid = 0;
};

// A successful login opens the process form once, closes the window without a wait, clears the
// busy flag and adds one logbook row.
TEST(LoginForm, CaptionMaskAndEnterLogsInAndReleasesTheBusyFlag) {
  LoginRig r;
  EXPECT_EQ(r.form->windowTitle(), QStringLiteral("  Login Date : 2015 年 03 月 08 日 [ 日 ]"));
  EXPECT_EQ(r.form->userBox()->inputMask(), QStringLiteral("99-999-99"));
  EXPECT_EQ(r.form->passwordBox()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(r.rig.station->g.work, 1);  // busy while the window is up

  r.type(r.form->userBox(), "1234567");
  EXPECT_EQ(r.form->userBox()->text(), QStringLiteral("12-345-67"));
  r.type(r.form->passwordBox(), QString::fromLatin1(kSecret));
  QTest::keyClick(r.form->passwordBox(), Qt::Key_Return);
  EXPECT_EQ(r.opened, 1);
  EXPECT_TRUE(r.waits.empty());
  EXPECT_FALSE(r.form->isVisible());
  EXPECT_EQ(r.rig.station->g.work, 0);  // the console's poll runs again
  EXPECT_EQ(r.logRows(), 1);
  EXPECT_EQ(operators::loggedIn().number, QStringLiteral("12-345-67"));
  // The operator was registered with a small c; the level comes back in capitals.
  EXPECT_EQ(operators::loggedIn().level, QStringLiteral("C"));
}

// The wait doubles with each failure: 1, 2, then 4 seconds. A failure leaves the window open and
// the station busy, and writes no logbook row.
TEST(LoginForm, WrongPasswordWaitsLongerEachTimeAndEmptiesTheBoxes) {
  LoginRig r;
  r.rig.station->log.setFileName(TrafficLog::dayFileName(QDate(2015, 3, 8)));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    r.type(r.form->userBox(), "1234567");
    r.type(r.form->passwordBox(), "wrong-pass");
    r.form->loginButton()->click();
    // The input mask keeps its dashes in an empty box, so they are removed before the check.
    EXPECT_TRUE(r.form->userBox()->text().remove('-').trimmed().isEmpty());
    EXPECT_TRUE(r.form->passwordBox()->text().isEmpty());
  }
  ASSERT_EQ(r.waits.size(), 3u);
  EXPECT_EQ(r.waits[0], std::make_pair(operators::kLoginFailed, 1));
  EXPECT_EQ(r.waits[1].second, 2);
  EXPECT_EQ(r.waits[2].second, 4);
  EXPECT_EQ(r.opened, 0);
  EXPECT_EQ(r.logRows(), 0);
  EXPECT_TRUE(r.form->isVisible());
  EXPECT_EQ(r.rig.station->g.work, 1);
  // The traffic log names the user number, never what was typed as the password.
  bool logged = false;
  // Goes through the whole work folder, the operators' own files included, so the registered
  // password must not be stored in plain text there either.
  QDirIterator it(r.rig.wf.root(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("wrong-pass")) << f.fileName().toStdString();
    EXPECT_FALSE(bytes.contains(kSecret)) << f.fileName().toStdString();
    logged = logged || bytes.contains("12-345-67");
  }
  EXPECT_TRUE(logged);
}

// Leaving without a login must also clear the busy flag, but must not open the process form.
TEST(LoginForm, EscSlidesAwayAndReleasesTheBusyFlag) {
  LoginRig r;
  QTest::keyClick(r.form.get(), Qt::Key_Escape);
  EXPECT_EQ(r.slid, 1);
  EXPECT_FALSE(r.form->isVisible());
  EXPECT_EQ(r.rig.station->g.work, 0);
  EXPECT_EQ(r.opened, 0);
}

// A station with the process form and the tools registered by name, as openRegisteredForm needs
// them. The station keeps pointers to the registry and the console of this rig, so the rig must
// stay where it was made.
struct ToolRig {
  ToolRig() {
    rig.plantSettings();
    rig.bands({"0000", "1200", "2400"});
    forms.add("VANTO1", FormRegistry::Kind::Process, [this](QWidget* p) { return createProcessForm(*rig.station, p); });
    registerProcessTools(forms, *rig.station);
    rig.station->forms = &forms;
    rig.station->dspch = &console;
    // Puts the cut-over before the tickets' date, 5 March, so that READ_DAY takes them from the
    // shipping database.
    rig.station->g.최초사용일자 = QDate(2015, 3, 1);
  }
  ProcessRig rig;
  FormRegistry forms;
  FakeConsole console;
};

TEST(ReadDayForm, NeedsTheProcessFormThenReadsIntoItsVanpan) {
  ToolRig t;
  // Without a running process form the opener returns null and shows one message.
  EXPECT_EQ(openRegisteredForm(t.forms, {"READ_DAY", nullptr, nullptr, {}}), nullptr);
  ASSERT_EQ(t.rig.dialogs.shown.size(), 1u);
  EXPECT_TRUE(t.rig.dialogs.shown[0].text.contains("동하중관리(1)"));

  // Tickets 1 and 3 are kept and numbered 1 and 2 in the order read; the list then shows them by
  // time, so number 2 stands first. The total is 1.51 + 6.00 = 7.51, with the mortar addition
  // included.
  t.rig.ticket(1, "0930", "1901", 1.50);
  t.rig.ticket(2, "0815", "1240", 6.00, 0, 0, "2");  // plant 2
  t.rig.ticket(3, "0800", "1240", 6.00, 0, 0, "3");
  auto* vanto = qobject_cast<VantoForm*>(openRegisteredForm(t.forms, {"VANTO1", nullptr, &t.console, {}}));
  ASSERT_TRUE(vanto) << t.rig.dialogs.texts().join("|").toStdString();
  auto* form = qobject_cast<ReadDayForm*>(openRegisteredForm(t.forms, {"READ_DAY", nullptr, nullptr, {}}));
  ASSERT_TRUE(form);
  // The process form is locked while the tool form is open and freed when it closes.
  EXPECT_FALSE(vanto->isEnabled());
  EXPECT_EQ(form->dateBox()->text(), QStringLiteral("2015.03.05"));
  form->readOption()->click();
  RecordModel* list = form->list();
  ASSERT_EQ(list->rowCount(), 2);
  // Time order: 0800 (plant 3, second) before 0930 (first).
  EXPECT_EQ(list->record(0).value("time").toString(), QStringLiteral("0800"));
  EXPECT_EQ(list->record(0).value("no").toInt(), 2);
  EXPECT_DOUBLE_EQ(list->record(1).value("lube").toDouble(), 1.51);
  EXPECT_EQ(form->totalBox()->text(), QStringLiteral("7.51"));
  EXPECT_EQ(form->totalLabel()->text(), QStringLiteral("1호기 읽은총량"));
  // The list and the process form's VANPAN hold the same rows, so the reading has gone into that
  // form's own table.
  EXPECT_EQ(vanto->session().table(process::tables::VANPAN).count(), 2);

  // "자료추가" on the 0800 row: the same number, time 9999, last in time order.
  form->grid()->setCurrentIndex(list->index(0, 0));
  // The answer must be queued before the click, because the question is asked during it.
  t.rig.dialogs.answers = {DialogService::Answer::Yes};
  form->addButton()->click();
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->record(2).value("time").toString(), QStringLiteral("9999"));
  EXPECT_EQ(list->record(2).value("no").toInt(), 2);
  // The current row moves to the added copy.
  EXPECT_EQ(form->grid()->currentIndex().row(), 2);
  EXPECT_EQ(t.rig.dialogs.shown.back().text, QStringLiteral(" 자료를 추가하시겠습니까? "));

  // The run kind keeps its choice through a reading; the print data not
  // weighed by the panel is not made here.
  EXPECT_TRUE(form->realPrintOption()->isChecked());
  EXPECT_EQ(form->runKind(), 1);
  EXPECT_FALSE(form->madePrintOption()->isEnabled());
  EXPECT_EQ(form->madePrintOption()->toolTip(), process::VanSong::kNotBuilt);
  form->readOption()->click();
  EXPECT_TRUE(form->realPrintOption()->isChecked());
  EXPECT_TRUE(form->readOption()->isChecked());
  EXPECT_EQ(form->runKind(), 1);

  // The button's text names the order that the next click will give, not the one now shown: after
  // the first click it offers the order by time again.
  form->orderButton()->click();
  EXPECT_EQ(form->orderButton()->text(), QStringLiteral(" 시간대별 정리 "));
  form->orderButton()->click();
  EXPECT_EQ(form->orderButton()->text(), QStringLiteral(" 규격별로 정리 "));

  // A day without tickets: the message, VANPAN empty.
  form->dateBox()->setText("2015.03.06");
  form->readOption()->click();
  // The empty day clears the rows of the earlier reading as well as showing the message.
  EXPECT_EQ(t.rig.dialogs.shown.back().text, QStringLiteral("출하 해당일자(2015.03.06) 데이타가 없습니다!!\n\n"));
  EXPECT_EQ(list->rowCount(), 0);
  EXPECT_EQ(t.rig.station->g.qrn_work, 1);  // the console's source is untouched

  form->closeButton()->click();
  EXPECT_TRUE(vanto->isEnabled());
  vanto->close();
}

// Follows the form from the refused opening without a process form, through a close request it
// ignores and an exit answered No, to the exit answered Yes.
TEST(VanSongForm, OpensByNameOverTheProcessFormAndClosesOnlyByItsExitButton) {
  ToolRig t;
  EXPECT_EQ(openRegisteredForm(t.forms, {"van_song", nullptr, nullptr, {}}), nullptr);
  auto* vanto = qobject_cast<VantoForm*>(openRegisteredForm(t.forms, {"VANTO1", nullptr, &t.console, {}}));
  ASSERT_TRUE(vanto);
  auto* form = qobject_cast<VanSongForm*>(openRegisteredForm(t.forms, {"van_song", nullptr, nullptr, {}}));
  ASSERT_TRUE(form) << t.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("송장입력(1)"));
  EXPECT_FALSE(form->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(vanto->isEnabled());
  ASSERT_EQ(form->model()->columnCount(), 26);
  EXPECT_EQ(form->model()->headerData(24, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("SL"));
  EXPECT_EQ(form->model()->rowCount(), 1);  // nothing read: one blank row
  auto* groups = form->findChild<GroupHeader*>();
  ASSERT_TRUE(groups);
  QStringList captions;
  for (const auto& span : groups->spans()) captions << span.caption;
  EXPECT_EQ(captions, (QStringList{"표면수(%) 입력", "입도율 입력(%)", "S1속", "S2속", "S3속", "G1속", "G2속", "슬러지"}));
  // The panel's records are only read: the two writing buttons are there and off.
  for (QPushButton* b : {form->transferButton(), form->totalsTransferButton()}) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(b->toolTip().isEmpty());
  }
  EXPECT_EQ(form->exitButton()->toolTip(), QStringLiteral("출하관리 프로그램을 끝냄니다."));
  form->wet()->click();
  EXPECT_EQ(t.rig.station->g.HHON, 2);

  // QPointer turns null when the form is deleted, which tells a form that is merely hidden or
  // still open from one that is gone.
  QPointer<VanSongForm> alive(form);
  form->close();  // no close box: only the exit button closes it
  ASSERT_TRUE(alive);
  EXPECT_TRUE(form->isVisible());
  t.rig.dialogs.answers = {DialogService::Answer::No};
  form->exitButton()->click();
  EXPECT_TRUE(alive);
  EXPECT_EQ(t.rig.dialogs.shown.back().text, QStringLiteral(" 종료하시겠습니까?"));
  // Given a value before the exit so that the check below can see the form put MMSX_org back.
  t.rig.station->g.mmsx = "2";
  t.rig.dialogs.answers = {DialogService::Answer::Yes};
  form->exitButton()->click();
  // The form is deleted through a posted event, and no event loop runs here to deliver it, so it
  // is sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(vanto->isEnabled());
  EXPECT_EQ(t.rig.station->g.mmsx, t.rig.station->g.MMSX_org);
  vanto->close();
}

// The file has four fields and the list sixteen columns: the columns are fixed by the list, not by
// the file. c3 is the third field but stands in column 13.
TEST(VanSongForm, MonthTotalsListShowsTheCopyInItsColumns) {
  TempWorkFolder wf;
  QString e;
  const QString path = wf.root() + "/D201503.dbf";
  auto t = dbf::Table::create(path, {{"xdate", dbf::Type::Char, 10, 0}, {"xvol", dbf::Type::Numeric, 15, 3},
                                     {"c3", dbf::Type::Numeric, 15, 3}, {"s3", dbf::Type::Numeric, 15, 3}},
                              &e);
  ASSERT_TRUE(t) << e.toStdString();
  t->append({{"xdate", "2015-03-05"}, {"xvol", 1234.5}, {"c3", 1234567.25}, {"s3", 7.0}});
  // Closed first so that the row is on disk and the file is free when the list opens it by its
  // path.
  t->close();
  std::unique_ptr<QDialog> list(makeMonthTotalsList(path, nullptr));
  EXPECT_EQ(list->windowTitle(), QStringLiteral(" >  일계 데이타 조회   [종료=ESC키 ]  < "));
  auto* grid = list->findChild<RecordGrid*>();
  ASSERT_TRUE(grid);
  QAbstractItemModel* m = grid->model();
  QStringList headers;
  for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"작업일자", "생산량", "G1", "G2", "S1", "S2", " C1 ", " C2 ", " W1 ", " W2 ", " AD1 ",
                                  " AD2 ", " AD3 ", " C3 ", "S3", " AD4 "}));
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("2015-03-05"));
  EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("1,234.50"));
  // Shown with one decimal, so 1234567.25 appears as 1,234,567.3; s3 is shown without decimals.
  EXPECT_EQ(m->index(0, 13).data().toString(), QStringLiteral("1,234,567.3"));
  EXPECT_EQ(m->index(0, 14).data().toString(), QStringLiteral("7"));
  EXPECT_DOUBLE_EQ(m->index(0, 13).data(Qt::EditRole).toDouble(), 1234567.25);  // edits see the number
}

TEST(MixBrowse2, ColumnsFollowTheBandTablesPositionsAndEscPicksTheCurrentRow) {
  ToolRig t;
  QString e;
  // Without plant 2's band table the G columns cannot be placed: it says so.
  {
    // The window still opens without the band table, but leaves the G1 cell empty instead of
    // guessing a column.
    MixBrowse2Window none(*t.rig.station, "1");
    ASSERT_FALSE(t.rig.dialogs.shown.empty());
    EXPECT_EQ(t.rig.dialogs.shown.back().text, process::kNoPlant2Bands);
    EXPECT_EQ(none.grid()->item(0, 6)->text(), QString());
  }
  t.rig.dialogs.shown.clear();
  // Created through workTable and opened by its written-out path; both must lead to the same
  // table.
  t.rig.station->local.create(process::workTable("VANTO2", process::tables::PP), &e);
  LocalTable pp = t.rig.station->local.table("VANTO2\\SDBF\\PP");
  // The positions count in the standard-mix file's columns, as the print
  // program reads them: MSX, CODE, GMAX, HCGD, SLMP, WC, SA, G40, G25, G19, G13, ...
  QStringList order;
  for (const dbf::Field& f : process::standardMixLayout()) order << f.name;
  // indexOf counts from 0 and the band table from 1, hence the added one. A name that is not found
  // gives 0, the same value as an unused band.
  const int g25 = int(order.indexOf("G25")) + 1, g19 = int(order.indexOf("G19")) + 1;
  // Pins the layout: G25 is the ninth column and G19 the tenth. A column put in before them fails
  // here rather than as a wrong mix figure below.
  ASSERT_EQ(g25, 9);
  // The two positions are the reverse of the file's order, so G1 must show g19 and G2 must show
  // g25. A window that ignored the positions would show 540 and 370 the wrong way round.
  pp.append({{"time", "0000"}, {"g1", g19}, {"g2", g25}, {"g3", 0}, {"g4", 0}});

  MixBrowse2Window w(*t.rig.station, "1");
  EXPECT_TRUE(t.rig.dialogs.shown.empty()) << t.rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" >  배합재료량 직접입력   [종료=ESC키 ]  < "));
  QTableWidget* g = w.grid();
  ASSERT_EQ(g->columnCount(), 22);
  ASSERT_EQ(g->rowCount(), 3);  // series 1 only, by code
  EXPECT_EQ(g->horizontalHeaderItem(6)->text(), QStringLiteral(" G1 "));
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("210"));
  EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("370"));  // g19 of mix 210 under G1
  EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("540"));  // g25 under G2
  EXPECT_EQ(g->item(0, 8)->text(), QString());              // no column at position 0
  EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
  // Esc does not cancel here: it picks the current row, the third one with code 270. The pick is
  // handed over twice, through pick() and through the station's cursor mdesign1.
  g->setCurrentCell(2, 0);
  QTest::keyClick(&w, Qt::Key_Escape);
  ASSERT_TRUE(w.pick());
  EXPECT_EQ(w.pick()->value("code").toInt(), 270);
  auto mdesign1 = t.rig.station->cursors.get("mdesign1");
  EXPECT_EQ(mdesign1->value("code").toInt(), 270);

  // A series without mixes gives an empty grid.
  MixBrowse2Window none(*t.rig.station, "8");
  EXPECT_EQ(none.grid()->rowCount(), 0);
}

}  // namespace
