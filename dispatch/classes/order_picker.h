#pragma once
// `주문`: the order picker over the imported customer orders (`jumun`): its
// "등   록" hands the chosen order to the schedule entry panel `yej_input`
// (the order's customer, day, sequence and pouring location go into the shared
// `ii_*` and `ttasul_*`, the location's name into the panel's hidden box);
// "취   소" hands nothing. Either hides the picker and puts the focus on the
// panel's "등록".

#include <functional>

#include "app/core/globals.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"

// The schedule entry panel as the order picker sees it.
class 예정입력판대상 {
 public:
  virtual ~예정입력판대상() = default;
  virtual void 타설위치(const QString& name) = 0;  // the hidden pouring-location box
  virtual void 등록초점() = 0;                     // the focus on its "등록"
};

class 주문선택 {
 public:
  주문선택(Globals& g, 예정입력판대상& panel, std::function<void()> hide);

  // "등   록" on the order in `row` of `jumun`; a row past the end hands nothing.
  void 등록(const Cursor& jumun, int row);
  // "취   소"
  void 취소();

  // The imported orders of a delivery day (`jumun`): the sales side's
  // `delivery` rows of that day that are not cancelled, by sequence.
  static bool 주문읽기(DataRouter& router, const QDate& day, Cursor* out, QString* error);

 private:
  Globals& g_;
  예정입력판대상& panel_;
  std::function<void()> hide_;
};
