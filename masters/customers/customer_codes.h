#pragma once
// The code rules of the customer and site masters. Three different rules are
// in use and must stay apart:
//  - the sales master (pdmx110/pdmx165): class character and a three-digit
//    serial, sites four digits per customer from "0001";
//  - the quality side's customer-site table as the customer picker numbers it:
//    class digit and a five-digit serial counted over six-character codes only,
//    sites from "0000";
//  - the site picker: the highest code of the class read as a number plus one,
//    sites from "0001" counted per numeric customer code.
// Every rule refuses a serial that no longer fits instead of wrapping or
// widening the code.

#include <QString>
#include <QStringList>
#include <vector>

namespace customercodes {

// A computed code, or the message that says why there is none.
struct 코드결과 {
  QString 코드;
  QString 오류;
  bool ok() const { return 오류.isEmpty(); }
};

// A customer code and a site code of one row of a list.
struct 코드쌍 {
  QString 거래처코드, 현장코드;
};

// ---- sales master ------------------------------------------------------------

// The class of a typed customer code: its first character (blanks stripped),
// upper-cased; empty for a blank box.
QString 구분문자(const QString& typed);

// Next customer code of a class among the stored codes: the highest code of the
// class in text order, its characters after the first read by their leading
// digits, plus one, as three digits; the class and "001" when the class has none.
코드결과 다음거래처코드(const QStringList& storedCodes, const QString& classChar);

// A customer code as the six-character column holds it ("1010" -> "1010  ").
QString 저장형(const QString& code);

// Next site code of a customer from its stored site codes: the highest read as
// a number, plus one, as four digits; "0001" for the first site.
코드결과 다음현장코드(const QStringList& siteCodes);

// ---- class box of the pickers ---------------------------------------------------

// The class item ("민수:1", "관수:2", "개인:3", "수의:4") that a typed class text
// stands for: the first class word it contains, tested in that order. A text
// without a class word stays as typed; an empty one is the first item.
QString 구분항목(const QString& typed);
// The class digit of a class item: the character after its colon (the last
// character of a text without one), upper-cased.
QString 구분숫자(const QString& item);
// The four items in the order the class boxes list them.
QStringList 구분항목들();

// ---- customer picker over the customer-site table ---------------------------------

// The class digit and a five-digit serial: over the codes of exactly six
// characters (blanks stripped) of the class only; the class digit and "00002"
// when there is none yet.
코드결과 선택거래처코드(const QStringList& viewCodes, const QString& classDigit);
// The highest site code of the rows whose customer code agrees with the box as
// far as the shorter of the two reaches, plus one, as four digits; "0000" when
// no row agrees.
코드결과 선택현장코드(const std::vector<코드쌍>& viewRows, const QString& customerBox);

// ---- site picker ----------------------------------------------------------------------

// The highest code of the class read as a number plus one, right-aligned at
// that code's width; the class digit and "0001" when the class has no code.
코드결과 현장선택거래처코드(const QStringList& viewCodes, const QString& classDigit);
// The highest site code of the sites whose customer code has the numeric value
// of the box, plus one, zero-padded to that code's width; "0001" when the
// customer has no site or the box is empty.
코드결과 현장선택현장코드(const std::vector<코드쌍>& siteRows, const QString& customerBox);

// Codes compared by their numeric value (the site picker's and the button
// bars' rule): "12" and "0012" are the same code; blank texts never match.
bool 같은번호(const QString& a, const QString& b);

// "as far as the typed one reaches": the stored value begins with the typed one.
bool 앞부분같음(const QString& stored, const QString& typed);

}  // namespace customercodes
