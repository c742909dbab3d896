#pragma once
// The operator's upkeep of the ticket layouts, as both the console's manual
// ticket page and the ticket editor offer it on a right click: after a
// warning the master layout "SONG30" opens in the layout editor (the same file
// defines the raw text a raw-printing station prints; that station gets only
// this), then for each plant the question whether the master is to be copied
// over the plant's layout ("SONG10", "SONG20") before that one opens: Yes
// copies (the replaced layout kept as a backup) and opens the copy, No opens
// the plant's layout as it is, Cancel leaves that plant alone.
//
// Who may do this is the caller's rule (view-only stations, the ticket-editing
// right); this class only runs the steps.

#include <QString>
#include <functional>

class Clock;
class DialogService;
class LayoutFolder;

class 송장양식손질 {
 public:
  // Opens a layout file for editing and returns when the operator is done;
  // false when it could not be opened.
  using Editor = std::function<bool(const QString& file)>;

  송장양식손질(DialogService& dialogs, const LayoutFolder& folder, const Clock& clock, Editor editor)
      : dialogs_(dialogs), folder_(folder), clock_(clock), editor_(std::move(editor)) {}

  // Runs the steps for a station printing through `prt_use`; false when the
  // operator declined at the warning or the master could not be opened.
  bool 실행(const QString& prt_use);

  static inline const QString k경고 =
      QStringLiteral("송장 인쇄 내용을 수정하는 화면입니다.\n임의로 하지읺으시길 바람니다.");
  static inline const QString k경고제목 = QStringLiteral("송장 내용 수정");
  // "1호기 송장 인쇄 위치 수정" + two line breaks, title "인쇄 위치 수정(30->10 COPY)".
  static QString 질문(int plant);
  static QString 질문제목(int plant);

 private:
  bool open(const QString& layout);

  DialogService& dialogs_;
  const LayoutFolder& folder_;
  const Clock& clock_;
  Editor editor_;
};
