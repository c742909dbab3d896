#pragma once
// The kinds of master record that `FINAME` names, their next codes and the
// code-range rule of the master-list print dialog.

#include <QString>
#include <vector>

enum class 자료종류 { 통장관리, GER, HYUN, CARENG, CAR, BAEHAP, SALES, 급지가격, GERHYUN, 차량관리, 없음 };

namespace masterkind {

// The kind whose word FINAME begins with, tried in a fixed order (so
// "GERHYUN" is GER, and CARENG is tried before CAR); letters in the case shown.
자료종류 of(const QString& finame);
// Only an exact "GERHYUN": the customer-and-site list of the print steps.
bool isGerHyun(const QString& finame);

// Codes compared by numeric value ("12" finds "0012").
bool sameCode(const QString& a, const QString& b);

enum class 코드결과 { Ok, 자리넘침 };

// Next code of a table of codes: "01" when the table has no current row;
// otherwise the highest code plus one, as many digits as the highest code has,
// leading zeros kept. A next code that needs one digit more is refused
// (자리넘침) instead of growing the code.
코드결과 nextCode(const std::vector<QString>& codes, bool hasCurrent, QString* out);

// A code plus one left-padded to a fixed width; 자리넘침 past the width.
코드결과 nextPadded(const QString& last, int width, QString* out);

// The print dialog's range rule: field and bounds stripped of blanks and
// compared as text, a field that begins with a bound counting as equal to it,
// an empty bound letting every code pass on its side.
bool inRange(const QString& field, const QString& start, const QString& end);
// The customer-and-site list: the customer code against the first 6
// characters of each bound, the site code against the last 4; both must pass.
bool inGerHyunRange(const QString& customer, const QString& site, const QString& start, const QString& end);

// The layout and the code field of a list of the print dialog; false for a
// FINAME without a list.
bool listOf(const QString& finame, QString* codeField);

}  // namespace masterkind
