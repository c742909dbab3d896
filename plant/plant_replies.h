#pragma once
// The panels' progress replies, read without side effects.
//
// Plant 1: a reception holds messages that each begin with STX; positions from
// the STX (1): 12-13 batch number b, 14-15 batch total t, 16 state s ("1"
// weighing, "2" discharging, "3" weighed/done). The first matching rule wins.
// Plant 2: letters "B", "N", "E" among the first ten characters of the trimmed
// text, case-insensitive.

#include <QByteArray>
#include <QString>
#include <vector>

namespace plantreply {

enum class Rule1 {
  None,            // short, malformed, or the last batch discharging (b = t, s "2")
  FirstWeighing,   // 1: b "01", s "1"
  BatchWeighing,   // 2: b >= 2, s "1"
  Discharging,     // 3: b != t, s "2"
  Weighed,         // 4: b != t, s "3"
  LoadDone,        // 5: b = t, s "3"
};

struct Plant1Message {
  QByteArray text;     // from its STX up to the next STX
  bool wellFormed = false;  // at least 16 characters, digits at 12-16
  QByteArray b, t;
  char s = 0;
  Rule1 rule = Rule1::None;
  int batch() const { return b.toInt(); }
  // Evidence that the plant works on the load now at the head of the queue: a
  // weighing, or any message of a batch before the last. The last batch's
  // discharge or done belongs to the load that is finishing, and a late one
  // arriving after the shift says nothing about the new row 1.
  bool showsProduction() const { return wellFormed && (s == '1' || b.toInt() < t.toInt()); }
};

// The messages of a text, one per STX, in order.
std::vector<Plant1Message> splitPlant1(const QByteArray& text);
Plant1Message readPlant1(const QByteArray& fromStx);

// The batch number as the status line shows it: one character, "*" from 10.
QString batchChar(int n);

// The caption a plant-1 rule shows (empty for None).
QString plant1Caption(Rule1 rule, int batch);

enum class Letter { B, N, E };
// The letters that act, in order, from the first ten characters of the trimmed text.
std::vector<Letter> plant2Letters(const QByteArray& text);

}  // namespace plantreply
