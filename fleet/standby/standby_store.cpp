/*
 * Reads and writes the trucks (Car), their daily standby rows (CarWork), the start-truck setting
 * and the change stamp over one named connection. Reads return nullopt on failure and fill the
 * error text; writes open a transaction, run their statements through run() and report a result
 * whose kind tells failure, refusal and "no such row" apart. The day edits 일자료저장 and 가탕저장 pass
 * their difference to 이월, which shifts the totals of later days, while 집계정리 recomputes a whole
 * year from the day counts. Only 변경표시 and 시작차량정렬 write the change stamp; the other writes leave it
 * untouched.
 */
#include "fleet/standby/standby_store.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <map>

#include "app/db/data_router.h"
#include "fleet/standby/standby_codes.h"

namespace {

using 종류 = 차량대기자료::결과::종류;

// Both the key stamp() writes and the key 변경시각 looks up, so the two have to stay the same.
const QString kStampTable = QStringLiteral("CarWork");

// workRow() reads these columns by position, so a column added or moved here needs the same change
// there. The trailing space lets readWork() append a condition directly.
SqlText workColumns() {
  return "SELECT CarNo, DriverName, PlanDate, CarStatus, StandbyOrder, TagTime, DayTotal, DayReal, DayAdjust, "
         "MonthTotal, YearTotal, GroupID, PriorOrder, InvoiceNo, InvoiceTime, PlanNo FROM CarWork ";
}

// A NULL column comes out as empty text, and padding around stored values is dropped so that
// numbers and names compare equal to trimmed input.
QString text(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }

대기작업행 workRow(const QSqlQuery& q) {
  대기작업행 r;
  r.carno = text(q, 0);
  r.drivername = text(q, 1);
  r.plandate = text(q, 2);
  r.carstatus = text(q, 3);
  r.standbyorder = q.value(4).toInt();
  r.tagtime = text(q, 5);
  r.daytotal = q.value(6).toInt();
  r.dayreal = q.value(7).toInt();
  r.dayadjust = q.value(8).toInt();
  r.monthtotal = q.value(9).toInt();
  r.yeartotal = q.value(10).toInt();
  r.groupid = q.value(11).toInt();
  r.priororder = q.value(12).toInt();
  r.invoiceno = text(q, 13);
  r.invoicetime = text(q, 14);
  r.planno = text(q, 15);
  return r;
}

// The last day of the plan date's month as text: every day of the month
// compares below or equal to "YYYY-MM-31".
QString monthEnd(const QString& planDate) { return planDate.left(7) + QStringLiteral("-31"); }

// Rewrites the ?name placeholders to positional ones and binds names[i] to position i. The values
// are looked up by name, so their order in the map does not matter and unused entries are ignored;
// stamp() and 이월 rely on that to share one map between two statements. A name without a value
// fails here instead of being bound as NULL.
bool prepare(QSqlQuery& q, const SqlText& sql, const QVariantMap& values, QString* error) {
  QStringList names;
  const QString positional = DataRouter::positional(sql.toString(), &names);
  if (!q.prepare(positional)) {
    if (error) *error = q.lastError().text();
    return false;
  }
  for (int i = 0; i < names.size(); ++i) {
    if (!values.contains(names.at(i))) {
      if (error) *error = QStringLiteral("no value for ?") + names.at(i);
      return false;
    }
    q.bindValue(i, values.value(names.at(i)));
  }
  return true;
}

}  // namespace

차량대기자료::차량대기자료(Connections& connections, const Clock& clock, QString tagLogTable, QString handle)
    : connections_(connections), clock_(clock), tagLog_(std::move(tagLogTable)), handle_(std::move(handle)) {}

차량대기자료::결과 차량대기자료::failed(const QString& why) const {
  결과 r;
  r.kind = 종류::Failed;
  r.message = why;
  return r;
}

// Runs one writing statement on the named connection. It opens no transaction itself, so the
// caller has to hold one for several calls to belong together. The affected count is written only
// on success, which is why callers start it at 0 and look at it after checking the return value.
bool 차량대기자료::run(const SqlText& sql, const QVariantMap& values, QString* error, int* affected) const {
  if (!connections_.isOpen(handle_)) {
    if (error) *error = QStringLiteral("connection %1 is not open").arg(handle_);
    return false;
  }
  QSqlQuery q(connections_.database(handle_));
  if (!prepare(q, sql, values, error)) return false;
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return false;
  }
  if (affected) *affected = q.numRowsAffected();
  return true;
}

