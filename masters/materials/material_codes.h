#pragma once
// The code rules of the material lists: the next code a form proposes and the
// cement form's share boxes.

#include <QString>
#include <QStringList>
#include <optional>

namespace 자재코드 {

// Codes a list may hand out when it runs past its top: "01" to "99".
inline constexpr int kLowest = 1;
inline constexpr int kHighest = 99;

// The next code of a list (its codes as stored; blanks do not count): the
// highest code in text order plus one, written with that code's own length
// ("07" -> "08", "09" -> "10", a typed "5" -> "6"); "01" for an empty list.
// Where that would run past the code's length ("99") or land on a code the
// list holds, the lowest free code from "01" instead; nullopt when "01" to
// "99" are all taken.
std::optional<QString> 다음코드(const QStringList& codes);

// A share of the cement form: empty, or a whole number 0 to 100.
bool 비율맞음(const QString& share);

}  // namespace 자재코드
