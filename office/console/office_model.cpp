/*
 * Keeps the state behind the console's views. A day load reads from the database, classifies and
 * totals the rows, puts the cursors into the station's store and then signals the views. A row
 * change, coming from that load or from the operator, derives the ticket list and, in change mode,
 * the entry boxes from the current schedule. The timer's tick looks for changes and starts the
 * same day load when it finds some. `qrn_work` and the shown date are set after the reads have
 * succeeded, so they describe the rows in view.
 */
#include "office/console/office_model.h"

#include <algorithm>

#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "office/console/office_texts.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The order is that of the values `append` builds in 거래처별출하현황; a column added or moved here has to
// be changed there too.
const QStringList& ticketListColumns() {
  static const QStringList c{S("예정"), S("거래처"), S("현장명"), S("규격명"), S("출하량"), S("시간"),
                             S("CNO"),  S("NAME"),   S("대수"),   S("누적량"), S("상태"),   S("호기")};
  return c;
}

// These two are not opposites: an empty `yyejung` is neither. 로드 then shows the entry controls,
// while the entry commands still refuse to run.
bool startsWithY(const QString& s) { return s.trimmed().startsWith(u'Y', Qt::CaseInsensitive); }
bool startsWithN(const QString& s) { return s.trimmed().startsWith(u'N', Qt::CaseInsensitive); }

}  // namespace

OfficeConsoleModel::OfficeConsoleModel(Station& station, TimerFactory& timers, Guard guard, QObject* parent)
    : QObject(parent),
      s_(station),
      guard_(std::move(guard)),
      legacy_(station.connections),
      reads_(station.router, legacy_),
      감시_(station.g, reads_),
      timer_(timers.create(false)) {
  // Empty cursors first, so the pointers fetched below can be read before a day has been loaded.
  s_.cursors.put(kSchedules, Cursor());
  s_.cursors.put(kTickets, Cursor());
  s_.cursors.put(kTicketList, Cursor(ticketListColumns()));
  schedules_ = s_.cursors.get(kSchedules);
  tickets_ = s_.cursors.get(kTickets);
  ticketList_ = s_.cursors.get(kTicketList);
  timer_->timeout = [this] {
    if (guard_)
      guard_(S("TmrYejung"), [this] { 폴(); });
    else
      폴();
  };
}

OfficeConsoleModel::~OfficeConsoleModel() {
  // The timeout captures `this`, so no tick may come once the members are going.
  if (timer_) timer_->stop();
}

QDate OfficeConsoleModel::작업일() const {
  // An empty or unreadable `yydate` falls back to today, so callers get a valid date.
  const QDate d = dates::parse(s_.g.yydate);
  return d.isValid() ? d : s_.clock.today();
}

// Re-reads stay on the day in view, which after a failed load of a new work date is still the old
// one.
QDate OfficeConsoleModel::읽을날() const { return shown_.isValid() ? shown_ : 작업일(); }

// ------------------------------------------------------------------ start

void OfficeConsoleModel::로드() {
  Globals& g = s_.g;
  g.HOGI = S("1");
  g.MMSX_org = S("1");
  g.HHON = 1;
  g.prt_chk = 1;
  g.grid3_rec = 1;
  g.now_recno1 = 1;
  // The entry controls start hidden only on a station that may not enter schedules.
  entryShown_ = !startsWithN(g.yyejung);
}

void OfficeConsoleModel::시작() {
  s_.g.work = 0;
  setPollEnabled(true);
  tot_yejung();
}

// ----------------------------------------------------------------- status

void OfficeConsoleModel::setStatus(상태종류 kind, const QString& text, const QString& detail) {
  s_.log.editlog(S("zelk ") + dates::text(작업일()) + S(": ") + text + S(" ") + detail);
  statusKind_ = kind;
  status_ = text + S(" (") + s_.clock.now().toString(S("HH:mm:ss")) + u')';
  emit statusChanged();
}

void OfficeConsoleModel::clearStatus(상태종류 kind) {
  // A successful reload answers every failure; a successful poll only its own.
  if (statusKind_ == 상태종류::없음) return;
  if (kind == 상태종류::감시 && statusKind_ != 상태종류::감시) return;
  statusKind_ = 상태종류::없음;
  status_.clear();
  emit statusChanged();
}

