#include "dispatch/ui/console_production.h"

#include <QPointer>

#include "app/ui/operator_focus.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/schedule/ui/status_groups.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/entry_panel_widget.h"
#include "dispatch/ui/queue_lists.h"

ConsoleProduction::ConsoleProduction(ConsoleForm& console, Station& station, PickList& picks, Previewer previewer)
    : QObject(&console), console_(console), st_(station), picks_(picks), previewer_(std::move(previewer)) {
  ConsoleForm* c = &console_;
  ConsoleModel* model = &console_.model();
  entry_ = new ProductionEntryPanel(
      st_, picks_,
      [this, c, model](int) {
        생산입력판::연결 hooks;
        hooks.예정목록 = [this, model] {
          // The list as the schedule grid last left it (`rye_disp`).
          const auto shown = st_.cursors.get(QStringLiteral("rye_disp"));
          return shown ? *shown : model->예정전체();
        };
        hooks.차량목록 = [model] {
          Cursor trucks(QStringList{QStringLiteral("cno"), QStringLiteral("name")});
          for (const 차량일운행::행& r : model->운행표().rows()) trucks.appendRow({r.cno, r.name});
          return trucks;
        };
        hooks.송장등록 = [this, c](const QString& plant, const QString& saho, const QString& hyun, const 송장입력& in) {
          if (!c->plants().isOpen()) {
            RegistrationResult none;
            none.refusal = QStringLiteral("생산대기를 열지 못해 등록할 수 없습니다.");
            st_.dialogs.show({none.refusal, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
            return none;
          }
          return c->plants().registration().송장등록(plant, saho, hyun, in);
        };
        hooks.예정격자초점 = [c] { c->focusScheduleGrid(); };
        return hooks;
      },
      &console_);

  SchedulePage::Services s;
  s.pickList = &picks_;
  s.panel = entry_;
  s.statusActions = &console_.ticketStatus();
  s.dayRows = [model](const QDate& day, Cursor* out, QString* error) { return model->예정읽기(day, out, error); };
  s.showScheduleTickets = [c](int code) { c->거래처별출하현황1(code); };
  schedulePage_ = new SchedulePage(st_, s, &console_);
  schedulePage_->setFocusProxy(schedulePage_->grid());
  schedulePage_->setGridHeight(console_.scheduleGridHeight());

  connect(model, &ConsoleModel::scheduleGridChanged, this, [this] { bindSchedules(); });
  // A reload gives the grid the focus only when that takes nothing from the
  // operator (a box being typed into here or on a form over the console).
  connect(model, &ConsoleModel::focusScheduleGridRequested, this, [this] {
    if (schedulePage_ && reloadMayFocus(schedulePage_->grid())) schedulePage_->focusGrid();
  });
  connect(&console_, &ConsoleForm::scheduleGridHeightChanged, this, [this](int pixels) {
    if (schedulePage_) schedulePage_->setGridHeight(pixels);
  });
  connect(schedulePage_, &QObject::destroyed, this, [this] { schedulePage_ = nullptr; });
}

void ConsoleProduction::bindSchedules() {
  if (!schedulePage_) return;
  ConsoleModel& m = console_.model();
  // While the operator types, the grid stays on the schedule it shows, found
  // again by its number; the bind itself picks nothing, so the entry panel
  // keeps what was typed.
  const std::optional<예정> shown = typingFocus() ? schedulePage_->currentSchedule() : std::nullopt;
  schedulePage_->bindDay(m.예정전체());
  if (shown && schedulePage_->grid()->gridModel()->rowOf(shown->code) >= 0) {
    schedulePage_->placeOn(shown->code);
    return;
  }
  // Otherwise it goes back to the schedule the day load names (the ticket issued last).
  if (m.예정바인드() && m.예정현재() > 0)
    schedulePage_->placeOn(m.예정격자().value(m.예정현재(), QStringLiteral("code")).toInt());
}

bool ConsoleProduction::scheduleExists(int code) const {
  const Cursor& rows = console_.model().예정전체();
  for (int r = 0; r < rows.rowCount(); ++r)
    if (rows.value(r, QStringLiteral("code")).toInt() == code) return true;
  return false;
}

void ConsoleProduction::placePanels() {
  ConsoleForm* c = &console_;
  console_.installPanel(QStringLiteral("생산입력"), entry_);
  // Page 1's status group: never shown by the console.
  QWidget* page1 = console_.panel(QStringLiteral("예정상태"));
  statusGroup_ = new StatusPageGroup(
      st_, [c] { c->grid3_ini(); }, page1);
  console_.installPanel(QStringLiteral("예정상태"), statusGroup_);

  queues_ = new QueueListPanel(st_, console_.plants(), [this](int code) { return scheduleExists(code); });
  console_.installPanel(QStringLiteral("대기열"), queues_);
  if (!console_.plants().isOpen()) return;
  PlantTicketIssuer& issuer = console_.plants().issuer();
  issuer.printer().previewer = previewer_;
  issuer.onIssued = [queues = QPointer<QueueListPanel>(queues_)](const PlantTicketIssuer::Issued&) {
    if (queues) queues->refresh();
  };
}
