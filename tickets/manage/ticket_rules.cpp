/*
 * Stateless checks and conversions for ticket forms. A write is tested against the station's
 * rights and the date, and the first refusal found is returned as its message; typed times and
 * numbers are tested as text before use, and stored values are turned into masked grid text.
 */
#include "tickets/manage/ticket_rules.h"

#include <QLocale>
#include <QTime>
#include <cmath>

#include "app/core/globals.h"
#include "tickets/status/ticket_status_service.h"

namespace 송장규칙 {

bool 편집권한(const Globals& g) { return g.eedit1.trimmed().toUpper() == QLatin1String("Y"); }

// The order decides which message is seen when several reasons apply. The cut-over day itself is
// refused and the next day passes; with no valid cut-over date that test is skipped.
QString 쓰기거절(const Globals& g, const QDate& date, bool editing) {
  if (g.viewOnly()) return TicketStatusService::kViewOnly;
  if (editing && !편집권한(g)) return TicketStatusService::kNoRight;
  if (!date.isValid()) return QStringLiteral("송장 일자가 올바르지 않습니다");
  if (g.최초사용일자.isValid() && date <= g.최초사용일자) return TicketStatusService::cutOverMessage(g.최초사용일자);
  return {};
}

bool 시간맞음(const QString& time) {
  if (time.size() != 4) return false;
  // isDigit also accepts digits of other scripts, hence the ASCII limit. "4759" passes; "4800" and
  // "0960" fail.
  for (QChar c : time)
    if (!c.isDigit() || c.unicode() > 127) return false;
  return time.left(2).toInt() <= 47 && time.mid(2).toInt() <= 59;
}

QString 시각(const QTime& t) {
  return QStringLiteral("%1%2").arg(t.hour(), 2, 10, QChar(u'0')).arg(t.minute(), 2, 10, QChar(u'0'));
}

// A blank box counts as 0, not as an error. With 3 digits and 2 decimals, "999.99" passes and
// "1000" fails. Decimals are counted as typed, so "6.000" fails too.
std::optional<double> 숫자(const QString& text, int digits, int decimals) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 0) return std::nullopt;
  const int point = int(t.indexOf(u'.'));
  if (point >= 0 && t.size() - point - 1 > decimals) return std::nullopt;
  if (v >= std::pow(10.0, digits)) return std::nullopt;
  return v;
}

QString 마스크표시(const QVariant& value, const QString& mask, bool numeric) {
  if (value.isNull() || !value.isValid()) return {};
  if (numeric) {
    const int point = int(mask.indexOf(u'.'));
    const int decimals = point < 0 ? 0 : int(mask.size()) - point - 1;
    const double v = value.toDouble();
    if (mask.contains(u',')) return QLocale(QLocale::English).toString(v, 'f', decimals);
    return QString::number(v, 'f', decimals);
  }
  const QString text = value.toString().trimmed();
  QString literals;
  for (QChar c : mask)
    if (c != u'9' && c != u'X') literals += c;
  if (literals.isEmpty()) return text;
  for (QChar c : literals)
    if (text.contains(c)) return text;
  // Literals are inserted only while text remains: under "9-999", "1" stays "1" without a dash.
  // Text beyond the mask is appended, so "11805" gives "1-1805".
  QString out;
  int next = 0;
  for (QChar m : mask) {
    if (next >= text.size()) break;
    if (m == u'9' || m == u'X')
      out += text.at(next++);
    else
      out += m;
  }
  return out + text.mid(next);
}

QString 예정없음(int code) { return QStringLiteral("이 날짜에 예정번호 %1번이 없습니다.").arg(code); }

}  // namespace 송장규칙
