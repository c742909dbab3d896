#pragma once
// `O_CHUL1` without its widgets: one past working day as the console showed
// it. The day's schedules and tickets (every status) are read once, read-only,
// through the console's day source (the legacy database for a date on or
// before the cut-over date) into the viewer's work tables; the view choices
// and the remaining volumes typed or recomputed here stay in those tables and
// are never written back.

#include <QDate>
#include <QString>

#include "app/db/cursor.h"
#include "app/station.h"
#include "dispatch/pastday/work_tables.h"
#include "shipments/day_reads.h"

class 지난출하 {
 public:
  static inline const QString kTitle = QStringLiteral("지난 출하");
  static inline const QString kToday = QStringLiteral("금일작업은 안됩니다");
  static inline const QString kTodayTitle = QStringLiteral("날짜 확인");
  static inline const QString kReadFailed = QStringLiteral("지난 출하 자료를 읽지 못했습니다.");
  static inline const QString kLegacyClosed = QStringLiteral("이전 출하 자료에 연결되어 있지 않습니다.");
  static inline const QStringList kViews{QStringLiteral("전체보기"), QStringLiteral("거래처별"),
                                         QStringLiteral("차량현황")};

  // Which layout the ticket grid has: the full list, one schedule's trucks,
  // one truck's tickets.
  enum class 송장목록 { 전체 = 1, 차량간이 = 3, 차량송장 = 4 };

  struct 합계 {
    double 예정 = 0, 출하 = 0, 잔량 = 0;
    int 차 = 0;
    double 출하1 = 0, 출하2 = 0, 출하합계 = 0;
    int 차1 = 0, 차2 = 0, 차합계 = 0;
  };

  explicit 지난출하(Station& s);

  // The day the lists show; the date box starts at yesterday.
  const QDate& 날짜() const { return day_; }
  QDate 어제() const;

  enum class 선택결과 { 읽음, 오늘, 실패 };
  // The date box is left with `day`. Today is refused with its message and
  // nothing changes (the box goes back to 날짜()); a failed read shows one
  // message and leaves empty lists, never the previous day's.
  선택결과 날짜선택(const QDate& day);

  const Cursor& 예정표() const { return schedules_; }  // `yedbf\o_yejung`
  const Cursor& 송장표() const { return tickets_; }    // `SODBF\IM_SONG1`
  송장목록 목록() const { return list_; }
  int 현재예정() const { return currentSchedule_; }    // `grid3_rec`, from 0
  const 합계& 합계값() const { return totals_; }
  bool legacy() const { return legacy_; }

  // A row of the schedule grid becomes current: its `jan` is set to ye − ch
  // and its tickets are shown by its view choice `prt`.
  void 예정선택(int row);
  // The view choice list of a row is left with position 1..3 (0: nothing
  // chosen, `prt` stays).
  void 보기선택(int row, int position);
  // A right-click on the view choice: the row's own tickets as the full list.
  void 예정송장(int row);
  // Every ticket of the day as the full list (the ticket panel's grid).
  void 하루송장();
  // The statistics panel's right-click on a truck: its tickets of the day.
  void 차량송장(const QString& cno);
  // A typed cell: the work table only.
  void 고치기(int row, const QString& field, const QVariant& value);
  // The column-1 header: tickets by number, the same ticket current; the new index.
  int 번호순(int current);

  // The plant boxes of a set of tickets: odd `bno` plant 1, even plant 2;
  // volumes leave out statuses 1 and 5, counts only 1.
  static void 생산합계(const Cursor& tickets, 합계& t);

 private:
  void showTickets(const Cursor& rows, 송장목록 list);
  void recomputeSchedules();
  void clearDay();

  Station& s_;
  LegacyShipments legacyDb_;
  출하자료 reads_;
  QDate day_;
  bool legacy_ = false;
  Cursor dayTickets_;
  Cursor schedules_;
  Cursor tickets_;
  송장목록 list_ = 송장목록::전체;
  int currentSchedule_ = -1;
  합계 totals_;
};
