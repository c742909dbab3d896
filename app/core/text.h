#pragma once
// Text rules of the system: code page 949 byte widths for everything a peer reads
// (serial frames, raw printing, legacy files) and the prefix comparison that the
// legacy code base applied to every equality test of codes and names.

#include <QByteArray>
#include <QString>

namespace text {

// Encodes to real code page 949 (not plain EUC-KR, which loses characters such as 똠).
// Each thread keeps one encoder and one decoder; the calls are cheap.
QByteArray toCp949(const QString& s);
QString fromCp949(const QByteArray& bytes);

// Width of a text in code page 949 bytes: a Hangul syllable counts two.
int cp949Width(const QString& s);

// The first character of s that code page 949 cannot hold (the encoder would
// write a substitute byte for it), or an empty text when it holds them all.
// Stored names are refused with it instead of being written half lost.
QString notInCp949(const QString& s);

// The longest leading part of s whose code page 949 form fits in maxBytes,
// never cutting inside a character.
QString cutCp949(const QString& s, int maxBytes);

// s cut to at most width bytes (as cutCp949) and padded with blanks to exactly
// width bytes, as code page 949 bytes.
QByteArray fixedCp949(const QString& s, int width);

// The legacy equality: a text equals a second text when it begins with the
// whole of the second ("100001" equals "1"; every text equals ""). Only the
// comparisons that a rule calls exact compare whole texts.
bool prefixEquals(const QString& s, const QString& prefix);

// Ordering under the same rule: s is "below" bound only when it is smaller and
// does not begin with bound.
bool prefixLess(const QString& s, const QString& bound);
bool prefixGreater(const QString& s, const QString& bound);

// Removes every blank, as the legacy "all blanks removed" reads did.
QString withoutBlanks(const QString& s);

// Trailing blanks removed (the legacy RTRIM).
QString rtrim(const QString& s);

// Digits of s read as a number; blanks or a non-digit give 0 ("as a number").
long long leadingNumber(const QString& s);

// Zero-filled decimal text of exactly width digits; false when it does not fit.
bool zeroFilled(long long value, int width, QString* out);

// Escapes the LIKE wildcards of typed text so that it only matches itself, for
// use with "LIKE ? ESCAPE '\'". withBracket also escapes "[", which SQL Server
// reads as a character class.
QString escapeLike(const QString& typed, bool withBracket);

}  // namespace text
