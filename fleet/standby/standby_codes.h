#pragma once
// The texts of the truck standby side: status codes and their screen texts,
// plan dates, clock-in and ticket times, and the count box text.

#include <QDate>
#include <QString>
#include <QStringList>

namespace 대기상태 {

inline const QString 배차불가 = QStringLiteral("00");
inline const QString 대기중 = QStringLiteral("10");
inline const QString 운행중 = QStringLiteral("20");
inline const QString 야간운행 = QStringLiteral("30");
inline const QString 취소 = QStringLiteral("40");
inline const QString kNotClockedIn = QStringLiteral("출근안함");

// Orders of 900 and more are never renumbered; 990 marks a truck out on delivery.
inline constexpr int kFixedOrder = 900;
inline constexpr int kOnDelivery = 990;

// The screen text of a stored code; "출근안함" for no row (an empty code).
QString 글(const QString& code, bool hasRow = true);
// The five choices "배차불가" ... "취    소" in order.
QStringList 선택글();
// Choice k (1 to 5) stores (k - 1) x 10 as two digits.
QString 선택코드(int choice);
// The choice (1 to 5) a stored code selects.
int 코드선택(const QString& code);

}  // namespace 대기상태

namespace 대기글 {
// "YYYY.MM.DD" (or a date) as the truck database's "YYYY-MM-DD".
QString 계획일(const QString& dotted);
QString 계획일(const QDate& date);
// A ticket's HHMM as "HH:MM:00"; blank stays blank.
QString 송장시각(const QString& hhmm);
// "   7 대": the count right-aligned in four places.
QString 대수(int count);
}  // namespace 대기글
