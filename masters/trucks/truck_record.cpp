/*
 * Holds the text rules and row searches that both truck forms share. Typed values pass through the
 * cuts and the class conversion, and are then measured against the column widths before a form
 * hands them to the ledger. The searches differ only in the test they give to one common scan,
 * which returns the first match in list order.
 */
#include "masters/trucks/truck_record.h"

#include <functional>

#include "app/core/text.h"

namespace trucks {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

int firstRow(const Cursor& list, const QString& column, const std::function<bool(const QString&)>& match) {
  for (int r = 0; r < list.rowCount(); ++r)
    if (match(list.value(r, column).toString())) return r;
  return -1;
}

}  // namespace

QStringList 열() { return {S("cno"), S("belong"), S("name"), S("cellphone"), S("rem"), S("gubun")}; }

QStringList 구분항목() { return {S("자  차"), S("관리차"), S("지입차"), S("용  차"), S("기  타")}; }

// The comparison is exact, inner blanks included: "용  차" gives "4", but "용차" gives "5". The loop
// stops at four because the fifth class is the fallback.
QString 구분코드(const QString& text) {
  const QStringList items = 구분항목();
  for (int i = 0; i < 4; ++i)
    if (text == items.at(i)) return QString::number(i + 1);
  return S("5");
}

QString 구분명(const QString& code) {
  const QString c = code.trimmed();
  const QStringList items = 구분항목();
  for (int i = 0; i < 4; ++i)
    if (c == QString::number(i + 1)) return items.at(i);
  return items.at(4);
}

QString 기사명10(const QString& typed) { return text::cutCp949(typed.trimmed(), 10); }

QString 휴대폰16(const QString& typed) { return text::cutCp949(typed.trimmed(), 16); }

QString 기사명8(const QString& typed) {
  const QString cut = text::cutCp949(typed.trimmed(), 8);
  // The cut text is at most 8 bytes wide, so the fill is never negative. One letter and four
  // Hangul syllables make 9 bytes: the last syllable is dropped, leaving 7, and one blank is
  // added.
  return cut + QString(8 - text::cp949Width(cut), u' ');
}

int 열너비(const QString& column) {
  static const std::pair<const char*, int> widths[] = {{"cno", 4},        {"belong", 5}, {"name", 10},
                                                       {"cellphone", 16}, {"rem", 20},   {"gubun", 1}};
  for (const auto& [name, width] : widths)
    if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return width;
  return 0;
}

QString 너비초과(const 차량값& v) {
  // The captions below are matched by position, so both arrays must keep the same order. A number
  // "12345" is 5 bytes against 4 and gives the message with 4 bytes and 2 Hangul characters.
  const std::pair<const char*, const QString*> fields[] = {{"cno", &v.cno},   {"belong", &v.belong},
                                                           {"name", &v.name}, {"cellphone", &v.cellphone},
                                                           {"rem", &v.rem},   {"gubun", &v.gubun}};
  static const char* const captions[] = {"차량번호", "차량소속", "기사명", "휴대폰번호", "비고", "차량구분"};
  for (size_t i = 0; i < std::size(fields); ++i) {
    const int width = 열너비(QLatin1String(fields[i].first));
    if (text::cp949Width(*fields[i].second) > width)
      return S(captions[i]) +
             QStringLiteral("은(는) %1바이트(한글 %2자)까지 입력 할 수 있습니다!").arg(width).arg(width / 2);
  }
  return {};
}

// "34" finds "1234". Only trailing blanks are taken off the stored number, as they would hide its
// ending.
int 끝번호(const Cursor& list, const QString& typed) {
  const QString t = typed.trimmed();
  return firstRow(list, S("cno"), [&](const QString& cno) { return text::rtrim(cno).endsWith(t); });
}

int 앞번호(const Cursor& list, const QString& code) {
  const QString c = code.trimmed();
  return firstRow(list, S("cno"), [&](const QString& cno) { return cno.trimmed().startsWith(c); });
}

// The whole number must match, so the forms use this, not the prefix search, to tell whether a
// truck exists.
int 같은번호(const Cursor& list, const QString& code) {
  const QString c = code.trimmed();
  return firstRow(list, S("cno"), [&](const QString& cno) { return cno.trimmed() == c; });
}

// The stored name is not trimmed, so a leading blank in it prevents a match here but not in the
// "contains" search.
int 이름시작(const Cursor& list, const QString& typed) {
  const QString t = typed.trimmed();
  return firstRow(list, S("name"), [&](const QString& name) { return name.startsWith(t); });
}

int 이름포함(const Cursor& list, const QString& typed) {
  const QString t = typed.trimmed();
  return firstRow(list, S("name"), [&](const QString& name) { return name.contains(t); });
}

}  // namespace trucks
