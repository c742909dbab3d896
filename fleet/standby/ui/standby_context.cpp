/*
 * Turns a blocked write or a store outcome into the operator's dialog plus one bool: callers stop
 * when refuseViewOnly() is true and go on with their follow-up when report() is true.
 */
#include "fleet/standby/ui/standby_context.h"

bool 대기환경::refuseViewOnly() const {
  if (!station.g.viewOnly()) return false;
  station.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"), QStringLiteral("확인"));
  return true;
}

bool 대기환경::report(const 차량대기자료::결과& r, const QString& program) const {
  using 종류 = 차량대기자료::결과::종류;
  switch (r.kind) {
    case 종류::Done:
      return true;
    case 종류::Nothing:
      // An empty message gives no dialog, yet the answer stays false.
      if (!r.message.isEmpty()) station.dialogs.show({r.message, QString(), DialogService::Icon::None});
      return false;
    case 종류::Refused:
      station.dialogs.show({r.message, QStringLiteral("확인"), DialogService::Icon::Question});
      return false;
    case 종류::Failed:
      station.log.editlog(program + QStringLiteral(": ") + r.message);
      station.dialogs.show({QStringLiteral("차량 대기 자료를 저장하지 못했습니다.\n") + r.message,
                            QStringLiteral("확인"), DialogService::Icon::Stop});
      return false;
  }
  return false;
}
