/*
 * Leads the operator through the layout upkeep with dialogs and hands each layout file to the
 * editor callback. The master must open before the plants are asked about, while trouble with one
 * plant is reported and does not keep the other from its turn.
 */
#include "app/print/ticket_layout_upkeep.h"

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/print/layout_folder.h"
#include "app/print/print_settings.h"
#include "app/print/ticket_layout_copy.h"

QString 송장양식손질::질문(int plant) { return QStringLiteral("%1호기 송장 인쇄 위치 수정\n\n").arg(plant); }

// The plant number times ten gives the digits of the layout name: plant 2 shows "30->20".
QString 송장양식손질::질문제목(int plant) { return QStringLiteral("인쇄 위치 수정(30->%1 COPY)").arg(plant * 10); }

bool 송장양식손질::open(const QString& layout) {
  const QString file = folder_.fileOf(layout);
  // An unknown layout, an absent editor callback and an editor that reports failure all end in the
  // same message.
  if (file.isEmpty() || !editor_ || !editor_(file)) {
    dialogs_.stop(layout + QStringLiteral(" 양식을 열 수 없습니다."), k경고제목);
    return false;
  }
  return true;
}

bool 송장양식손질::실행(const QString& prt_use) {
  if (dialogs_.show({k경고, k경고제목, DialogService::Icon::Stop, DialogService::Buttons::YesNo}) !=
      DialogService::Answer::Yes)
    return false;
  if (!open(송장양식복사::kMaster)) return false;
  if (rawPrinting(prt_use)) return true;
  for (int plant : {1, 2}) {
    const auto answer =
        dialogs_.show({질문(plant), 질문제목(plant), DialogService::Icon::Stop, DialogService::Buttons::YesNoCancel,
                       DialogService::Answer::No});
    if (answer == DialogService::Answer::Cancel) continue;
    if (answer == DialogService::Answer::Yes) {
      QString error;
      if (!송장양식복사(folder_).복사(plant, clock_.now(), &error)) {
        dialogs_.stop(QStringLiteral("송장 양식을 복사하지 못했습니다.\n") + error, 질문제목(plant));
        // After a failed copy the plant's layout is not opened, so the operator does not edit the
        // old one believing it is the new copy.
        continue;
      }
    }
    open(송장양식복사::양식(plant));
  }
  return true;
}
