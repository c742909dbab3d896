#pragma once
// The code rules of the mix grade master. A code's number is the mix
// number of the mix designs, and codes written by the legacy transfer carry no
// leading zeros ("9", "150") beside the form's own four-digit codes ("0150"):
// codes are therefore compared and numbered by their numeric value.

#include <QString>
#include <QStringList>
#include <optional>

namespace 규격코드 {

// Whether a typed code is one to four digits (blanks around it trimmed).
bool 형식맞음(const QString& code);

// Whether two codes name the same mix: the same number for codes of digits,
// the same trimmed text for anything else a legacy transfer left.
bool 같은배합(const QString& a, const QString& b);

// The next code: the highest numeric value among the codes plus one, as four
// digits ("9" and "0150" stored give "0151"); "0001" for none. nullopt when
// the next number does not fit four digits.
std::optional<QString> 다음코드(const QStringList& codes);

// A chloride or air value as the ticket reads it: a decimal 0.0 to 9.9, typed
// as "4.5", "4." or "4", stored as "d.d"; an empty box stays empty. nullopt
// for anything else.
std::optional<QString> 소수(const QString& typed);

}  // namespace 규격코드
