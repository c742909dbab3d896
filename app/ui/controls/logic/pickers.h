#pragma once
// The pickers: each reads a list of customers, sites, mixes or sales staff,
// narrows it by what the operator typed, shows it in a pick list and leaves the
// chosen row current in its result cursor (or hands it back).
//
// Searches on server tables bind the typed text as a LIKE value with its
// wildcards escaped, so "%" or "_" typed into a box only ever match
// themselves; the rows are checked again here for an exact "contains".

#include <QString>
#include <functional>
#include <optional>

#include "app/core/dialogs.h"
#include "app/db/cursor.h"
#include "app/ui/controls/logic/pick_list.h"

class DataRouter;

// Key codes of the calling boxes.
namespace keys {
inline constexpr int Enter = 13;
inline constexpr int F2 = -1;
inline constexpr int F5 = -4;
}  // namespace keys

// Customer-site rows (`거래처정보`) and sales staff (`담당자정보`) of the quality side.
class 거래처정보원본 {
 public:
  enum class 이름열 { 없음, 거래처명, 현장명 };
  virtual ~거래처정보원본() = default;
  // Columns 업체코드, 현장코드, 거래처명, 현장명, 연락처, 영업담당, 전화번호, 주소 of
  // the rows whose name column contains the text (all rows for 없음).
  virtual bool 거래처읽기(이름열 열, const QString& 포함, Cursor* out, QString* error) = 0;
  // Columns 담당코드, 담당자.
  virtual bool 담당자읽기(Cursor* out, QString* error) = 0;
};

// The same rows read through the data-access router on the quality connection.
class RouterCustomerSource final : public 거래처정보원본 {
 public:
  explicit RouterCustomerSource(DataRouter& router) : router_(router) {}
  bool 거래처읽기(이름열 열, const QString& 포함, Cursor* out, QString* error) override;
  bool 담당자읽기(Cursor* out, QString* error) override;

 private:
  DataRouter& router_;
};

// A local list (view or table) held as a named cursor with a current row; the
// refresh reads it again from its source.
class 로컬목록 {
 public:
  virtual ~로컬목록() = default;
  virtual bool 새로읽기(QString* error) = 0;
  virtual Cursor& 행() = 0;
};

class 커서목록 final : public 로컬목록 {
 public:
  using Refresh = std::function<bool(Cursor&, QString*)>;
  커서목록(CursorStore& store, QString name, Refresh refresh = {})
      : store_(store), name_(std::move(name)), refresh_(std::move(refresh)) {}
  bool 새로읽기(QString* error) override;
  Cursor& 행() override;

 private:
  CursorStore& store_;
  QString name_;
  Refresh refresh_;
};

// A chosen customer and site, as written into a form's four boxes.
struct 거래처현장 {
  QString 거래처코드, 거래처명, 현장코드, 현장명;
};

// The live customer and site pickers over the quality tables.
class 거래처선택 {
 public:
  거래처선택(거래처정보원본& source, CursorStore& cursors, PickList& list, DialogService& dialogs)
      : source_(source), cursors_(cursors), list_(list), dialogs_(dialogs) {}

  // `look_gername`: leaves the cursor `Ger_Search` on the chosen row, or at its
  // end when nothing was found. The class and code are accepted and not used.
  void look_gername(const QString& 구분, const QString& 코드, const QString& text, int key, 칸 box,
                    const QString& boxName);

  // `거래처명입력`: the chosen pair, or nothing (after the message) when no row
  // matched; the form's boxes are then left alone.
  std::optional<거래처현장> 거래처명입력(const QString& text, const QString& kind);

  // Whether a typed text is a customer code: its fifth character from the end
  // (blanks stripped; the first when shorter) is a digit.
  static bool looksLikeCode(const QString& text);

  static inline const QString kNoCustomer = QStringLiteral("해당 거래처가 없습니다!");
  static inline const QString kNotFound = QStringLiteral("찾는거래처가 없습니다!");
  static inline const QString kReadFailed = QStringLiteral("거래처 자료를 읽을 수 없습니다.");

 private:
  거래처정보원본& source_;
  CursorStore& cursors_;
  PickList& list_;
  DialogService& dialogs_;
};

// The pickers over the station's local lists.
class 로컬선택 {
 public:
  로컬선택(CursorStore& cursors, PickList& list) : cursors_(cursors), list_(list) {}

  로컬목록* im_ger = nullptr;
  로컬목록* ger = nullptr;
  로컬목록* hyun = nullptr;
  로컬목록* im_baehap = nullptr;

  // Result cursor `Ger_Search`; `im_ger` moves to the chosen customer.
  // look_ger and look_bhap read their view again first; when that fails they
  // raise the run-time error (실행오류) with the reason and show nothing.
  void look_ger(const QString& 구분, const QString& code, const QString& name, int key);
  // Result cursor `Hyun_Search`; `ger` and `hyun` move to the chosen pair.
  void look_hyun(const QString& 구분, const QString& 거래처코드, const QString& 현장코드, const QString& 현장명,
                 int key);
  // Result cursor `Baehap_Search`; `im_baehap` moves to the chosen mix.
  void look_bhap(const QString& code, const QString& name, int key);

 private:
  CursorStore& cursors_;
  PickList& list_;
};

// `look_sales`: the sales staff of `pdmx150` in the cursor `sales`, shown from
// the first row whose code begins with the given code; false when the read failed.
bool look_sales(DataRouter& router, PickList& list, const QString& code, int key);

// `serch`: the code of the row chosen from the source list's rows whose name
// contains the text ("d11_cname" customers, "d16_cname" sites); blank when the
// list was empty.
QString serch(const QString& text, const QString& nameField, const Cursor& source, PickList& list, 칸 box);

// Moves a list to its first row whose code field equals code; a blank code
// leaves it with no current row (after the last).
void moveToCode(Cursor& list, const QString& codeField, const QString& code);
