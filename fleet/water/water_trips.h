#pragma once
// The water-truck trips of the shipping database `wator`: a trip of a truck
// for a schedule line that carries no concrete. A trip is named by its work
// date and its number `cono`, one more than the highest number of that date.
//
// Stations registering at the same moment draw one after the other: the
// date's row of the number counter is held from the draw to the commit. A
// trip numbered without it (an older program) makes the key (wdate, cono)
// refuse the insert, and the store then draws the number again. A delete that
// the database refuses, or that finds no row, is reported to the caller,
// never passed over.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "app/db/cursor.h"
#include "app/db/data_router.h"

struct 물차행 {
  QDate wdate;
  int cono = 0;
  QString wTime, cno, name;
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap;
  QString bno = QStringLiteral("1");
};

class 물차기록 {
 public:
  explicit 물차기록(DataRouter& router) : router_(router) {}

  struct 결과 {
    bool ok = false;
    int cono = 0;  // the number the trip got (등록)
    int 행수 = 0;  // rows removed or changed
    QString 오류;  // the driver's text on a failure
  };

  // Stores a new trip under the next number of its date (trip.cono is not
  // read); `chek` stays 0.
  결과 등록(const 물차행& trip);
  // Deletes the trips of the date with the number. ok is false when the
  // database refused the delete or no row had that number.
  결과 삭제(const QDate& wdate, int cono);
  // The water-truck list's corrections: the time and the truck of one trip.
  결과 수정(const QDate& wdate, int cono, const QString& wTime, const QString& cno);
  // The highest number of the date; 0 when the date has none.
  std::optional<int> 최고번호(const QDate& wdate, QString* error);
  // Every trip of the date (every column), by truck and time.
  std::optional<Cursor> 하루(const QDate& wdate, QString* error);

  // Draws of a number before the store gives up (each collision draws again).
  static constexpr int kAttempts = 5;
  // Runs after a number is drawn and before it is stored (a second station's
  // registration in the tests lands there).
  std::function<void(const QDate& wdate, int cono)> afterDraw;

 private:
  bool exists(const QDate& wdate, int cono);
  DataRouter& router_;
};
