/*
 * Shows one past day from three tables: the schedules, the whole day's tickets in dayTickets_, and
 * the subset on screen in tickets_. 날짜선택 fills the first two and leaves tickets_ empty until a
 * view is chosen. The view methods then take or filter dayTickets_ and pass the result through
 * showTickets, which sets the layout and recomputes the plant boxes together. The schedule totals
 * change only when a day is loaded.
 */
#include "dispatch/pastday/past_day.h"

#include <algorithm>

#include "app/core/dates.h"
#include "app/core/dialogs.h"
#include "app/core/text.h"
#include "plant/queue_row.h"

지난출하::지난출하(Station& s)
    : s_(s),
      legacyDb_(s.connections),
      reads_(s.router, legacyDb_),
      schedules_(지난출하표::빈표(지난출하표::예정필드())),
      tickets_(지난출하표::빈표(지난출하표::송장필드())) {
  // Sets only the date. No day is read here, so the lists hold one blank schedule and no tickets
  // until 날짜선택 runs.
  day_ = 어제();
  dayTickets_ = tickets_;
  recomputeSchedules();
}

QDate 지난출하::어제() const { return s_.clock.now().date().addDays(-1); }

void 지난출하::clearDay() {
  dayTickets_ = 지난출하표::빈표(지난출하표::송장필드());
  schedules_ = 지난출하표::빈표(지난출하표::예정필드());
  tickets_ = dayTickets_;
  list_ = 송장목록::전체;
}

