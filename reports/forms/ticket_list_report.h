#pragma once
// Ticket issue list (form `송장발행내역`, internal name `거래처별상세`): every
// counted ticket of the period, one row each, and each counted water-truck
// trip as a row of its own (ticket number 9999, mix "물차", no load), for all
// customers or those whose code begins with the code box's text.

#include "reports/frame/report_frame.h"

class 송장발행내역일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("거래처별상세"); }
  QString 키() const override { return QStringLiteral("SANGSE_SONG"); }
  QString 결과이름() const override { return QStringLiteral("거래처별상세"); }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  std::optional<기간읽기> 기간송장(const 보고기간& 기간) const override;
  QString 인쇄양식() const override { return QStringLiteral("SANGSE_SONG"); }
  std::vector<격자열> 격자() const override;

  // The code box `거래처코드`: the list's customer filter (blanks trimmed).
  QString 거래처코드;
};

// The eleven columns both ticket lists show.
std::vector<격자열> 송장목록격자();
// The result fields both ticket lists share, in order.
QStringList 송장목록열();
