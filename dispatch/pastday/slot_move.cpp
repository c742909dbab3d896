#include "dispatch/pastday/slot_move.h"

#include <vector>

#include "app/core/text.h"
#include "app/local/local_store.h"

namespace 생산자리 {

std::optional<자리> 풀기(int slot) {
  if (slot < 1 || slot > 2 * PlantQueue::kOrderRows) return std::nullopt;
  const int plant = (slot - 1) / PlantQueue::kOrderRows + 1;
  return 자리{plant, slot - (plant - 1) * PlantQueue::kOrderRows};
}

int 원자리(const QString& text2) { return int(text::leadingNumber(text2.trimmed())); }

int 대상자리(const QString& combo1) { return int(text::leadingNumber(combo1.left(2).trimmed())); }

QStringList 대상목록() {
  QStringList items;
  for (int n = 1; n <= 2 * PlantQueue::kOrderRows; ++n) items << QString::number(n).rightJustified(2, u' ');
  return items;
}

namespace {

// A queue row with the place it held before the move, so that pairs can be
// found again afterwards.
struct Cell {
  QueueRow row;
  int plant = 0;
  int at = 0;
};
using Cells = std::array<Cell, PlantQueue::kRows + 1>;

Cells cells(const 대기열& q, int plant) {
  Cells c;
  for (int n = 1; n <= PlantQueue::kRows; ++n) c[n] = {q[n], plant, n};
  return c;
}

int lastTaken(const Cells& c) {
  int last = 0;
  for (int n = 1; n <= PlantQueue::kOrderRows; ++n)
    if (!c[n].row.isFree()) last = n;
  return last;
}

int firstFree(const Cells& c) {
  for (int n = 1; n <= PlantQueue::kOrderRows; ++n)
    if (c[n].row.isFree()) return n;
  return 0;
}

// Row n+1 is the mortar companion of row n: registered with it, under the
// order's ticket number plus 1000.
bool companionOf(const 대기열& q, int n) {
  if (n < 1 || n >= PlantQueue::kOrderRows) return false;
  const QueueRow& main = q[n];
  const QueueRow& next = q[n + 1];
  return !main.isFree() && !next.isFree() && main.mollube > 0 && next.code == main.code &&
         next.cono == main.cono + 1000;
}

QString at(int plant, int row) {
  return QString::number(plant) + QStringLiteral("호기 ") + QString::number(row) + QStringLiteral(" 번");
}

bool find(const Cells& a, const Cells& b, int plant, int row, int* p, int* n) {
  for (int i = 1; i <= PlantQueue::kRows; ++i) {
    if (a[i].plant == plant && a[i].at == row && !a[i].row.isFree()) return *p = 1, *n = i, true;
    if (b[i].plant == plant && b[i].at == row && !b[i].row.isFree()) return *p = 2, *n = i, true;
  }
  return false;
}

}  // namespace

이동계획 옮기기(const 대기열& q1, const 대기열& q2, int from, int to) {
  이동계획 plan;
  plan.q1 = q1;
  plan.q2 = q2;
  const auto src = 풀기(from);
  const auto dst = 풀기(to);
  if (!src || !dst) return plan;  // the starting "0번을" or no target: nothing happens
  Cells c[3] = {{}, cells(q1, 1), cells(q2, 2)};
  Cells& s = c[src->plant];
  Cells& t = c[dst->plant];
  if (s[src->row].row.isFree()) {
    plan.refusal = at(src->plant, src->row) + QStringLiteral("에는 옮길 생산 자료가 없습니다.");
    return plan;
  }
  const QString inProduction = QStringLiteral("은 생산 중인 자료라 옮길 수 없습니다.");
  const QString ahead = QStringLiteral(" 앞으로는 옮길 수 없습니다. 생산 중인 자료입니다.");
  int target = dst->row;
  if (src->plant == dst->plant) {
    // Past the last order the row would leave a gap: it lands on the last one.
    target = std::min(target, lastTaken(s));
    if (target == src->row) return plan;
    if (src->row == 1) {
      plan.refusal = at(src->plant, 1) + inProduction;
      return plan;
    }
    if (target == 1) {
      plan.refusal = at(src->plant, 1) + ahead;
      return plan;
    }
    const Cell moved = s[src->row];
    if (src->row < target)
      for (int r = src->row; r < target; ++r) s[r] = s[r + 1];
    else
      for (int r = src->row; r > target; --r) s[r] = s[r - 1];
    s[target] = moved;
  } else {
    if (src->row == 1) {
      plan.refusal = at(src->plant, 1) + inProduction;
      return plan;
    }
    if (!t[PlantQueue::kOrderRows].row.isFree()) {
      plan.refusal = QString::number(dst->plant) + QStringLiteral("호기 생산대기가 가득 찼습니다.");
      return plan;
    }
    target = std::min(target, firstFree(t));
    if (target == 1 && !t[1].row.isFree()) {
      plan.refusal = at(dst->plant, 1) + ahead;
      return plan;
    }
    Cell moved = s[src->row];
    for (int r = src->row; r < PlantQueue::kRows; ++r) s[r] = s[r + 1];
    s[PlantQueue::kRows] = {};
    for (int r = PlantQueue::kRows - 1; r > target; --r) t[r] = t[r - 1];
    // An order not yet issued is issued by the plant that now makes it.
    if (moved.row.s_prt != 1) moved.row.bno = QString::number(dst->plant);
    t[target] = moved;
  }
  // An order and its mortar companion go to the plant one after the other.
  for (int p = 1; p <= 2; ++p) {
    const 대기열& before = p == 1 ? q1 : q2;
    for (int n = 1; n < PlantQueue::kOrderRows; ++n) {
      if (!companionOf(before, n)) continue;
      int pa = 0, na = 0, pb = 0, nb = 0;
      if (!find(c[1], c[2], p, n, &pa, &na) || !find(c[1], c[2], p, n + 1, &pb, &nb) || pa != pb || nb != na + 1) {
        plan.refusal = at(p, n) + QStringLiteral(" 생산 자료와 몰탈 자료가 떨어지게 되어 옮길 수 없습니다.");
        return plan;
      }
    }
  }
  for (int n = 1; n <= PlantQueue::kRows; ++n) {
    plan.q1[n] = c[1][n].row;
    plan.q2[n] = c[2][n].row;
  }
  plan.changed = true;
  plan.landed = {dst->plant, target};
  return plan;
}

자리이동::자리이동(Globals& g, DialogService& dialogs, PlantOperationGate& gate, PlantLinkBase& plant1,
               PlantLinkBase& plant2)
    : g_(g), dialogs_(dialogs), gate_(gate), p1_(plant1), p2_(plant2) {}

자리이동::결과 자리이동::_exe(const QString& button, const QString& text2, const QString& combo1) {
  if (button == u"_command1") return move(원자리(text2), 대상자리(combo1));
  if (button == u"_command2") return remove(원자리(text2));
  return 결과::그대로;
}

자리이동::결과 자리이동::move(int from, int to) {
  if (!풀기(from) || !풀기(to)) return 결과::그대로;
  // The move is one plant operation: a reply that arrives meanwhile waits and
  // then sees the queues either before or after it, never half shifted.
  PlantOperationGate::Hold hold(gate_);
  if (g_.viewOnly()) {
    dialogs_.show({QStringLiteral("여기서는 조회만 됩니다"), QString(), DialogService::Icon::Exclamation,
                   DialogService::Buttons::Ok});
    return 결과::거절;
  }
  PlantQueue& q1 = p1_.queue();
  PlantQueue& q2 = p2_.queue();
  const 이동계획 plan = 옮기기(q1.rows(), q2.rows(), from, to);
  if (!plan.refusal.isEmpty()) {
    dialogs_.show({plan.refusal, QStringLiteral("생산대기 이동"), DialogService::Icon::Exclamation,
                   DialogService::Buttons::Ok});
    return 결과::거절;
  }
  if (!plan.changed) return 결과::그대로;
  std::vector<std::pair<int, QueueRow>> w1, w2;
  const auto before1 = q1.rows(), before2 = q2.rows();
  for (int n = 1; n < PlantQueue::kRows; ++n) {
    if (!(plan.q1[n] == before1[n])) w1.push_back({n, plan.q1[n]});
    if (!(plan.q2[n] == before2[n])) w2.push_back({n, plan.q2[n]});
  }
  QString why;
  bool ok;
  {
    // Both queues live in the same data folder: one transaction holds both.
    LocalTransaction tx(q1.store());
    ok = (w1.empty() || q1.write(w1, &why)) && (w2.empty() || q2.write(w2, &why)) && tx.commit(&why);
  }
  if (!ok) {
    q1.rebuildFlags();
    q2.rebuildFlags();
    dialogs_.show({QStringLiteral("생산대기 자료를 옮기지 못했습니다.\n") + why, QStringLiteral("생산대기 이동"),
                   DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return 결과::거절;
  }
  for (int p = 1; p <= 2; ++p) {
    if ((p == 1 ? w1 : w2).empty()) continue;
    link(p).send();
    if (link(p).onQueueChanged) link(p).onQueueChanged();
  }
  return 결과::옮김;
}

자리이동::결과 자리이동::remove(int from) {
  const auto src = 풀기(from);
  if (!src) return 결과::그대로;
  // The queue list's removal: its question, the gate over question and
  // removal, the resend (row 1 too: the dispatcher is asked first).
  return link(src->plant).입력삭제질문(src->row) ? 결과::삭제함 : 결과::그대로;
}

}  // namespace 생산자리
