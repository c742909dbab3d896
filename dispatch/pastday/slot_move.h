#pragma once
// The production-slot panel's work on the two plant queues. Slots number the
// waiting orders of both plants together: 1..10 are plant 1's rows 1..10,
// 11..20 plant 2's. A move within one plant shifts the rows between source and
// target by one; a move across plants takes the row out of its queue (the rows
// behind it move up) and inserts it into the other queue (the rows from there
// move down). Rows carry their issued flag (`s_prt`) wherever they go.
//
// Refused, with the queues untouched: taking the order in production (row 1)
// away or putting another order in front of it, a cross-plant move into a
// queue whose last order row is taken (the shift would push that order out of
// the rows the plant is sent), and a move that would part an order from its
// mortar companion on the next row.

#include <QString>
#include <array>
#include <optional>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "plant/plant_link.h"
#include "plant/plant_queue.h"

namespace 생산자리 {

struct 자리 {
  int plant = 0;
  int row = 0;
};

// Slot 1..20 as plant and row; nothing outside.
std::optional<자리> 풀기(int slot);
// The source slot of the panel's `Text2` ("3번을"): the number at its front; 0 when none.
int 원자리(const QString& text2);
// The target slot of `Combo1` (" 7"): the number in its first two characters; 0 when none.
int 대상자리(const QString& combo1);
// The target list's items " 1" .. "20".
QStringList 대상목록();

using 대기열 = std::array<QueueRow, PlantQueue::kRows + 1>;  // [1..12]

struct 이동계획 {
  QString refusal;   // shown to the dispatcher; queues unchanged
  bool changed = false;
  대기열 q1, q2;     // the queues after the move
  자리 landed;       // where the order ended up
};

// The move of slot `from` to slot `to` over copies of both queues.
이동계획 옮기기(const 대기열& q1, const 대기열& q2, int from, int to);

// `_exe` of the panel's buttons on the running plant links.
class 자리이동 {
 public:
  자리이동(Globals& g, DialogService& dialogs, PlantOperationGate& gate, PlantLinkBase& plant1,
          PlantLinkBase& plant2);

  enum class 결과 { 그대로, 옮김, 삭제함, 거절 };
  // button "_command1" (move), "_command2" (delete), "_command3" (cancel);
  // text2 and combo1 are the panel's boxes.
  결과 _exe(const QString& button, const QString& text2, const QString& combo1);

 private:
  결과 move(int from, int to);
  결과 remove(int from);
  PlantLinkBase& link(int plant) { return plant == 2 ? p2_ : p1_; }

  Globals& g_;
  DialogService& dialogs_;
  PlantOperationGate& gate_;
  PlantLinkBase& p1_;
  PlantLinkBase& p2_;
};

}  // namespace 생산자리
