#include "fleet/trips/trip_table.h"

#include <map>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/local/local_tables.h"

namespace {

LocalField c(const char* name, int width) { return {QString::fromUtf8(name), LocalType::Char, width, 0}; }
LocalField n(const char* name, int width) { return {QString::fromUtf8(name), LocalType::Numeric, width, 0}; }

// A truck number that reads as the number 0 (empty, all zeros, not beginning
// with a digit) is never counted.
bool countable(const QString& cno) { return text::leadingNumber(cno) != 0; }

struct 횟수 {
  QString name;
  int 일 = 0, 월 = 0;
};

// The counted rows of a table per truck number on the server: the month's
// count with its largest driver name, and when the day is asked for too, the
// day's count and largest driver name out of the same rows. Empty driver
// names of the day give way to the month's, as a count of the day alone would.
bool readCounts(DataRouter& router, const SqlText& table, const SqlText& dateColumn, const QDate& day,
                bool withDay, std::map<QString, 횟수>* out, std::vector<차량일운행::월횟수>* raw, QString* error) {
  const QString cursor = QStringLiteral("t_trip_counts");
  SqlText columns = "cno, COUNT(*) AS trips, MAX(name) AS driver";
  if (withDay)
    columns = columns + ", SUM(CASE WHEN " + dateColumn + " = ?d THEN 1 ELSE 0 END) AS day_trips, MAX(CASE WHEN " +
              dateColumn + " = ?d THEN name END) AS day_driver";
  const 처리결과 r = router.데이타처리(
      columns, table,
      dateColumn + " >= ?s AND " + dateColumn + " <= ?e AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY cno", cursor,
      QStringLiteral("R"),
      {{QStringLiteral("d"), day}, {QStringLiteral("s"), dates::monthStart(day)}, {QStringLiteral("e"), dates::monthEnd(day)}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return false;
  }
  const auto rows = router.cursors().get(cursor);
  const int cCno = rows->columnIndex(QStringLiteral("cno")), cTrips = rows->columnIndex(QStringLiteral("trips")),
            cDriver = rows->columnIndex(QStringLiteral("driver")), cDay = rows->columnIndex(QStringLiteral("day_trips")),
            cDayDriver = rows->columnIndex(QStringLiteral("day_driver"));
  for (int i = 0; i < rows->rowCount(); ++i) {
    const QVariantList& row = rows->row(i);
    const QString cno = row.at(cCno).toString();
    const int trips = row.at(cTrips).toInt();
    if (raw) raw->push_back({cno, trips});
    if (!countable(cno)) continue;
    횟수& e = (*out)[cno];
    e.월 = trips;
    if (withDay && row.at(cDay).toInt() > 0) {
      e.일 = row.at(cDay).toInt();
      e.name = row.at(cDayDriver).toString();
    }
    if (e.name.isEmpty()) e.name = row.at(cDriver).toString();
  }
  router.cursors().drop(cursor);
  return true;
}

}  // namespace

const LocalTableDef& 차량일운행::definition() {
  static const LocalTableDef def{kTable,
                                 {c("cno", 4), c("name", 10), n("일회전수", 3), n("월회전수", 4), c("구분", 5),
                                  n("일물차수", 2), n("월물차수", 3)},
                                 0};
  return def;
}

QString 차량일운행::dayMixFile(const QDate& day) { return QStringLiteral("MDBF\\MD") + dates::stamp(day); }

bool 차량일운행::openDayMixFile(const QDate& day, QString* error) {
  // An existing day mix file is used as it is; a missing one starts as an
  // empty copy of the mix design table's shape.
  const QString path = dayMixFile(day);
  if (!local_.tableExists(path)) {
    const LocalTableDef* templ = localtables::find(localtables::mdesign);
    if (!templ || !local_.create({path, templ->fields, 0}, error)) return false;
  }
  areas_.open({15, QStringLiteral("mj_data"), WorkAreas::Kind::Table, path});
  return true;
}

bool 차량일운행::총차량운행현황(QString* error, const 일횟수표* dayTrips) {
  QDate day = dates::parse(g_.yydate);
  if (!day.isValid()) {
    if (error) *error = QStringLiteral("작업일자가 올바르지 않습니다: ") + g_.yydate;
    return false;
  }
  g_.lcymd = dates::stamp(day);
  if (!openDayMixFile(day, error)) return false;

  const QString carCursor = QStringLiteral("t_trip_car");
  const 처리결과 read = router_.데이타처리("cno, name, belong, gubun", "car", "", OrderBy("cno, name"), carCursor,
                                          QStringLiteral("R"));
  if (!read.ok()) {
    if (error) *error = read.오류;
    return false;
  }
  Cursor cars = *router_.cursors().get(carCursor);
  router_.cursors().drop(carCursor);
  std::vector<행> rows;
  rows.reserve(size_t(cars.rowCount()));
  for (int i = 0; i < cars.rowCount(); ++i)
    rows.push_back({cars.value(i, QStringLiteral("cno")).toString(), cars.value(i, QStringLiteral("name")).toString(),
                    cars.value(i, QStringLiteral("belong")).toString()});

  std::map<QString, 횟수> trips, water;
  std::vector<월횟수> month;
  if (!readCounts(router_, "songjang", "date", day, !dayTrips, &trips, &month, error) ||
      !readCounts(router_, "wator", "wdate", day, true, &water, nullptr, error))
    return false;
  if (dayTrips) {
    // The day's trips as the day load counted them; a truck of the day has
    // tickets of the month too, so it is in the month's counts already.
    for (const auto& [cno, d] : *dayTrips) {
      if (!countable(cno)) continue;
      횟수& e = trips[cno];
      e.일 = d.회전;
      if (!d.name.isEmpty()) e.name = d.name;
    }
  }

  auto first = [&rows](const QString& cno) -> 행* {
    for (행& r : rows)
      if (r.cno.trimmed() == cno.trimmed()) return &r;
    return nullptr;
  };
  for (const auto& [cno, t] : trips) {
    if (행* r = first(cno)) {
      r->일회전수 = t.일;
      r->월회전수 = t.월;
    } else {
      rows.push_back({cno, t.name, QString(), t.일, t.월, 0, 0});
    }
  }
  for (const auto& [cno, w] : water) {
    if (행* r = first(cno)) {
      r->일물차수 = w.일;
      r->월물차수 = w.월;
    } else {
      rows.push_back({cno, w.name, QString(), 0, 0, w.일, w.월});
    }
  }
  rows_ = std::move(rows);
  cars_ = std::move(cars);
  monthTrips_ = std::move(month);
  waterFilter_ = false;
  built_ = true;
  return store(error);
}

bool 차량일운행::store(QString* error) {
  // Every day reload builds the table again; the file is written only when
  // what it holds differs from the new rows (what it holds is read again: the
  // table is shared).
  if (!recnos_.empty() && rows_ == stored_) {
    LocalTable held = local_.table(kTable);
    std::vector<행> rows;
    QString readError;
    for (const QVariantMap& m : held.valid() ? held.records(false, &readError) : std::vector<QVariantMap>{})
      rows.push_back({m.value(QStringLiteral("cno")).toString(), m.value(QStringLiteral("name")).toString(),
                      m.value(QStringLiteral("구분")).toString(), m.value(QStringLiteral("일회전수")).toInt(),
                      m.value(QStringLiteral("월회전수")).toInt(), m.value(QStringLiteral("일물차수")).toInt(),
                      m.value(QStringLiteral("월물차수")).toInt()});
    if (held.valid() && readError.isEmpty() && rows == rows_) return true;
  }
  if (!local_.create(definition(), error)) return false;
  LocalTable t = local_.table(kTable);
  std::vector<QVariantMap> records;
  records.reserve(rows_.size());
  for (const 행& r : rows_)
    records.push_back({{QStringLiteral("cno"), r.cno},
                       {QStringLiteral("name"), r.name},
                       {QStringLiteral("일회전수"), r.일회전수},
                       {QStringLiteral("월회전수"), r.월회전수},
                       {QStringLiteral("구분"), r.구분},
                       {QStringLiteral("일물차수"), r.일물차수},
                       {QStringLiteral("월물차수"), r.월물차수}});
  if (!t.replaceAll(records, error)) return false;
  recnos_ = t.recnos();
  stored_ = rows_;
  return true;
}

bool 차량일운행::storeRow(int index) {
  if (index < 0 || size_t(index) >= recnos_.size()) return false;
  const 행& r = rows_[size_t(index)];
  stored_[size_t(index)] = r;
  return local_.table(kTable).update(recnos_[size_t(index)], {{QStringLiteral("일회전수"), r.일회전수},
                                                              {QStringLiteral("월회전수"), r.월회전수},
                                                              {QStringLiteral("일물차수"), r.일물차수}});
}

int 차량일운행::indexOf(const QString& cno) const {
  const QString want = cno.trimmed();
  if (want.isEmpty()) return -1;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].cno.trimmed() == want) return int(i);
  return -1;
}

