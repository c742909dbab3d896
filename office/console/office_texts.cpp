/*
 * Builds the texts that carry a number or repeat a pattern.
 */
#include "office/console/office_texts.h"

#include "schedules/yejung.h"

namespace 사무문구 {

QString 삭제질문(int code) {
  return QStringLiteral("예정(") + 예정번호::두자리(code) + QStringLiteral(")을 삭제합니까?\n\n") +
         QStringLiteral("예정 번호를 필히 확인하세요.");
}

QString 배정경고(double 배정, double 생산, double 잔량) {
  // The width is a minimum: 12.5 becomes "   12.50", while a number longer than eight characters
  // is written in full.
  auto n = [](double v) { return QStringLiteral("%1").arg(v, 8, 'f', 2); };
  return QStringLiteral("배정량 =") + n(배정) + QStringLiteral("\n출하량 =") + n(생산) + QStringLiteral("\n잔량 =") +
         n(잔량);
}

QStringList 배합셋목록() {
  QStringList out;
  for (int i = 1; i <= 9; ++i) out << QStringLiteral("%1 번배합").arg(i);
  return out;
}

}  // namespace 사무문구
