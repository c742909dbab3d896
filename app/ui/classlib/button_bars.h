#pragma once
// The master-data button bars: `입력버튼` (save, approval, exit, print,
// delete, modify of the kind FINAME names) and the older `pic_입력버튼`
// (print, exit, add as a copy, delete, approval). Every change is committed and
// checked: a failed commit is shown, the table's pending changes are undone
// and the form keeps what the operator typed.

#include <QString>
#include <functional>
#include <map>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/ui/classlib/host_form.h"
#include "app/ui/classlib/master_kinds.h"
#include "app/ui/classlib/work_table.h"

struct 버튼바환경 {
  Globals& g;
  DialogService& dialogs;
  호스트폼& host;
  const Clock& clock;
  // The hosting form's work tables by alias ("ger", "hyun", "iwol", "k31",
  // "k32", "careng", "car", "baehap", "sales", "통장관리", "car_amt1",
  // "hyun_disp"), found without regard to case.
  std::map<QString, 작업테이블*> tables;
  // The master registration of the customer/site/driver/truck forms: what
  // is "거래처", "현장", "기사" or "차량". False with the reason when it failed.
  std::function<bool(const QString& what, QString* error)> 거래처등록;
  std::function<void(const QString& reportKey)> 결재난대화상자;
  std::function<void()> 인쇄대화상자;
  // The highest customer code of a class in the sales master (pdmx110).
  std::function<QString(const QString& classDigit)> 최대거래처코드;
  QString A_NAME;  // the older bar's work table
};

// Texts of the bars.
namespace barmsg {
inline const QString 조회만 = QStringLiteral("여기서는 조회만 할 수 있습니다!!");
inline const QString 동일코드 = QStringLiteral("동일코드가 있읍니다!");
inline const QString 자리넘침 = QStringLiteral("코드가 %1자리를 넘어 다음 코드를 만들 수 없습니다!");
inline const QString 저장실패 = QStringLiteral("자료를 저장하지 못했습니다. 입력한 내용은 그대로 있습니다.");
}  // namespace barmsg

class 버튼바공통 {
 public:
  explicit 버튼바공통(버튼바환경 env) : e_(std::move(env)) {}

 protected:
  작업테이블* table(const QString& alias) const;
  bool viewOnlyRefused();
  // Commits the table; on failure shows the reason and returns false.
  bool commit(작업테이블* t);
  bool overflow(int width);
  // The first visible row whose field has the numeric value of code.
  int findCode(작업테이블* t, const QString& field, const QString& code) const;
  QString box(const QString& member) const;
  void afterChange(작업테이블* t);

  버튼바환경 e_;
};

class 입력버튼 : public 버튼바공통 {
 public:
  using 버튼바공통::버튼바공통;
  void 작업();     // "저장"
  void 결제();     // "결제"
  void 종료();     // "종료"
  void 인쇄();     // "인쇄"
  int 정리();      // "삭제": 1 when rows were deleted
  void Command1();  // "수정"

 private:
  void saveNext(const QString& alias, const QString& field);
  void savePadded(const QString& alias, const QString& codeField, const QString& nameField, const QString& codeBox,
                  const QString& nameBox, int width, const QString& empty, bool withDate);
  bool registerThen(const QStringList& what);
  bool modifyCustomer(const QString& phoneBox);
  bool guardsAllowDelete(자료종류 kind);
};

class pic_입력버튼 : public 버튼바공통 {
 public:
  using 버튼바공통::버튼바공통;
  void 인쇄();
  void 종료();
  void 입력();  // add as a copy
  int 삭제();
  void 결재();
};
