/*
 * Refuses on a view-only station before the ledger is called. Only 저장됨 counts as success; another
 * result shows the ledger's reason below the failure text.
 */
#include "masters/trucks/hired_mark.h"

bool 용차표시하기(const Globals& g, DialogService& dialogs, 차량원장& ledger, const QString& cno, const QString& name,
                  bool hired) {
  if (g.viewOnly()) {
    dialogs.show(
        {trucks::k조회만, QStringLiteral("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  QString why;
  if (ledger.용차표시(cno, name, hired, &why) == 차량원장::저장결과::저장됨) return true;
  dialogs.show(
      {trucks::k용차실패 + u'\n' + why, QStringLiteral("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
  return false;
}