// --------------------------------------------------------------- day load

void OfficeConsoleModel::tot_yejung() {
  Globals& g = s_.g;
  const QDate day = 작업일();
  // The cut-over day itself is legacy: with a cut-over on the 10th, the 10th is read from the
  // legacy connection and the 11th from the own database. Without a valid cut-over date no day is
  // legacy.
  const bool legacy = g.최초사용일자.isValid() && day <= g.최초사용일자;
  if (legacy && !reads_.legacyOpen()) {
    setStatus(상태종류::읽기, 사무문구::옛자료없음, S("legacy connection not open"));
    return;
  }
  // Every read first: a failure leaves the last view as it was.
  QString why;
  // Each read runs when the one before it succeeded, so testing `schedules` at the end covers the
  // whole chain, and `why` holds the reason of the read that failed.
  std::optional<Cursor> tickets = reads_.송장(day, legacy, &why);
  std::optional<Cursor> customers;
  std::optional<std::vector<요약::일자별량>> year;
  std::optional<Cursor> schedules;
  if (tickets) customers = reads_.거래처(&why);
  // The month and year figures come from the own tickets, legacy day or not.
  if (customers) year = reads_.기간량(QDate(day.year(), 1, 1), day, &why);
  if (year) schedules = reads_.예정(day, legacy, &why);
  if (!schedules) {
    setStatus(상태종류::읽기, 사무문구::읽기실패, why);
    return;
  }
  // The schedule shown before stays current, found again by its number.
  const int keep = current_ >= 0 && shown_ == day ? schedules_->value(current_, S("code")).toInt() : 0;

  // 옛날자료, grid3_ini and the ticket list pick their source by `qrn_work`. Set before the reads, it
  // could after a failure point to one database while the rows shown came from the other.
  g.qrn_work = legacy ? 0 : 1;
  if (legacy)
    entryShown_ = false;
  else if (startsWithY(g.yyejung))
    entryShown_ = true;

  // The classes come first: marking tickets and schedules, the year figures and the list of
  // unknown codes below draw on this table.
  분류_.채우기(*customers, g.MG_관수);
  s_.cursors.put(kCustomers, *customers);
  s_.cursors.put(kTickets, 사무집계::구분붙이기(std::move(*tickets), S("SCODE"), 분류_));
  tickets_ = s_.cursors.get(kTickets);
  year_ = 사무집계::년현황(*year, 분류_, day);
  예정묶기(*schedules, *customers);
  // 예정묶기 made the first row current. If schedule 12 stood in row 3 and a new one now comes before
  // it, it is found in row 4; if it is gone, the first row stays.
  for (int r = 0; keep > 0 && r < schedules_->rowCount(); ++r)
    if (schedules_->value(r, S("code")).toInt() == keep) {
      current_ = r;
      schedules_->go(r);
    }
  totals_ = 사무집계::하루(*tickets_, *schedules_, g.MG_관수);

  // `month1` for the report code that reads it right after.
  std::vector<QVariantMap> days;
  days.reserve(year_.month1.size());
  for (const 사무집계::일자행& d : year_.month1)
    days.push_back({{S("scode"), QString()},
                    {S("chek"), 0},
                    {S("월"), d.date.month()},
                    {S("date"), d.date},
                    {S("관수량"), d.관수량},
                    {S("민수량"), d.민수량}});
  QString localWhy;
  if (!월표쓰기(days, &localWhy)) s_.log.editlog(S("zelk month1: ") + localWhy);
  // Customers missing from the master are counted as private; said once a load.
  const QStringList missing = 분류_.없는코드();
  if (!missing.isEmpty())
    s_.log.editlog(S("출하 현황 ") + dates::text(day) + S(": 거래처 자료에 없는 거래처코드 (민수로 집계): ") +
                   missing.join(S(", ")));

  // Set once the rows and totals above are in place; 날짜거절 compares it with the work date and
  // refuses writes while the two differ.
  shown_ = day;
  clearStatus(상태종류::읽기);
  emit dayShown();
  emit scheduleGridChanged();
  // An empty day leaves through the return below without a row change, so the tickets listed
  // before are cleared here.
  if (schedules_->isEmpty()) clearTicketList();

  if (current_ < 0) return;
  // While the operator is at work (`work` 1, a box being typed into, a form
  // over the console) the focus stays where it is; the lists follow the day
  // all the same. In change mode the boxes take the reloaded schedule only
  // while they hold no edit of the operator's.
  const bool busy = g.work == 1 || (operatorBusy && operatorBusy());
  if (!busy) emit focusScheduleGridRequested();
  // The last argument switches the poll on again unless the operator is busy, so a reload does not
  // undo the stop made when the customer name box was entered.
  행변경(current_, !고친칸있음(), !busy);
}

