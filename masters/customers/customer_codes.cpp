/*
 * Works out the next customer or site code from lists of codes the caller has already read;
 * nothing here touches a database. The numbering functions narrow the list to one class or
 * customer where needed, take the highest code in text order, read its number, add one and fit the
 * result to a width. A number that does not fit comes back as a message with an empty code, so
 * callers test ok() first. The class helpers turn typed text into the character that the numbering
 * filters by.
 */
#include "masters/customers/customer_codes.h"

#include "app/core/text.h"

namespace customercodes {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The highest text in plain text order; empty when there is none.
QString highest(const QStringList& texts) {
  QString top;
  bool any = false;
  for (const QString& t : texts)
    if (!any || QString::compare(t, top) > 0) {
      top = t;
      any = true;
    }
  return top;
}

코드결과 overflow(const QString& what) { return {QString(), what}; }

}  // namespace

QString 구분문자(const QString& typed) {
  const QString t = text::withoutBlanks(typed);
  return t.isEmpty() ? QString() : t.left(1).toUpper();
}

// The highest code is chosen as text, so "1009  " beats "100005" and the next code is "1010".
// After "1999" the serial 1000 has four digits and is refused.
코드결과 다음거래처코드(const QStringList& storedCodes, const QString& classChar) {
  QStringList ofClass;
  for (const QString& c : storedCodes)
    if (!c.isEmpty() && c.left(1) == classChar) ofClass << c;
  if (ofClass.isEmpty()) return {classChar + S("001"), {}};
  // The characters after the class, trailing blanks included, read by their
  // leading digits: "009  " is 9, the legacy "00005" is 5.
  const long long serial = text::leadingNumber(highest(ofClass).mid(1));
  QString digits;
  if (!text::zeroFilled(serial + 1, 3, &digits))
    return overflow(S("구분코드 ") + classChar + S(" 의 거래처코드가 999번을 넘어 더 만들 수 없습니다!"));
  return {classChar + digits, {}};
}

// A code longer than six characters is returned whole, not cut.
QString 저장형(const QString& code) {
  const QString t = text::rtrim(code);
  return t.size() >= 6 ? t : t.leftJustified(6, u' ');
}

코드결과 다음현장코드(const QStringList& siteCodes) {
  const long long last = siteCodes.isEmpty() ? 0 : text::leadingNumber(highest(siteCodes));
  QString digits;
  if (!text::zeroFilled(last + 1, 4, &digits)) return overflow(S("현장코드가 9999번을 넘어 더 만들 수 없습니다!"));
  return {digits, {}};
}

QStringList 구분항목들() { return {S("민수:1"), S("관수:2"), S("개인:3"), S("수의:4")}; }

QString 구분항목(const QString& typed) {
  const QStringList items = 구분항목들();
  if (typed.trimmed().isEmpty()) return items.front();
  for (const QString& item : items)
    if (typed.contains(item.left(2))) return item;
  // A bare digit such as "2" passes through here, and 구분숫자 then takes it as the text's last
  // character.
  return typed.trimmed();
}

QString 구분숫자(const QString& item) {
  const QString t = item.trimmed();
  const int colon = t.indexOf(u':');
  if (colon >= 0) return t.mid(colon + 1, 1).toUpper();
  return t.right(1).toUpper();
}

코드결과 선택거래처코드(const QStringList& viewCodes, const QString& classDigit) {
  QStringList ofClass;
  for (const QString& c : viewCodes) {
    const QString t = text::withoutBlanks(c);
    // Equal lengths make text order and number order agree for digit serials: "200014" gives
    // "200015". A padded "2010  " shrinks to four characters and is skipped.
    if (t.size() == 6 && t.left(1).toUpper() == classDigit) ofClass << t;
  }
  // With no six-character code yet the count starts from the class and 00001,
  // so the first code offered ends in 00002.
  const QString top = ofClass.isEmpty() ? classDigit + S("00001") : highest(ofClass);
  QString digits;
  if (!text::zeroFilled(text::leadingNumber(top.right(5)) + 1, 5, &digits))
    return overflow(S("구분코드 ") + classDigit + S(" 의 거래처코드가 99999번을 넘어 더 만들 수 없습니다!"));
  return {classDigit + digits, {}};
}

코드결과 선택현장코드(const std::vector<코드쌍>& viewRows, const QString& customerBox) {
  const QString box = customerBox.trimmed();
  QStringList sites;
  for (const 코드쌍& r : viewRows) {
    const QString c = r.거래처코드.trimmed();
    const int n = int(std::min(c.size(), box.size()));
    // A blank box gives n = 0, so every row agrees and the highest site code of the whole list
    // counts.
    if (c.left(n) == box.left(n)) sites << r.현장코드;
  }
  if (sites.isEmpty()) return {S("0000"), {}};
  QString digits;
  if (!text::zeroFilled(text::leadingNumber(highest(sites)) + 1, 4, &digits))
    return overflow(S("현장코드가 9999번을 넘어 더 만들 수 없습니다!"));
  return {digits, {}};
}

코드결과 현장선택거래처코드(const QStringList& viewCodes, const QString& classDigit) {
  QStringList ofClass;
  for (const QString& c : viewCodes)
    if (!c.isEmpty() && c.left(1) == classDigit) ofClass << c;
  if (ofClass.isEmpty()) return {classDigit + S("0001"), {}};
  const QString top = highest(ofClass).trimmed();
  // "1009" gives "1010", but "1999" gives "2000", which has left the class and is refused below. A
  // class 0 code loses its leading zero as a number, so it is refused too.
  const QString next = QString::number(text::leadingNumber(top) + 1).rightJustified(int(top.size()), u' ');
  if (next.size() > top.size() || !next.startsWith(classDigit))
    return overflow(S("구분코드 ") + classDigit + S(" 의 거래처코드를 더 만들 수 없습니다!"));
  return {next, {}};
}

코드결과 현장선택현장코드(const std::vector<코드쌍>& siteRows, const QString& customerBox) {
  QStringList sites;
  if (!customerBox.trimmed().isEmpty())
    for (const 코드쌍& r : siteRows)
      if (같은번호(r.거래처코드, customerBox)) sites << r.현장코드;
  if (sites.isEmpty()) return {S("0001"), {}};
  const QString top = highest(sites).trimmed();
  // The width follows the highest code found: "009" gives "010", and "99" is refused because 100
  // needs three digits.
  QString digits;
  if (!text::zeroFilled(text::leadingNumber(top) + 1, std::max(1, int(top.size())), &digits))
    return overflow(S("현장코드를 더 만들 수 없습니다!"));
  return {digits, {}};
}

bool 같은번호(const QString& a, const QString& b) {
  if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
  return text::leadingNumber(a) == text::leadingNumber(b);
}

// An empty typed text matches any stored value.
bool 앞부분같음(const QString& stored, const QString& typed) { return stored.left(int(typed.size())) == typed; }

}  // namespace customercodes
