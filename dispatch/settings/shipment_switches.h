#pragma once
// The operator's run-time switches of the page "출하설정": the link switch of
// each plant (`BP1_ON`, `BP2_ON`; the links read them at every reply and send),
// the ticket print switch (`송장인쇄`) and the mix-set list (`mmsx`). Nothing
// stores them: they hold for the run. The rules are here, the buttons in the
// console's page.

#include <QString>
#include <QStringList>

#include "app/core/globals.h"

namespace 출하스위치 {

enum class 색 { 기본, 빨강, 파랑 };
struct 모양 {
  QString caption;
  색 colour = 색::기본;
  bool operator==(const 모양&) const = default;
};

// "판넬연결" in red while the link is on, "연결안함" in blue while it is off.
모양 연결(int on);
// "송장인쇄" until the switch is first clicked; then "인쇄  함" in red for
// printing, "인쇄안함" in blue for not printing.
모양 인쇄(int 송장인쇄, bool clickedOnce);

// Whether the operator has the switch of a plant: the station has that many
// batch plants (`bpan` "0" to "2").
bool 보임(int plant, const QString& bpan);

// What a click did: whether a value flipped, and whether the focus then goes
// to the schedule grid's third column.
struct 클릭 {
  bool 바뀜 = false;
  bool 예정초점 = false;
};
// Plant 1 flips whatever page was chosen last.
클릭 연결1(Globals& g, bool 예정관리);
// Plant 2 acts only while the schedule page is the page chosen last.
클릭 연결2(Globals& g, bool 예정관리);
클릭 인쇄(Globals& g, bool 예정관리);

// The mix-set list: "0 번배합" ... "9 번배합"; the start entry "1 번배합".
QStringList 배합목록();
inline constexpr int k시작배합 = 1;
// Choosing an entry: `mmsx` takes its first character; the mix browse gets
// the set as three characters ("00d").
QString 배합선택(Globals& g, const QString& entry);

}  // namespace 출하스위치
