#pragma once
// The approval boxes (결재란) every printed report carries: one row per report
// key in the local table "TDBF\SEO" (kept in the order the rows were added),
// the box count and up to seven titles, box 1 first. `gul` loads the row of
// the current key into the globals the layouts print; the dialog edits the row.

#include <QString>
#include <array>
#include <optional>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/local/local_store.h"

class Console;
class TrafficLog;

struct 결재행 {
  int recno = 0;
  QString seo;
  int no1 = 0;
  std::array<QString, 8> man{};  // man[1] .. man[7]
};

class 결재난 {
 public:
  static constexpr int kMaxBoxes = 7;
  static inline const QString kTooMany = QStringLiteral("결재 칸수는 0에서 7까지 입력하세요.");

  결재난(LocalStore& store, Globals& g) : store_(store), g_(g) {}

  // Creates the table when the working folder has none yet.
  bool 열기(QString* error);

  // The first row, in table order, whose key with blanks trimmed begins with
  // the trimmed `FINAME` (letters must agree in case). A missing key gets its
  // row at once with three boxes "담  당", "대  리", "실  장". Then `결재칸수`
  // and the titles: box i goes to `결재` n (n - i + 1); other counts' titles stay.
  std::optional<결재행> gul(QString* error);

  // Writes an edited row back; a count outside 0 to 7 is refused with kTooMany.
  bool 저장(const 결재행& row, QString* error);

  // The titles of a row into the globals (what `gul` does after finding it).
  static void 적용(const 결재행& row, Globals& g);

 private:
  LocalStore& store_;
  Globals& g_;
};

// `결재난대화상자` without its window: it opens on a copy of the report's row;
// "완 료" stores the copy and loads the titles again, "취  소" leaves the row
// as it was.
class 결재난대화상자로직 {
 public:
  explicit 결재난대화상자로직(결재난& boxes, DialogService& dialogs) : boxes_(boxes), dialogs_(dialogs) {}
  // Runs `gul`; false (after a message) when the table cannot be read.
  bool 열기();
  결재행& 편집() { return copy_; }
  // True when stored (the dialog closes); false after the message.
  bool 완료();
  void 취소() {}

 private:
  결재난& boxes_;
  DialogService& dialogs_;
  결재행 copy_;
};

// The right-click on a report's approval button: the program-wide ticket output
// switch `송장인쇄` (0 preview, 1 printer). The change is logged and the console
// shows it, so a mis-click cannot stop ticket printing unnoticed.
void 미리보기설정(Globals& g, DialogService& dialogs, TrafficLog& log, Console* console);
