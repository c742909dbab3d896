#pragma once
// "물차에 등록": the dispatcher records a water-truck trip of the truck in the
// production-entry panel's truck box, for the schedule line of its schedule
// number, at the time of its time box (the clock when blank). The driver comes
// from the day's trip table, found by the truck number's numeric value; the
// truck is stored as typed. No ticket is issued and nothing goes to a plant;
// the trip table's water counts follow at its next build.

#include <QString>
#include <functional>
#include <vector>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/cursor.h"
#include "fleet/trips/trip_table.h"
#include "fleet/water/water_trips.h"

class 물차등록 {
 public:
  // The boxes of the production-entry panel the registration reads.
  struct 입력 {
    QString 차번;      // truck box `Text22`
    QString 예정번호;  // schedule-number box `Text8`
    QString 시간;      // time box `Text23`
  };

  물차등록(물차기록& store, const Globals& g, DialogService& dialogs, const Clock& clock)
      : store_(store), g_(g), dialogs_(dialogs), clock_(clock) {}

  // The whole registration with its questions and messages. trips: the rows of
  // `c_차량일운행`; schedules: `rye_disp`. After a stored trip `stored` runs
  // before the closing message (the water-truck page refills its list there).
  // True when a trip was stored.
  bool 실행(const 입력& in, const std::vector<차량일운행::행>& trips, const Cursor& schedules,
            const std::function<void()>& stored = {});

  // The trip as it would be stored (number not yet drawn).
  물차행 행만들기(const 입력& in, const std::vector<차량일운행::행>& trips, const Cursor& schedules) const;

  // The driver of a typed truck: the first row whose number has the same
  // numeric value (12 finds 0012); a typed number without a value finds the
  // row of exactly that text. Empty when none matches.
  static QString 기사(const QString& typed, const std::vector<차량일운행::행>& trips);

  static inline const QString kViewOnly = QStringLiteral("여기서는 조회만 됩니다");
  static inline const QString kNoTruck = QStringLiteral("차량번호를 입력하시기 바랍니다.");
  static inline const QString kAsk = QStringLiteral("차량을 물차로 등록 합니다.");
  static inline const QString kAskTitle = QStringLiteral("아니오 예");
  static inline const QString kDone = QStringLiteral("호 차량을 물차로 등록하였습니다.");
  static inline const QString kFailed = QStringLiteral("물차를 등록하지 못했습니다.");
  // The time box holds at most this many characters (the column's width).
  static constexpr int kTimeWidth = 5;

 private:
  물차기록& store_;
  const Globals& g_;
  DialogService& dialogs_;
  const Clock& clock_;
};
