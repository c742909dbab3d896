#pragma once
// The dispatch pick: moving to a schedule in the grid fills the production-entry
// panel with that schedule's number, mix and site (the customer as the site
// box's tag) and a load of 6.00 m³ in both load boxes, plant 2's hidden twins
// included; a finished schedule clears the panel instead. The truck, driver and
// mortar-name boxes keep what they hold.
//
// The panel is the plant side's; it takes the values through
// 생산입력대상, which is all the pick knows of it.

#include <QString>

#include "schedules/yejung.h"

// The panel boxes the pick writes, by their names on the console.
struct 생산입력값 {
  // plant 1
  QString Text8;       // schedule number
  QString Text16;      // production mix code
  QString Text6;       // ticket mix code
  QString Text19;      // mix name
  QString Text20;      // production load
  QString Text21;      // ticket load
  QString Text23;      // time (Enter registers)
  QString Text24;      // site name
  QString Text24태그;  // its tag: the customer name
  QString Text39;      // mortar volume
  QString Text37;      // mortar number
  // plant 2's twins, never shown
  QString Text17, Text25, Text26, Text28, Text29, Text31, Text32, Text42, Text40;

  bool operator==(const 생산입력값&) const = default;
};

// The production-entry panel as the pick sees it.
class 생산입력대상 {
 public:
  virtual ~생산입력대상() = default;
  virtual void 예정선택(const 생산입력값& values) = 0;
};

// A panel that only keeps what it was given (hosts without a plant side, tests).
class 생산입력기억 final : public 생산입력대상 {
 public:
  void 예정선택(const 생산입력값& v) override {
    last = v;
    ++calls;
  }
  생산입력값 last;
  int calls = 0;
};

// What the pick of this schedule writes into the panel.
생산입력값 예정선택값(const 예정& row);

// The cleared panel (`BP1생산입력초기화` as the pick does it).
생산입력값 생산입력초기화값();

// The load of every pick, whatever the remaining volume.
inline const QString kPickLoad = QStringLiteral("6.00");
