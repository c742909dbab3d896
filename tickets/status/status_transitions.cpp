#include "tickets/status/status_transitions.h"

#include "app/core/text.h"

namespace 송장상태 {

QString 다른호기(const QString& bno) {
  const long long n = text::leadingNumber(bno);
  if (n <= 0) return bno;
  return QString::number(n % 2 == 1 ? n + 1 : n - 1);
}

전이 상태전이(상태작업 action, const 상태& before, const TicketStatusActions::Options& options) {
  전이 t;
  t.집계전 = 집계(before.CHEK);
  t.후 = before;
  const QString word = before.CHEK_CONT.trimmed();
  auto set = [&](int chek, const QString& cont) {
    t.쓰기 = true;
    t.후.CHEK = chek;
    t.후.CHEK_CONT = cont;
  };
  switch (action) {
    case 상태작업::삭제:
      // A ticket already marked deleted stays as it is; any other ticket is
      // marked, and only a counted one leaves the count (a return trip or a
      // ticket corrected off its order was out of it already).
      if (word == k삭제) break;
      set(1, k삭제);
      break;
    case 상태작업::복구:
      if (before.CHEK == 1 || (options.restoreFromFive && before.CHEK == 5)) set(0, k복구);
      break;
    case 상태작업::회차:
      if (word == k회차) break;
      set(t.집계전 ? 1 : before.CHEK, k회차);
      t.후.remk = options.remark.isEmpty() ? k임의회차 : options.remark;
      break;
    case 상태작업::재발행: set(2, k재발); break;
    case 상태작업::수정발행: set(3, k수정); break;
    case 상태작업::호기수정:
      set(4, k호기);
      t.후.bno = 다른호기(before.bno);
      break;
    case 상태작업::탕수표시: set(6, k탕수); break;
  }
  t.집계후 = 집계(t.후.CHEK);
  return t;
}

QString 질문(상태작업 action) {
  switch (action) {
    case 상태작업::삭제: return QStringLiteral("삭제 하시겠습니까?");
    case 상태작업::복구: return QStringLiteral("복구 하시겠습니까?");
    case 상태작업::회차: return QStringLiteral("회차 처리 하시겠습니까?");
    case 상태작업::재발행: return QStringLiteral("재발행 하시겠습니까?");
    case 상태작업::수정발행: return QStringLiteral("수정발행 하시겠습니까?");
    case 상태작업::호기수정: return QStringLiteral("호기 수정 하시겠습니까?");
    case 상태작업::탕수표시: return QStringLiteral("탕수 수정 하시겠습니까?");
  }
  return {};
}

}  // namespace 송장상태
