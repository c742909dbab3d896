// Every form either station opens, opened as the operator opens it (a menu
// entry, a console button, a list's choice, a click on a grid, a key) on a
// started station with its plant link and polls running, and closed by its
// close box and, where the form takes Esc, by Esc: afterwards it is gone, no
// window waits, the console and the opener take input again, and at the end
// the station ends by its own exit button.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "car_review.h"
#include "console_form.h"
#include "cursor_list.h"
#include "main_window.h"
#include "office_console_form.h"
#include "office_entry_panel.h"
#include "office_panels.h"
#include "page_frame.h"
#include "queue_lists.h"
#include "schedule_grid.h"
#include "schedule_grid_view.h"
#include "schedule_page.h"
#include "shipment_switches_panel.h"
#include "station_rig.h"
#include "ticket_list_page.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// How a form is closed: its close box, Esc to the control that holds the
// focus, Esc to the form itself (no control holding the focus), or for a form
// without a close box its quit button "종료".
enum class Close { Box, Esc, EscToForm, QuitButton };

const char* closeName(Close c) {
  switch (c) {
    case Close::Box: return "close box";
    case Close::Esc: return "Esc";
    case Close::EscToForm: return "Esc on the form";
    case Close::QuitButton: return "종료";
  }
  return "";
}

// One form and the operator's way to it.
struct Opening {
  const char* form;
  // Does what the operator does to open the form; returns the widget it was
  // opened from (null for a menu entry: the menu is looked at instead).
  std::function<QWidget*(StationRig&)> open;
  std::vector<Close> closes = {Close::Box};
  const char* menu = nullptr;  // the main menu's entry that opens it
};

void arm(StationRig& rig, Close how) {
  switch (how) {
    case Close::Box: rig.windows.closeBox(); break;
    case Close::Esc: rig.windows.escape(); break;
    case Close::EscToForm: rig.windows.escapeToForm(); break;
    case Close::QuitButton: rig.windows.button(S("종료")); break;
  }
}

// Whether the station takes input again: no window holds it, the console is
// on, the opener can be used.
void takesInputAgain(StationRig& rig, QWidget* opener, const char* menu) {
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(rig.station().dspch->consoleEnabled());
  EXPECT_TRUE(rig.window().isEnabled());
  if (opener) {
    EXPECT_TRUE(opener->isVisible());
    EXPECT_TRUE(opener->isEnabled());
    EXPECT_TRUE(opener->window()->isEnabled());
  }
  if (menu) {
    QAction* again = rig.menuAction(S(menu));
    ASSERT_NE(again, nullptr) << menu;
    EXPECT_TRUE(again->isEnabled());
  }
}

void openAndClose(StationRig& rig, const Opening& o) {
  for (Close how : o.closes) {
    SCOPED_TRACE(std::string(o.form) + " by " + closeName(how));
    const QList<QWidget*> before = rig.openWindows();
    const qsizetype seen = rig.windows.seen().size();
    arm(rig, how);
    // A form that does not close while its opener waits for it would hold the
    // test for ever: it is failed and taken away instead.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&rig] {
      if (QWidget* stuck = rig.windows.last(); stuck && stuck->isVisible()) {
        ADD_FAILURE() << "the form does not close: " << stuck->windowTitle().toStdString();
        // A form the registry opened goes; one on its opener's stack is hidden.
        if (stuck->testAttribute(Qt::WA_DeleteOnClose))
          stuck->deleteLater();
        else
          stuck->hide();
      }
    });
    guard.start(15000);
    QPointer<QWidget> opener = o.open(rig);
    ASSERT_TRUE(rig.until([&] { return rig.windows.seen().size() > seen; })) << "no window opened";
    QPointer<QWidget> form = rig.windows.last();
    EXPECT_TRUE(rig.until([&] { return !form || !form->isVisible(); })) << "the form stays open";
    StationRig::settle();
    EXPECT_FALSE(rig.windows.pending()) << "the close was not used";
    rig.windows.clear();
    EXPECT_EQ(rig.openWindows(), before);
    takesInputAgain(rig, opener, o.menu);
  }
}

Opening menu(const char* form, std::vector<Close> closes = {Close::Box}) {
  Opening o;
  o.form = form;
  o.menu = form;
  o.closes = std::move(closes);
  o.open = [form](StationRig& rig) -> QWidget* {
    QAction* a = rig.menuAction(S(form));
    if (!a || !a->isEnabled()) {
      ADD_FAILURE() << "no menu entry for " << form;
      return nullptr;
    }
    a->trigger();
    return nullptr;
  };
  return o;
}

