#pragma once
// The truck standby database on `nhndtruck`: its three views (work-day rows,
// registered trucks, unregistered card reads) and the operations that several
// forms share. Statements go directly on the handle (the router would route
// `Car` to the shipping database), every value bound. Each write changes only
// the fields its operation owns, keyed by plan date and truck number, never a
// whole row read earlier: other stations and the card reader share the rows.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "app/core/clock.h"
#include "app/db/connections.h"
#include "app/db/sql_text.h"

struct 대기작업행 {
  QString carno, drivername, plandate, carstatus;
  int standbyorder = 0;
  QString tagtime;
  int daytotal = 0, dayreal = 0, dayadjust = 0, monthtotal = 0, yeartotal = 0, groupid = 0, priororder = 0;
  QString invoiceno, invoicetime, planno;
};

struct 대기차량 {
  QString carno, drivername;
  std::optional<int> carindex;
  int priororder = 0;
  QString idcardno;
  QString carnumber;  // the management list's status text; never stored
};

struct 미등록카드 {
  QString carno, drivername, idcardno;
};

class 차량대기자료 {
 public:
  static inline const QString kUnregisteredStart = QStringLiteral("등록되지 않은 차량번호 입니다.");
  static inline const QString kNoNumber = QStringLiteral("차번호가 없습니다.");
  static inline const QString kNotRegistered = QStringLiteral("미 등록된 차량입니다. ");
  static inline const QString kClockedIn = QStringLiteral("출근 등록 하였습니다.");
  static inline const QString kAlreadyIn = QStringLiteral("이미 출근 등록된 차량입니다.");
  static inline const QString kNotToday = QStringLiteral("금일 운행 차량이 아님니다.");
  static inline const QString kNumberTaken = QStringLiteral("같은 날 자료가 있는 차번호입니다.");

  // The outcome of a write: done, refused with a message for the operator, or
  // failed (rolled back) with the driver's text.
  struct 결과 {
    enum class 종류 { Done, Nothing, Refused, Failed } kind = 종류::Done;
    QString message;  // Refused: the operator's text; Failed: the driver's
    int delta = 0;    // the change of a day total that was carried
    bool ok() const { return kind == 종류::Done; }
  };

  차량대기자료(Connections& connections, const Clock& clock, QString tagLogTable = QStringLiteral("CarTagLog"),
               QString handle = handles::nhndtruck);

  // Views, read afresh on every call.
  std::optional<std::vector<대기작업행>> 작업행(QString* error) const;  // every date
  std::optional<std::vector<대기작업행>> 작업행(const QString& planDate, QString* error) const;
  std::optional<std::vector<대기차량>> 차량(QString* error) const;              // by truck number
  std::optional<std::vector<미등록카드>> 미등록카드목록(QString* error) const;  // by card number

  // One read of the start truck; "" when the setting has no row.
  std::optional<QString> 시작차량(QString* error) const;
  // The "CarWork" change stamp; "" when it has no row.
  std::optional<QString> 변경시각(QString* error) const;

  // `시작차량정렬`: the start truck gets priority 1 and the others follow by base
  // position; the working date's queue places below 900 take the new
  // priorities. One transaction: setting, priorities, queue and stamp.
  결과 시작차량정렬(const QString& startNo, const QString& planDate);
  // Test seam: runs inside the rotation's transaction after the priorities.
  std::function<void()> afterPriorities;

  // Stamps a change of the standby queue with the station's time.
  결과 변경표시();

  // `출근등록`: a new row of the working date with the truck's priority as its
  // place and the running totals the recomputation would give it.
  결과 출근등록(const QString& carno, const QString& driver, const QString& status, const QString& planDate);

  // `standbyupdate`: marks the truck's row of the date as dispatched (990).
  // Nothing when the truck has no row of that date.
  결과 standbyupdate(const QString& planDate, const QString& carno, const QString& planNo, const QString& invoiceNo,
                     const QString& hhmm, const QString& status);

  // `_집계정리`: recomputes the day, month and year totals of the year's rows.
  결과 집계정리(int year, const std::function<void(const 대기작업행&)>& progress = {});

  // A status choice of the management list on the working date's row.
  결과 상태선택(const QString& carno, const QString& planDate, const QString& code);

  // The day editor's save: the row of `selected` on the date takes the typed
  // fields; a changed day total is carried under the selected number.
  struct 일자료 {
    QString carno, drivername;
    int standbyorder = 0, dayreal = 0, dayadjust = 0;
    QString carstatus;
  };
  결과 일자료저장(const QString& selected, const QString& planDate, const 일자료& typed);
  // The status panel's save: order and status only.
  결과 상태저장(const QString& carno, const QString& planDate, int order, const QString& status);
  // The credited-trips form's save; `delta` is the change of the credit.
  결과 가탕저장(const QString& carno, const QString& planDate, int dayadjust);
  // One water-truck trip more (k = 1) or less (k = -1) on the day's row.
  결과 물차회전(const QString& carno, const QString& planDate, int k);

  // Registered trucks of the management form.
  결과 차량추가();  // the placeholder "0000" / "000000", base position 99
  결과 차량삭제(const QString& carno);
  // The edited cells of the truck list (base position, priority, card), all
  // in one transaction.
  struct 차량편집 {
    QString carno;
    std::optional<int> carindex;
    int priororder = 0;
    QString idcardno;
  };
  결과 차량수정(const std::vector<차량편집>& edits);
  // The raw window's edits of work-day rows (order, clock-in time, status),
  // all in one transaction.
  struct 작업행편집 {
    QString carno, plandate;
    int standbyorder = 0;
    QString tagtime, carstatus;
  };
  결과 작업행수정(const std::vector<작업행편집>& edits);

  const QString& handle() const { return handle_; }

 private:
  bool run(const SqlText& sql, const QVariantMap& values, QString* error, int* affected = nullptr) const;
  std::optional<std::vector<대기작업행>> readWork(const SqlText& condition, const QVariantMap& values,
                                                  QString* error) const;
  std::optional<대기작업행> 하루행(const QString& carno, const QString& planDate, QString* error) const;
  bool 이월(const QString& carno, const QString& planDate, int d, QString* error);
  bool stamp(QString* error);
  결과 failed(const QString& why) const;

  Connections& connections_;
  const Clock& clock_;
  QString tagLog_;
  QString handle_;
};