// The condition is appended to the fixed SELECT and may carry both WHERE and ORDER BY. An empty
// vector means that no row matched; nullopt means that the read failed.
std::optional<std::vector<대기작업행>> 차량대기자료::readWork(const SqlText& condition, const QVariantMap& values,
                                                              QString* error) const {
  if (!connections_.isOpen(handle_)) {
    if (error) *error = QStringLiteral("connection %1 is not open").arg(handle_);
    return std::nullopt;
  }
  QSqlQuery q(connections_.database(handle_));
  q.setForwardOnly(true);
  if (!prepare(q, workColumns() + condition, values, error) || !q.exec()) {
    // When prepare() stops at a missing value, the query itself has no error; the check keeps the
    // message prepare() already wrote from being replaced by an empty one.
    if (error && q.lastError().isValid()) *error = q.lastError().text();
    return std::nullopt;
  }
  std::vector<대기작업행> rows;
  while (q.next()) rows.push_back(workRow(q));
  return rows;
}

std::optional<std::vector<대기작업행>> 차량대기자료::작업행(QString* error) const {
  return readWork("ORDER BY PlanDate, CarNo", {}, error);
}

std::optional<std::vector<대기작업행>> 차량대기자료::작업행(const QString& planDate, QString* error) const {
  return readWork("WHERE PlanDate = ?d ORDER BY CarNo", {{QStringLiteral("d"), planDate}}, error);
}

// Returns nullopt both for a missing row and for a failed read. Callers tell them apart by the
// error text, so they have to pass a string that is still empty: empty afterwards means no row,
// filled means failure.
std::optional<대기작업행> 차량대기자료::하루행(const QString& carno, const QString& planDate, QString* error) const {
  auto rows = readWork("WHERE PlanDate = ?d AND CarNo = ?c",
                       {{QStringLiteral("d"), planDate}, {QStringLiteral("c"), carno.trimmed()}}, error);
  if (!rows || rows->empty()) return std::nullopt;
  return rows->front();
}

std::optional<std::vector<대기차량>> 차량대기자료::차량(QString* error) const {
  if (!connections_.isOpen(handle_)) {
    if (error) *error = QStringLiteral("connection %1 is not open").arg(handle_);
    return std::nullopt;
  }
  QSqlQuery q(connections_.database(handle_));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT CarNo, DriverName, CarIndex, PriorOrder, IdCardNo FROM Car ORDER BY CarNo"))) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  std::vector<대기차량> out;
  while (q.next()) {
    대기차량 c;
    c.carno = text(q, 0);
    c.drivername = text(q, 1);
    // A NULL CarIndex stays unset instead of becoming 0, because 시작차량정렬 refuses a start truck
    // without a base position.
    if (!q.value(2).isNull()) c.carindex = q.value(2).toInt();
    c.priororder = q.value(3).toInt();
    c.idcardno = text(q, 4);
    out.push_back(c);
  }
  return out;
}

// Lists the tag-log rows whose CarNo holds the word "Error", ordered by card number. An empty
// table name is turned down before any SQL is built from it.
std::optional<std::vector<미등록카드>> 차량대기자료::미등록카드목록(QString* error) const {
  if (tagLog_.isEmpty()) {
    if (error) *error = QStringLiteral("the tag-log table setting is not a plain table name");
    return std::nullopt;
  }
  if (!connections_.isOpen(handle_)) {
    if (error) *error = QStringLiteral("connection %1 is not open").arg(handle_);
    return std::nullopt;
  }
  QSqlDatabase db = connections_.database(handle_);
  // The table's name is the installation's setting, checked to be a plain name
  // and quoted as an identifier; the value is bound.
  const QString table = db.driver()->escapeIdentifier(tagLog_, QSqlDriver::TableName);
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(QStringLiteral("SELECT CarNo, DriverName, IdCardNo FROM ") + table +
                 QStringLiteral(" WHERE CarNo = ? ORDER BY IdCardNo"))) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  q.bindValue(0, QStringLiteral("Error"));
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  std::vector<미등록카드> out;
  while (q.next()) out.push_back({text(q, 0), text(q, 1), text(q, 2)});
  return out;
}

