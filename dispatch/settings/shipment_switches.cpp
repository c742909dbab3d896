/*
 * Holds the rules behind the shipment page's switches: the flips change the shared globals
 * directly, and the returned values tell the page what to display or focus.
 */
#include "dispatch/settings/shipment_switches.h"

#include "app/core/text.h"

namespace 출하스위치 {

모양 연결(int on) {
  return on == 1 ? 모양{QStringLiteral("판넬연결"), 색::빨강} : 모양{QStringLiteral("연결안함"), 색::파랑};
}

모양 인쇄(int 송장인쇄, bool clickedOnce) {
  if (!clickedOnce) return {QStringLiteral("송장인쇄"), 색::기본};
  return 송장인쇄 == 1 ? 모양{QStringLiteral("인쇄  함"), 색::빨강} : 모양{QStringLiteral("인쇄안함"), 색::파랑};
}

// A `bpan` of "1" shows the switch of plant 1 and hides that of plant 2.
bool 보임(int plant, const QString& bpan) { return text::leadingNumber(bpan.trimmed()) >= plant; }

클릭 연결1(Globals& g, bool 예정관리) {
  g.BP1_ON = g.BP1_ON == 1 ? 0 : 1;
  return {true, 예정관리};
}

클릭 연결2(Globals& g, bool 예정관리) {
  if (!예정관리) return {};
  g.BP2_ON = g.BP2_ON == 1 ? 0 : 1;
  return {true, true};
}

클릭 인쇄(Globals& g, bool 예정관리) {
  g.송장인쇄 = g.송장인쇄 == 1 ? 0 : 1;
  return {true, 예정관리};
}

QStringList 배합목록() {
  QStringList out;
  for (int d = 0; d <= 9; ++d) out << QStringLiteral("%1 번배합").arg(d);
  return out;
}

// "3 번배합" sets mmsx to "3" and returns "003"; an empty entry clears mmsx and returns "00".
QString 배합선택(Globals& g, const QString& entry) {
  const QString d = entry.trimmed().left(1);
  g.mmsx = d;
  return QStringLiteral("00") + d;
}

}  // namespace 출하스위치
