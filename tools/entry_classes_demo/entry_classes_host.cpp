/*
 * Joins a schedule entry box, an order picker, a production-entry panel and the queue lists into
 * one widget around a shared plant host. The constructor opens the plants first, then builds the
 * panels and ends with a first load of the data. The entry panel reaches back through hooks: it
 * asks for a truck or a mix and gets a padded "code name" string, or an empty one if nothing was
 * chosen. Orders and queues are reloaded together by tot_yejung, which the panel can also call
 * through a hook.
 */
#include "tools/entry_classes_demo/entry_classes_host.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/start/form_opener.h"
#include "dispatch/classes/ui/older_entry_widget.h"
#include "dispatch/classes/ui/order_picker_widget.h"
#include "dispatch/ui/queue_lists.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The typed working date wins; if it does not parse, as when it is empty, ddate is used instead.
QDate workDate(const Globals& g) {
  const QDate d = dates::parse(g.yydate);
  return d.isValid() ? d : g.ddate;
}

}  // namespace

ScheduleEntryInput::ScheduleEntryInput(Globals& g, QLabel* messages, QWidget* parent)
    : QGroupBox(S("예정입력"), parent), g_(g) {
  setObjectName(QStringLiteral("yej_input1"));
  auto* row = new QHBoxLayout(this);
  for (const char* name : {"Text18", "Text19", "Text20", "Text21"}) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    e->setFixedWidth(
        QLatin1String(name) == QLatin1String("Text19") || QLatin1String(name) == QLatin1String("Text21") ? 150 : 60);
    row->addWidget(e);
  }
  location_ = new QLineEdit(this);
  location_->setObjectName(QStringLiteral("tasul"));
  location_->hide();  // the pouring location travels hidden
  register_ = new QPushButton(S("등록"), this);
  row->addWidget(location_);
  row->addWidget(register_);
  row->addStretch();
  // The order fields are read from the globals at the click, not when the box is built, so the
  // message shows the order current at that moment.
  connect(register_, &QPushButton::clicked, this, [this, messages] {
    messages->setText(S("주문 ") + g_.ii_scode + u' ' + g_.ii_date + QStringLiteral(" %1번").arg(g_.ii_seq) +
                      S(" 타설위치 ") + g_.ttasul_cd + u' ' + location_->text());
  });
}