bool OfficeConsoleModel::월표쓰기(const std::vector<QVariantMap>& days, QString* error) {
  if (!s_.local.tableExists(localtables::month1) && !s_.local.create(*localtables::find(localtables::month1), error))
    return false;
  LocalTable t = s_.local.table(localtables::month1, error);
  // The table is written (and made durable) only when it holds something else:
  // a poll's reload of an unchanged year costs a read.
  QString readError;
  const std::vector<QVariantMap> stored = t.records(false, &readError);
  bool same = readError.isEmpty() && stored.size() == days.size();
  for (size_t i = 0; same && i < days.size(); ++i)
    for (auto it = days[i].begin(); same && it != days[i].end(); ++it) {
      const QVariant ours = t.normalised(it.key(), it.value()), theirs = stored[i].value(it.key());
      // qFuzzyCompare is relative and cannot match 0 with a tiny remainder, hence the 1 added on
      // both sides: 0 and 1e-14 then count as equal.
      same = ours.typeId() == QMetaType::Double ? qFuzzyCompare(1 + ours.toDouble(), 1 + theirs.toDouble())
                                                : ours.toString() == theirs.toString();
    }
  return same || t.replaceAll(days, error);
}

void OfficeConsoleModel::예정묶기(const Cursor& rows, const Cursor& customers) {
  Q_UNUSED(customers);
  // Needs `분류_` filled beforehand. The first row becomes current, or none on an empty day;
  // signalling and going back to another row are left to the callers.
  s_.cursors.put(kSchedules, 사무집계::구분붙이기(rows, S("scode"), 분류_));
  schedules_ = s_.cursors.get(kSchedules);
  schedules_->goTop();
  current_ = schedules_->isEmpty() ? -1 : 0;
}

void OfficeConsoleModel::grid3_ini() {
  // Lighter than the day load: tickets, totals and `month1` stay. No row change runs, so callers
  // that need the ticket list, `ccode` or the boxes to follow call 예정선택 afterwards.
  const QDate day = 읽을날();
  const bool legacy = s_.g.qrn_work == 0;
  if (legacy && !reads_.legacyOpen()) {
    setStatus(상태종류::읽기, 사무문구::옛자료없음, S("legacy connection not open"));
    return;
  }
  QString why;
  std::optional<Cursor> schedules = reads_.예정(day, legacy, &why);
  std::optional<Cursor> customers;
  if (schedules) customers = reads_.거래처(&why);
  if (!customers) {
    setStatus(상태종류::읽기, 사무문구::읽기실패, why);
    return;
  }
  분류_.채우기(*customers, s_.g.MG_관수);
  s_.cursors.put(kCustomers, *customers);
  예정묶기(*schedules, *customers);
  emit scheduleGridChanged();
  if (schedules_->isEmpty()) clearTicketList();
}

// --------------------------------------------------------------- the grid

void OfficeConsoleModel::예정행변경(int row) { 행변경(row, true, true); }

void OfficeConsoleModel::행변경(int row, bool fillBoxes, bool pollOn) {
  Globals& g = s_.g;
  if (pollOn && !poll_) setPollEnabled(true);
  // A row outside the grid becomes no current row and clears the ticket list; `RECPOS` and `ccode`
  // then keep their last values.
  current_ = row >= 0 && row < schedules_->rowCount() ? row : -1;
  if (current_ >= 0) {
    schedules_->go(current_);
    g.RECPOS = g.grid3_rec = current_ + 1;
    g.ccode = schedules_->value(current_, S("code")).toInt();
    거래처별출하현황();
  } else {
    clearTicketList();
  }
  if (edit_ && fillBoxes) 상자채우기();
  emit scheduleGridRedraw();
}

