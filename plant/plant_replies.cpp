/*
 * Turns the raw bytes of the panels into rules, captions and letters, keeping no state between
 * calls. For plant 1, splitPlant1 cuts a reception at its STX bytes and readPlant1 classifies each
 * piece, whose rule and batch plant1Caption can put into words. Plant 2 has its own path,
 * plant2Letters, which yields letters only.
 */
#include "plant/plant_replies.h"

namespace plantreply {

namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

Plant1Message readPlant1(const QByteArray& m) {
  Plant1Message out;
  out.text = m;
  if (m.size() < 16 || m.at(0) != 0x02) return out;
  // Index 11 is position 12 counted from the STX. Digits here mean the later toInt() calls cannot
  // fail.
  for (int i = 11; i < 16; ++i)
    if (!digit(m.at(i))) return out;  // malformed: logged by the caller, never acted on
  out.wellFormed = true;
  out.b = m.mid(11, 2);
  out.t = m.mid(13, 2);
  out.s = m.at(15);
  // Batch "02" of "05" with '1' gives BatchWeighing. "05" of "05" with '2' fits no rule and stays
  // None, though well formed.
  if (out.b == "01" && out.s == '1')
    out.rule = Rule1::FirstWeighing;
  else if (out.b.toInt() >= 2 && out.s == '1')
    out.rule = Rule1::BatchWeighing;
  else if (out.b != out.t && out.s == '2')
    out.rule = Rule1::Discharging;
  else if (out.b != out.t && out.s == '3')
    out.rule = Rule1::Weighed;
  else if (out.b == out.t && out.s == '3')
    out.rule = Rule1::LoadDone;
  return out;
}

std::vector<Plant1Message> splitPlant1(const QByteArray& text) {
  std::vector<Plant1Message> out;
  qsizetype at = text.indexOf(char(0x02));
  while (at >= 0) {
    const qsizetype next = text.indexOf(char(0x02), at + 1);
    // A length of -1 takes the rest of the text for the last message.
    out.push_back(readPlant1(text.mid(at, next < 0 ? -1 : next - at)));
    at = next;
  }
  return out;
}

QString batchChar(int n) { return n >= 10 || n < 0 ? QStringLiteral("*") : QString::number(n); }

QString plant1Caption(Rule1 rule, int batch) {
  switch (rule) {
    case Rule1::FirstWeighing: return batchChar(1) + QStringLiteral("배치 계량중!");
    case Rule1::BatchWeighing: return batchChar(batch) + QStringLiteral("배치 계량중!");
    case Rule1::Discharging: return batchChar(batch) + QStringLiteral("배치 방출중!");
    case Rule1::Weighed: return batchChar(batch) + QStringLiteral("배치 계량완료!");
    case Rule1::LoadDone: return QStringLiteral("다음차 생산가능!");
    case Rule1::None: break;
  }
  return {};
}

std::vector<Letter> plant2Letters(const QByteArray& text) {
  std::vector<Letter> out;
  // Trimming comes first, so leading blanks use up none of the ten places.
  const QByteArray t = text.trimmed().left(10);
  for (char c : t) {
    switch (c) {
      case 'B': case 'b': out.push_back(Letter::B); break;
      case 'N': case 'n': out.push_back(Letter::N); break;
      case 'E': case 'e': out.push_back(Letter::E); break;
      default: break;
    }
  }
  return out;
}

}  // namespace plantreply
