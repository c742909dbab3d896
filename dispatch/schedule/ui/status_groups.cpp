/*
 * Builds a group of status buttons, hidden from the start, that act on the current row of the
 * shared day list `rye_disp`. Each click runs the logic object through guardedAction, and the
 * logic reaches the list, this widget and the chart only through the hooks given to it.
 */
#include "dispatch/schedule/ui/status_groups.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/station.h"
#include "app/ui/start/action_guard.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

StatusPageGroup::StatusPageGroup(Station& st, std::function<void()> grid3_ini, QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("Commandgroup1"));
  출하현황상태단추::연결 hooks;
  // The cursor is looked up on each click and not kept, because the schedule page puts a new one
  // under this name at every bind.
  hooks.현재예정 = [&st]() -> std::optional<예정> {
    const auto c = st.cursors.get(S("rye_disp"));
    if (!c || c->eof()) return std::nullopt;
    return 예정::fromCursor(*c, c->position());
  };
  hooks.숨기기 = [this] { hide(); };
  hooks.grid3_ini = std::move(grid3_ini);
  logic_ = std::make_unique<출하현황상태단추>(st, std::move(hooks));
  auto* l = new QHBoxLayout(this);
  for (const char* caption : {"완료", "대기", "시작", "취소", "예정삭제"})
    l->addWidget(new QPushButton(S(caption), this));
  // Finds buttons by caption, so they must already exist as children.
  auto on = [this](const char* caption, std::function<void()> body) {
    connect(button(S(caption)), &QPushButton::clicked, this, [body] { guardedAction(S("dspch"), body); });
  };
  on("완료", [this] { logic_->상태(예정상태::완료); });
  on("대기", [this] { logic_->상태(예정상태::대기); });
  on("시작", [this] { logic_->상태(예정상태::진행); });
  on("취소", [this] { logic_->취소(); });
  on("예정삭제", [this] { logic_->예정삭제(); });
  hide();
}

StatusPageGroup::~StatusPageGroup() = default;

QPushButton* StatusPageGroup::button(const QString& caption) const {
  for (auto* b : findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}
