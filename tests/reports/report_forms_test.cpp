// The report forms in a started station, opened from the report menu: the
// period boxes, the totals, printing to PDF with the approval boxes, the
// spreadsheet export read back, the pickers, the approval dialog, the quit
// question.
#include "reports/ui/report_forms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "reports/ui/approval_dialog.h"
#include "tests/reports/report_rig.h"

namespace {

using fixture::D;
using fixture::S;
using namespace reportrig;

struct FormCase {
  const char* menuForm;  // the name the menu opens it by
  const char* key;       // FINAME after the build
  const char* file;      // the export file
  bool closeBox;
  const char* title = "";  // the title label, where the case checks it
  bool rerunsMenu = true;  // the quit button runs the menu program again
};

class ReportMenuForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(ReportMenuForms, OpenPeriodPrintExportAndQuit) {
  const FormCase& c = GetParam();
  StationRig rig;
  ASSERT_TRUE(rig.started) << rig.dialogs.texts().join("|").toStdString();
  ASSERT_TRUE(rig.inserted);
  QMenuBar* before = rig.program->window().menuBar();
  ReportForm* f = rig.open(S(c.menuForm));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), "일보인쇄");
  EXPECT_EQ(f->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(bool(f->windowFlags() & Qt::WindowCloseButtonHint) || !(f->windowFlags() & Qt::CustomizeWindowHint),
            c.closeBox);
  EXPECT_FALSE(rig.station().dspch->consoleEnabled());
  // Both boxes show the computer's date, and the first build used it.
  EXPECT_EQ(f->시작일자1->Dpk1->value(), rig.clock.today());
  EXPECT_EQ(rig.station().g.start_date1, rig.clock.today());
  EXPECT_EQ(rig.station().g.FINAME, S(c.key));
  if (*c.title) EXPECT_EQ(f->label1->text(), S(c.title));

  // Leaving the start box sets the start only; leaving the end box rebuilds.
  const QString shownBefore = f->총계_총출하량->text();
  f->시작일자1->Dpk1->setDate(D(2026, 1, 30));
  leave(f->시작일자1->Dpk1);
  EXPECT_EQ(rig.station().g.start_date1, D(2026, 1, 30));
  EXPECT_EQ(f->총계_총출하량->text(), shownBefore);
  setPeriod(f, D(2026, 1, 31), D(2026, 2, 1));
  const fixture::Totals t = fixture::totals(D(2026, 1, 31), D(2026, 2, 1));
  EXPECT_EQ(f->관수_총출하량->text(), money(t.periodPub));
  EXPECT_EQ(f->민수_총출하량->text(), money(t.periodPriv));
  EXPECT_EQ(f->총계_총출하량->text(), money(t.periodPub + t.periodPriv));
  EXPECT_EQ(f->관수_금월출하량->text(), money(t.monthPub));
  EXPECT_EQ(f->총계_금월출하량->text(), money(t.monthPub + t.monthPriv));
  const int rows = f->grid1->model()->rowCount();
  EXPECT_GT(rows, 0);

  // Printing while "미리보기" is ticked previews; unticked it goes to the
  // station's printer (print.ini sends it to a PDF file).
  QTest::mouseClick(f->인쇄, Qt::LeftButton);
  EXPECT_EQ(rig.previews.size(), 1u);
  f->chk미리보기->setChecked(false);
  QTest::mouseClick(f->인쇄, Qt::LeftButton);
  ASSERT_FALSE(rig.report().isEmpty()) << rig.dialogs.texts().join("|").toStdString();
  const QString text = withoutBlanks(pdfText(rig.report()));
  for (const QString& s : {money(t.periodPub), money(t.periodPub + t.periodPriv), S("담당"), S("대리"), S("실장")})
    EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
  EXPECT_EQ(rig.station().g.결재칸수, 3);

  // The export holds the whole result under the report's file name.
  rig.dialogs.shown.clear();
  QTest::mouseClick(f->엑셀출력, Qt::LeftButton);
  ASSERT_FALSE(rig.dialogs.shown.empty());
  EXPECT_TRUE(rig.dialogs.shown[0].text.contains(S(c.file), Qt::CaseInsensitive)) << rig.dialogs.shown[0].text.toStdString();
  ASSERT_EQ(rig.opener.opened.size(), 1);
  const QStringList sheet = sheetRows(rig.opener.opened[0]);
  ASSERT_EQ(sheet.size(), rows + 1);
  EXPECT_EQ(sheet[0].split('\t'), f->frame().보고().결과열());

  // The quit question: No keeps the form, Yes closes it and runs the menu again.
  rig.dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
  rig.dialogs.shown.clear();
  QTest::mouseClick(f->종료, Qt::LeftButton);
  EXPECT_TRUE(f->isVisible());
  QPointer<ReportForm> alive(f);
  QTest::mouseClick(f->종료, Qt::LeftButton);
  ASSERT_EQ(rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.dialogs.shown[0].text, " 일보 확인을 종료하시겠습니까?");
  EXPECT_EQ(rig.dialogs.shown[0].title, "일보 인쇄");
  EXPECT_EQ(rig.dialogs.shown[0].defaultButton, DialogService::Answer::Yes);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(rig.station().dspch->consoleEnabled());
  if (c.rerunsMenu)
    EXPECT_NE(rig.program->window().menuBar(), before);
  else
    EXPECT_EQ(rig.program->window().menuBar(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReportMenuForms,
    ::testing::Values(
        FormCase{"출하예정현황", "yejung", "MADBF/View_yejung.xlsx", false},
        FormCase{"거래처별출하", "GER_SONG", "MADBF/거래처별출하_GER_SONG.xlsx", true},
        FormCase{"자차운행내역", "SANGSE_SONG", "MADBF/거래처별상세_SANGSE_SONG.xlsx", true},
        FormCase{"송장일보", "송장일보", "MADBF/거래처별상세_송장일보.xlsx", true},
        FormCase{"차량별출하", "CAR_SON1", "MADBF/차량별출하일보_CAR_SON1.xlsx", true, "차 량 별 출하일보"},
        FormCase{"차량별출하상세일", "GER_SONG", "MADBF/차량별출하상세_GER_SONG.xlsx", true, "차 량 별 출하 상세"},
        FormCase{"차량별월별출하", "GER_SONG", "MADBF/차량별출하상세_GER_SONG.xlsx", true, "차량별 월별출하 일보"},
        FormCase{"규격별출하", "TYPE_SONG", "MADBF/차량별출하일보_TYPE_SONG.xlsx", true, "규 격 별 출하일보", false},
        FormCase{"일자별출하", "GER_SONG", "MADBF/차량별출하일보_GER_SONG.xlsx", true, "일 자 별 출하일보"},
        FormCase{"월별출하내역", "GER_SONG", "MADBF/월별출하내역_GER_SONG.xlsx", true, "월 별 출하내역"}));

TEST(ReportForms, GridEditsChangeOnlyTheLocalResult) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  ReportForm* f = rig.open("송장일보");
  ASSERT_NE(f, nullptr);
  setPeriod(f, D(2026, 1, 31), D(2026, 1, 31));
  QAbstractItemModel* m = f->grid1->model();
  const int lubeColumn = 10;
  ASSERT_EQ(m->headerData(lubeColumn, Qt::Horizontal).toString(), "출하량");
  ASSERT_TRUE(m->setData(m->index(0, lubeColumn), "99.5"));
  EXPECT_DOUBLE_EQ(f->frame().결과()->value(0, "Lube").toDouble(), 99.5);
  QSqlQuery q(rig.station().connections.database("nhnd1"));
  ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM songjang WHERE lube > 99") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);
  // The current row is NOW_RECNO and is drawn cyan.
  f->grid1->setCurrentIndex(m->index(2, 0));
  EXPECT_EQ(rig.station().g.now_recno, 3);
  EXPECT_EQ(m->data(m->index(2, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 255, 255));
  EXPECT_EQ(m->data(m->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
  rig.dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(f->종료, Qt::LeftButton);
}

TEST(ReportForms, ScheduleFormPicksACustomerAndSiteAndPrintsTheCopies) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  auto* f = qobject_cast<ScheduleReportForm*>(rig.open("출하예정현황"));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->거래처명->isVisibleTo(f));
  QTest::mouseClick(f->Check1, Qt::LeftButton);
  EXPECT_TRUE(f->거래처명->isVisibleTo(f));
  // The customer-and-site list of "국방" customers; the operator takes its second row.
  f->거래처명->setText("국방");
  rig.picks.picks = {1};
  QTest::keyClick(f->거래처명, Qt::Key_Return);
  ASSERT_EQ(rig.picks.shown.size(), 1u);
  EXPECT_EQ(rig.picks.shown[0].제목, " > 거래 자료  < ");
  EXPECT_EQ(rig.picks.shownRows[0].rowCount(), 3);  // the customer's three sites
  EXPECT_EQ(f->거래처코드->text(), "200001");
  EXPECT_EQ(f->현장코드->text(), "0002");
  // Ticking alone changed nothing; the next build lists that site's lines.
  f->현장코드->setText("0001");
  setPeriod(f, D(2026, 1, 31), D(2026, 2, 1));
  EXPECT_EQ(f->grid1->model()->rowCount(), 2);
  EXPECT_EQ(f->grid1->model()->headerData(0, Qt::Horizontal).toString(), "일자");
  EXPECT_EQ(f->frame().보고().인쇄양식(), "yejung1");
  // Right-click empties a name box.
  emit f->현장명->customContextMenuRequested({});
  f->현장명->setText("x");
  emit f->현장명->customContextMenuRequested({});
  EXPECT_TRUE(f->현장명->text().isEmpty());
  // Three copies, each previewed.
  f->인쇄매수->setCurrentIndex(2);
  QTest::mouseClick(f->인쇄, Qt::LeftButton);
  EXPECT_EQ(rig.previews.size(), 3u);
  // Right-click on "인쇄" opens the day view's layout file, whichever view is shown.
  emit f->인쇄->customContextMenuRequested({});
  ASSERT_EQ(rig.edited.size(), 1);
  EXPECT_TRUE(rig.edited[0].endsWith("/yejung.json")) << rig.edited[0].toStdString();
  // No close box: the window's close is refused; only the quit button leaves.
  f->close();
  EXPECT_TRUE(f->isVisible());
  rig.dialogs.answers = {DialogService::Answer::Yes};
  QTest::mouseClick(f->종료, Qt::LeftButton);
  EXPECT_FALSE(f->isVisible());
}

TEST(ReportForms, TicketListLookupTakesTheCustomerAndRebuilds) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  auto* f = qobject_cast<TicketListForm*>(rig.open("자차운행내역"));
  ASSERT_NE(f, nullptr);
  f->시작일자1->Dpk1->setDate(D(2026, 1, 31));
  leave(f->시작일자1->Dpk1);
  f->끝일자1->Dpk1->setDate(D(2026, 2, 1));
  // "_" only matches itself: no customer, both boxes empty, every row listed.
  f->거래처명->setText("_");
  QTest::keyClick(f->거래처명, Qt::Key_Return);
  EXPECT_EQ(rig.picks.shownRows.back().rowCount(), 0);
  EXPECT_TRUE(f->거래처코드->text().isEmpty());
  const int all = f->grid1->model()->rowCount();
  f->거래처명->setText("국방");
  QTest::keyClick(f->거래처명, Qt::Key_Return);
  EXPECT_EQ(f->거래처코드->text(), "200001");
  EXPECT_EQ(f->거래처명->text(), "국방시설본부");
  const int one = f->grid1->model()->rowCount();
  EXPECT_GT(one, 0);
  EXPECT_LT(one, all);
  for (int r = 0; r < one; ++r) EXPECT_EQ(f->frame().결과()->value(r, "SCODE").toString(), "200001");
  // Emptying the name box keeps the filter.
  emit f->거래처명->customContextMenuRequested({});
  EXPECT_TRUE(f->거래처명->text().isEmpty());
  EXPECT_EQ(f->거래처코드->text(), "200001");
  leave(f->끝일자1->Dpk1);
  EXPECT_EQ(f->grid1->model()->rowCount(), one);
  f->close();  // the close box: no question
  EXPECT_TRUE(rig.dialogs.shown.empty()) << rig.dialogs.texts().join("|").toStdString();
}

TEST(ReportForms, ApprovalDialogAndTicketPreviewSwitch) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  ReportForm* f = rig.open("거래처별출하");
  ASSERT_NE(f, nullptr);
  // The dialog: two boxes with new titles, stored by "완 료"; the print shows them.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<ApprovalDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "결재");
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    d->칸수->setText("2");
    emit d->칸수->textEdited("2");
    d->결재[1]->setText("과장");
    emit d->결재[1]->textEdited("과장");
    d->findChild<QPushButton*>("Command1")->click();
  });
  QTest::mouseClick(f->결재난, Qt::LeftButton);
  EXPECT_EQ(rig.station().g.결재칸수, 2);
  EXPECT_EQ(rig.station().g.결재[2][2], "과장");
  f->chk미리보기->setChecked(false);
  QTest::mouseClick(f->인쇄, Qt::LeftButton);
  const QString text = withoutBlanks(pdfText(rig.report()));
  EXPECT_TRUE(text.contains("과장")) << text.toStdString();
  EXPECT_TRUE(text.contains("대리"));
  EXPECT_FALSE(text.contains("실장"));

  // "취  소" leaves the row as it was.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<ApprovalDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->결재[1]->setText("사장");
    emit d->결재[1]->textEdited("사장");
    d->findChild<QPushButton*>("Command2")->click();
  });
  QTest::mouseClick(f->결재난, Qt::LeftButton);
  QTest::mouseClick(f->인쇄, Qt::LeftButton);
  EXPECT_EQ(rig.station().g.결재[2][2], "과장");

  // Right-click on "결재난": the ticket output switch.
  rig.dialogs.answers = {DialogService::Answer::Yes};
  emit f->결재난->customContextMenuRequested({});
  EXPECT_EQ(rig.station().g.송장인쇄, 0);
  rig.dialogs.answers = {DialogService::Answer::No};
  emit f->결재난->customContextMenuRequested({});
  EXPECT_EQ(rig.station().g.송장인쇄, 1);
  f->close();
}

}  // namespace