// Initialisation follows the declaration order in the class: ownPicks_ must exist before picks_
// may refer to it, and timers_ before plants_. A picker passed in by the caller is used as is, and
// ownPicks_ then stays null.
EntryClassesHost::EntryClassesHost(Station& station, QWidget* parent, PickList* picks)
    : QWidget(parent),
      st_(station),
      ownPicks_(picks ? nullptr : std::make_unique<WidgetPickList>(this)),
      picks_(picks ? *picks : *ownPicks_),
      plants_(station, *this, timers_) {
  setObjectName(QStringLiteral("entryClassesHost"));
  messages_ = new QLabel(this);
  messages_->setObjectName(QStringLiteral("message"));
  QString why;
  // The callback tells whether the working date already has a schedule row for the given code; a
  // failed query counts as no.
  const bool open = plants_.open(
      [this](int code) {
        const 처리결과 r = st_.router.데이타처리("code", "yejung", "date = ?d AND code = ?c", S("v_exists"), S("R"),
                                                 {{S("d"), workDate(st_.g)}, {S("c"), code}});
        return r && r.행수 > 0;
      },
      &why);
  // A failed open is reported, but construction goes on, so the panels below are created in either
  // case.
  if (!open) st_.dialogs.stop(why);

  // Must precede the order picker, which takes this box as its target.
  yej_ = new ScheduleEntryInput(st_.g, messages_, this);
  orders_ = new OrderPickerBox(st_.g, *yej_, this);
  orders_->setTitle(S("주문"));

  구생산지시::연결 hooks;
  hooks.안내 = [this](const QString& t) { messages_->setText(t); };
  // Reads the whole truck table and filters it here by substring: "12" keeps both "0123" and
  // "1201", and empty input keeps every row.
  hooks.차량선택 = [this](const QString& typed) {
    const 처리결과 r = st_.router.데이타처리("cno, name", "car", "", OrderBy("cno"), S("v_car_pick"), S("R"));
    const auto all = st_.cursors.get(S("v_car_pick"));
    if (!r || !all) return QString();
    const Cursor kept = all->filtered(
        [&](const Cursor& c, int i) { return c.value(i, S("cno")).toString().trimmed().contains(typed.trimmed()); });
    목록모양 shape;
    shape.제목 = S("> 차 량 선 택  <");
    shape.열 = {{S("차No"), 6, S("cno"), {}}, {S(" 이  름 "), 10, S("name"), {}}};
    shape.위 = 6;
    shape.아래 = 20;
    shape.왼쪽 = 30;
    shape.오른쪽 = 52;
    const int chosen = picks_.pick(shape, kept, 0);
    if (chosen < 0) return QString();
    // The number is padded to 4 characters and a space follows, so the name starts at offset 5
    // even for a short number such as "12".
    return kept.value(chosen, S("cno")).toString().trimmed().leftJustified(4) + u' ' +
           kept.value(chosen, S("name")).toString().trimmed();
  };
  hooks.배합선택 = [this](const QString& code) {
    const 처리결과 r =
        st_.router.데이타처리("d14_code, d14_name", "pdmx140", "", OrderBy("d14_code"), S("v_bhap_pick"), S("R"));
    const auto all = st_.cursors.get(S("v_bhap_pick"));
    if (!r || !all) return QString();
    목록모양 shape;
    shape.제목 = S(" > 배합 자료  < ");
    shape.열 = {{S(" 배합코드"), 10, S("d14_code"), {}}, {S(" 배합명 "), 20, S("d14_name"), {}}};
    shape.위 = 6;
    shape.아래 = 20;
    shape.왼쪽 = 30;
    shape.오른쪽 = 64;
    // Preselects the row whose code matches the current one. Without a match the list starts at
    // row 0; with duplicates the last one wins.
    int start = 0;
    for (int i = 0; i < all->rowCount(); ++i)
      if (all->value(i, S("d14_code")).toString().trimmed() == code.trimmed()) start = i;
    const int chosen = picks_.pick(shape, *all, start);
    if (chosen < 0) return QString();
    // Same layout as the truck result, but with a code width of 5, so the name starts at offset 6.
    return all->value(chosen, S("d14_code")).toString().trimmed().leftJustified(5) + u' ' +
           all->value(chosen, S("d14_name")).toString().trimmed();
  };
  hooks.차량송장 = [this](const QString& cno) {
    if (!formAvailable(st_.forms, S("car_disp1"))) {
      messages_->setText(cno + S(" 차량의 송장 화면이 이 프로그램에 없습니다"));
      return;
    }
    // Set before the form opens, so the truck number is in the globals from its start.
    st_.g.ccno = cno;
    QEventLoop closed;
    // The local loop holds the caller until the form's close callback quits it. It is entered only
    // if a form was opened, since otherwise nothing would end it.
    if (openRegisteredForm(*st_.forms, {S("car_disp1"), this, this, [&closed] { closed.quit(); }})) closed.exec();
  };
  hooks.tot_yejung = [this] { tot_yejung(); };
  // The hooks have to be filled in by this point, as the panel receives them here.
  entry_panel_ = new OlderEntryPanel(st_, plants_, hooks, this);
  queues_ = new QueueListPanel(
      st_, plants_, [](int) { return true; }, this);
  queues_->list(2)->show();
  queues_->manualIssueButton(2)->show();

  // The next order is picked once the schedule entry has taken this one.
  connect(yej_->registerButton(), &QPushButton::clicked, orders_, &QWidget::show);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(yej_);
  layout->addWidget(orders_, 1);
  layout->addWidget(entry_panel_);
  layout->addWidget(queues_, 1);
  layout->addWidget(messages_);
  // Has to come last: it dereferences both orders_ and queues_.
  tot_yejung();
}

// The body runs before the members are destroyed, so the plants close while their timers still
// exist.
EntryClassesHost::~EntryClassesHost() { plants_.close(); }

// After a failed read the reason goes to the message line; the picker is still bound to the cursor
// as the read left it, and the queues are refreshed regardless.
void EntryClassesHost::tot_yejung() {
  Cursor jumun;
  QString why;
  if (!주문선택::주문읽기(st_.router, workDate(st_.g), &jumun, &why))
    messages_->setText(S("주문 자료를 읽지 못했습니다: ") + why);
  orders_->bind(jumun);
  queues_->refresh();
}
