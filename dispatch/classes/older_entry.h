#pragma once
// `chul_input`: the older production-entry panel of the class library, which
// no console places (the console's entry panel replaced it). It registers a
// load into either plant's queue by its confirmation digit (1 and 3 plant 1,
// 2 and 4 plant 2), with a mortar companion when a mortar ratio is chosen,
// keeps the sales side's copy of the order (`ch_ip1` / `ch_ip2`), sends the
// plant's order and issues the ticket as the plant's link allows.
//
// The order's checks are those of the console's registration (view-only
// station, truck, schedule, quantities the frame can carry, free rows); a
// mortar companion never overwrites a waiting order; the order is sent when
// the gate lets it, never after a busy wait.

#include <QString>
#include <QStringList>
#include <functional>

#include "app/db/cursor.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "dispatch/console/plant_host.h"

class 구생산지시상자 {
 public:
  enum class 칸 {
    차번호,
    기사,
    거래처,
    현장,
    배합코드,
    배합명,
    생산배합,
    생산배합명,
    몰탈비,
    몰탈배합,
    몰탈규격,
    몰탈량,
    생산량,
    인쇄량,
    시간,
    확인,
    지시번호,
  };
  virtual ~구생산지시상자() = default;
  virtual QString 값(칸 b) const = 0;
  virtual void 넣기(칸 b, const QString& text) = 0;
  virtual void 초점(칸 b) = 0;
  // The schedule list: its entries, and the entry chosen (-1 none).
  virtual void 예정목록(const QStringList& entries) = 0;
  virtual int 예정선택() const = 0;
  // The support check boxes "물량지원" and "차량지원".
  virtual void 지원보임(bool shown) = 0;
  virtual bool 물량지원() const = 0;
  virtual bool 차량지원() const = 0;
  virtual void 숨기기() = 0;
};

class 구생산지시 {
 public:
  using 칸 = 구생산지시상자::칸;
  struct 연결 {
    // The host's message line.
    std::function<void(const QString&)> 안내;
    // The truck picker (the older truck form): "nnnn name", empty when closed without a choice.
    std::function<QString(const QString& typed)> 차량선택;
    // The mix picker `bhap`: the code in the first five characters, the name from the seventh.
    std::function<QString(const QString& code)> 배합선택;
    // The truck's ticket view `car_disp1`; returns when it has closed.
    std::function<void(const QString& cno)> 차량송장;
    std::function<void()> tot_yejung;
  };

  // title: the panel's title "1호기 생산지시", whose first character is the plant digit.
  구생산지시(Station& station, PlantHost& plants, 구생산지시상자& boxes, 연결 hooks,
             QString title = QStringLiteral("1호기 생산지시"));

  // --- boxes
  void 차번호초점();    // resets the panel
  void 차번호나감();    // the truck lookup
  void 예정목록초점();  // the list is built again
  void 예정선택();      // a schedule chosen in the list
  void 생산배합나감();
  void 몰탈선택(const QString& entry);
  void 생산량초점();
  void 인쇄량초점();
  // --- buttons and keys
  // "등록" (also "+" in the production mix box). True when a load was queued.
  bool 등록();
  void 취소();  // "취소", or Del in the confirmation box

  // The texts of the panel.
  static inline const QString kCancelled = QStringLiteral("등록작업 취소");
  static inline const QString kSupport = QStringLiteral("출하 지원구분 체크해주세요");
  static inline const QString kOrderCancelled = QStringLiteral("취소된 주문 정보입니다. 예정수정해주세요");
  static inline const QString kNoOrder = QStringLiteral("주문가 없습니다. 예정수정해주세요");
  static inline const QString kPrint = QStringLiteral("송장을 인쇄 합니까?");
  static inline const QString kPrintTitle = QStringLiteral("아니오 예");
  static QString 가득(int plant) {
    return QString::number(plant) + QStringLiteral("호기 더이상 입력이 안됨니다. 생산이 끝날때까지 기다리세요.");
  }
  // The load the remaining volume allows: 0 to 6 m³.
  static double 잔량제한(double jan) { return jan < 0 ? 0 : jan > 6 ? 6 : jan; }
  // The plant of a confirmation digit.
  static int 호기(int digit) { return ((digit - 1) % 2 + 2) % 2 + 1; }

 private:
  QString v(칸 b) const { return boxes_.값(b); }
  void set(칸 b, const QString& t) { boxes_.넣기(b, t); }
  void say(const QString& t);
  void refuse(const QString& t);
  Cursor trucks() const;
  Cursor mixes() const;
  Cursor schedules() const;
  std::optional<int> scheduleRow(const Cursor& rows) const;
  double remaining() const;
  void takeMix(const QString& picked, 칸 code, 칸 name);
  bool deliveryAllowed();
  bool storeSalesCopy(int plant, int row, const QueueRow& r, QString* error);

  Station& st_;
  PlantHost& plants_;
  구생산지시상자& boxes_;
  연결 hooks_;
  QString title_;
  QString support_;          // "Y": the truck needs a support kind
  std::vector<int> listed_;  // schedule codes in list order
};