// A missing setting row gives an empty text, which differs from nullopt for a failed read.
std::optional<QString> 차량대기자료::시작차량(QString* error) const {
  if (!connections_.isOpen(handle_)) {
    if (error) *error = QStringLiteral("connection %1 is not open").arg(handle_);
    return std::nullopt;
  }
  QSqlQuery q(connections_.database(handle_));
  if (!prepare(
          q, "SELECT ItemValue FROM Conf_Config WHERE SectionKey = ?s AND ItemKey = ?k",
          {{QStringLiteral("s"), QStringLiteral("CarStandby")}, {QStringLiteral("k"), QStringLiteral("StartCarNo")}},
          error) ||
      !q.exec()) {
    if (error && q.lastError().isValid()) *error = q.lastError().text();
    return std::nullopt;
  }
  return q.next() ? text(q, 0) : QString();
}

// Without a stamp row the result is an empty text and not a failure, so 대기변경감시 can remember it and
// notice when the first stamp is written.
std::optional<QString> 차량대기자료::변경시각(QString* error) const {
  if (!connections_.isOpen(handle_)) {
    if (error) *error = QStringLiteral("connection %1 is not open").arg(handle_);
    return std::nullopt;
  }
  QSqlQuery q(connections_.database(handle_));
  if (!prepare(q, "SELECT UpdateTime FROM DataUpdated WHERE TableName = ?t", {{QStringLiteral("t"), kStampTable}},
               error) ||
      !q.exec()) {
    if (error && q.lastError().isValid()) *error = q.lastError().text();
    return std::nullopt;
  }
  return q.next() ? text(q, 0) : QString();
}

// Tries the UPDATE first and inserts the row only if none was there to update. It runs inside the
// caller's transaction, so the stamp is committed together with the change it announces.
bool 차량대기자료::stamp(QString* error) {
  const QVariantMap v{{QStringLiteral("t"), kStampTable},
                      {QStringLiteral("u"), clock_.now().time().toString(QStringLiteral("HH:mm:ss"))}};
  int n = 0;
  if (!run("UPDATE DataUpdated SET UpdateTime = ?u WHERE TableName = ?t", v, error, &n)) return false;
  return n > 0 || run("INSERT INTO DataUpdated (TableName, UpdateTime) VALUES (?t, ?u)", v, error);
}

차량대기자료::결과 차량대기자료::변경표시() {
  ServerTransaction tx(connections_, handle_);
  QString why;
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  if (!stamp(&why) || !tx.commit(&why)) return failed(why);
  return {};
}

