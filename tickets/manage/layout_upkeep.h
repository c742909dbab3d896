#pragma once
// The ticket layouts' upkeep behind a right click on the editor's "송장 인쇄":
// after a warning the master layout "SONG30" opens in the layout editor (the
// same file defines the raw text a "DOS" station prints; that station gets
// only this), then for each plant the question whether the master is to be
// copied over the plant's layout ("SONG10", "SONG20") before that one opens:
// Yes copies (the replaced layout kept as a backup) and opens the copy, No
// opens the plant's layout as it is, Cancel leaves that plant alone.
//
// Layouts are data, never code; the upkeep is for a station with the
// ticket-editing right only.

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

  static inline const QString k경고 =
      QStringLiteral("송장 인쇄 내용을 수정하는 화면입니다.\n임의로 하지읺으시길 바람니다.");
  static inline const QString k경고제목 = QStringLiteral("송장 내용 수정");
  // "1호기 송장 인쇄 위치 수정" + two line breaks, title "인쇄 위치 수정(30->10 COPY)".
  static QString 질문(int plant);
  static QString 질문제목(int plant);

 private:
  void edit(const QString& layout);

  const Globals& g_;
  DialogService& dialogs_;
  const LayoutFolder& folder_;
  const Clock& clock_;
  Editor editor_;
};
