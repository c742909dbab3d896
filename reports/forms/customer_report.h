#pragma once
// Shipment by customer (form `거래처별출하`): the counted tickets of the period
// summed with their trucks and water-truck trips; for one day per schedule
// line, customer, site and mix, for a longer period per customer, site and mix
// (by code: two customers of the same name stay apart). A line that only water
// trucks served still has its row. Class order (the code's first character) first.

#include "reports/frame/report_frame.h"

class 거래처별출하일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("거래처별출하"); }
  QString 결과이름() const override { return 하루_ ? QStringLiteral("거래처별출하") : QStringLiteral("거래처별출하1"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return 하루_ ? QStringLiteral("ger_song") : QStringLiteral("ger_son1"); }
  std::vector<격자열> 격자() const override;

  std::optional<기간읽기> 기간송장(const 보고기간& 기간) const override;

  bool 하루보기() const { return 하루_; }

 private:
  static std::vector<집계열> keys(bool 하루);
  static 출하요청 ticketRequest(const 보고기간& 기간);
  bool 하루_ = true;
};
