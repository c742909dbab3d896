#pragma once
// The older ticket management form's work (`sujung1`): the tickets of one
// schedule of the working date (the host's chosen schedule, `ccode`), edited
// in place. A changed volume, time or truck is written to the ticket at once
// with status 3 "수정"; a volume change also rebuilds the running volume of
// the schedule's later tickets in the grid's order, and every change recounts
// the schedule. Its buttons run the status routine's return trip, reissue and
// delete. Closing recounts the schedule and reloads the console's day.

#include <QDate>
#include <QString>
#include <vector>

#include "app/db/cursor.h"
#include "app/db/sql_text.h"
#include "tickets/manage/ticket_lookups.h"
#include "tickets/status/ticket_status.h"

class PickList;
struct Station;

class 옛송장관리 {
 public:
  옛송장관리(Station& station, TicketStatusActions& actions, PickList& picks);

  struct 정렬 {
    QString field;
    SqlText order;
  };
  static const std::vector<정렬>& 정렬표();

  // The schedule's tickets again, in the chosen order; false with the reason.
  bool 불러오기(QString* error);
  // A header click by the column's field.
  bool 정렬하기(const QString& field, QString* error);
  const Cursor& 목록() const { return rows_; }
  int 예정번호() const;

  enum class 결과 { 없음, 완료, 거절, 실패 };
  결과 출하량수정(int row, const QString& lube);
  결과 시간수정(int row, const QString& time);
  // The typed digits as the end of a truck number: one truck takes it; none
  // and four characters typed takes the number with no driver; otherwise the
  // truck list of the text is shown.
  결과 차량수정(int row, const QString& typed);

  // "회차발행" (-1), "재 발 행" (-2), "삭  제" (7): the status routine.
  상태작업결과 단추(int nkey, int row);

  void 닫기();

 private:
  struct 변경 {
    SqlText sql;         // one of the fixed updates, keyed by ?d and ?c
    QVariantMap values;  // its values but the key
    int cono = 0;
  };
  결과 쓰기(int row, const std::vector<변경>& changes, const QString& newCno);
  QDate 작업일() const;

  Station& s_;
  TicketStatusActions& actions_;
  송장찾기 find_;
  Cursor rows_;
  QString order_ = QStringLiteral("TIME");
};