void OfficeConsoleModel::상자채우기() {
  if (!boxes_ || current_ < 0) return;
  using 칸 = 예정입력상자::칸;
  const Cursor& c = *schedules_;
  auto t = [&](const char* f) { return c.value(current_, S(f)).toString().trimmed(); };
  boxes_->넣기(칸::Text6, QString::number(c.value(current_, S("code")).toInt()));
  boxes_->넣기(칸::거래처코드, t("scode"));
  boxes_->넣기(칸::거래처명, t("saho"));
  boxes_->넣기(칸::현장코드, t("hcode"));
  boxes_->넣기(칸::현장명, t("hyun"));
  boxes_->넣기(칸::배합종류, QString::number(c.value(current_, S("hon")).toInt()));
  boxes_->넣기(칸::규격코드, t("bcode"));
  boxes_->넣기(칸::규격명, t("bhap"));
  boxes_->넣기(칸::예정량, QString::number(c.value(current_, S("ye")).toDouble(), 'f', 2));
  boxes_->넣기(칸::비고, t("remk"));
  boxes_->넣기(칸::현장주소, t("jagup"));
  // A legacy order has no class: the class of the last entry stays.
  if (!옛날자료()) s_.g.v_mg = t("mg");
  // What the boxes were filled with: a save writes only what differs from it.
  예정원본 picked = 예정원본::of(예정::fromCursor(c, current_));
  // A save passes `v_mg` as the class, so the starting values take it from there too; the class
  // then differs when `v_mg` has changed since.
  picked.mg = s_.g.v_mg;
  picked_ = std::pair{c.value(current_, S("code")).toInt(), picked};
  입력기억();
}

namespace {
// The boxes 상자채우기 fills. One filled there but absent here would have its edits go unnoticed, and a
// reload would overwrite them.
const 예정입력상자::칸 kEditedBoxes[] = {
    예정입력상자::칸::Text6,    예정입력상자::칸::거래처코드, 예정입력상자::칸::거래처명, 예정입력상자::칸::현장코드,
    예정입력상자::칸::현장명,   예정입력상자::칸::배합종류,   예정입력상자::칸::규격코드, 예정입력상자::칸::규격명,
    예정입력상자::칸::예정량,   예정입력상자::칸::비고,       예정입력상자::칸::현장주소};
}  // namespace

void OfficeConsoleModel::입력기억() {
  loaded_.clear();
  if (!boxes_) return;
  for (예정입력상자::칸 b : kEditedBoxes) loaded_[int(b)] = boxes_->값(b);
}

bool OfficeConsoleModel::고친칸있음() const {
  if (!boxes_) return false;
  // Compared as text: 12.5 typed over a loaded 12.50 is an edit. A box without a remembered text
  // counts as loaded empty, so anything in it is an edit.
  for (예정입력상자::칸 b : kEditedBoxes) {
    const auto it = loaded_.find(int(b));
    if (boxes_->값(b) != (it == loaded_.end() ? QString() : it->second)) return true;
  }
  return false;
}

bool OfficeConsoleModel::예정선택(int code) {
  // The number finds a schedule again after a reload has moved its row. When none matches, the
  // current row stays and the caller decides.
  for (int r = 0; r < schedules_->rowCount(); ++r)
    if (schedules_->value(r, S("code")).toInt() == code) {
      예정행변경(r);
      emit scheduleGridChanged();
      return true;
    }
  return false;
}

QString OfficeConsoleModel::상태말(const QString& chkman) {
  static const char* const words[] = {"출발", "도착", "타설", "종료", "귀환"};
  // The mark 3 takes index 2 and gives 타설; an empty mark, 0, 6 or 12 gives 공장.
  const QString m = chkman.trimmed();
  if (m.size() == 1 && m[0] >= u'1' && m[0] <= u'5') return S(words[m[0].unicode() - u'1']);
  return S("공장");
}

void OfficeConsoleModel::clearTicketList() {
  s_.cursors.put(kTicketList, Cursor(ticketListColumns()));
  ticketList_ = s_.cursors.get(kTicketList);
  // Tells a list with no schedule behind it from that of a schedule without tickets, which is
  // bound and empty.
  listBound_ = false;
  emit ticketListChanged();
}

