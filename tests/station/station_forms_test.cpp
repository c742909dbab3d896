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

#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/start/main_window.h"
#include "dispatch/schedule/schedule_grid.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ticketpages/ui/manual_ticket_page.h"
#include "dispatch/ticketpages/ui/ticket_list_page.h"
#include "dispatch/ui/car_review.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/console_production.h"
#include "dispatch/ui/page_frame.h"
#include "dispatch/ui/queue_lists.h"
#include "dispatch/ui/shipment_switches_panel.h"
#include "office/ui/office_console_form.h"
#include "office/ui/office_entry_panel.h"
#include "office/ui/office_panels.h"
#include "tests/support/station_rig.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// How a form is closed: its close box, Esc to the control that holds the
// focus, Esc to the form itself (no control holding the focus), or for a form
// without a close box its quit button.
enum class Close { Box, Esc, EscToForm, QuitButton };

const char* closeName(Close c) {
  switch (c) {
    case Close::Box: return "close box";
    case Close::Esc: return "Esc";
    case Close::EscToForm: return "Esc on the form";
    case Close::QuitButton: return "its quit button";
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
  const char* quit = "종료";   // the quit button of a form without a close box
  int windows = 1;             // windows it opens one after the other, each closed the same way
};

void arm(StationRig& rig, Close how, const char* quit) {
  switch (how) {
    case Close::Box: rig.windows.closeBox(); break;
    case Close::Esc: rig.windows.escape(); break;
    case Close::EscToForm: rig.windows.escapeToForm(); break;
    case Close::QuitButton: rig.windows.button(S(quit)); break;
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
    rig.windows.clear();
    for (int i = 0; i < o.windows; ++i) arm(rig, how, o.quit);
    // A form that does not close while its opener waits for it would hold the
    // test for ever: it is failed and taken away instead.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&rig] {
      if (QWidget* stuck = rig.windows.last(); stuck && stuck->isVisible()) {
        ADD_FAILURE() << "the form does not close: " << stuck->windowTitle().toStdString() << " ("
                      << rig.dialogs.texts().join(" | ").toStdString() << ")";
        // A form the registry opened goes; one on its opener's stack is hidden.
        if (stuck->testAttribute(Qt::WA_DeleteOnClose))
          stuck->deleteLater();
        else
          stuck->hide();
      }
    });
    guard.start(15000);
    QPointer<QWidget> opener = o.open(rig);
    ASSERT_TRUE(rig.until([&] { return rig.windows.seen().size() >= seen + o.windows; })) << "no window opened";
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
  out.push_back({"car_disp1 (운행판 차번 칸)",
                 [](StationRig& rig) -> QWidget* {
                   auto* panel = rig.dispatch()->findChild<CarReviewPanel*>();
                   if (!panel) return nullptr;
                   rig.dispatch()->frame(1)->setCurrentIndex(5);
                   rig.click(panel->truckBox());
                   return panel->truckBox();
                 }});
  // The ticket page's restore button takes the ticket keys: F4 the corrected
  // issue (the ticket editor), capital M the water-truck register.
  for (const auto& [form, key] : {std::pair<const char*, const char*>{"zelk_song (송장관리 복구 F4)", "F4"},
                                  std::pair<const char*, const char*>{"o_chul (송장관리 복구 M)", "M"}}) {
    const bool f4 = QString::fromLatin1(key) == QLatin1String("F4");
    Opening o;
    o.form = form;
    // The water-truck register leaves only by "감추기".
    o.closes = {f4 ? Close::Box : Close::QuitButton};
    if (!f4) o.quit = "감추기";
    o.open = [f4](StationRig& rig) -> QWidget* {
                     ConsoleForm& console = *rig.dispatch();
                     // The tickets of a schedule that shipped: picked in the grid, then the page.
                     if (console.frame(1)->currentIndex() != 3) {
                       rig.clickTab(console.frame(1), 1);
                       ScheduleGridView* grid = console.schedulePage()->grid();
                       for (int r = 0; r < grid->gridModel()->rowCount(); ++r)
                         if (grid->gridModel()->row(r).ch > 0) {
                           const QModelIndex cell = grid->model()->index(r, 2);
                           grid->scrollTo(cell);
                           StationRig::click(grid->viewport(), grid->visualRect(cell).center());
                           break;
                         }
                       rig.clickTab(console.frame(1), 3);
                     }
                     QPushButton* restore = console.ticketPage()->button(S("복구 "));
                     restore->setFocus(Qt::TabFocusReason);
                     if (f4)
                       StationRig::press(Qt::Key_F4);
                     else
                       StationRig::type(S("M"));
                     return restore;
    };
    out.push_back(o);
  }
  out.push_back({"생산대기 수정 (대기열 두 번 누름)",
                 [](StationRig& rig) -> QWidget* {
                   QueueList* list = rig.dispatch()->production()->queuePanel()->list(1);
                   const QRect line = list->visualItemRect(list->item(0, 0));
                   StationRig::click(list->viewport(), line.center());
                   StationRig::doubleClick(list->viewport(), line.center());
                   return list;
                 },
                 {Close::Box, Close::Esc}});
  // "송장 인쇄" right-clicked: the master layout, then each plant's, in the layout editor.
  Opening layouts;
  layouts.form = "양식 편집 (송장수동발행 송장 인쇄 오른쪽 누름)";
  layouts.closes = {Close::Box, Close::Esc};
  layouts.windows = 3;
  layouts.open = [](StationRig& rig) -> QWidget* {
    ConsoleForm& console = *rig.dispatch();
    rig.clickTab(console.frame(1), 2);
    auto* page = dynamic_cast<ManualTicketPage*>(console.frame(1)->content(S("송장수동발행")));
    if (!page) return nullptr;
    QTest::mouseClick(page->printButton(), Qt::RightButton);
    return page->printButton();
  };
  out.push_back(layouts);
  out.push_back({"bhap (송장수동발행 몰탈 두 번 누름)",
                 [](StationRig& rig) -> QWidget* {
                   ConsoleForm& console = *rig.dispatch();
                   rig.clickTab(console.frame(1), 2);
                   auto* page = dynamic_cast<ManualTicketPage*>(console.frame(1)->content(S("송장수동발행")));
                   QLineEdit* moltal = page ? page->box(S("moltal")) : nullptr;
                   rig.doubleClick(moltal);
                   return moltal;
                 }});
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
  out.push_back({"일계조회 (도구 단추)",
                 [](StationRig& rig) -> QWidget* {
                   QPushButton* b = rig.office()->toolButton(S("일계조회"));
                   rig.click(b);
                   return b;
                 }});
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
  // A load waits in plant 1's queue (its editor opens on it).
  const Cursor& day = rig.dispatch()->model().예정전체();
  ASSERT_GT(day.rowCount(), 0);
  송장입력 load;
  load.차번호 = "7001";
  load.예정번호 = QString::number(day.value(0, "code").toInt());
  load.생산배합 = load.송장배합 = day.value(0, "bcode").toString();
  load.생산량 = load.송장량 = "6.00";
  ASSERT_TRUE(rig.dispatch()->plants().registration().송장등록("1", {}, {}, load).registered);
  for (const Opening& o : menuForms()) openAndClose(rig, o);
  for (const Opening& o : dispatchForms()) openAndClose(rig, o);
  // The forms the settings popup opens, with the popup open beside the console.
  openSettingsPopup(rig);
  ASSERT_TRUE(rig.until([&] { return !rig.openWindows().isEmpty(); }));
  Opening stationTable;
  stationTable.form = "etc (설정 1호기 배치 오른쪽 누름)";
  stationTable.closes = {Close::Box, Close::Esc};
  stationTable.open = [](StationRig& rig) -> QWidget* {
    QWidget* popup = rig.openWindows().value(0);
    QWidget* box = popup ? popup->findChild<QWidget*>(S("배치수1")) : nullptr;
    if (!box) return nullptr;
    QTest::mouseClick(box, Qt::RightButton);
    return box;
  };
  openAndClose(rig, stationTable);
  for (const Opening& o : {fromSettingsPopup("zelk_song (임의발행)", "임의발행", {Close::Box, Close::EscToForm}),
                           fromSettingsPopup("rview (일보인쇄)", "일보인쇄"),
                           fromSettingsPopup("지정사항", "지정사항"),
                           fromSettingsPopup("wator (물차현황)", "물차현황")})
    openAndClose(rig, o);
  QWidget* popup = rig.openWindows().value(0);
  ASSERT_NE(popup, nullptr);
  rig.click(popup->findChild<QPushButton*>(S("닫기")));
  EXPECT_TRUE(rig.until([&] { return rig.openWindows().isEmpty(); }));
  // Every page of the three frames, chosen by its tab, opens no window and
  // leaves the console taking input.
  for (int frame = 1; frame <= 3; ++frame) {
    PageFrame* pages = rig.dispatch()->frame(frame);
    for (int page = 0; page < pages->count(); ++page) {
      SCOPED_TRACE(pages->tabText(page).toStdString());
      rig.clickTab(pages, page);
      EXPECT_EQ(pages->currentIndex(), page);
      EXPECT_TRUE(rig.openWindows().isEmpty());
      takesInputAgain(rig, pages, nullptr);
    }
  }
  EXPECT_TRUE(rig.dialogs.texts().filter(S("오류")).isEmpty()) << rig.dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(rig.exitByItsOwnButton());
}

TEST(StationForms, EveryFormOfTheOfficeStationClosesAndTheStationEndsByItsOwnExit) {
  StationRig::Options options;
  options.markers = {S("pum.txt")};  // the tool button "일계조회"
  StationRig rig(Variant::Office, options);
  ASSERT_TRUE(rig.ok()) << rig.error.toStdString();
  for (const Opening& o : menuForms()) openAndClose(rig, o);
  for (const Opening& o : officeForms()) openAndClose(rig, o);
  EXPECT_TRUE(rig.exitByItsOwnButton());
}
