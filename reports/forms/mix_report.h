#pragma once
// Shipment by mix (form `규격별출하`, internal name `차량별출하일보`, key
// "TYPE_SONG"): the period's counted volume per mix code, under the mix name
// and admixture of the code's last ticket, in code order; codes are mix codes,
// so "0150" and "150" are one mix. The result holds the admixture (`혼화제`)
// for the print and the export; the grid does not show it. Beside the grid a
// chart of the volumes, fed with the chart data text.

#include "reports/frame/chart_settings.h"
#include "reports/frame/chart_text.h"
#include "reports/frame/report_frame.h"

class 규격별출하일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("차량별출하일보"); }
  QString 키() const override { return QStringLiteral("TYPE_SONG"); }
  QString 결과이름() const override { return QStringLiteral("규격별출하"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return QStringLiteral("TYPE_SONG"); }
  std::vector<격자열> 격자() const override;

  // The chart's data text of the last build (names and volumes in row order)
  // and its look from the chart table.
  const QString& 차트자료문() const { return 자료문_; }
  const 차트설정& 차트모양() const { return 모양_; }

 private:
  QString 자료문_ = 차트자료::자료문({});
  차트설정 모양_ = 차트설정표::규격별기본();
};

// The chart items of a by-mix result: each row's mix name and volume, in order.
std::vector<차트자료::항목> 규격별차트항목(const Cursor& rows);