// Makes startNo the first of the rotation, stores it as the setting and renumbers the day's queue,
// all in one transaction. The truck list is read before the transaction opens. A blank number does
// nothing; a number that is not found, or has no CarIndex, is refused.
차량대기자료::결과 차량대기자료::시작차량정렬(const QString& startNo, const QString& planDate) {
  const QString no = startNo.trimmed();
  if (no.isEmpty()) return {종류::Nothing, {}, 0};
  QString why;
  const auto cars = 차량(&why);
  // k is the start truck's CarIndex and m the highest one of all trucks; should a number occur
  // twice, its larger index counts. The row that sets k also feeds m, so m has a value whenever k
  // has.
  std::optional<int> k, m;
  bool found = false;
  if (cars)
    for (const 대기차량& c : *cars) {
      if (c.carindex) m = std::max(m.value_or(*c.carindex), *c.carindex);
      if (c.carno == no) {
        found = true;
        if (c.carindex) k = std::max(k.value_or(*c.carindex), *c.carindex);
      }
    }
  // A truck without a base position cannot start the rotation either.
  if (!found || !k) return {종류::Refused, kUnregisteredStart, 0};

  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const QVariantMap conf{{QStringLiteral("s"), QStringLiteral("CarStandby")},
                         {QStringLiteral("k"), QStringLiteral("StartCarNo")},
                         {QStringLiteral("v"), no}};
  int n = 0;
  bool ok =
      run("UPDATE Conf_Config SET ItemValue = ?v, EditDate = CURRENT_TIMESTAMP "
          "WHERE SectionKey = ?s AND ItemKey = ?k",
          conf, &why, &n);
  // No row was updated, so the setting does not exist yet and is inserted from the same values.
  if (ok && n == 0)
    ok =
        run("INSERT INTO Conf_Config (SectionKey, ItemKey, ItemValue, EditDate) "
            "VALUES (?s, ?k, ?v, CURRENT_TIMESTAMP)",
            conf, &why);
  // The shifts are computed here: a server cannot type "? - ?" of two bare values.
  const QVariantMap pos{
      {QStringLiteral("k"), *k}, {QStringLiteral("down"), *k - 1}, {QStringLiteral("up"), *m - *k + 1}};
  // Both updates compute from CarIndex, which they never change, so neither disturbs the other and
  // a repeated run gives the same order. Trucks with a NULL CarIndex match neither condition and
  // keep their PriorOrder.
  ok = ok && run("UPDATE Car SET PriorOrder = CarIndex - ?down WHERE CarIndex >= ?k", pos, &why);
  ok = ok && run("UPDATE Car SET PriorOrder = CarIndex + ?up WHERE CarIndex < ?k", pos, &why);
  // The hook runs inside the open transaction, after the new priorities are written and before the
  // day's rows take them over.
  if (ok && afterPriorities) afterPriorities();
  // Copies the fresh priorities into the day's rows, so it has to follow the two Car updates.
  // Orders from 900 up stay, which keeps a truck at 990 out of the renumbering. The IN condition
  // leaves out trucks missing from Car, for which the subquery would give NULL.
  ok = ok && run("UPDATE CarWork SET StandbyOrder = (SELECT c.PriorOrder FROM Car c WHERE c.CarNo = CarWork.CarNo) "
                 "WHERE PlanDate = ?d AND StandbyOrder < ?f AND CarNo IN (SELECT CarNo FROM Car)",
                 {{QStringLiteral("d"), planDate}, {QStringLiteral("f"), 대기상태::kFixedOrder}}, &why);
  ok = ok && stamp(&why);
  if (!ok || !tx.commit(&why)) return failed(why);
  return {};
}

// Clocks a truck in by adding its row for the day. Number and driver name must both match one Car
// row, and a second row for the same day is refused. A blank status becomes 대기중.
차량대기자료::결과 차량대기자료::출근등록(const QString& carno, const QString& driver, const QString& status,
                                          const QString& planDate) {
  const QString no = carno.trimmed(), name = driver.trimmed();
  if (no.isEmpty()) return {종류::Refused, kNoNumber, 0};
  const QString code = status.trimmed().isEmpty() ? 대기상태::대기중 : status.trimmed();
  QString why;
  const auto cars = 차량(&why);
  if (!cars) return failed(why);
  const 대기차량* car = nullptr;
  for (const 대기차량& c : *cars)
    if (c.carno == no && c.drivername == name) car = &c;
  if (!car) return {종류::Refused, kNotRegistered, 0};

  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  // The check for an existing row is made inside the transaction that also does the insert.
  const auto same = readWork("WHERE PlanDate = ?d AND CarNo = ?c",
                             {{QStringLiteral("d"), planDate}, {QStringLiteral("c"), no}}, &why);
  if (!same) return failed(why);
  if (!same->empty()) return {종류::Refused, kAlreadyIn, 0};
  // The totals the recomputation would give the new day, from the truck's
  // latest earlier row: the same month continues it, a new month of the year
  // starts the month at 0, a new year starts both at 0.
  const auto earlier = readWork("WHERE CarNo = ?c AND PlanDate < ?d ORDER BY PlanDate DESC",
                                {{QStringLiteral("d"), planDate}, {QStringLiteral("c"), no}}, &why);
  if (!earlier) return failed(why);
  int month = 0, year = 0;
  if (!earlier->empty()) {
    const 대기작업행& last = earlier->front();
    // The stored month and year totals do not include the row's own day, so it is added here. With
    // a last row of 2024-03-10 holding month 12, year 40 and day 3, a row for 2024-03-11 gets 15
    // and 40, one for 2024-04-01 gets 0 and 55, and one in 2025 gets 0 and 0.
    const int day = last.dayreal + last.dayadjust;
    if (last.plandate.left(7) == planDate.left(7)) {
      month = last.monthtotal + day;
      year = last.yeartotal;
    } else if (last.plandate.left(4) == planDate.left(4)) {
      year = last.yeartotal + last.monthtotal + day;
    }
  }
  // ?o stands twice: the truck's priority becomes both its place in the queue and the row's own
  // PriorOrder. A truck without a CarIndex gets GroupID 0.
  const bool ok =
      run("INSERT INTO CarWork (PlanDate, CarNo, DriverName, CarStatus, StandbyOrder, TagTime, DayTotal, DayReal, "
          "DayAdjust, MonthTotal, YearTotal, GroupID, PriorOrder, InvoiceNo, InvoiceTime, PlanNo) "
          "VALUES (?d, ?c, ?n, ?s, ?o, ?t, 0, 0, 0, ?mt, ?yt, ?g, ?o, '', '', '')",
          {{QStringLiteral("d"), planDate},
           {QStringLiteral("c"), no},
           {QStringLiteral("n"), name},
           {QStringLiteral("s"), code},
           {QStringLiteral("o"), car->priororder},
           {QStringLiteral("t"), clock_.now().time().toString(QStringLiteral("HH:mm:ss"))},
           {QStringLiteral("mt"), month},
           {QStringLiteral("yt"), year},
           {QStringLiteral("g"), car->carindex.value_or(0)}},
          &why);
  if (!ok || !tx.commit(&why)) return failed(why);
  return {종류::Done, kClockedIn, 0};
}

