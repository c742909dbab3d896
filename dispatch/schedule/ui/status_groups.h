#pragma once
// The hidden status group of the status page "출하현황" (page 1 of the
// console): "완료", "대기", "시작", "취소", "예정삭제" on the schedule of the
// current row of the day's schedule list. Never shown by the console itself;
// the console places it on its page 1.

#include <QGroupBox>
#include <functional>
#include <memory>

#include "dispatch/schedule/schedule_page_logic.h"

class QPushButton;
struct Station;

class StatusPageGroup final : public QGroupBox {
  Q_OBJECT
 public:
  // grid3_ini: redraws the page's trips-per-truck chart after a status change.
  StatusPageGroup(Station& station, std::function<void()> grid3_ini, QWidget* parent = nullptr);
  ~StatusPageGroup() override;
  QPushButton* button(const QString& caption) const;

 private:
  std::unique_ptr<출하현황상태단추> logic_;
};
