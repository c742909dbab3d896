#pragma once
// The per-truck figures of one past day and of its month up to that day: one
// row per truck and driver from the shipping database's tickets, split into
// delivered, diverted ("회차", status 5) and deleted (status 1) loads, with
// the truck's water trips. Only tickets that belong to a schedule count.

#include <QDate>
#include <QString>
#include <vector>

#include "app/db/cursor.h"
#include "app/db/data_router.h"

struct 차량통계행 {
  QString cno, name;
  long long 출하량 = 0;    // hundredths of m³, like every volume here
  int 회전수 = 0;
  long long 회차량 = 0;
  int 회차수 = 0;
  long long 총출하량 = 0;
  int 총회전수 = 0;
  long long 삭제량 = 0;
  int 삭제수 = 0;
  long long 월출하량 = 0;
  int 월회전수 = 0;
  int 일Km이상 = 0;
  int 월Km이상 = 0;
  int 일물차 = 0;
  int 월물차 = 0;
};

class 차량통계 {
 public:
  // The 16 columns: field, caption, mask, whether a volume.
  struct 열 {
    QString field, caption, mask;
    bool volume;
  };
  static const std::vector<열>& 열들();
  static inline const QString kTotalCaption = QStringLiteral("합   계");

  // Reads the month of `day` up to `day` (tickets and water trips, dates bound)
  // and computes. False with the reason; the rows are then empty.
  bool 읽기(DataRouter& router, const QDate& day, QString* error);

  // The rows from tickets (CNO, NAME, CODE, SCODE, SAHO, HCODE, HYUN, CHEK,
  // DATE, LUBE, HON) and water trips (cno, name, wdate, chek) of the month.
  static std::vector<차량통계행> 계산(const Cursor& tickets, const Cursor& water, const QDate& day);
  static 차량통계행 합계(const std::vector<차량통계행>& rows);

  enum class 정렬 { 코드, 기사명 };
  // Orders the rows; returns the new index of the row that was at `current`.
  int 정렬하기(정렬 by, int current);

  const std::vector<차량통계행>& rows() const { return rows_; }
  const QDate& day() const { return day_; }
  // The rows as a cursor of the 16 fields (volumes in m³).
  Cursor 표() const;

 private:
  std::vector<차량통계행> rows_;
  QDate day_;
};