// Marks the truck as out with a ticket: order 990 puts it beyond the limit below which 시작차량정렬
// renumbers. Dots or slashes in the date are turned into dashes here, while the other methods
// compare planDate as given and so need "YYYY-MM-DD" from the caller. A blank status becomes 운행중.
차량대기자료::결과 차량대기자료::standbyupdate(const QString& planDate, const QString& carno, const QString& planNo,
                                               const QString& invoiceNo, const QString& hhmm, const QString& status) {
  const QString code = status.trimmed().isEmpty() ? 대기상태::운행중 : status.trimmed();
  QString why;
  int n = 0;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const bool ok =
      run("UPDATE CarWork SET CarStatus = ?s, StandbyOrder = ?o, InvoiceNo = ?i, InvoiceTime = ?t, PlanNo = ?p "
          "WHERE PlanDate = ?d AND CarNo = ?c",
          {{QStringLiteral("s"), code},
           {QStringLiteral("o"), 대기상태::kOnDelivery},
           {QStringLiteral("i"), invoiceNo.trimmed()},
           {QStringLiteral("t"), 대기글::송장시각(hhmm)},
           {QStringLiteral("p"), planNo.trimmed()},
           {QStringLiteral("d"), 대기글::계획일(planDate)},
           {QStringLiteral("c"), carno.trimmed()}},
          &why, &n);
  if (!ok || !tx.commit(&why)) return failed(why);
  // The statement succeeds even if no row matches, so only the count shows that the truck has no
  // row for that day.
  if (n == 0) return {종류::Nothing, QStringLiteral("금일 운행 차량이 아님니다"), 0};
  return {};
}

