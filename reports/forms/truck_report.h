#pragma once
// Shipment by truck (form `차량별출하`, internal name `차량별출하일보`, key
// "CAR_SON1"): one line per truck and driver name over the period: the counted
// volume and trips, the returned loads, the water-truck trips and the first and
// last load times. Cancelled and diverted tickets count in no figure; they
// only take part in the first and last times, as every water trip does.

#include "reports/frame/report_frame.h"

class 차량별출하일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("차량별출하일보"); }
  QString 키() const override { return QStringLiteral("CAR_SON1"); }
  QString 결과이름() const override { return QStringLiteral("차량별출하"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return QStringLiteral("CAR_SON1"); }
  std::vector<격자열> 격자() const override;
};

// Whether a status-1 ticket is a returned load (its status word "회차") rather
// than a deleted ticket.
bool 회차표시(const QVariant& chek_cont);
