/*
 * Puts two plant queue lists and the slot panel into one console and passes the selected line
 * between them. A pick button hands the line to the panel; the panel's callback then leads to exe,
 * which runs the move or delete and refreshes the lists. The widgets exist only if the plants
 * opened.
 */
#include "tools/slot_demo/slot_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

// When the plants do not open, a label shows the reason and `moves_`, `lists_` and `panel_` stay
// null. fillDemoOrders returns false in that case, so check it before calling pick or exe from
// outside.
SlotDemoHost::SlotDemoHost(Station& station, QWidget* parent)
    : EmptyConsole(Variant::Dispatch, station.dialogs, parent), s_(station) {
  setObjectName(QStringLiteral("slot_host"));
  s_.g._lastkey_chk = false;  // as the console clears it at start
  plants_ = std::make_unique<PlantHost>(s_, *this, timers_);
  auto* layout = new QVBoxLayout(this);
  if (!plants_->open([](int) { return true; }, &openError_)) {
    layout->addWidget(new QLabel(QStringLiteral("생산대기를 열지 못했습니다: ") + openError_, this));
    return;
  }
  moves_ = std::make_unique<생산자리::자리이동>(s_.g, s_.dialogs, plants_->gate(), plants_->plant1(),
                                                plants_->plant2());
  lists_ = new QueueListPanel(s_, *plants_, [](int) { return true; }, this);
  lists_->list(2)->show();
  layout->addWidget(lists_, 1);
  auto* buttons = new QHBoxLayout;
  for (int p = 1; p <= 2; ++p) {
    auto* b = new QPushButton(QStringLiteral("%1호기 선택 줄 옮기기/삭제").arg(p), this);
    b->setObjectName(QStringLiteral("pick%1").arg(p));
    connect(b, &QPushButton::clicked, this, [this, p] { pick(p); });
    buttons->addWidget(b);
  }
  buttons->addStretch();
  layout->addLayout(buttons);
  panel_ = new SlotPanel(s_.g, this);
  panel_->exe = [this](const QString& b) { exe(b); };
  panel_->hide();
  layout->addWidget(panel_);
}

SlotDemoHost::~SlotDemoHost() {
  if (plants_) plants_->close();
}

void SlotDemoHost::pick(int plant) {
  guardedAction(QStringLiteral("b_change1.pick"), [&] {
    const int line = lists_->list(plant)->selectedLine();
    if (line < 1 || line > PlantQueue::kOrderRows) return;
    panel_->setSource(line + (plant == 2 ? PlantQueue::kOrderRows : 0));
    panel_->show();
    panel_->targetList()->setFocus();
  });
}

void SlotDemoHost::exe(const QString& button) {
  guardedAction(QStringLiteral("b_change1.") + button, [&] {
    moves_->_exe(button, panel_->sourceBox()->text(), panel_->targetList()->currentText());
    panel_->hide();
    lists_->refresh();
    focusScheduleGrid();
  });
}

bool SlotDemoHost::fillDemoOrders() {
  if (!plants_ || !plants_->isOpen()) return false;
  // Both queues are checked before the first write, so orders on plant 2 also keep plant 1
  // unchanged.
  for (int p = 1; p <= 2; ++p)
    if (plants_->queue(p).firstFree() != 1) return false;
  const char* sites[] = {"행복아파트", "세종 도로", "청주 오창", "천안 단독주택", "대전 물류센터"};
  for (int p = 1; p <= 2; ++p) {
    std::vector<std::pair<int, QueueRow>> rows;
    for (int n = 1; n <= (p == 1 ? 5 : 3); ++n) {
      QueueRow r;
      r.code = n;
      r.cono = p * 100 + n;
      r.cno = QString::number(1000 + p * 10 + n);
      r.name = QStringLiteral("기사%1").arg(p * 10 + n);
      r.saho = QStringLiteral("대한건설");
      r.hyun = QString::fromUtf8(sites[(n - 1) % 5]);
      r.bcode = r.t_bcode = QStringLiteral("1240");
      r.type = r.t_type = QStringLiteral("25-24-150");
      r.lube = r.s_lube = 6;
      r.time = QStringLiteral("    ");
      r.bno = QString::number(p);
      r.s_prt = n == 2 ? 1 : 0;
      r.s_rid = newQueueRowId();
      rows.push_back({n, r});
    }
    QString why;
    if (!plants_->queue(p).write(rows, &why)) return false;
  }
  lists_->refresh();
  return true;
}