// Recomputes DayTotal, MonthTotal and YearTotal for one year from DayReal and DayAdjust alone, so
// earlier errors in the totals do not carry on. All rows are updated in one transaction, and a
// failure at any row returns before the commit.
차량대기자료::결과 차량대기자료::집계정리(int year, const std::function<void(const 대기작업행&)>& progress) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  // The running sums depend on this order: a truck's rows have to be adjacent and its days
  // ascending. The year is padded to four digits because dates are compared as text.
  auto rows = readWork("WHERE PlanDate >= ?a AND PlanDate <= ?b ORDER BY CarNo, PlanDate",
                       {{QStringLiteral("a"), QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0'))},
                        {QStringLiteral("b"), QStringLiteral("%1-12-31").arg(year, 4, 10, QLatin1Char('0'))}},
                       &why);
  if (!rows) return failed(why);
  QString truck, month;
  int monthSum = 0, yearSum = 0;
  // Each row gets the sums as they stood before its own day. A truck with 3 trips on January 30, 2
  // on January 31 and 4 on February 1 gets month totals 0, 3, 0 and year totals 0, 0, 5.
  for (대기작업행& r : *rows) {
    if (r.carno != truck) {
      truck = r.carno;
      month = r.plandate.left(7);
      monthSum = yearSum = 0;
    } else if (r.plandate.left(7) != month) {
      // A finished month enters the year sum only when the truck's next month begins, so within a
      // month YearTotal stays the same.
      yearSum += monthSum;
      monthSum = 0;
      month = r.plandate.left(7);
    }
    r.daytotal = r.dayreal + r.dayadjust;
    r.monthtotal = monthSum;
    r.yeartotal = yearSum;
    monthSum += r.daytotal;
    if (!run("UPDATE CarWork SET DayTotal = ?dt, MonthTotal = ?mt, YearTotal = ?yt WHERE PlanDate = ?d AND CarNo = ?c",
             {{QStringLiteral("dt"), r.daytotal},
              {QStringLiteral("mt"), r.monthtotal},
              {QStringLiteral("yt"), r.yeartotal},
              {QStringLiteral("d"), r.plandate},
              {QStringLiteral("c"), r.carno}},
             &why))
      return failed(why);
    // Called after the row's update but before the commit, so a row already reported can still
    // belong to a run that fails later. The row passed on carries the new totals.
    if (progress) progress(r);
  }
  if (!tx.commit(&why)) return failed(why);
  return {};
}

// Passes a day's difference d on to the truck's later rows of the same year; it opens no
// transaction and relies on the caller's. The day itself is excluded by the strict comparison,
// since the caller has already updated it. For 2024-03-15 the first statement covers the days up
// to 2024-03-31 and the second those after that up to 2024-12-31.
bool 차량대기자료::이월(const QString& carno, const QString& planDate, int d, QString* error) {
  if (d == 0) return true;
  const QVariantMap v{{QStringLiteral("c"), carno.trimmed()},
                      {QStringLiteral("x"), d},
                      {QStringLiteral("d"), planDate},
                      {QStringLiteral("e"), monthEnd(planDate)},
                      {QStringLiteral("y"), planDate.left(4) + QStringLiteral("-12-31")}};
  // Later days of the month count the day in both totals; later months of
  // the year only in the year total.
  return run("UPDATE CarWork SET MonthTotal = MonthTotal + ?x, YearTotal = YearTotal + ?x "
             "WHERE CarNo = ?c AND PlanDate > ?d AND PlanDate <= ?e",
             v, error) &&
         run("UPDATE CarWork SET YearTotal = YearTotal + ?x WHERE CarNo = ?c AND PlanDate > ?e AND PlanDate <= ?y", v,
             error);
}

// Changes only the status of the day's row; order and totals stay. The row is read first so that a
// missing one can be refused, and so that a row with a blank driver name is refused with a prompt.
차량대기자료::결과 차량대기자료::상태선택(const QString& carno, const QString& planDate, const QString& code) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const auto row = 하루행(carno, planDate, &why);
  // An empty error text means that the truck has no row that day; otherwise the read failed.
  if (!row) return why.isEmpty() ? 결과{종류::Refused, kNotToday, 0} : failed(why);
  if (row->carno.isEmpty() || row->drivername.isEmpty()) {
    QString text;
    if (row->carno.isEmpty()) text += QStringLiteral("차량번호를 입력 하세요.\n");
    if (row->drivername.isEmpty()) text += QStringLiteral("이름을 입력 하세요.");
    return {종류::Refused, text, 0};
  }
  if (!run("UPDATE CarWork SET CarStatus = ?s WHERE PlanDate = ?d AND CarNo = ?c",
           {{QStringLiteral("s"), code}, {QStringLiteral("d"), planDate}, {QStringLiteral("c"), row->carno}}, &why) ||
      !tx.commit(&why))
    return failed(why);
  return {};
}

