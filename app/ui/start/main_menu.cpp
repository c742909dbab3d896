/*
 * Builds the menu bar from two static tables and opens the form behind a chosen entry. Each
 * entry's state is read from the form registry while the bar is built, so a form registered later
 * shows up only after rzelk runs again. A chosen entry goes through guardedAction to open, which
 * hands the form to the shared opener, and closing most report forms leads back to rzelk.
 */
#include "app/ui/start/main_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/core/console.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"

std::vector<MainMenu::Bar> MainMenu::masterBars() {
  return {
      {QStringLiteral("거래처현장관리"), QStringLiteral("현장기초")}, {},
      {QStringLiteral("규격명정보관리"), QStringLiteral("규격")}, {},
      {QStringLiteral("차량/기사 관리"), QStringLiteral("차량")}, {},
      {QStringLiteral("골재 정보 관리"), QStringLiteral("gol")}, {},
      {QStringLiteral("시멘트정보관리"), QStringLiteral("siment")}, {},
      {QStringLiteral("혼화재정보관리"), QStringLiteral("FLY")}, {},
      {QStringLiteral("혼화제정보관리"), QStringLiteral("honhwa")},
  };
}

// An empty element is a separator. A station-only bar must be followed by one, because the menu
// builder drops both together.
std::vector<MainMenu::Bar> MainMenu::reportBars() {
  return {
      {QStringLiteral("출하 예정현황 출력"), QStringLiteral("출하예정현황")}, {},
      {QStringLiteral("거래처별 출하 일보"), QStringLiteral("거래처별출하")}, {},
      {QStringLiteral("송장 발행 내역일보"), QStringLiteral("자차운행내역")}, {},
      {QStringLiteral("송장 시간별 일보"), QStringLiteral("송장일보")}, {},
      {QStringLiteral("차 량 별 출 하 일보"), QStringLiteral("차량별출하")}, {},
      {QStringLiteral("차량별출하상세일보"), QStringLiteral("차량별출하상세일")}, {},
      {QStringLiteral("차량별월별출하일보"), QStringLiteral("차량별월별출하")}, {},
      {QStringLiteral("규 격 별 출 하 일 보"), QStringLiteral("규격별출하")}, {},
      {QStringLiteral("일 자 별 출 하 일 보"), QStringLiteral("일자별출하")}, {},
      {QStringLiteral("월별 출하 내역출력"), QStringLiteral("월별출하내역")}, {},
      // The dispatch station's past-day viewer, opened under `ochul1_name`.
      {QStringLiteral("지난 출하"), QStringLiteral("O_CHUL1"), true}, {},
      {QStringLiteral("자동 공정관리 작업"), QStringLiteral("VANTO1")},
  };
}

void MainMenu::rzelk() {
  QMenuBar* bar = new QMenuBar(&window_);  // the window deletes the old bar
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  QAction* setup = file->addAction(QStringLiteral("Page Set&up..."));
  setup->setObjectName(QStringLiteral("pageSetup"));
  // The callback is looked up when the entry is chosen, so it may be set after the menu is built;
  // until then the entry does nothing.
  QObject::connect(setup, &QAction::triggered, &window_, [this] {
    if (pageSetup_) guardedAction(QStringLiteral("Page Setup"), pageSetup_);
  });
  auto addPopup = [&](const QString& caption, const std::vector<Bar>& bars) {
    QMenu* popup = bar->addMenu(caption);
    for (size_t i = 0; i < bars.size(); ++i) {
      const Bar& b = bars[i];
      // A station-only bar that this station lacks goes with its separator.
      if (b.stationOnly && !forms_.find(b.form)) {
        // Steps over the separator, and the loop's own increment then moves to the next bar.
        // Without O_CHUL1, i goes from 20 to 21 here and on to 22, VANTO1, leaving a single
        // separator before it.
        ++i;
        continue;
      }
      if (b.caption.isEmpty()) {
        popup->addSeparator();
        continue;
      }
      QAction* a = popup->addAction(b.caption);
      a->setObjectName(b.form);
      a->setEnabled(forms_.find(b.form) != nullptr);
      // Copied because b refers into a table that is gone once rzelk returns, while the action
      // lives on.
      const QString form = b.form;
      QObject::connect(a, &QAction::triggered, &window_,
                       [this, form] { guardedAction(form, [this, form] { open(form); }); });
    }
  };
  addPopup(QStringLiteral("기초자료관리"), masterBars());
  addPopup(QStringLiteral("각종일보출력"), reportBars());
  window_.setMenuBar(bar);
  bar->show();
}

void MainMenu::open(const QString& form) {
  const FormRegistry::Entry* e = forms_.find(form);
  if (!e) return;
  // Reports rebuild the menu on closing, except this one, which leaves the bar as it is.
  const bool rerunMenu = e->kind == FormRegistry::Kind::Report && form != QStringLiteral("규격별출하");
  FormOpenRequest request{form, &window_, console_, {}};
  if (rerunMenu) request.onClosed = [this] { rzelk(); };
  openRegisteredForm(forms_, request);
}
