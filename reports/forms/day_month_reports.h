#pragma once
// Shipment by day (form `일자별출하`, internal name `차량별출하일보`) and by
// month (form `월별출하내역`, internal name `월별출하내역`), both key
// "GER_SONG": the counted volume to public (관수) and private (민수)
// customers, per shipment day of the period and per month of the start date's
// year. Both take the frame's period totals of the build; they read nothing
// more. Figures are never cut: a column widens for a large day or month.

#include <QDate>
#include <vector>

#include "reports/frame/report_frame.h"

// One line per day of the period with counted tickets, in date order: `일자`
// is the day of the month in two digits (two months give the same day twice,
// each in its place). The grid's "합계량" adds the two figures; the result
// does not hold it.
class 일자별출하일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("차량별출하일보"); }
  QString 결과이름() const override { return QStringLiteral("일자별출하"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return QStringLiteral("MONTH_SONG"); }
  std::vector<격자열> 격자() const override;
  // A printed line also has its whole date and the day's total (`출하량`, and
  // `합계량` as the grid shows it).
  void 인쇄행(int row, QVariantMap& 행) const override;

 private:
  std::vector<QDate> 날짜_;  // the date of each result row
};

// One line per month of the start date's year with counted tickets (`month1`
// of the build), in month order 1 to 12; the end date plays no part. `월` is
// the month number without a leading blank. The result is also written to the
// local table "sodbf\월별출하내역".
class 월별출하내역일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("월별출하내역"); }
  QString 결과이름() const override { return QStringLiteral("월별출하내역"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return QStringLiteral("YEAR_SONG"); }
  std::vector<격자열> 격자() const override;
  // A printed line also has the month's total under the viewer's name `출하량`.
  void 인쇄행(int row, QVariantMap& 행) const override;
};