// The forms of the main menu, the same on both stations.
std::vector<Opening> menuForms() {
  return {menu("현장기초", {Close::Box, Close::EscToForm}),
          menu("규격", {Close::Box, Close::Esc}),
          menu("차량"),
          menu("gol"),
          menu("siment"),
          menu("FLY"),
          menu("honhwa"),
          menu("출하예정현황", {Close::QuitButton}),
          menu("거래처별출하"),
          menu("자차운행내역"),
          menu("송장일보"),
          menu("차량별출하"),
          menu("차량별출하상세일"),
          menu("차량별월별출하"),
          menu("규격별출하"),
          menu("일자별출하"),
          menu("월별출하내역"),
          menu("VANTO1", {Close::Box, Close::EscToForm})};
}

void doubleClickHeader(QHeaderView* header, int section) {
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// ---------------------------------------------------------------- dispatch

ShipmentSwitchPanel* switches(StationRig& rig) { return rig.dispatch()->findChild<ShipmentSwitchPanel*>(); }

QWidget* openSettingsPopup(StationRig& rig) {
  QPushButton* b = switches(rig)->settingsButton();
  rig.click(b);
  return b;
}

// A form the settings popup opens: the popup first, then its button.
Opening fromSettingsPopup(const char* form, const char* button, std::vector<Close> closes = {Close::Box}) {
  Opening o;
  o.form = form;
  o.closes = std::move(closes);
  o.open = [button](StationRig& rig) -> QWidget* {
    QWidget* popup = rig.dispatch()->window()->findChild<QWidget*>(S("설정메뉴"), Qt::FindDirectChildrenOnly);
    if (!popup || !popup->isVisible()) {
      ADD_FAILURE() << "the settings popup is not open";
      return nullptr;
    }
    auto* b = popup->findChild<QPushButton*>(S(button));
    rig.click(b);
    return b;
  };
  return o;
}

std::vector<Opening> dispatchForms() {
  std::vector<Opening> out;
  out.push_back({"설정메뉴", openSettingsPopup, {Close::Box, Close::Esc}});
  out.push_back({"mixbrow1 (출하설정 배합)",
                 [](StationRig& rig) -> QWidget* {
                   QComboBox* mix = switches(rig)->mixSets();
                   rig.choose(mix, S("2 번배합"));
                   return mix;
                 },
                 {Close::Box, Close::Esc}});
  out.push_back({"CAR_DISP (예정관리 차수)",
                 [](StationRig& rig) -> QWidget* {
                   ScheduleGridView* grid = rig.dispatch()->schedulePage()->grid();
                   int row = -1;
                   for (int r = 0; r < grid->gridModel()->rowCount() && row < 0; ++r)
                     if (grid->gridModel()->row(r).ch > 0) row = r;
                   if (row < 0) {
                     ADD_FAILURE() << "no schedule has shipped";
                     return nullptr;
                   }
                   const QModelIndex cell = grid->model()->index(row, 예정격자::차수열 - 1);
                   grid->scrollTo(cell);
                   StationRig::rightClick(grid->viewport(), grid->visualRect(cell).center());
                   return grid;
                 },
                 {Close::Box, Close::Esc}});
  out.push_back({"pick list (예정관리 거래처명)",
                 [](StationRig& rig) -> QWidget* {
                   QLineEdit* name = rig.dispatch()->schedulePage()->box(예정입력상자::칸::거래처명);
                   rig.click(name);
                   StationRig::press(Qt::Key_Return);
                   return name;
                 },
                 {Close::Esc}});
  out.push_back({"CAR (차량별출하현황 운행판)",
                 [](StationRig& rig) -> QWidget* {
                   auto* panel = rig.dispatch()->findChild<CarReviewPanel*>();
                   if (!panel) return nullptr;
                   rig.dispatch()->frame(1)->setCurrentIndex(5);
                   rig.doubleClick(panel->truckCaption());
                   return panel->truckCaption();
                 }});
  return out;
}

// ------------------------------------------------------------------ office

Opening action(const char* item, std::vector<Close> closes = {Close::Box}) {
  Opening o;
  o.form = item;
  o.closes = std::move(closes);
  o.open = [item](StationRig& rig) -> QWidget* {
    QComboBox* list = rig.office()->actionList();
    rig.choose(list, S(item));
    return list;
  };
  return o;
}

std::vector<Opening> officeForms() {
  std::vector<Opening> out{action(" 일보출력"), action(" 송장확인", {Close::Box, Close::Esc}),
                           action(" 송장발행", {Close::Box, Close::EscToForm}),
                           action(" 동하중(1)", {Close::Box, Close::EscToForm})};
  out.push_back({"ger (거 래 처 머리)",
                 [](StationRig& rig) -> QWidget* {
                   OfficeScheduleGrid* grid = rig.office()->scheduleGrid();
                   doubleClickHeader(grid->horizontalHeader(), OfficeScheduleGrid::Customer);
                   return grid;
                 }});
  out.push_back({"bhap (SNO 머리)",
                 [](StationRig& rig) -> QWidget* {
                   OfficeScheduleGrid* grid = rig.office()->scheduleGrid();
                   doubleClickHeader(grid->horizontalHeader(), OfficeScheduleGrid::GradeCode);
                   return grid;
                 }});
  out.push_back({"car_disp (차수)",
                 [](StationRig& rig) -> QWidget* {
                   OfficeScheduleGrid* grid = rig.office()->scheduleGrid();
                   const Cursor& day = rig.office()->model().예정();
                   int row = -1;
                   for (int r = 0; r < day.rowCount() && row < 0; ++r)
                     if (day.value(r, "ch").toDouble() > 0) row = r;
                   if (row < 0) {
                     ADD_FAILURE() << "no schedule has shipped";
                     return nullptr;
                   }
                   const QModelIndex cell = grid->model()->index(row, OfficeScheduleGrid::Trucks);
                   grid->scrollTo(cell);
                   StationRig::rightClick(grid->viewport(), grid->visualRect(cell).center());
                   return grid;
                 },
                 {Close::Box, Close::Esc}});
  out.push_back({"mixbrow1 (Combo3)",
                 [](StationRig& rig) -> QWidget* {
                   QComboBox* sets = rig.office()->entryPanel()->mixSet();
                   rig.choose(sets, S("2 번배합"));
                   return sets;
                 },
                 {Close::Box, Close::Esc}});
  out.push_back({"pick list (거래처명)",
                 [](StationRig& rig) -> QWidget* {
                   QLineEdit* name = rig.office()->entryPanel()->box(S("거래처명"));
                   rig.click(name);
                   StationRig::press(Qt::Key_Return);
                   return name;
                 },
                 {Close::Esc}});
  return out;
}

}  // namespace

