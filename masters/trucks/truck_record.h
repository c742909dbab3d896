#pragma once
// A mixer truck as the shipping database's `car` keeps it, and the rules the
// truck forms apply to its texts: the ownership classes with the texts the
// forms show them under, the byte widths of the driver's name and mobile
// number (code page 949 bytes, never cut inside a character), and the three
// ways the forms look a truck up in their lists.

#include <QString>
#include <QStringList>

#include "app/db/cursor.h"

// One row of `car`, in the stored column order.
struct 차량값 {
  QString cno;        // truck number, 4 characters
  QString belong;     // "용차" marks a hired truck on the console's per-truck panel
  QString name;       // driver
  QString cellphone;  // driver's mobile number
  QString rem;        // plate prefix printed in front of the truck number
  QString gubun;      // ownership class "1" .. "5"
  bool operator==(const 차량값&) const = default;
};

namespace trucks {

// The columns of `car` in their stored order: the backup copies the table by
// position, and the export writes it as stored.
QStringList 열();

// The five class texts in the order of their codes "1" .. "5"; the inner
// blanks belong to the texts.
QStringList 구분항목();
// "1" .. "4" for "자  차", "관리차", "지입차", "용  차"; "5" for any other text.
QString 구분코드(const QString& text);
// The text of a stored class; "기  타" for "5" and for any value that is no class.
QString 구분명(const QString& code);

// The hired mark of `belong` and its cleared form (one blank).
inline const QString k용차 = QStringLiteral("용차");
inline const QString k용차아님 = QStringLiteral(" ");

// The truck master's cuts: the trimmed driver's name to its first 10 bytes,
// the trimmed mobile number to its first 16.
QString 기사명10(const QString& typed);
QString 휴대폰16(const QString& typed);
// The older truck form's driver: trimmed, cut or filled with blanks to
// exactly 8 bytes; a two-byte character that would straddle the end is left
// out and a blank takes its place.
QString 기사명8(const QString& typed);

// The byte width of a column of `car` (0 for no column of it).
int 열너비(const QString& column);
// A text wider than its column is refused before it reaches the database
// (one server would cut it, another refuse the statement): the message that
// names the first such column, empty when every text fits.
QString 너비초과(const 차량값& v);

// Row searches of the truck lists, in list order; -1 when none matches.
// The number searches: the trimmed stored number ends with the trimmed typed
// text (an empty text matches the first truck).
int 끝번호(const Cursor& list, const QString& typed);
// The first truck whose trimmed number begins with the code (after a save).
int 앞번호(const Cursor& list, const QString& code);
// The truck whose trimmed number is the code.
int 같은번호(const Cursor& list, const QString& code);
// Name searches: the truck master's "begins with" and the older form's "contains".
int 이름시작(const Cursor& list, const QString& typed);
int 이름포함(const Cursor& list, const QString& typed);

}  // namespace trucks