// Saves the typed day values over the row of the selected truck, which may also give the row
// another number. The result carries the difference in the day total that was passed on to later
// days.
차량대기자료::결과 차량대기자료::일자료저장(const QString& selected, const QString& planDate, const 일자료& typed) {
  const QString no = typed.carno.trimmed(), name = typed.drivername.trimmed();
  if (no.isEmpty() || name.isEmpty()) {
    QString text;
    if (no.isEmpty()) text += QStringLiteral("차량번호를 입력 하세요.\n");
    if (name.isEmpty()) text += QStringLiteral("이름을 입력 하세요.");
    return {종류::Refused, text, 0};
  }
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const auto row = 하루행(selected, planDate, &why);
  if (!row) return why.isEmpty() ? 결과{종류::Nothing, kNotToday, 0} : failed(why);
  // A rename onto a truck that has its own row of the day would leave two
  // rows under one number.
  if (no != row->carno) {
    // why is still empty here because the first read succeeded, so text in it now can only come
    // from this second read.
    const auto other = 하루행(no, planDate, &why);
    if (!why.isEmpty()) return failed(why);
    if (other) return {종류::Refused, kNumberTaken, 0};
  }
  const int total = typed.dayreal + typed.dayadjust;
  // The difference is taken against the stored DayTotal: with 4 stored, 5 real trips and an
  // adjustment of 1 make 6, so later rows rise by 2.
  const int d = total - row->daytotal;
  const bool ok =
      run("UPDATE CarWork SET CarNo = ?n, DriverName = ?dn, StandbyOrder = ?o, DayTotal = ?t, DayReal = ?r, "
          "DayAdjust = ?a, CarStatus = ?s WHERE PlanDate = ?d AND CarNo = ?c",
          {{QStringLiteral("n"), no},
           {QStringLiteral("dn"), name},
           {QStringLiteral("o"), typed.standbyorder},
           {QStringLiteral("t"), total},
           {QStringLiteral("r"), typed.dayreal},
           {QStringLiteral("a"), typed.dayadjust},
           {QStringLiteral("s"), typed.carstatus},
           {QStringLiteral("d"), planDate},
           {QStringLiteral("c"), row->carno}},
          &why) &&
      이월(row->carno, planDate, d, &why);
  if (!ok || !tx.commit(&why)) return failed(why);
  return {종류::Done, {}, d};
}

// Sets order and status without reading the row first; an affected count of 0 is what reveals a
// missing row. Day counts are not touched, so nothing has to be carried forward.
차량대기자료::결과 차량대기자료::상태저장(const QString& carno, const QString& planDate, int order,
                                          const QString& status) {
  QString why;
  int n = 0;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  if (!run("UPDATE CarWork SET StandbyOrder = ?o, CarStatus = ?s WHERE PlanDate = ?d AND CarNo = ?c",
           {{QStringLiteral("o"), order},
            {QStringLiteral("s"), status},
            {QStringLiteral("d"), planDate},
            {QStringLiteral("c"), carno.trimmed()}},
           &why, &n) ||
      !tx.commit(&why))
    return failed(why);
  if (n == 0) return {종류::Nothing, kNotToday, 0};
  return {};
}

// Replaces the day's adjustment and keeps the real trips. Going from 1 to 3 raises DayTotal by 2,
// and 이월 adds the same 2 to later rows; a lower value gives a negative difference.
차량대기자료::결과 차량대기자료::가탕저장(const QString& carno, const QString& planDate, int dayadjust) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const auto row = 하루행(carno, planDate, &why);
  if (!row) return why.isEmpty() ? 결과{종류::Nothing, kNotToday, 0} : failed(why);
  const int d = dayadjust - row->dayadjust;
  const bool ok =
      run("UPDATE CarWork SET DayTotal = DayReal + ?a, DayAdjust = ?a WHERE PlanDate = ?d AND CarNo = ?c",
          {{QStringLiteral("a"), dayadjust}, {QStringLiteral("d"), planDate}, {QStringLiteral("c"), row->carno}},
          &why) &&
      이월(row->carno, planDate, d, &why);
  if (!ok || !tx.commit(&why)) return failed(why);
  return {종류::Done, {}, d};
}

