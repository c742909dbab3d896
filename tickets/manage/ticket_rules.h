#pragma once
// What every ticket form checks before it writes, and how its boxes are read:
// a view-only station writes nothing, the days up to the cut-over date belong
// to the legacy database, a ticket time is four digits HHMM (hours up to 47,
// since a time worked out from the schedule's spacing may run past midnight),
// and the numbers of a ticket fit its columns. The display masks of the grids
// ("9-999", "99.99") are here too.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

struct Globals;

namespace 송장규칙 {

// Why this station may not change tickets of the date, or empty when it may.
// With `editing` the ticket-editing right (`eedit1` "Y") is needed as well.
QString 쓰기거절(const Globals& g, const QDate& date, bool editing);

// The station's ticket-editing right.
bool 편집권한(const Globals& g);

// A ticket time "HHMM": four digits, hours 0..47, minutes 0..59.
bool 시간맞음(const QString& time);
// The current time of day as four digits "HHMM".
QString 시각(const QTime& t);

// A number typed into a box: nullopt when it is not a number, is negative or
// does not fit `digits` digits before the point with `decimals` after it.
std::optional<double> 숫자(const QString& text, int digits, int decimals);

// The text a grid shows for a value under a display mask. Numeric columns
// take the decimals the mask shows ("99.99" -> "6.00"); text columns fill
// the mask's places when the value holds none of its literals ("9-999":
// "1180" -> "1-180") and show the value as it is otherwise.
QString 마스크표시(const QVariant& value, const QString& mask, bool numeric);

// Messages of the ticket forms' boxes.
inline const QString k시간오류 = QStringLiteral("시간은 4자리 숫자로 입력하세요. (예: 0930, 47시까지)");
inline const QString k예정번호오류 = QStringLiteral("예정번호를 확인하세요. (1~99)");
inline const QString k출하량오류 = QStringLiteral("출하량을 확인하세요.");
inline const QString k출하누계오류 = QStringLiteral("출하누계를 확인하세요.");
inline const QString k대수오류 = QStringLiteral("대수를 확인하세요.");
inline const QString k몰탈량오류 = QStringLiteral("몰탈량을 확인하세요.");
inline const QString k차번오류 = QStringLiteral("차번은 4자리까지 입력하세요.");
QString 예정없음(int code);

}  // namespace 송장규칙
