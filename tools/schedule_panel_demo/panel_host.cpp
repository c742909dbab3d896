/*
 * Hosts the schedule entry panel beside a check box and the day's schedule grid. The check box
 * shows or hides the panel, and the panel gets this host as an argument, through whose interface
 * the day can be reloaded, the grid repainted or the box unticked. The grid is filled once at
 * construction and again on each tot_yejung call.
 */
#include "tools/schedule_panel_demo/panel_host.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "schedules/yejung.h"

SchedulePanelHost::SchedulePanelHost(Station& station, PickList& picks, QWidget* parent)
    : QWidget(parent), s_(station) {
  setObjectName(QStringLiteral("예정입력판"));
  check4_ = new QCheckBox(QStringLiteral("예정작업"), this);
  check4_->setObjectName(QStringLiteral("check4"));
  grid3_ = new CursorList(QStringLiteral("grid3"),
                          {{"code", "No", 35, listformat::integer, Qt::AlignRight | Qt::AlignVCenter},
                           {"saho", "거래처", 150},
                           {"hyun", "현장명", 170},
                           {"bhap", "규격", 80},
                           {"ye", "예정량", 60, [](const QVariant& v) { return listformat::number(v, 2); },
                            Qt::AlignRight | Qt::AlignVCenter},
                           {"d31_pri", "단가", 70, listformat::integer, Qt::AlignRight | Qt::AlignVCenter},
                           {"order_no", "주문번호", 80},
                           {"법인코드", "법인", 40}},
                          this);
  yej_input1_ = new yej_input(station, picks, *this, this);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(check4_);
  left->addWidget(grid3_, 1);
  layout->addLayout(left, 1);
  layout->addWidget(yej_input1_, 1);
  // clicked fires for the user and for click(), but not for setChecked, so check4_untick has to
  // hide the panel itself.
  connect(check4_, &QCheckBox::clicked, this,
          [this](bool on) { guardedAction(QStringLiteral("check4"), [this, on] { yej_input1_->setVisible(on); }); });
  tot_yejung();
}

void SchedulePanelHost::tot_yejung() {
  // Counts the calls, including those whose read fails.
  ++reloads_;
  guardedAction(QStringLiteral("tot_yejung"), [this] {
    Cursor day;
    QString why;
    // On failure the reason is shown and the grid keeps its earlier rows, since bind is not
    // reached.
    if (!예정하루읽기(s_.router, dates::parse(s_.g.yydate), false, &day, &why)) {
      s_.dialogs.stop(why);
      return;
    }
    grid3_->bind(day, day.isEmpty() ? -1 : 0);
  });
}

// Only repaints what the grid already holds; nothing is read from the database.
void SchedulePanelHost::grid3_refresh() { grid3_->viewport()->update(); }

void SchedulePanelHost::check4_untick() {
  check4_->setChecked(false);
  yej_input1_->setVisible(false);
}
