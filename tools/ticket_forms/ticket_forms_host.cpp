/*
 * Shows one day's schedules and tickets as two lists and opens ticket forms from a column of
 * buttons. The constructor builds the lists first and ends by filling them through tot_yejung(),
 * which can be called again to reread the day in s_.g.yydate. A button click runs open() inside
 * guardedAction; open() turns the current list rows into values in s_.g and only then opens the
 * form, because those values are how the selection reaches it.
 */
#include "tools/ticket_forms/ticket_forms_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "tickets/status/ticket_status_service.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Pads to two digits, so 5 shows as "05"; a null value converts to 0 and shows as "00".
QString two(const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 2, 10, QChar(u'0')); }
// Two fixed decimals, so 6 shows as "6.00" and a null as "0.00".
QString num(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

}  // namespace

TicketFormsHost::TicketFormsHost(Station& station, QWidget* parent) : QWidget(parent), s_(station) {
  setObjectName(S("ticket_forms_host"));
  schedules_ = new CursorList(S("schedules"),
                              {{"code", "예정", 40, two, Qt::AlignCenter},
                               {"saho", "거래처", 150},
                               {"hyun", "현장", 150},
                               {"bhap", "규격", 90},
                               {"ye", "예정량", 60, num, kRight},
                               {"ch", "출하량", 60, num, kRight},
                               {"nuge", "대수", 40, listformat::integer, kRight}},
                              this);
  tickets_ = new CursorList(S("tickets"),
                            {{"cono", "송장", 45, listformat::integer, kRight},
                             {"code", "예정", 40, two, Qt::AlignCenter},
                             {"time", "시간", 45, listformat::hhmm, Qt::AlignCenter},
                             {"cno", "차번", 45, {}, Qt::AlignCenter},
                             {"name", "기사", 60},
                             {"lube", "루베", 50, num, kRight},
                             {"nuge1", "대수", 40, listformat::integer, kRight},
                             {"nuge2", "누계", 60, num, kRight},
                             {"chek_cont", "구분", 45, {}, Qt::AlignCenter},
                             {"saho", "거래처", 140}},
                            this);
  auto* buttons = new QVBoxLayout;
  const std::pair<const char*, const char*> forms[] = {{"sujung", "송장확인"},
                                                       {"zelk_song", "송장발행 (임의발행)"},
                                                       {"zelk_song 수정", "수정발행 (고른 송장)"},
                                                       {"car_disp1", "차량별 현장 현황 (고른 송장의 차)"},
                                                       {"sujung1", "송장관리 옛 화면 (고른 예정)"},
                                                       {"hoycar", "회차발행 (고른 송장)"}};
  for (const auto& [form, caption] : forms) {
    auto* b = new QPushButton(S(caption), this);
    const QString name = S(form);
    b->setObjectName(name);
    // Only the part before the first space is the registered form name, so "zelk_song" and
    // "zelk_song 수정" depend on the same registration. It is looked up once, here, so forms should
    // be registered before this widget is built.
    b->setEnabled(formAvailable(s_.forms, name.section(u' ', 0, 0)));
    // Keyed by the full name, suffix included; the short name would make the two zelk_song buttons
    // overwrite each other.
    buttons_[name] = b;
    buttons->addWidget(b);
    // The name is captured by value because the click comes long after this loop's variables are
    // gone.
    connect(b, &QPushButton::clicked, this,
            [this, name] { guardedAction(S("host.") + name, [this, name] { open(name); }); });
  }
  buttons->addStretch(1);
  auto* lists = new QVBoxLayout;
  lists->addWidget(new QLabel(S("예정 (") + s_.g.yydate + u')', this));
  lists->addWidget(schedules_, 1);
  lists->addWidget(new QLabel(S("송장"), this));
  lists->addWidget(tickets_, 2);
  auto* root = new QHBoxLayout(this);
  root->addLayout(lists, 1);
  root->addLayout(buttons);
  tot_yejung();
}

QPushButton* TicketFormsHost::button(const QString& form) const {
  auto it = buttons_.find(form);
  return it == buttons_.end() ? nullptr : it->second;
}

void TicketFormsHost::tot_yejung() {
  guardedAction(S("host.tot_yejung"), [this] {
    const QVariantMap day{{S("d"), dates::parse(s_.g.yydate)}};
    auto show = [this](CursorList* list, const 처리결과& r) {
      // With no current row (-1) the list starts at row 0.
      const int keep = std::max(list->currentRowIndex(), 0);
      if (!r.ok()) {
        // A failed query empties the list, so rows of an earlier read are not taken for the
        // current ones.
        list->clearRows();
        return;
      }
      const auto rows = s_.cursors.get(S("t_host"));
      // The old position is kept but limited to the last row: row 7 of a list that now has 5 rows
      // becomes row 4, and an empty result gives -1.
      list->bind(*rows, std::min(keep, rows->rowCount() - 1));
    };
    // Both queries use the cursor name t_host, so each result must be shown before the next query
    // runs.
    show(schedules_, s_.router.데이타처리("*", "yejung", "date = ?d", OrderBy("code"), S("t_host"), S("R"), day));
    show(tickets_, s_.router.데이타처리("*", "songjang", "date = ?d", OrderBy("cono"), S("t_host"), S("R"), day));
  });
}

void TicketFormsHost::focusScheduleGrid() { schedules_->setFocus(); }

QWidget* TicketFormsHost::open(const QString& form) {
  if (!s_.forms) return nullptr;
  const Cursor& tickets = tickets_->tableModel().rows();
  const int t = tickets_->currentRowIndex();
  // Without a chosen ticket the number is 0.
  const int cono = t >= 0 ? tickets.value(t, S("cono")).toInt() : 0;
  if (form == QStringLiteral("zelk_song 수정")) {
    // As the ticket management form starts a corrected issue.
    QWidget* opened = nullptr;
    TicketStatusService status(s_);
    // The callback writes to a local by reference, so it has to run before apply() returns; if it
    // is not called, open() returns null.
    status.correctionEditor = [&] { opened = openRegisteredForm(*s_.forms, {S("zelk_song"), window(), this, {}}); };
    TicketStatusActions::Options o;
    o.ask = ask;
    o.correctionStatusFirst = false;
    status.apply(상태작업::수정발행, {s_.g.yydate, cono}, o);
    return opened;
  }
  if (form == QLatin1String("zelk_song")) {
    // Both mode flags are set, so a corrected-issue mode left from earlier does not carry over
    // into a manual issue.
    s_.g.임의발행 = 1;
    s_.g.수정발행 = 0;
  }
  if (form == QLatin1String("car_disp1"))
    s_.g.ccno = t >= 0 ? tickets.value(t, S("cno")).toString().trimmed() : QString();
  if (form == QLatin1String("hoycar")) s_.g.ccono = cono;
  if (form == QLatin1String("sujung1")) {
    const int r = schedules_->currentRowIndex();
    // This form takes its row from the schedule list, not the ticket list; 0 stands for no chosen
    // schedule.
    s_.g.ccode = r >= 0 ? schedules_->tableModel().rows().value(r, S("code")).toInt() : 0;
  }
  // Beside the console, not inside it: switching the console off must not
  // switch the form off with it.
  return openRegisteredForm(*s_.forms, {form, window(), this, {}});
}
