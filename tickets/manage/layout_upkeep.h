#pragma once
// The ticket editor's right click on "송장 인쇄": the ticket layouts' upkeep
// (see ticket_layout_upkeep.h), for a station with the ticket-editing right
// only.

#include <QString>
#include <functional>

class Clock;
class DialogService;
class LayoutFolder;
struct Globals;

class 송장양식수정 {
 public:
  using Editor = std::function<void(const QString& file)>;
  송장양식수정(const Globals& g, DialogService& dialogs, const LayoutFolder& folder, const Clock& clock, Editor editor)
      : g_(g), dialogs_(dialogs), folder_(folder), clock_(clock), editor_(std::move(editor)) {}

  // Runs the steps; false when refused or declined at the warning.
  bool 실행();

 private:
  const Globals& g_;
  DialogService& dialogs_;
  const LayoutFolder& folder_;
  const Clock& clock_;
  Editor editor_;
};