// Adds k trips to the day's real and total counts; a negative k takes them off. The addition is
// done in SQL on the value stored at that moment, not on the row read before. Unlike 가탕저장 it does
// not call 이월. With k = 0 a present row still gives Done.
차량대기자료::결과 차량대기자료::물차회전(const QString& carno, const QString& planDate, int k) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const auto row = 하루행(carno, planDate, &why);
  if (!row) return why.isEmpty() ? 결과{종류::Nothing, QStringLiteral("금일 운행 차량이 아님니다"), 0} : failed(why);
  if (k != 0 &&
      !run("UPDATE CarWork SET DayTotal = DayTotal + ?k, DayReal = DayReal + ?k WHERE PlanDate = ?d AND CarNo = ?c",
           {{QStringLiteral("k"), k}, {QStringLiteral("d"), planDate}, {QStringLiteral("c"), row->carno}}, &why))
    return failed(why);
  if (!tx.commit(&why)) return failed(why);
  return {종류::Done, {}, k};
}

// Adds a placeholder row to Car. Until it is edited, its CarIndex of 99 takes part in 시작차량정렬 as a
// possible highest index: with the start at 3, index 1 then becomes 98 and 99 becomes 97, so the
// order of the trucks still holds.
차량대기자료::결과 차량대기자료::차량추가() {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  const bool ok =
      run("INSERT INTO Car (CarNo, GroupID, CarIndex, PriorOrder, DriverName, IdCardNo) "
          "VALUES (?c, 0, ?i, 0, ?n, ?k)",
          {{QStringLiteral("c"), QStringLiteral("0000")},
           {QStringLiteral("i"), 99},
           {QStringLiteral("n"), QStringLiteral("000000")},
           {QStringLiteral("k"), QStringLiteral("0000000000")}},
          &why);
  if (!ok || !tx.commit(&why)) return failed(why);
  return {};
}

// Removes the truck from Car only. Its CarWork rows remain, and 시작차량정렬 passes over them because
// their number is no longer in Car.
차량대기자료::결과 차량대기자료::차량삭제(const QString& carno) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  if (!run("DELETE FROM Car WHERE CarNo = ?c", {{QStringLiteral("c"), carno.trimmed()}}, &why) || !tx.commit(&why))
    return failed(why);
  return {};
}

// Writes the edited trucks in one transaction, so the first failing edit returns before anything
// is committed. The number serves only to find the row and cannot be changed here.
차량대기자료::결과 차량대기자료::차량수정(const std::vector<차량편집>& edits) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  for (const 차량편집& e : edits)
    if (!run("UPDATE Car SET CarIndex = ?i, PriorOrder = ?p, IdCardNo = ?k WHERE CarNo = ?c",
             {{QStringLiteral("i"), e.carindex ? QVariant(*e.carindex) : QVariant(QMetaType(QMetaType::Int))},
              {QStringLiteral("p"), e.priororder},
              {QStringLiteral("k"), e.idcardno.trimmed()},
              {QStringLiteral("c"), e.carno.trimmed()}},
             &why))
      return failed(why);
  if (!tx.commit(&why)) return failed(why);
  return {};
}

// Edits order, tag time and status of several daily rows in one transaction. Each edit names its
// own date, so rows of different days can be saved together; the trip totals are not part of it
// and need no carry-over.
차량대기자료::결과 차량대기자료::작업행수정(const std::vector<작업행편집>& edits) {
  QString why;
  ServerTransaction tx(connections_, handle_);
  if (!tx.active()) return failed(QStringLiteral("transaction not started"));
  for (const 작업행편집& e : edits)
    if (!run("UPDATE CarWork SET StandbyOrder = ?o, TagTime = ?t, CarStatus = ?s WHERE PlanDate = ?d AND CarNo = ?c",
             {{QStringLiteral("o"), e.standbyorder},
              {QStringLiteral("t"), e.tagtime.trimmed()},
              {QStringLiteral("s"), e.carstatus.trimmed()},
              {QStringLiteral("d"), e.plandate},
              {QStringLiteral("c"), e.carno.trimmed()}},
             &why))
      return failed(why);
  if (!tx.commit(&why)) return failed(why);
  return {};
}
