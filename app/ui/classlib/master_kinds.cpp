/*
 * Sorts FINAME into kinds, works out next codes and tests codes against the print range, without
 * keeping any state. Kinds are matched by prefix, while the lists and the customer-and-site test
 * need the whole trimmed word, so a FINAME can have a kind and yet no list. The next-code
 * functions write to out only when they return Ok.
 */
#include "app/ui/classlib/master_kinds.h"

#include "app/core/text.h"

namespace masterkind {

자료종류 of(const QString& finame) {
  struct Word {
    const char* word;
    자료종류 kind;
  };
  static const Word order[] = {{"통장관리", 자료종류::통장관리}, {"GER", 자료종류::GER},       {"HYUN", 자료종류::HYUN},
                               {"CARENG", 자료종류::CARENG},    {"CAR", 자료종류::CAR},       {"BAEHAP", 자료종류::BAEHAP},
                               {"SALES", 자료종류::SALES},      {"급지가격", 자료종류::급지가격}, {"Car_Amt1", 자료종류::급지가격},
                               {"GERHYUN", 자료종류::GERHYUN},  {"차량관리", 자료종류::차량관리}};
  // FINAME is not trimmed here, so a leading blank gives 없음.
  for (const Word& w : order)
    if (finame.startsWith(QString::fromUtf8(w.word))) return w.kind;
  return 자료종류::없음;
}

bool isGerHyun(const QString& finame) { return finame.trimmed() == QLatin1String("GERHYUN"); }

bool sameCode(const QString& a, const QString& b) {
  bool okA = false, okB = false;
  const qlonglong x = a.trimmed().toLongLong(&okA), y = b.trimmed().toLongLong(&okB);
  // Numbers are compared only when both sides parse; otherwise the trimmed texts must match
  // exactly, letter case included.
  if (okA && okB) return x == y;
  return a.trimmed() == b.trimmed();
}

코드결과 nextCode(const std::vector<QString>& codes, bool hasCurrent, QString* out) {
  if (!hasCurrent || codes.empty()) {
    *out = QStringLiteral("01");
    return 코드결과::Ok;
  }
  QString highest;
  qlonglong best = -1;
  for (const QString& c : codes) {
    const QString s = text::withoutBlanks(c);
    const qlonglong v = s.toLongLong();
    // On equal values the longer spelling wins, because its length sets the width: "12" and "012"
    // lead to "013". Text that is no number counts as 0.
    if (v > best || (v == best && s.size() > highest.size())) {
      best = v;
      highest = s;
    }
  }
  // At least one digit, even when all codes are blank. With "99" as highest the width is 2, so 100
  // is refused.
  const int width = std::max(1, int(highest.size()));
  QString next;
  if (!text::zeroFilled(best + 1, width, &next)) return 코드결과::자리넘침;
  *out = next;
  return 코드결과::Ok;
}

코드결과 nextPadded(const QString& last, int width, QString* out) {
  QString next;
  // A blank or non-numeric last code counts as 0, so the next one is 1 padded to the width.
  if (!text::zeroFilled(text::withoutBlanks(last).toLongLong() + 1, width, &next)) return 코드결과::자리넘침;
  *out = next;
  return 코드결과::Ok;
}

bool inRange(const QString& field, const QString& start, const QString& end) {
  const QString f = field.trimmed(), s = start.trimmed(), e = end.trimmed();
  // An end bound of "12" lets "1234" pass, since the field begins with it.
  return !text::prefixLess(f, s) && !text::prefixGreater(f, e);
}

bool inGerHyunRange(const QString& customer, const QString& site, const QString& start, const QString& end) {
  // Trimmed before the cut, or outer blanks would shift the parts: "0001230045" gives customer
  // "000123" and site "0045".
  const QString s = start.trimmed(), e = end.trimmed();
  return inRange(customer, s.left(6), e.left(6)) && inRange(site, s.right(4), e.right(4));
}

bool listOf(const QString& finame, QString* codeField) {
  static const std::pair<const char*, const char*> lists[] = {{"GER", "D11_CODE"},    {"HYUN", "D16_CODE"},
                                                              {"CARENG", "D12_CODE"}, {"CAR", "D13_CODE"},
                                                              {"BAEHAP", "D14_CODE"}, {"SALES", "D15_CODE"},
                                                              {"GERHYUN", "D11_CODE"}};
  for (const auto& [name, field] : lists)
    if (finame.trimmed() == QLatin1String(name)) {
      // Callers that only ask whether a list exists pass null; without a list codeField is left
      // untouched.
      if (codeField) *codeField = QLatin1String(field);
      return true;
    }
  return false;
}

}  // namespace masterkind
