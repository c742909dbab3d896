/*
 * Holds one mix set twice, as read and as edited, and turns the difference into UPDATE statements.
 * 열기 fills both copies from the refreshed view, 바꾸기 alters only the edited one, and 저장 takes the
 * lock, compares each changed row with the table, updates it and commits at the end. One column
 * list drives the display, the editing, the comparison and the SET clause. 닫기 hands over the
 * edited copy as it stands, so edits that were not saved have to be dropped with 되돌리기 first.
 */
#include "masters/mixbrowse/mix_browse.h"

#include <cmath>

#include "app/core/text.h"
#include "app/local/local_views.h"

namespace {

// The key columns have an empty assignment: they identify the row in the WHERE clause and are not
// written.
struct Column {
  const char* field;
  const char* heading;
  bool key;
  bool text;
  SqlText set;  // the column's assignment of the save
};

// The browse's columns in their order, with the assignment each edit becomes.
const std::vector<Column>& columns() {
  // A parameter name is "v_" plus the field name. 저장 builds it that way when it binds the value,
  // so the two spellings must agree for each column.
  static const std::vector<Column> c{
      {"msx", "종류", true, true, {}},
      {"code", "코드", true, false, {}},
      {"gmax", "골재", false, true, "gmax = ?v_gmax"},
      {"hcgd", "강도", false, false, "hcgd = ?v_hcgd"},
      {"slmp", "슬럼", false, false, "slmp = ?v_slmp"},
      {"wc", " W/C% ", false, false, "wc = ?v_wc"},
      {"sa", " S/A% ", false, false, "sa = ?v_sa"},
      {"g25", " G1 ", false, false, "g25 = ?v_g25"},
      {"g40", " G2 ", false, false, "g40 = ?v_g40"},
      {"g19", " G3 ", false, false, "g19 = ?v_g19"},
      {"g13", " G4 ", false, false, "g13 = ?v_g13"},
      {"sand", " S1 ", false, false, "sand = ?v_sand"},
      {"sand2", " S2 ", false, false, "sand2 = ?v_sand2"},
      {"sand3", " S3 ", false, false, "sand3 = ?v_sand3"},
      {"cement", " C1 ", false, false, "cement = ?v_cement"},
      {"cement2", " C2 ", false, false, "cement2 = ?v_cement2"},
      {"cement3", " C3 ", false, false, "cement3 = ?v_cement3"},
      {"water", " W1 ", false, false, "water = ?v_water"},
      {"water2", " W2 ", false, false, "water2 = ?v_water2"},
      {"adm", " A1 ", false, false, "adm = ?v_adm"},
      {"adm1", " A2 ", false, false, "adm1 = ?v_adm1"},
      {"adm2", " A3 ", false, false, "adm2 = ?v_adm2"},
      {"adm3", " A6 ", false, false, "adm3 = ?v_adm3"},
      {"utw", " 중량 ", false, false, "utw = ?v_utw"},
  };
  return c;
}

// Ignores case and gives nullptr for an unknown field, which 바꾸기 treats as a refused edit.
const Column* columnOf(const QString& field) {
  for (const Column& c : columns())
    if (field.compare(QString::fromUtf8(c.field), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The lock of the save: one saving station at a time; a station that finds it
// taken does not wait. PostgreSQL holds a transaction lock of the save's own
// key (a table lock cannot be prepared there), SQL Server locks the table; on
// SQLite the write transaction itself is the lock. The answer is one row whose
// first column is true (or any row) when the lock was had.
SqlText lockStatement(SqlDialect::Kind kind) {
  // The two servers report a taken lock differently. PostgreSQL answers with a row holding false,
  // while NOWAIT makes SQL Server fail the statement. Both locks are held until the transaction
  // ends, so they also cover the comparison and the updates.
  switch (kind) {
    case SqlDialect::Kind::PostgreSQL: return "SELECT pg_try_advisory_xact_lock(72010) AS got";
    case SqlDialect::Kind::SqlServer: return "SELECT COUNT(*) AS got FROM mdesign WITH (TABLOCKX, HOLDLOCK, NOWAIT)";
    default: return {};
  }
}

// The stored row of a changed mix, locked until the save's end where the
// server locks rows.
SqlText rowCondition(SqlDialect::Kind kind) {
  // FOR UPDATE keeps other transactions from changing the row between the comparison and the
  // UPDATE, including writers that do not take the advisory lock.
  if (kind == SqlDialect::Kind::PostgreSQL) return "msx = ?k_msx AND code = ?k_code FOR UPDATE";
  return "msx = ?k_msx AND code = ?k_code";
}

}  // namespace

const std::vector<배합재료량조회::열>& 배합재료량조회::열들() {
  // Same order as the internal list, without the SQL, so a column index of the grid means the same
  // column in both.
  static const std::vector<열> out = [] {
    std::vector<열> v;
    for (const Column& c : columns())
      v.push_back({QString::fromUtf8(c.field), QString::fromUtf8(c.heading), c.key, c.text});
    return v;
  }();
  return out;
}

bool 배합재료량조회::열기(const QString& series, QString* error) {
  series_ = series.trimmed();
  LocalViews views(router_, g_);
  const 처리결과 r = views.refresh(kView);
  if (!r.ok()) {
    if (error) *error = r.오류;
    // Clearing both copies keeps the rows of an earlier set from being shown or saved under the
    // new series.
    read_ = rows_ = Cursor();
    return false;
  }
  const auto view = router_.cursors().get(kView);
  const long long want = text::leadingNumber(series_);
  Cursor set = view->filtered([want](const Cursor& c, int row) {
    return text::leadingNumber(c.value(row, QStringLiteral("msx")).toString().trimmed()) == want;
  });
  // By mix number; the view reads them by set and number already, and a set
  // stored both as "1" and "001" is merged here.
  std::vector<int> order(size_t(set.rowCount()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  // Codes are compared as numbers, so 9 comes before 10. The sort is stable: rows with equal codes
  // keep the order of the view.
  std::stable_sort(order.begin(), order.end(), [&set](int a, int b) {
    return set.value(a, QStringLiteral("code")).toLongLong() < set.value(b, QStringLiteral("code")).toLongLong();
  });
  Cursor sorted(set.columns());
  for (int i : order) sorted.appendRow(set.row(i));
  sorted.goTop();
  // Both copies start equal and in the same order. Codes cannot be edited, so row r stays the same
  // mix in both, and the comparison by index relies on that.
  read_ = rows_ = sorted;
  return true;
}

bool 배합재료량조회::바꾸기(int row, const QString& field, const QString& typed) {
  const Column* c = columnOf(field);
  // Refuses unknown fields, key columns and rows outside the buffer before anything is written.
  if (!c || c->key || row < 0 || row >= rows_.rowCount()) return false;
  if (c->text) {
    rows_.setValue(row, QString::fromUtf8(c->field), typed.trimmed());
    return true;
  }
  bool ok = false;
  const QString t = typed.trimmed();
  // An emptied cell counts as 0, while text such as "12a" is refused and the old value stays in
  // the buffer.
  const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
  if (!t.isEmpty() && !ok) return false;
  rows_.setValue(row, QString::fromUtf8(c->field), v);
  return true;
}

bool 배합재료량조회::같음(const QVariant& a, const QVariant& b, bool isText) const {
  if (isText) return a.toString().trimmed() == b.toString().trimmed();
  const double x = a.toDouble(), y = b.toDouble();
  // The tolerance grows with the values: near 300 a difference up to 3e-7 counts as equal, and
  // below 1 the limit is 1e-9. This absorbs rounding between the stored number and the one read. A
  // null number equals 0 here, and a null text equals an empty one.
  return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
}

std::vector<int> 배합재료량조회::바뀐행() const {
  std::vector<int> out;
  for (int r = 0; r < rows_.rowCount() && r < read_.rowCount(); ++r)
    for (const Column& c : columns()) {
      const QString f = QString::fromUtf8(c.field);
      if (!c.key && !같음(rows_.value(r, f), read_.value(r, f), c.text)) {
        // One differing column is enough, so a row is listed once however many of its cells were
        // edited.
        out.push_back(r);
        break;
      }
    }
  return out;
}

bool 배합재료량조회::바뀜() const { return !바뀐행().empty(); }

배합재료량조회::저장결과 배합재료량조회::저장() {
  저장결과 out;
  const std::vector<int> changed = 바뀐행();
  // Checked before the view-only test, so a station that changed nothing closes without a message.
  if (changed.empty()) return out;
  if (g_.viewOnly()) {
    out.kind = 결과::조회용;
    return out;
  }
  const QString handle = DataRouter::route(DataRouter::Table::Primary, QStringLiteral("mdesign"));
  Connections& conns = router_.connections();
  // The transaction has to be open before the lock is asked for, because the lock lives only as
  // long as the transaction.
  ServerTransaction tx(conns, handle);
  if (!tx.active()) {
    out.kind = 결과::실패;
    out.오류 = QStringLiteral("transaction not started");
    return out;
  }
  const SqlDialect::Kind kind = conns.dialect(handle).kind();
  const SqlText lock = lockStatement(kind);
  if (!lock.isEmpty()) {
    const QString got = QStringLiteral("t_mixbrow1_lock");
    const 처리결과 l = router_.데이타처리(lock, "mdesign", "", got, QStringLiteral("W"));
    const auto answer = router_.cursors().get(got);
    const QVariant first = answer && !answer->isEmpty() ? answer->row(0).value(0) : QVariant();
    // The answer is copied out first and the helper cursor dropped before the result is judged, so
    // it does not linger when the lock was refused.
    router_.cursors().drop(got);
    // Only PostgreSQL's answer is judged by its value. The count from SQL Server may be 0 for an
    // empty table although the lock was had.
    if (!l.ok() || (kind == SqlDialect::Kind::PostgreSQL && !first.toBool())) {
      out.kind = 결과::잠김;
      out.오류 = l.ok() ? QStringLiteral("lock held elsewhere") : l.오류;
      return out;
    }
  }
  // What the table holds now, under the lock: a row changed elsewhere since
  // the browse read it is not written over.
  const QString now = QStringLiteral("t_mixbrow1_now");
  for (int r : changed) {
    // The key comes from the copy as read, with the set spelled as stored: a row of set "001" is
    // looked up as "001", not "1".
    const QVariantMap key{{QStringLiteral("k_msx"), read_.value(r, QStringLiteral("msx"))},
                          {QStringLiteral("k_code"), read_.value(r, QStringLiteral("code"))}};
    const 처리결과 q = router_.데이타처리("*", "mdesign", rowCondition(kind), now, QStringLiteral("R"), key);
    if (!q.ok()) {
      out.kind = 결과::실패;
      out.오류 = q.오류;
      return out;
    }
    const auto stored = router_.cursors().get(now);
    // No row means the mix was deleted meanwhile, and several mean the key is not unique; both end
    // as a conflict.
    bool same = stored->rowCount() == 1;
    SqlText set;
    QVariantMap values = key;
    for (const Column& c : columns()) {
      if (c.key) continue;
      const QString f = QString::fromUtf8(c.field);
      // The whole row is compared, not just the edited cells. If sand was edited here and water
      // changed elsewhere, the save is still refused, since the quantities belong to one mix.
      if (same && !같음(stored->value(0, f), read_.value(r, f), c.text)) same = false;
      if (!같음(rows_.value(r, f), read_.value(r, f), c.text)) {
        // Only edited columns enter the statement: changes to wc and sand give "wc = ?v_wc, sand =
        // ?v_sand". The list cannot be empty, because the row is here for at least one difference.
        set = set.isEmpty() ? c.set : set + ", " + c.set;
        values.insert(QStringLiteral("v_") + f, rows_.value(r, f));
      }
    }
    router_.cursors().drop(now);
    if (!same) {
      out.kind = 결과::충돌;
      out.오류 = QStringLiteral("%1").arg(read_.value(r, QStringLiteral("code")).toString());
      return out;
    }
    const 처리결과 u =
        router_.데이타처리(SqlText("UPDATE mdesign SET ") + set + " WHERE msx = ?k_msx AND code = ?k_code", "mdesign",
                           "", QString(), QStringLiteral("U"), values);
    // Anything but exactly one updated row ends the save before the commit.
    if (!u.ok() || u.행수 != 1) {
      out.kind = 결과::실패;
      out.오류 = u.ok() ? QStringLiteral("row not updated") : u.오류;
      return out;
    }
    ++out.행수;
  }
  QString why;
  if (!tx.commit(&why)) {
    out.kind = 결과::실패;
    // The rows counted so far were not made permanent, so the count goes back to zero.
    out.행수 = 0;
    out.오류 = why;
    return out;
  }
  out.kind = 결과::저장;
  // The saved values become the new basis of comparison; a second save right away finds nothing to
  // do.
  read_ = rows_;
  return out;
}

void 배합재료량조회::닫기(int current) {
  Cursor view = rows_;
  // A row outside the set, as with an empty list, falls back to the top.
  if (current >= 0 && current < view.rowCount())
    view.go(current);
  else
    view.goTop();
  router_.cursors().put(kView, std::move(view));
}
