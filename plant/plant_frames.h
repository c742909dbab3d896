#pragma once
// The order frames of both batch panels, built from queue rows 1 to 3.
//
// Plant 1, 136 bytes: STX, three 43-byte slotTexts, ETX, the byte sum of STX..ETX as
// four upper-case hexadecimal digits, EOT. Plant 2, 109 bytes: STX, slot 1,
// eleven "0", slotTexts 2 and 3 (11 bytes each), three site names of 21 code page
// 949 bytes, ETX; no checksum.

#include <QByteArray>
#include <QString>
#include <array>

#include "plant/queue_row.h"

namespace plantframe {

inline constexpr int kPlant1Slot = 43;
inline constexpr int kPlant1Frame = 136;
inline constexpr int kPlant2Slot = 11;
inline constexpr int kPlant2Site = 21;
inline constexpr int kPlant2Frame = 109;
inline constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04;

// Largest production quantity each frame field holds, in hundredths.
inline constexpr long long kPlant1MaxHundredths = 9999;  // 99.99 m³
inline constexpr long long kPlant2MaxHundredths = 999;   // 9.99 m³

// `dectohex`: the fewest upper-case hexadecimal digits (at least two, at most
// eight) that hold the number.
QString dectohex(unsigned long long value);
// `dectohex` with a digit count: the last `digits` digits of the number's
// eight-digit form (all eight above 8, empty text for 0 or less).
QString dectohex(unsigned long long value, int digits);

using Rows3 = std::array<QueueRow, 3>;

struct Slots {
  std::array<QByteArray, 3> slot;
  QString problem;  // non-empty: a row does not fit its fields; nothing may be sent
};

// --- plant 1 ---------------------------------------------------------------------
QByteArray plant1EmptySlot();
// The slot of a row; empty with the reason when a field does not fit.
QByteArray plant1Slot(const QueueRow& row, QString* problem);
// `bpdata_put`: the three slot texts of queue rows 1 to 3.
Slots bpdata_put(const Rows3& rows);
unsigned plant1Sum(const QByteArray& stxToEtx);
QByteArray plant1Frame(const std::array<QByteArray, 3>& slotTexts);

// --- plant 2 ---------------------------------------------------------------------
QByteArray plant2EmptySlot();
QByteArray plant2Slot(const QueueRow& row, QString* problem);
// The row's site name: trimmed, cut to at most 20 bytes at a character
// boundary, blank-padded to 21 bytes.
QByteArray plant2SiteName(const QString& hyun);
struct Plant2Rows {
  std::array<QByteArray, 3> slot;
  std::array<QByteArray, 3> site;  // `hhyun01` .. `hhyun03`
  QString problem;
};
// `bpdata2_put`
Plant2Rows bpdata2_put(const Rows3& rows);
QByteArray plant2Frame(const Plant2Rows& rows);

}  // namespace plantframe
