#pragma once
// The reads behind the console's day: the work date's tickets and schedules
// from the own shipping database, or for a date on or before the cut-over date
// from the legacy database in the same shapes, and the few own reads of the
// views (the year's volumes, the month's trips, the own trucks, the water
// trips). Results go into the station's named cursors, so other forms find
// `srview1` and `rye_disp` as the day load left them.

#include <QDate>
#include <optional>
#include <vector>

#include "app/db/data_router.h"
#include "app/db/legacy_shipments.h"
#include "shipments/summary_views.h"

class 출하자료 {
 public:
  출하자료(DataRouter& router, const LegacyShipments& legacy) : router_(router), legacy_(legacy) {}

  // The cursors the day load makes.
  static inline const QString kTickets = QStringLiteral("srview1");
  static inline const QString kSchedules = QStringLiteral("rye_disp");
  static inline const QString kTicketList = QStringLiteral("tchul_song4");

  bool legacyOpen() const { return legacy_.isOpen(); }

  // Every ticket of the day, deleted ones included (`srview1`): for own days
  // the columns the day's views read (ticket and schedule number, customer,
  // site, mix, time, truck, driver, volume, truck count, status, plant) by
  // ticket number, for legacy days the whole ticket shape.
  std::shared_ptr<Cursor> 송장(const QDate& day, bool legacy, QString* error);
  // Every schedule of the day, by number (`rye_disp`).
  std::shared_ptr<Cursor> 예정(const QDate& day, bool legacy, QString* error);
  // The tickets of one schedule: own tickets of every status (the view keeps
  // the counted ones), or the legacy loads of the order.
  std::optional<Cursor> 예정별송장(const QDate& day, int code, bool legacy, QString* error);

  // The ticket page's list (`tchul_song4`). Own tickets leave out status 1
  // when hideDeleted and keep only schedule `code` when oneSchedule, in the
  // order of the sort key; legacy loads come without filters or sort.
  struct 목록조건 {
    bool hideDeleted = true;
    bool oneSchedule = true;
    int code = 0;
    QString orderKey = QStringLiteral("CONO");
  };
  std::shared_ptr<Cursor> 송장목록(const QDate& day, bool legacy, const 목록조건& c, QString* error);

  // The sort keys of the ticket page's headers: `order_key` texts, each mapped
  // to a fixed ORDER BY of the read. An unknown key sorts by ticket number.
  struct 정렬 {
    QString header;    // the column caption
    QString orderKey;  // `order_key`
  };
  static const std::vector<정렬>& 송장정렬();

  // A past day as it stands, for a look back: every ticket of every status
  // with all its columns, by ticket number, and every schedule, by number.
  // Read into cursors of their own, so the console's day stays as it is.
  std::optional<Cursor> 지난날송장(const QDate& day, bool legacy, QString* error);
  std::optional<Cursor> 지난날예정(const QDate& day, bool legacy, QString* error);

  // The counted volume per date and customer code from first to last.
  std::optional<std::vector<요약::일자별량>> 일자별량(const QDate& first, const QDate& last, QString* error);
  // The counted tickets per truck in the work date's month.
  std::optional<std::vector<요약::월운행>> 월운행(const QDate& day, QString* error);
  // The own trucks (`gubun` 1), by number.
  std::optional<Cursor> 자차(QString* error);
  // The day's water-truck trips (`v_WATOR`).
  std::optional<Cursor> 물차(const QDate& day, QString* error);

 private:
  DataRouter& router_;
  const LegacyShipments& legacy_;
};
