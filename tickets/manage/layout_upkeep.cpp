/*
 * Starts the layout upkeep only for a station that may write and holds the ticket-editing right;
 * others see the refusal and get false.
 */
#include "tickets/manage/layout_upkeep.h"

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/print/ticket_layout_upkeep.h"
#include "tickets/manage/ticket_rules.h"

bool 송장양식수정::실행() {
  if (g_.viewOnly() || !송장규칙::편집권한(g_)) {
    dialogs_.show({송장규칙::쓰기거절(g_, QDate(9999, 12, 31), true), QStringLiteral("확인"),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // The editor returns nothing, so the wrapper answers true, even when no editor was given.
  const Editor editor = editor_;
  return 송장양식손질(dialogs_, folder_, clock_, [editor](const QString& file) {
           if (editor) editor(file);
           return true;
         }).실행(g_.prt_use);
}
