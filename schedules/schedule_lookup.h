#pragma once
// The lookups of the schedule entry: the shared customer and site lookup
// `출하예정입력` (the dispatch page and, with the caller "zelk", the office
// console), and the mix lookup by name or code. Each reads the sales database
// with the typed text bound as a LIKE value whose wildcards are escaped, shows
// the rows in a pick list, fills the boxes from the highlighted row and keeps
// the schedule poll off while it runs.

#include <QString>

#include "app/core/console.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/db/sql_text.h"
#include "app/ui/controls/logic/pick_list.h"

class DataRouter;
class DialogService;
struct Globals;

// The entry boxes a lookup reads and fills, as the host form offers them.
class 예정입력상자 {
 public:
  enum class 칸 {
    거래처명,
    거래처코드,
    현장명,
    현장코드,
    현장주소,
    비고,
    배합종류,
    규격명,
    규격코드,
    예정량,
    Text6,   // number of the schedule being modified
    출하량,  // shipped volume of that schedule (edit mode only)
    차수,    // its truck count (edit mode only)
  };
  virtual ~예정입력상자() = default;
  virtual QString 값(칸 box) const = 0;
  virtual void 넣기(칸 box, const QString& text) = 0;
  virtual void 초점(칸 box) = 0;
  // The dispatch page's edit mode (`예정수정` ticked).
  virtual bool 수정모드() const { return false; }
};

// The office console's order-entry boxes, reached through the running console
// (`dspch`): what the caller "zelk" passes.
class 주문입력상자 final : public 예정입력상자 {
 public:
  explicit 주문입력상자(Console& console) : console_(console) {}
  QString 값(칸 box) const override;
  void 넣기(칸 box, const QString& text) override;
  // The console moves its focus to the box of that name.
  void 초점(칸 box) override;

 private:
  Console& console_;
};

class 출하예정조회 {
 public:
  // dspch: the running console whose poll is switched off during a lookup (may be null).
  출하예정조회(DataRouter& router, PickList& list, DialogService& dialogs, Globals& g, Console* dspch)
      : router_(router), list_(list), dialogs_(dialogs), g_(g), dspch_(dspch) {}

  // `출하예정입력`: kind "ger" (customers whose name contains the text of the
  // box 거래처명) or "hyun" (sites of the customer `거래처코드` whose name
  // contains the text of 현장명); caller "zelk" for the office console, any
  // other for the dispatch page. The list is shown even for one row or none;
  // an empty list empties the boxes (and `v_mg` for a customer).
  void 출하예정입력(예정입력상자& boxes, const QString& kind, const QString& caller, const QString& 거래처코드);

  // The mix lookup from 규격명 (byCode false: `d14_name` contains the text) or
  // 규격코드 (`d14_code` contains it). One hit is taken without a list; none
  // empties both boxes. The office console (caller "zelk") lists by code
  // either way and takes a code of exactly four characters as the whole code.
  // The schedule poll is off while the lookup runs; afterwards the office's
  // is as it was, the dispatch page's on.
  void 규격조회(예정입력상자& boxes, bool byCode, const QString& caller = QStringLiteral("dspch"));

  // The customer code whose class the last customer lookup put into `v_mg`.
  const QString& 구분거래처() const { return mgCode_; }

  static inline const QString kReadFailed = QStringLiteral("영업 자료를 읽을 수 없습니다.");

 private:
  bool read(const SqlText& columns, const SqlText& table, const SqlText& condition, const OrderBy& order,
            const QVariantMap& values,
            Cursor* out);
  void pollOff();
  void pollOn();
  bool pollWasOn() const;

  DataRouter& router_;
  PickList& list_;
  DialogService& dialogs_;
  Globals& g_;
  Console* dspch_;
  QString mgCode_;
};

// The pick-list shapes, as the operator sees them.
목록모양 거래처목록모양();
목록모양 현장목록모양();
목록모양 배합목록모양();
