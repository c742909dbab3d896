/*
 * Drives the browser's windows through their widgets, as a user would, and checks what then shows
 * in the grid, the boxes, the scripted dialogs and the table itself. FormRig joins a TableBrowser
 * and its form to the rig's store, dialogs and globals; a test queues a table path in the chooser,
 * and start() or button 5 opens it. After that, clicks and edits pass through the form to the
 * browser, and the results are read back from either side. The last tests do the same for the wait
 * screen and the program edit form.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/browser/program_edit_form.h"
#include "app/ui/browser/table_browser_form.h"
#include "app/ui/browser/table_browser_model.h"
#include "app/ui/browser/wait_screen.h"
#include "tests/browser/browser_rig.h"

namespace {

using maintenance::TableBrowser;

// The form refers to the browser, and the browser to the store, dialogs and globals of the base
// class. Members are built in the order they are declared, so the browser must stay above the
// form.
struct FormRig : BrowserRig {
  explicit FormRig(int rows = 40) : BrowserRig(rows) {}
  TableBrowser browser{store, dialogs, g};
  TableBrowserForm form{browser, chooser, dialogs};
  template <class T>
  T* find(const char* name) {
    // Looks the widget up by object name and type. It gives nullptr when either does not match,
    // and the tests use the result unchecked, so a renamed widget crashes them instead of failing
    // an expectation.
    return form.findChild<T*>(QString::fromLatin1(name));
  }
  void click(int n) { QTest::mouseClick(form.button(n), Qt::LeftButton); }
  QString cell(int row, int column) { return form.grid()->model()->index(row, column).data().toString(); }
};

TEST(TableBrowserForm, OnlyChoosingAndLeavingWorkUntilATableIsOpen) {
  FormRig rig;
  rig.form.start();  // the opening dialog is cancelled
  EXPECT_EQ(rig.form.grid()->model()->rowCount(), 0);
  EXPECT_EQ(rig.find<QLineEdit>("Text2")->text(), "0");
  // Button 2 leaves the form and button 5 opens a table; the other seven need an open table.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(rig.form.button(n)->isEnabled(), n == 2 || n == 5) << n;
  EXPECT_FALSE(rig.find<QCheckBox>("Check1")->isEnabled());
  EXPECT_FALSE(rig.find<QComboBox>("Combo1")->isEnabled());
  EXPECT_FALSE(rig.find<QPushButton>("Command2")->isEnabled());
  // A disabled button stops only clicks, so the command itself must also refuse. Button 3 would
  // ask its packing question, which is why an empty dialog list proves that nothing ran.
  rig.form.exe("_command3");  // even called by name: nothing happens
  EXPECT_TRUE(rig.dialogs.shown.empty());

  rig.chooser.tables = {BrowserRig::kPath};
  rig.click(5);
  for (int n = 1; n <= 9; ++n) EXPECT_TRUE(rig.form.button(n)->isEnabled()) << n;
  EXPECT_EQ(rig.find<QLineEdit>("Text2")->text(), "40");
  EXPECT_EQ(rig.find<QLineEdit>("Text5")->text(), BrowserRig::kPath);
  // "(NONE)" plus the four fields of the table.
  EXPECT_EQ(rig.find<QComboBox>("Combo2")->count(), 5);
  EXPECT_EQ(rig.form.grid()->columnWidth(0), 80);
}

TEST(TableBrowserForm, MarkShowAndPackThroughTheButtons) {
  FormRig rig;
  rig.chooser.tables = {BrowserRig::kPath};
  rig.form.start();
  // Marks can be ticked only while their column is shown. Marked rows also stay in the view then,
  // so marking row 0 does not shift rows 5 and 9.
  rig.find<QCheckBox>("Check1")->setChecked(true);
  auto* model = rig.form.grid()->model();
  ASSERT_EQ(model->columnCount(), 5);  // the deletion-mark column first
  for (int row : {0, 5, 9}) ASSERT_TRUE(model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole));
  rig.find<QCheckBox>("Check1")->setChecked(false);
  // The three marked rows are only hidden here: 40 - 3 = 37. Button 3 below removes them from the
  // table.
  EXPECT_EQ(model->rowCount(), 37);
  EXPECT_EQ(model->columnCount(), 4);

  rig.dialogs.answers = {DialogService::Answer::Yes};
  rig.click(3);
  EXPECT_EQ(rig.dialogs.shown.back().text, "자료 정리 합니까?");
  EXPECT_EQ(rig.find<QLineEdit>("Text2")->text(), "37");
  // Packing reopens the table, which puts the sort lists back.
  EXPECT_EQ(rig.find<QComboBox>("Combo1")->currentText(), "(NONE)");
}

TEST(TableBrowserForm, SortListsAndPagingMoveTheGrid) {
  FormRig rig;
  rig.chooser.tables = {BrowserRig::kPath};
  rig.form.start();
  // Choosing a field alone does not sort; button 6 applies the lists.
  rig.find<QComboBox>("Combo1")->setCurrentText("qty");
  rig.click(6);
  // Row 40 has the smallest quantity; the current record stays record 1, now last.
  EXPECT_EQ(rig.cell(0, 2), "0.00");
  EXPECT_EQ(rig.find<QSpinBox>("Text3")->value(), 40);
  rig.find<QSpinBox>("Text3")->setValue(1);
  // Position and record number part ways once the view is sorted: position 1 now holds record 40.
  EXPECT_EQ(rig.browser.no_recno(), 40);

  QTest::mouseClick(rig.find<QPushButton>("Command2"), Qt::LeftButton);
  EXPECT_EQ(rig.find<QSpinBox>("Text3")->value(), 19);
  // Text3 counts from 1 and the grid's rows from 0, so position 19 is row 18.
  EXPECT_EQ(rig.form.grid()->currentIndex().row(), 18);
  // The first click goes from 19 to 1, the second has no full page left above it.
  QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton);
  QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton);  // 1 - 18 < 1: stays
  EXPECT_EQ(rig.find<QSpinBox>("Text3")->value(), 1);

  // Choosing a grid row moves the position box.
  rig.form.grid()->setCurrentIndex(rig.form.grid()->model()->index(6, 1));
  EXPECT_EQ(rig.find<QSpinBox>("Text3")->value(), 7);
  // The current row has a colour of its own; its neighbour shows the ordinary one.
  EXPECT_EQ(rig.form.grid()->model()->index(6, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(240, 208, 48));
  EXPECT_EQ(rig.form.grid()->model()->index(5, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(40, 148, 255));
}

TEST(TableBrowserForm, KoreanTypedIntoACellIsStored) {
  FormRig rig(3);
  rig.chooser.tables = {BrowserRig::kPath};
  rig.form.start();
  rig.form.show();
  rig.form.activateWindow();
  // The cell editor needs keyboard focus, which it gets reliably only in an active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.form));
  const QModelIndex idx = rig.form.grid()->model()->index(1, 0);
  rig.form.grid()->setCurrentIndex(idx);
  rig.form.grid()->edit(idx);
  auto* editor = rig.form.grid()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // The committed text replaces the selection, so without this the old name would remain beside
  // the new one.
  editor->selectAll();
  // Composed Hangul reaches a widget as the commit string of an input method event, not as key
  // presses, so QTest's key functions would not take this path. The apostrophe checks that a quote
  // in the text is stored unchanged.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("김'씨네"));
  QCoreApplication::sendEvent(editor, &commit);
  EXPECT_EQ(editor->text(), "김'씨네");
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate commits through a queued call
  EXPECT_TRUE(rig.dialogs.shown.empty());
  // Nothing is sorted, so grid row 1 is record 2.
  EXPECT_EQ(rig.table().record(2)["name"].toString(), "김'씨네");
}

// Ctrl+P in the grid's first column notes the widths of its field columns.
TEST(TableBrowserForm, CtrlPInTheFirstColumnWritesTheColumnWidths) {
  FormRig rig;
  rig.chooser.tables = {BrowserRig::kPath};
  rig.form.show();
  rig.form.start();
  const QString report = rig.wf.root() + "/REPORT1.DOC";
  QTableView* grid = rig.form.grid();
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
  EXPECT_FALSE(QFile::exists(report)) << "only in the first column";
  for (bool marks : {false, true}) {
    SCOPED_TRACE(marks);
    // Both the file and the dialog list are cleared for this pass, or leftovers of the pass before
    // could satisfy the checks.
    QFile::remove(report);
    rig.find<QCheckBox>("Check1")->setChecked(marks);  // the deletion mark is no field's column
    // The first field sits in grid column 0, or in column 1 when the marks take column 0.
    grid->setCurrentIndex(grid->model()->index(0, marks ? 1 : 0));
    rig.dialogs.shown.clear();
    QTest::keyClick(grid, Qt::Key_P, Qt::ControlModifier);
    QFile f(report);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\r');
    ASSERT_GE(lines.size(), 4);
    // The number is right-aligned in four places, so a width of 80 is written as two blanks and
    // "80".
    EXPECT_EQ(lines[0], QStringLiteral("grid1 column1 width %1").arg(TableBrowser::columnWidth(rig.browser.fields()[0]), 4).toUtf8());
    ASSERT_EQ(rig.dialogs.shown.size(), 1u);
    EXPECT_EQ(rig.dialogs.shown[0].text.count('\n'), 3);  // four fields
  }
}

TEST(TableBrowserForm, OnlyTheExitButtonClosesIt) {
  FormRig rig(2);
  rig.chooser.tables = {BrowserRig::kPath};
  rig.form.start();
  rig.form.show();
  // A value other than empty is needed to see that leaving clears it.
  rig.g.look_code = "DBF";
  EXPECT_FALSE(rig.form.close());
  EXPECT_TRUE(rig.form.isVisible());
  QSignalSpy finished(&rig.form, &TableBrowserForm::finished);
  rig.click(2);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(rig.form.isVisible());
  EXPECT_EQ(rig.g.look_code, "");
}

TEST(WaitScreen, SitsInsideTheMainWindowCountsAndGoesOnRightClick) {
  QWidget main;
  main.setGeometry(100, 50, 800, 600);
  WaitScreen w(&main, QString());
  // Two pixels in from the main window's corner and nine smaller each way: 800 - 9 = 791 and 600 -
  // 9 = 591.
  EXPECT_EQ(w.geometry(), QRect(102, 52, 791, 591));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  w.show();
  // Called directly, so the test need not wait for seconds to pass.
  w.tick();
  w.tick();
  EXPECT_EQ(w.seconds(), 2);
  EXPECT_EQ(w.findChild<QLineEdit*>("counter")->text(), "2");
  QSignalSpy wanted(&w, &WaitScreen::closeBoxWanted);
  QTest::mouseClick(w.logo(), Qt::RightButton);
  EXPECT_EQ(wanted.count(), 1);
  EXPECT_FALSE(w.isVisible());
}

TEST(ProgramEditForm, NoKindReturnsToTheMainFormAndEtcLeavesAStar) {
  QWidget main;
  Globals g;
  {
    ProgramEditForm form(g, &main);
    EXPECT_FALSE(main.isEnabled());
    // With no kind chosen, the button only hands control back: the main window is enabled again
    // and look_code stays empty.
    QTest::mouseClick(form.editButton(), Qt::LeftButton);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(g.look_code, "");
  }
  // The first form is gone by now, so this one starts with no kind chosen.
  ProgramEditForm form(g, &main);
  QSignalSpy chosen(&form, &ProgramEditForm::kindChosen);
  EXPECT_FALSE(form.kinds()->button(0)->isEnabled());  // no form designer in this build
  EXPECT_EQ(form.kinds()->button(4)->text(), "ETC");
  form.kinds()->button(4)->setChecked(true);
  QTest::mouseClick(form.editButton(), Qt::LeftButton);
  EXPECT_EQ(g.look_code, "*");
  EXPECT_EQ(chosen.count(), 1);
}

}  // namespace
