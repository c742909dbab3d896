/*
 * Turns received bytes into text for one log line, byte by byte: a control byte listed in the
 * table becomes its name in angle brackets, printable ASCII passes unchanged, and the rest becomes
 * a hexadecimal escape.
 */
#include "plant/log_text.h"

namespace plantlog {

namespace {

const char* controlName(unsigned char c) {
  switch (c) {
    case 0x00:
      return "NUL";
    case 0x01:
      return "SOH";
    case 0x02:
      return "STX";
    case 0x03:
      return "ETX";
    case 0x04:
      return "EOT";
    case 0x05:
      return "ENQ";
    case 0x06:
      return "ACK";
    case 0x07:
      return "BEL";
    case 0x08:
      return "BS";
    case 0x09:
      return "HT";
    case 0x0a:
      return "LF";
    case 0x0b:
      return "VT";
    case 0x0c:
      return "FF";
    case 0x0d:
      return "CR";
    case 0x10:
      return "DLE";
    case 0x15:
      return "NAK";
    case 0x16:
      return "SYN";
    case 0x17:
      return "ETB";
    case 0x18:
      return "CAN";
    case 0x1b:
      return "ESC";
    case 0x7f:
      return "DEL";
    default:
      return nullptr;
  }
}

}  // namespace

QString escaped(const QByteArray& received) {
  QString out;
  out.reserve(received.size() + 16);
  for (char ch : received) {
    // Plain char may be signed; without the cast a byte such as 0xB0 would be negative and index
    // outside hex.
    const auto c = static_cast<unsigned char>(ch);
    if (const char* name = controlName(c)) {
      out += u'<';
      out += QLatin1String(name);
      out += u'>';
    } else if (c < 0x20 || c > 0x7e || c == '<' || c == '\\') {
      // 0xB0 gives \xB0 and "<" (0x3C) gives \x3C; two digits each time, so the end of an escape
      // is unambiguous.
      static const char hex[] = "0123456789ABCDEF";
      out += QLatin1String("\\x");
      out += QLatin1Char(hex[c >> 4]);
      out += QLatin1Char(hex[c & 0x0f]);
    } else {
      out += QLatin1Char(ch);
    }
  }
  return out;
}

}  // namespace plantlog