void OfficeConsoleModel::거래처별출하현황() {
  if (current_ < 0) {
    clearTicketList();
    return;
  }
  const int code = schedules_->value(current_, S("code")).toInt();
  const QString word = 상태말(schedules_->value(current_, S("chkman")).toString());
  Cursor out(ticketListColumns());
  auto append = [&](const Cursor& c, int r, double 누적량) {
    out.appendRow({c.value(r, S("CODE")), c.value(r, S("SAHO")), c.value(r, S("HYUN")), c.value(r, S("BHAP")),
                   c.value(r, S("LUBE")), c.value(r, S("TIME")), c.value(r, S("CNO")), c.value(r, S("NAME")),
                   c.value(r, S("NUGE1")), 누적량, word, c.value(r, S("BNO"))});
  };
  // Own tickets are filtered from the day already loaded; a legacy day asks the database for each
  // schedule and shows 0 as 누적량.
  if (!옛날자료()) {
    const Cursor& t = *tickets_;
    const int codeAt = t.columnIndex(S("CODE")), chekAt = t.columnIndex(S("CHEK")), timeAt = t.columnIndex(S("TIME")),
              conoAt = t.columnIndex(S("CONO"));
    std::vector<int> rows;
    for (int r = 0; r < t.rowCount(); ++r) {
      const QVariantList& row = t.row(r);
      if (row[codeAt].toInt() == code && 사무집계::계수송장(row[chekAt])) rows.push_back(r);
    }
    // Newest first.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      // The time is compared as text, the later one first. At the same time the higher `CONO`
      // leads, compared as a number, so 10 stands before 9.
      const int d = QString::compare(t.row(a)[timeAt].toString(), t.row(b)[timeAt].toString());
      if (d != 0) return d > 0;
      return t.row(a)[conoAt].toInt() > t.row(b)[conoAt].toInt();
    });
    for (int r : rows) append(t, r, t.value(r, S("NUGE2")).toDouble());
  } else {
    QString why;
    const std::optional<Cursor> loads = reads_.옛예정별송장(읽을날(), code, &why);
    if (!loads) {
      setStatus(상태종류::읽기, 사무문구::읽기실패, why);
      return;
    }
    for (int r = 0; r < loads->rowCount(); ++r) append(*loads, r, 0.0);
  }
  out.goTop();
  s_.cursors.put(kTicketList, std::move(out));
  ticketList_ = s_.cursors.get(kTicketList);
  listBound_ = true;
  emit ticketListChanged();
}

void OfficeConsoleModel::송장행변경(int row) {
  if (row < 0 || row >= ticketList_->rowCount()) return;
  ticketList_->go(row);
  s_.g.now_recno1 = row + 1;
  emit ticketListRedraw();
}

// ------------------------------------------------------------------- poll

void OfficeConsoleModel::setPollEnabled(bool on) {
  // A repeated call changes nothing, so the running interval is not started over and listeners
  // hear of real switches alone.
  if (on == poll_) return;
  poll_ = on;
  if (on)
    timer_->start(사무감시::kIntervalMs);
  else
    timer_->stop();
  emit pollChanged(on);
}

사무감시::결과 OfficeConsoleModel::폴() {
  QString why;
  const 사무감시::결과 r = 감시_.확인(작업일(), &why);
  switch (r) {
    case 사무감시::결과::변경:
      // Cleared before the load, so that a failure in tot_yejung can leave its own status line
      // standing.
      clearStatus(상태종류::감시);
      tot_yejung();
      break;
    case 사무감시::결과::실패: setStatus(상태종류::감시, 사무문구::감시실패, why); break;
    case 사무감시::결과::같음: clearStatus(상태종류::감시); break;
    // A skipped check proves nothing about the server, so the status line stays.
    case 사무감시::결과::쉼: break;
  }
  return r;
}

// ------------------------------------------------------------- entry area

void OfficeConsoleModel::set수정모드(bool on) {
  if (edit_ == on) return;
  edit_ = on;
  // What the boxes hold when the mode starts is the operator's, not a load.
  if (on) 입력기억();
  emit editModeChanged(on);
}

void OfficeConsoleModel::set상태단추(bool shown) {
  if (statusGroup_ == shown) return;
  statusGroup_ = shown;
  emit statusGroupChanged(shown);
}