const 차량일운행::행* 차량일운행::find(const QString& cno) const {
  const int i = indexOf(cno);
  return i < 0 ? nullptr : &rows_[size_t(i)];
}

void 차량일운행::firstRowChanged() {
  const auto shown = rows();
  if (onFirstRow && !shown.empty()) onFirstRow(shown.front());
}

namespace {
int step(const QString& direction) {
  if (direction == QLatin1String("UP")) return 1;
  if (direction == QLatin1String("DW")) return -1;
  return 0;
}
}  // namespace

bool 차량일운행::carupdw(const QString& cno, const QString& direction) {
  const int i = indexOf(cno);
  if (i < 0) return false;
  // No lower limit: the next build puts the count right from the tickets.
  행& r = rows_[size_t(i)];
  r.일회전수 += step(direction);
  r.월회전수 += step(direction);
  storeRow(i);
  firstRowChanged();
  return true;
}

bool 차량일운행::waterupdw(const QString& cno, const QString& direction) {
  waterFilter_ = false;
  const int i = indexOf(cno);
  if (i < 0) return false;
  rows_[size_t(i)].일물차수 += step(direction);
  storeRow(i);
  waterFilter_ = true;
  firstRowChanged();
  return true;
}

bool 차량일운행::회전수추가(const QString& cno) {
  const int i = indexOf(cno);
  if (i < 0) return false;
  ++rows_[size_t(i)].일회전수;
  ++rows_[size_t(i)].월회전수;
  storeRow(i);
  return true;
}

std::vector<차량일운행::행> 차량일운행::rows() const {
  if (!waterFilter_) return rows_;
  std::vector<행> out;
  for (const 행& r : rows_)
    if (r.일회전수 != 0 || r.일물차수 != 0) out.push_back(r);
  return out;
}
