#pragma once
// Scheduled shipments (form `출하예정현황`, internal name `View`, key
// "yejung"): every schedule line of the start date with its ordered volume,
// contact and remark; with "거래처선택" ticked at the build, one customer's and
// site's lines of the whole period. A line of a customer missing from the
// customer table stays in the list with a blank class.

#include "reports/forms/customer_pickers.h"
#include "reports/frame/report_frame.h"

class 출하예정현황일보 final : public 일보 {
 public:
  QString 양식명() const override { return QStringLiteral("View"); }
  QString 기본키() const override { return QStringLiteral("yejung"); }
  QString 결과이름() const override {
    return 범위_ ? QStringLiteral("예정별출하일보1") : QStringLiteral("예정별출하일보");
  }
  QStringList 결과열() const override;
  bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) override;
  QString 인쇄양식() const override { return 범위_ ? QStringLiteral("yejung1") : QStringLiteral("yejung"); }
  QString 편집양식() const override { return QStringLiteral("yejung"); }
  std::vector<격자열> 격자() const override;
  int 인쇄매수() const override { return 매수_; }

  // "인쇄매수": 1 to 10 copies; anything else is refused (false).
  bool 매수(int copies);
  bool 범위보기() const { return 범위_; }

  // `Check1` "거래처선택": the view the next build makes.
  bool 거래처선택 = false;
  // The picker boxes.
  거래처현장상자 상자;

 private:
  bool 범위_ = false;
  int 매수_ = 1;
};
