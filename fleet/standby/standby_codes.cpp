/*
 * Converts standby codes, dates and times between stored and screen forms, without keeping state.
 * Codes are trimmed before they are compared, and an unknown one gives an empty text.
 */
#include "fleet/standby/standby_codes.h"

namespace 대기상태 {

QString 글(const QString& code, bool hasRow) {
  if (!hasRow) return kNotClockedIn;
  const QString c = code.trimmed();
  if (c == 배차불가) return QStringLiteral("배차불가");
  if (c == 대기중) return QStringLiteral("대 기 중");
  if (c == 운행중) return QStringLiteral("운 행 중");
  if (c == 야간운행) return QStringLiteral("야간운행");
  if (c == 취소) return QStringLiteral("취    소");
  return QString();
}

QStringList 선택글() {
  return {QStringLiteral("배차불가"), QStringLiteral("대 기 중"), QStringLiteral("운 행 중"),
          QStringLiteral("야간운행"), QStringLiteral("취    소")};
}

QString 선택코드(int choice) {
  // Choice 3 gives "20" and choice 1 gives "00"; a choice outside 1 to 5 is clamped, so 9 gives
  // "40".
  const int k = std::clamp(choice, 1, 5);
  return QStringLiteral("%1").arg((k - 1) * 10, 2, 10, QLatin1Char('0'));
}

int 코드선택(const QString& code) {
  bool ok = false;
  const int n = code.trimmed().toInt(&ok);
  // Text that is no number selects the first choice; "20" gives 3, and "99" is clamped to 5.
  if (!ok || n < 0) return 1;
  return std::clamp(n / 10 + 1, 1, 5);
}

}  // namespace 대기상태

namespace 대기글 {

QString 계획일(const QString& dotted) {
  QString d = dotted.trimmed();
  d.replace(u'.', u'-');
  d.replace(u'/', u'-');
  return d;
}

QString 계획일(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString 송장시각(const QString& hhmm) {
  QString t = hhmm.trimmed();
  // Both "9:30" and "930" end as "09:30:00".
  t.remove(u':');
  if (t.isEmpty()) return QString();
  // "930" is 9:30; the stored text always has two-digit hours.
  if (t.size() < 4) t = t.rightJustified(4, u'0');
  return t.left(2) + u':' + t.right(2) + QStringLiteral(":00");
}

QString 대수(int count) { return QString::number(count).rightJustified(4, u' ') + QStringLiteral(" 대"); }

}  // namespace 대기글
