#pragma once
// The per-truck trip table of the console's work date, "TEMP\c_차량일운행": one
// row per truck with its delivery trips of the day and of the month, its
// water-truck trips of the day and of the month and its belonging ("용차" marks
// a hired truck). `총차량운행현황` rebuilds it from the shipping database at the
// console's start and at every day reload; between builds `carupdw` and its
// twins move one count by one, so the table is right before the next build.
//
// A trip is a ticket (or a water-truck row) whose status is neither 1 nor 5.
// Rows: the trucks of `car` by number and driver, then trucks that ran but are
// missing from `car`, then trucks with only water trips, each by number.

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "app/core/globals.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"
#include "app/local/work_areas.h"

class 차량일운행 {
 public:
  static inline const QString kTable = QStringLiteral("TEMP\\c_차량일운행");
  static inline const QString kAlias = QStringLiteral("c_차량일운행");
  static inline const QString kNotListed = QStringLiteral("등록된 차량이 아님니다");
  static inline const QString kNotListedTitle = QStringLiteral("차량확인");
  static const LocalTableDef& definition();

  struct 행 {
    QString cno, name, 구분;
    int 일회전수 = 0, 월회전수 = 0, 일물차수 = 0, 월물차수 = 0;
    bool operator==(const 행&) const = default;
  };

  차량일운행(DataRouter& router, LocalStore& local, WorkAreas& areas, Globals& g)
      : router_(router), local_(local), areas_(areas), g_(g) {}

  // The day's delivery trips of one truck number, with the largest driver name
  // among its trips.
  struct 일횟수 {
    int 회전 = 0;
    QString name;
  };
  using 일횟수표 = std::map<QString, 일횟수>;

  // `총차량운행현황`: rebuilds the table for `yydate` and makes sure the day's mix
  // file "MDBF\MD" + yymmdd exists (opened as `mj_data`). A failed read keeps
  // the previous table; false with the reason. The day load, which has just
  // read the day's tickets, hands their trips per truck number (counted
  // tickets only) in dayTrips; otherwise they are counted on the server.
  bool 총차량운행현황(QString* error, const 일횟수표* dayTrips = nullptr);

  // What the last build read besides its counts, for the console's other views
  // of the same load: every truck of `car` (cno, name, belong, gubun, by
  // number and driver), and the month's counted tickets per truck number as
  // the server grouped them (every number, also those the table leaves out).
  struct 월횟수 {
    QString cno;
    int 회전 = 0;
  };
  const Cursor& 차량() const { return cars_; }
  const std::vector<월횟수>& 월운행() const { return monthTrips_; }

  // `carupdw`: "UP" adds a delivery trip to the day and the month, "DW" takes
  // one off, any other direction changes nothing. The row is found by its
  // truck number with blanks at the ends ignored; when found, the table goes to
  // its first row and the panel's row change runs. False when no row matched.
  bool carupdw(const QString& cno, const QString& direction);
  // `waterupdw`: the same for the day's water trips only; the table is then
  // shown filtered to trucks that ran today. False when the truck is not listed
  // (the caller shows kNotListed).
  bool waterupdw(const QString& cno, const QString& direction);
  // `회전수추가`: one delivery trip more, without the panel's row change.
  bool 회전수추가(const QString& cno);

  // The rows as the panel shows them (the water filter applied).
  std::vector<행> rows() const;
  const std::vector<행>& allRows() const { return rows_; }
  bool built() const { return built_; }
  bool waterFilter() const { return waterFilter_; }
  // The row of a truck, found as `carupdw` finds it; null when none.
  const 행* find(const QString& cno) const;

  // The panel's row change after a ±1 (it shows the first row's truck).
  std::function<void(const 행& first)> onFirstRow;

  // The stamp yymmdd of a work date and the day's mix file.
  static QString dayMixFile(const QDate& day);

 private:
  int indexOf(const QString& cno) const;
  bool store(QString* error);
  bool storeRow(int index);
  void firstRowChanged();
  bool openDayMixFile(const QDate& day, QString* error);

  DataRouter& router_;
  LocalStore& local_;
  WorkAreas& areas_;
  Globals& g_;
  std::vector<행> rows_;
  std::vector<행> stored_;  // the rows as the local table holds them
  std::vector<int> recnos_;
  Cursor cars_;
  std::vector<월횟수> monthTrips_;
  bool built_ = false;
  bool waterFilter_ = false;
};
