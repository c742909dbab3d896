#pragma once
// The production-entry panel of one plant, without widgets: the schedule and
// mortar lookups, the mortar quantity, the truck box and its picker
// `차번호찾기`, the work-date warning, the registration on Enter in the time
// box, the clearing `bp1생산입력초기화` and the dispatch pick's values. The
// panel's widget hands its events here and offers its boxes through
// 생산입력상자. Plant 1's panel is the one the dispatcher works in; plant 2's
// twin is the same logic over the hidden boxes.

#include <QDate>
#include <QString>
#include <functional>

#include "app/db/cursor.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "plant/registration.h"
#include "schedules/schedule_pick.h"

// The boxes of one plant's panel.
class 생산입력상자 {
 public:
  enum class 칸 {
    예정번호,  // Text8 / Text17
    생산배합,  // Text16 / Text25
    송장배합,  // Text6 (plant 2 has one mix box, Text25)
    규격,      // Text19 / Text26
    생산량,    // Text20 / Text28
    송장량,    // Text21 / Text29
    차번호,    // Text22 / Text30
    기사,      // Text35 / Text36
    시간,      // Text23 / Text31
    현장,      // Text24 / Text32: the site name
    현장태그,  // its tag: the customer name
    몰탈비,    // Combo1 / Combo2: the mortar ratio
    몰탈배합,  // Text37 / Text40
    몰탈규격,  // Text38 / Text41
    몰탈량,    // Text39 / Text42
  };
  virtual ~생산입력상자() = default;
  virtual QString 값(칸 b) const = 0;
  virtual void 넣기(칸 b, const QString& text) = 0;
  virtual void 초점(칸 b) = 0;
};

// The names of a plant's boxes on the console.
QString 상자이름(int plant, 생산입력상자::칸 b);

// Where the truck picker and the queue editor stand, by plant.
목록모양 차량선택모양(int plant);

class 생산입력판 {
 public:
  struct 연결 {
    // The day's schedule list under its current filter (`rye_disp`).
    std::function<Cursor()> 예정목록;
    // The truck day table `c_차량일운행`: cno and name of each truck.
    std::function<Cursor()> 차량목록;
    // `송장등록`; absent while the station has no plant side.
    std::function<RegistrationResult(const QString& plant, const QString& saho, const QString& hyun,
                                     const 송장입력& boxes)>
        송장등록;
    std::function<void()> 예정격자초점;  // the schedule grid takes the focus
  };

  생산입력판(Station& station, int plant, 생산입력상자& boxes, PickList& picks, 연결 hooks);

  int plant() const { return plant_; }

  // Text8 loses the focus: the schedule lookup (every time, also unchanged).
  void 예정조회();
  // An entry of the mortar ratio list is chosen: the mortar lookup.
  void 몰탈선택(const QString& entry);
  // The mortar quantity box loses the focus.
  void 몰탈량나감();
  // The truck box: focus gained (the work-date warning), click, Enter,
  // double-click. Leaving it does nothing to `work`, which belongs to whoever
  // holds it (the queue editor, a form over the console).
  void 차번호초점();
  void 차번호클릭();
  void 차번호엔터();
  void 차번호더블클릭();
  // `차번호찾기`: the truck picker over the truck day table.
  void 차번호찾기(const QString& text);
  // Enter or a double-click in the time box.
  RegistrationResult 등록();
  // Enter in the site box.
  void 현장엔터();
  // `bp1생산입력초기화` / `bp2생산입력초기화`.
  void 초기화();
  // The dispatch pick's values for this plant's boxes.
  void 예정선택(const 생산입력값& v);

  // The texts.
  static inline const QString kViewOnly = QStringLiteral("여기서는 조회만 됩니다");
  static inline const QString kDateTitle = QStringLiteral("작업일자확인");
  static QString 트럭없음(int plant) {
    return QString::number(plant) + QStringLiteral(" 호기 차량번호를 입력하시기 바랍니다.");
  }
  static QString 작업일자경고(const QString& yydate) {
    return QStringLiteral("작업일자가 ") + yydate + QStringLiteral(" 입니다. 작업일자를 확인하세요!!! ");
  }
  static inline const QString kMortarTitle = QStringLiteral(" > 배합 자료  < ");
  // The mortar ratio list, and the entry it starts on.
  static QStringList 몰탈비목록();
  static inline const QString kMortarStart = QStringLiteral("5");

  // The load a schedule's remaining volume proposes (the lookup, not the pick).
  static double 제안량(double jan);

 private:
  using 칸 = 생산입력상자::칸;
  QString v(칸 b) const { return boxes_.값(b); }
  void set(칸 b, const QString& t) { boxes_.넣기(b, t); }
  int scheduleRow(const Cursor& rows, int code) const;
  송장입력 상자표() const;

  Station& st_;
  int plant_;
  생산입력상자& boxes_;
  PickList& picks_;
  연결 hooks_;
};

// A quantity as the boxes show it ("6.00").
QString 수량글(double m3);