TEST(StationForms, EveryFormOfTheDispatchStationClosesAndTheStationEndsByItsOwnExit) {
  StationRig rig(Variant::Dispatch);
  if (rig.skipped()) GTEST_SKIP() << rig.error.toStdString();
  ASSERT_TRUE(rig.ok()) << rig.error.toStdString();
  for (const Opening& o : menuForms()) openAndClose(rig, o);
  for (const Opening& o : dispatchForms()) openAndClose(rig, o);
  // The forms the settings popup opens, with the popup open beside the console.
  openSettingsPopup(rig);
  ASSERT_TRUE(rig.until([&] { return !rig.openWindows().isEmpty(); }));
  for (const Opening& o : {fromSettingsPopup("zelk_song (임의발행)", "임의발행", {Close::Box, Close::EscToForm}),
                           fromSettingsPopup("rview (일보인쇄)", "일보인쇄"),
                           fromSettingsPopup("지정사항", "지정사항"),
                           fromSettingsPopup("wator (물차현황)", "물차현황")})
    openAndClose(rig, o);
  QWidget* popup = rig.openWindows().value(0);
  ASSERT_NE(popup, nullptr);
  rig.click(popup->findChild<QPushButton*>(S("닫기")));
  EXPECT_TRUE(rig.until([&] { return rig.openWindows().isEmpty(); }));
  EXPECT_TRUE(rig.dialogs.texts().filter(S("오류")).isEmpty()) << rig.dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(rig.exitByItsOwnButton());
}

TEST(StationForms, EveryFormOfTheOfficeStationClosesAndTheStationEndsByItsOwnExit) {
  StationRig rig(Variant::Office);
  ASSERT_TRUE(rig.ok()) << rig.error.toStdString();
  for (const Opening& o : menuForms()) openAndClose(rig, o);
  for (const Opening& o : officeForms()) openAndClose(rig, o);
  EXPECT_TRUE(rig.exitByItsOwnButton());
}
