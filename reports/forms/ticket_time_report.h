#pragma once
// Ticket time daily report (form `송장일보`, internal name `거래처별상세`):
// every counted ticket of the period in ticket-number order alone, so the
// loads read in the order they were issued; no water-truck trips.

#include "reports/frame/report_frame.h"

class 송장시간별일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("거래처별상세"); }
  QString 키() const override { return QStringLiteral("송장일보"); }
  QString 결과이름() const override { return QStringLiteral("songtime"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  std::optional<기간읽기> 기간송장(const 보고기간& 기간) const override;
  QString 인쇄양식() const override { return QStringLiteral("송장일보"); }
  std::vector<격자열> 격자() const override;
};
