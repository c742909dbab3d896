#pragma once
// The report forms of the report menu built so far, over the shared window,
// and their registration under the menu's form names.

#include "reports/forms/customer_report.h"
#include "reports/forms/schedule_report.h"
#include "reports/forms/ticket_list_report.h"
#include "reports/forms/ticket_time_report.h"
#include "reports/ui/report_form.h"

class QCheckBox;
class QComboBox;

// "출하 예정현황 출력": `Check1` "거래처선택" with the customer and site boxes
// and their pickers, and "인쇄매수". No close box.
class ScheduleReportForm final : public ReportForm {
  Q_OBJECT
 public:
  ScheduleReportForm(ReportEnvironment& env, QWidget* parent = nullptr);
  출하예정현황일보& report() { return static_cast<출하예정현황일보&>(frame().보고()); }

  QCheckBox* Check1 = nullptr;
  QLineEdit* 거래처코드 = nullptr;
  QLineEdit* 거래처명 = nullptr;
  QLineEdit* 현장코드 = nullptr;
  QLineEdit* 현장명 = nullptr;
  QComboBox* 인쇄매수 = nullptr;

 protected:
  void beforeBuild() override;

 private:
  void showBoxes(거래처현장상자 boxes);
  QWidget* pickers_ = nullptr;
};

// "거래처별 출하 일보".
class CustomerReportForm final : public ReportForm {
  Q_OBJECT
 public:
  CustomerReportForm(ReportEnvironment& env, QWidget* parent = nullptr);
};

// "송장 발행 내역일보": the customer code filter and its name lookup.
class TicketListForm final : public ReportForm {
  Q_OBJECT
 public:
  TicketListForm(ReportEnvironment& env, QWidget* parent = nullptr);
  송장발행내역일보& report() { return static_cast<송장발행내역일보&>(frame().보고()); }

  QLineEdit* 거래처코드 = nullptr;
  QLineEdit* 거래처명 = nullptr;

 protected:
  void beforeBuild() override;
};

// "송장 시간별 일보".
class TicketTimeForm final : public ReportForm {
  Q_OBJECT
 public:
  TicketTimeForm(ReportEnvironment& env, QWidget* parent = nullptr);
};
