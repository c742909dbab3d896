#pragma once
// "송장 인쇄" of the page "송장수동발행": the ticket in the manual-ticket
// buffer, with its mix name normalised, the truck's registration prefix, the
// page's working fly-ash and slag values and the mix design of the console's
// mix set, through the layout "SONG3" + the ticket-form digit: as raw text when
// the station prints raw, in the preview when the page's "미리보기" is ticked,
// otherwise to the printer. Nothing is stored but the buffer; the station's
// ticket switch `송장인쇄` is the automatic issue's and stays as it is.
//
// The right click's layout editing opens the manual-ticket layout for editing
// and then offers to copy it over the automatic issue's layouts of plant 1
// and plant 2.

#include <QString>
#include <functional>

#include "app/print/page_plan.h"

class LayoutFolder;
class LayoutPrinter;
class 수동송장버퍼;
struct Station;

class 수동송장인쇄 {
 public:
  using Previewer = std::function<void(const PagePlan&)>;
  enum class 출력 { 없음, 인쇄기, 미리보기, 원문 };

  // The page's working fly-ash and slag values (from the buffer when the page
  // was entered, or from a cement picked by its code).
  struct 작업값 {
    QString fly, slag;
  };

  수동송장인쇄(Station& station, const LayoutPrinter& printer, Previewer previewer)
      : s_(station), printer_(printer), previewer_(std::move(previewer)) {}

  // Asks "송장 인쇄 하시겠습니까?"; No prints nothing and leaves the buffer as
  // it was (출력::없음, true). False with the reason when the buffer or the
  // output failed (the message is shown).
  bool 인쇄(수동송장버퍼& buffer, bool preview, const 작업값& work, 출력* route);

  static inline const QString kQuestion = QStringLiteral("송장 인쇄 하시겠습니까?");
  static inline const QString kTitle = QStringLiteral("종료 확인");

 private:
  Station& s_;
  const LayoutPrinter& printer_;
  Previewer previewer_;
};

// The manual ticket page's right click: the ticket layouts' upkeep (see
// ticket_layout_upkeep.h); a view-only station edits nothing.
class 송장양식편집 {
 public:
  // Opens a layout file for editing and returns when the operator is done;
  // false when it could not be opened.
  using Editor = std::function<bool(const QString& path)>;

  송장양식편집(Station& station, const LayoutFolder& folder, Editor editor)
      : s_(station), folder_(folder), editor_(std::move(editor)) {}

  void 편집();

 private:
  Station& s_;
  const LayoutFolder& folder_;
  Editor editor_;
};
