#pragma once
// A pick list that answers from a queue, so tests pick rows without a window.

#include <deque>
#include <vector>

#include "app/ui/controls/logic/pick_list.h"

// Records each list shown and picks the queued rows (the start row otherwise).
class ScriptedPickList final : public PickList {
 public:
  int pick(const 목록모양& shape, const Cursor& rows, int startRow) override {
    shown.push_back(shape);
    shownRows.push_back(rows);
    startRows.push_back(startRow);
    if (rows.isEmpty()) return -1;
    int r = startRow;
    if (!picks.empty()) {
      r = picks.front();
      picks.pop_front();
    }
    return r;
  }
  std::vector<목록모양> shown;
  std::vector<Cursor> shownRows;
  std::vector<int> startRows;
  std::deque<int> picks;
};
