#pragma once
// The office console's reads of a work date: the day's tickets and schedules
// from the own shipping database or, for a date on or before the cut-over
// date, from the legacy database in the same shapes; the customer master for
// the classes; the year's counted volumes; one legacy order's loads for the
// ticket list; and the poll's two figures. Every read takes all rows of the
// date whatever their company keys.

#include <QDate>
#include <optional>
#include <vector>

#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/db/legacy_shipments.h"
#include "shipments/day_reads.h"

class 사무출하자료 {
 public:
  사무출하자료(DataRouter& router, const LegacyShipments& legacy)
      : router_(router), legacy_(legacy), shared_(router, legacy) {}

  bool legacyOpen() const { return legacy_.isOpen(); }

  // The day's tickets in the ticket shape (`saview1`), every status.
  std::optional<Cursor> 송장(const QDate& day, bool legacy, QString* error);
  // The day's schedules in the schedule shape, by number (`rye_disp2`).
  std::optional<Cursor> 예정(const QDate& day, bool legacy, QString* error);
  // Every customer of `pdmx110` by code (`ger`): d11_code, d11_cname, d11_mgcode.
  std::optional<Cursor> 거래처(QString* error);
  // The counted volume per date and customer code from first to last.
  std::optional<std::vector<요약::일자별량>> 기간량(const QDate& first, const QDate& last, QString* error);
  // One legacy order's loads in the office list's shape.
  std::optional<Cursor> 옛예정별송장(const QDate& day, int code, QString* error);

  // The poll: the highest number among the date's counted tickets (0 when
  // there is none), then the sums of `ye` and `hon` over the date's schedules.
  std::optional<double> 최고송장번호(const QDate& day, QString* error);
  struct 예정합계 {
    double ye = 0, hon = 0;
  };
  std::optional<예정합계> 예정합(const QDate& day, QString* error);

 private:
  std::optional<Cursor> take(const QString& name, const 처리결과& r, QString* error);

  DataRouter& router_;
  const LegacyShipments& legacy_;
  출하자료 shared_;
};
