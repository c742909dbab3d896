#pragma once
// What the office console opens and runs besides its day: the action list
// `Combo1`, the forms its grid opens (the customer and mix-grade
// masters, the per-schedule ticket view), the mix-set selector's mix list, the
// tool buttons that marker files show, and the exit. Forms of other
// subsystems are reached by their registry names through 사무폼열기; an opener
// whose form is not registered is offered disabled.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/ui/controls/logic/pick_list.h"
#include "office/console/office_model.h"

// How the console opens the forms of other subsystems.
class 사무폼열기 {
 public:
  virtual ~사무폼열기() = default;
  virtual bool 있음(const QString& name) const = 0;
  // Opens the registered form over the console; with wait, returns once it
  // has closed. False when it is not registered or did not open.
  virtual bool 열기(const QString& name, bool wait) = 0;
  // The per-schedule ticket view `car_disp` of the work date, modal.
  virtual void 차량관리(int code) = 0;
};

// The pushes of the work date's schedules and tickets to the legacy shipment
// database, which the legacy exchange supplies. The console asks its question
// first; these run only on Yes.
class 레거시전송 {
 public:
  virtual ~레거시전송() = default;
  virtual void 예정읽기() = 0;                                         // "예정읽기": the date's schedules
  virtual void 송장읽기() = 0;                                         // "송장읽기": the date's tickets
  virtual void 거래처별전송(int code, const QString& legacyDate) = 0;  // "거래처별": one schedule and its tickets
  virtual void Varo전송() = 0;                                         // "Varo전송": the fixed-range repair copy
};

// Services other subsystems supply to the office console's tool buttons;
// what is missing leaves its button disabled.
struct 사무도구 {
  std::function<std::unique_ptr<레거시전송>(Station&)> 전송;
};

namespace 사무동작 {

// The registry names the console opens.
namespace 폼 {
inline const QString 일보 = QStringLiteral("rview");
inline const QString 송장관리 = QStringLiteral("sujung");
inline const QString 임의송장 = QStringLiteral("zelk_song");
inline const QString 공정관리 = QStringLiteral("VANTO1");
inline const QString 거래처 = QStringLiteral("ger");
inline const QString 배합 = QStringLiteral("bhap");
inline const QString 배합재료 = QStringLiteral("mixbrow1");
inline const QString 일계 = QStringLiteral("일계조회");
}  // namespace 폼

// Marker files of the tool buttons.
namespace 표지 {
inline const QString 시험 = QStringLiteral("test.txt");
inline const QString 마스터 = QStringLiteral("pdmx.txt");
inline const QString 복구 = QStringLiteral("Varo.txt");
inline const QString 일계 = QStringLiteral("pum.txt");
}  // namespace 표지

struct 항목 {
  QString 글;  // the item text, with its leading blank
  QString 폼;  // the registry name it opens; empty for none
};
// The action list in its order: " 송장발행" only when `eedit1` is "Y", the two
// process-control items only when `ddong` is "Y", the second also only with two
// plants (`bpan` "2").
std::vector<항목> 목록(const Globals& g);

enum class 도구 { 거래처, 현장, 규격, 배합, 예정읽기, 송장읽기, 거래처별, Varo전송, 일계조회 };
struct 도구단추 {
  도구 종류;
  QString 이름;  // the control's name (`Command5` ...)
  QString 글;    // its caption
  bool 보임 = false;
};
// The tool buttons, shown as the marker files of the working folder say when
// the console opens.
std::vector<도구단추> 도구들(const WorkFolder& folder);

// How the program ends: back to the start program (the test marker) or quit.
enum class 끝 { 아니오, 돌아가기, 끝내기 };

}  // namespace 사무동작

class 사무동작실행 {
 public:
  struct 환경 {
    Station& station;
    OfficeConsoleModel& model;
    사무폼열기& forms;
    PickList& browse;            // the browse window of the master imports
    레거시전송* 전송 = nullptr;  // null: its buttons are disabled
  };
  explicit 사무동작실행(환경 env) : e_(env) {}

  // Whether an item of the action list, or a tool button, can act.
  bool 쓸수있음(const 사무동작::항목& item) const;
  bool 쓸수있음(사무동작::도구 tool) const;

  // A choice of the action list: `work` 1 while it runs (for the forms it
  // waits for, until they close).
  void 선택(const QString& text);

  // The grid's openers.
  void 거래처폼();         // header "거 래 처"
  void 배합폼();           // headers "SNO" and "규격명"
  void 차량관리(int row);  // right click on "차수"
  // A mix set picked in `Combo3` ("3 번배합" opens set "003").
  void 배합셋(const QString& item);

  // A tool button; the KS refresh is the right click of "규격".
  void 도구실행(사무동작::도구 tool);
  void KS갱신();

  // `Command12` "종료" and Esc on the form.
  사무동작::끝 종료단추();
  사무동작::끝 Esc();

 private:
  void 끝준비();
  QString 옛날짜() const;

  환경 e_;
};
