#include "layout_upkeep.h"

#include "core/clock.h"
#include "core/dialogs.h"
#include "core/globals.h"
#include "ticket_layout_copy.h"
#include "layout_folder.h"
#include "print_settings.h"
#include "ticket_rules.h"

QString 송장양식수정::질문(int plant) { return QStringLiteral("%1호기 송장 인쇄 위치 수정\n\n").arg(plant); }

QString 송장양식수정::질문제목(int plant) { return QStringLiteral("인쇄 위치 수정(30->%1 COPY)").arg(plant * 10); }

void 송장양식수정::edit(const QString& layout) {
  const QString file = folder_.fileOf(layout);
  if (file.isEmpty()) {
    dialogs_.show({QStringLiteral("%1: 출력양식 파일이 없습니다").arg(layout), QStringLiteral("확인"),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return;
  }
  if (editor_) editor_(file);
}

bool 송장양식수정::실행() {
  if (g_.viewOnly() || !송장규칙::편집권한(g_)) {
    dialogs_.show({송장규칙::쓰기거절(g_, QDate(9999, 12, 31), true), QStringLiteral("확인"),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  if (dialogs_.show({k경고, k경고제목, DialogService::Icon::Stop, DialogService::Buttons::YesNo}) !=
      DialogService::Answer::Yes)
    return false;
  edit(QStringLiteral("SONG30"));
  if (rawPrinting(g_.prt_use)) return true;
  for (int plant : {1, 2}) {
    const QString layout = QStringLiteral("SONG%1").arg(plant * 10);
    const auto answer =
        dialogs_.show({질문(plant), 질문제목(plant), DialogService::Icon::Stop, DialogService::Buttons::YesNoCancel});
    if (answer == DialogService::Answer::Cancel) continue;
    if (answer == DialogService::Answer::Yes) {
      QString error;
      if (!송장양식복사(folder_).복사(plant, clock_.now(), &error)) {
        dialogs_.stop(QStringLiteral("송장 양식을 복사하지 못했습니다.\n") + error);
        continue;
      }
    }
    edit(layout);
  }
  return true;
}