지난출하::선택결과 지난출하::날짜선택(const QDate& day) {
  if (day == s_.clock.now().date()) {
    s_.dialogs.show({kToday, kTodayTitle, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return 선택결과::오늘;
  }
  day_ = day;
  // The cut-over day itself still counts as legacy. Without a valid cut-over date no day does.
  legacy_ = s_.g.최초사용일자.isValid() && day <= s_.g.최초사용일자;
  clearDay();
  QString why;
  std::optional<Cursor> schedules, tickets;
  QString failure;
  if (legacy_ && !legacyDb_.isOpen()) {
    failure = kLegacyClosed;
    // The tickets are read only if the schedules were, so why keeps the reason of the first
    // failure.
    why = QStringLiteral("legacy connection not open");
  } else if (!(schedules = reads_.지난날예정(day, legacy_, &why)) || !(tickets = reads_.지난날송장(day, legacy_, &why))) {
    failure = kReadFailed;
  }
  if (!failure.isEmpty()) {
    s_.log.editlog(QStringLiteral("지난 출하 ") + dates::text(day) + QStringLiteral(": ") + why);
    // The tables are already empty here. This puts back the blank schedule and zeroes the totals
    // so that they match, before the message appears.
    recomputeSchedules();
    s_.dialogs.show({failure, kTitle, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return 선택결과::실패;
  }
  schedules_ = 지난출하표::옮겨담기(*schedules, 지난출하표::예정필드());
  dayTickets_ = 지난출하표::옮겨담기(*tickets, 지난출하표::송장필드());
  recomputeSchedules();
  return 선택결과::읽음;
}

void 지난출하::recomputeSchedules() {
  // A day without schedules still shows one blank schedule numbered 1.
  if (schedules_.isEmpty()) {
    QVariantMap blank{{QStringLiteral("code"), 1}};
    schedules_.appendRecord(blank);
  }
  // The last schedule becomes current, but its tickets are not shown until 예정선택 is called for it.
  currentSchedule_ = schedules_.rowCount() - 1;
  tickets_ = 지난출하표::빈표(지난출하표::송장필드());
  list_ = 송장목록::전체;
  totals_ = {};
  for (int r = 0; r < schedules_.rowCount(); ++r) {
    totals_.예정 += schedules_.value(r, "ye").toDouble();
    totals_.출하 += schedules_.value(r, "ch").toDouble();
    totals_.차 += schedules_.value(r, "nuge").toInt();
  }
  totals_.잔량 = totals_.예정 - totals_.출하;
  생산합계(tickets_, totals_);
}

// Sums in whole hundredths so that fractions add up exactly. A status 0 ticket of 6.5 for plant 1
// and a status 5 ticket of 6.0 for plant 2 give volumes 6.5 and 0, but one truck each. Only the
// plant fields of t are written.
void 지난출하::생산합계(const Cursor& tickets, 합계& t) {
  long long v1 = 0, v2 = 0;
  int n1 = 0, n2 = 0;
  for (int r = 0; r < tickets.rowCount(); ++r) {
    const int chek = tickets.value(r, "CHEK").toInt();
    // A plant number that is blank or has no leading digits reads as 0, which is even and so goes
    // to plant 2.
    const bool plant1 = text::leadingNumber(tickets.value(r, "BNO").toString().trimmed()) % 2 == 1;
    const long long lube = hundredths(tickets.value(r, "LUBE").toDouble());
    if (chek != 1 && chek != 5) (plant1 ? v1 : v2) += lube;
    if (chek != 1) ++(plant1 ? n1 : n2);
  }
  t.출하1 = double(v1) / 100.0;
  t.출하2 = double(v2) / 100.0;
  t.출하합계 = double(v1 + v2) / 100.0;
  t.차1 = n1;
  t.차2 = n2;
  t.차합계 = n1 + n2;
}

void 지난출하::showTickets(const Cursor& rows, 송장목록 list) {
  tickets_ = rows;
  list_ = list;
  생산합계(tickets_, totals_);
}

void 지난출하::예정선택(int row) {
  if (row < 0 || row >= schedules_.rowCount()) return;
  // Replaces whatever jan held, including a typed value, each time the row is selected.
  schedules_.setValue(row, "jan", schedules_.value(row, "ye").toDouble() - schedules_.value(row, "ch").toDouble());
  currentSchedule_ = row;
  const int code = schedules_.value(row, "code").toInt();
  const auto own = [&](const Cursor& c, int r) { return c.value(r, "CODE").toInt() == code; };
  switch (schedules_.value(row, "prt").toInt()) {
    case 0:
    case 1:
      showTickets(dayTickets_, 송장목록::전체);
      break;
    case 2:
      showTickets(dayTickets_.filtered(own), 송장목록::전체);
      break;
    case 3:
      showTickets(dayTickets_.filtered(own), 송장목록::차량간이);
      break;
    default:
      // An unknown view choice shows no tickets rather than the wrong ones.
      showTickets(지난출하표::빈표(지난출하표::송장필드()), 송장목록::전체);
  }
}

void 지난출하::보기선택(int row, int position) {
  if (row < 0 || row >= schedules_.rowCount()) return;
  // Positions count from 1 to match prt. Outside 1..3 the old choice stays, and the row is still
  // selected again below.
  if (position >= 1 && position <= kViews.size()) schedules_.setValue(row, "prt", position);
  예정선택(row);
}

// Unlike 예정선택, this leaves prt, jan and the current schedule as they are.
void 지난출하::예정송장(int row) {
  if (row < 0 || row >= schedules_.rowCount()) return;
  const int code = schedules_.value(row, "code").toInt();
  showTickets(dayTickets_.filtered([&](const Cursor& c, int r) { return c.value(r, "CODE").toInt() == code; }),
              송장목록::전체);
}

void 지난출하::하루송장() { showTickets(dayTickets_, 송장목록::전체); }

void 지난출하::차량송장(const QString& cno) {
  const QString truck = cno.trimmed();
  showTickets(dayTickets_.filtered([&](const Cursor& c, int r) { return c.value(r, "CNO").toString().trimmed() == truck; }),
              송장목록::차량송장);
}

void 지난출하::고치기(int row, const QString& field, const QVariant& value) {
  if (row >= 0 && row < tickets_.rowCount() && tickets_.hasColumn(field)) tickets_.setValue(row, field, value);
}

int 지난출하::번호순(int current) {
  // The number is taken before sorting because the row index means nothing afterwards. With
  // numbers 12, 7, 9 and current 0, the order becomes 7, 9, 12 and 2 is returned.
  const QVariant was = current >= 0 && current < tickets_.rowCount() ? tickets_.value(current, "CONO") : QVariant();
  std::vector<int> order(size_t(tickets_.rowCount()));
  for (int i = 0; i < int(order.size()); ++i) order[size_t(i)] = i;
  // Compares as numbers, so 9 comes before 10. Rows with equal numbers keep their order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return tickets_.value(a, "CONO").toLongLong() < tickets_.value(b, "CONO").toLongLong();
  });
  Cursor sorted(tickets_.columns());
  for (int i : order) sorted.appendRow(tickets_.row(i));
  tickets_ = sorted;
  if (!was.isValid()) return -1;
  for (int r = 0; r < tickets_.rowCount(); ++r)
    if (tickets_.value(r, "CONO") == was) return r;
  return -1;
}
