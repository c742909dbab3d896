#pragma once
// `gkey_chk`: the delete action of the older mix form. Asks first; on Yes the
// mix is removed from the refreshed mix view and the form's list steps back to
// the mix before it.

#include <QString>

#include "app/core/dialogs.h"
#include "app/ui/controls/logic/pickers.h"

// What the older mix form offers to the delete action.
class 배합폼 {
 public:
  virtual ~배합폼() = default;
  virtual void 첫칸포커스() = 0;              // first column's text box of the grid
  virtual QString 현재배합코드() const = 0;   // d14_code of the current row of dp_baehap
  virtual void 격자다시() = 0;                // re-initialise the grid (rebuilds dp_baehap)
  virtual void 배합선택(const QString& 제품코드) = 0;
  virtual void 격자포커스() = 0;
};

// The mix view `im_baehap` with the removal of one row (by its 제품코드).
class 배합뷰 : public 로컬목록 {
 public:
  virtual bool 지우기(const QString& 제품코드, QString* error) = 0;
};

inline constexpr int kKeyInsert = 22;
inline constexpr int kKeyDelete = 7;

// True when a row was removed.
bool gkey_chk(int key, int shift, const QString& tableKey, int n, 배합폼& form, 배합뷰& view,
              DialogService& dialogs);
