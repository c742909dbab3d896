/*
 * Keeps one plant's waiting orders in a fixed table and mirrors each row's `s_prt` in a flag array
 * shared with the station. The table is changed first and the flags follow only on success, so a
 * refused write leaves the flags alone. open() has to come first, since it opens the table and
 * builds the flags. A ticket then moves its row through markIssuing, the markIssued that takes a
 * token, and markPrinted, or back through markFailed.
 */
#include "plant/plant_queue.h"

#include "app/core/traffic_log.h"
#include "app/local/local_tables.h"

PlantQueue::PlantQueue(LocalStore& store, int plant, Flags& flags)
    : PlantQueue(store, plant, flags, std::make_unique<LocalQueueTable>(store, tablePath(plant))) {}

PlantQueue::PlantQueue(LocalStore& store, int plant, Flags& flags, std::unique_ptr<QueueTable> table)
    : store_(store), plant_(plant), flags_(flags), table_(std::move(table)) {}

PlantQueue::~PlantQueue() = default;

QString PlantQueue::tablePath(int plant) { return plant == 2 ? localtables::ch_ip2 : localtables::ch_ip1; }

bool PlantQueue::open(QString* error, TrafficLog* log) {
  if (!table_->open(error)) return false;
  const QueueRow twelve = row(kRows);
  if (!(twelve == QueueRow())) {
    // This goes to the table directly because write() refuses row 12.
    if (!table_->write({{kRows, QueueRow()}}, error)) return false;
    if (log)
      log->editlog(QStringLiteral("%1호기 생산대기 12번 줄이 비어 있지 않아 지웠습니다: 예정 %2 송장 %3 차량 %4")
                       .arg(plant_)
                       .arg(twelve.code)
                       .arg(twelve.cono)
                       .arg(twelve.cno.trimmed()));
  }
  rebuildFlags();
  return true;
}

bool PlantQueue::valid() const { return table_->valid(); }

QueueRow PlantQueue::row(int n) const { return table_->row(n); }

std::array<QueueRow, PlantQueue::kRows + 1> PlantQueue::rows() const { return table_->rows(); }

int PlantQueue::firstFree() const {
  const auto all = rows();
  for (int n = 1; n <= kOrderRows; ++n)
    if (all[n].isFree()) return n;
  return 0;
}

int PlantQueue::find(const QString& rowId) const {
  // Rows without an identity hold an empty `s_rid`, so an empty search would otherwise hit the
  // first of them.
  if (rowId.isEmpty()) return 0;
  const auto all = rows();
  for (int n = 1; n <= kRows; ++n)
    if (all[n].s_rid == rowId) return n;
  return 0;
}

bool PlantQueue::giveIdentities(const std::function<QString()>& newId, QString* error) {
  std::vector<std::pair<int, QueueRow>> rows;
  const auto all = this->rows();
  for (int n = 1; n < kRows; ++n) {
    QueueRow r = all[n];
    if (r.isFree() || !r.s_rid.isEmpty()) continue;
    r.s_rid = newId();
    rows.push_back({n, r});
  }
  // When no row needs an identity this succeeds without touching the table.
  return rows.empty() || write(rows, error);
}

bool PlantQueue::write(const std::vector<std::pair<int, QueueRow>>& rows, QString* error) {
  // All row numbers are checked before anything is written, so one bad number rejects the whole
  // set.
  for (const auto& [n, r] : rows) {
    if (n < 1 || n >= kRows) {
      if (error) *error = QStringLiteral("row %1 cannot be written").arg(n);
      return false;
    }
  }
  if (!table_->write(rows, error)) return false;
  for (const auto& [n, r] : rows) flags_[n] = r.s_prt == 1;
  return true;
}

bool PlantQueue::up_data(int ip_pos, QString* error) {
  // A position outside 1 to 12 returns true like a real removal, so the result does not tell the
  // caller that a row left.
  if (ip_pos <= 0 || ip_pos > kRows) return true;
  const auto all = rows();
  std::vector<std::pair<int, QueueRow>> moved;
  // The new contents come from the copy taken above. With ip_pos 3, row 4 goes to 3, row 5 to 4
  // and so on until row 12 goes to 11, while rows 1 and 2 stay.
  for (int r = ip_pos; r <= kRows - 1; ++r) moved.push_back({r, all[r + 1]});
  if (!table_->write(moved, error)) return false;
  // Going upward reads each flag before it is overwritten. Row 11 takes the flag of row 12, which
  // is false while that row is blank.
  for (int r = ip_pos; r <= kRows - 1; ++r) flags_[r] = flags_[r + 1];
  return true;
}

// This form checks no token and leaves `s_mark` as it is.
bool PlantQueue::markIssued(int n, long long finalCono, QString* error) {
  if (n < 1 || n >= kRows) return false;
  if (!table_->update({{n, {{"s_prt", 1}, {"cono", finalCono}}}}, error)) return false;
  flags_[n] = true;
  return true;
}

namespace {

bool refuse(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool PlantQueue::markIssuing(int n, const QString& token, const QString& day, QString* error) {
  if (n < 1 || n >= kRows || token.isEmpty()) return refuse(error, QStringLiteral("row %1 cannot be marked").arg(n));
  // Token, day and mark go in one update, so the row never carries the token without its mark.
  return table_->update({{n, {{"s_token", token}, {"s_tday", day}, {"s_mark", int(QueueRow::kIssuing)}}}}, error);
}

bool PlantQueue::markIssued(int n, long long finalCono, const QString& token, QString* error) {
  if (n < 1 || n >= kRows) return refuse(error, QStringLiteral("row %1 cannot be marked").arg(n));
  // up_data may have moved the order since it was marked: marked in row 2, it sits in row 1 once
  // the head leaves, and a call with n 2 is refused. An empty token is refused too, because it
  // would match a row that has no ticket under way.
  if (row(n).s_token != token || token.isEmpty())
    return refuse(error, QStringLiteral("%1번 줄이 발행 중인 송장의 줄이 아닙니다").arg(n));
  if (!table_->update({{n, {{"s_prt", 1}, {"cono", finalCono}, {"s_mark", int(QueueRow::kStored)}}}}, error))
    return false;
  flags_[n] = true;
  return true;
}

bool PlantQueue::markPrinted(int n, const QString& token, QString* error) {
  if (n < 1 || n >= kRows) return refuse(error, QStringLiteral("row %1 cannot be marked").arg(n));
  if (row(n).s_token != token || token.isEmpty())
    return refuse(error, QStringLiteral("%1번 줄이 인쇄한 송장의 줄이 아닙니다").arg(n));
  // Printing changes only the mark; `s_prt` and the flag were already set when the ticket was
  // stored.
  return table_->update({{n, {{"s_mark", int(QueueRow::kPrinted)}}}}, error);
}

bool PlantQueue::markFailed(int n, QString* error) {
  if (n < 1 || n >= kRows) return refuse(error, QStringLiteral("row %1 cannot be marked").arg(n));
  // Clearing the token of an issued row would cut it off from its stored ticket. The flag needs no
  // change below, since `s_prt` is not 1 here.
  if (row(n).s_prt == 1) return refuse(error, QStringLiteral("%1번 줄은 이미 발행되었습니다").arg(n));
  return table_->update({{n, {{"s_token", QString()}, {"s_tday", QString()}, {"s_mark", int(QueueRow::kFailed)}}}},
                        error);
}

bool PlantQueue::markReported(int n, int report, QString* error) {
  if (n < 1 || n >= kRows) return refuse(error, QStringLiteral("row %1 cannot be marked").arg(n));
  // The stored report only rises: a row holding 2 ignores a 1, and a repeated 2 succeeds without a
  // write.
  if (row(n).s_seen >= report) return true;
  return table_->update({{n, {{"s_seen", report}}}}, error);
}

void PlantQueue::rebuildFlags() {
  // The fill also clears entries 0 and 13, which the loop does not reach.
  flags_.fill(false);
  const auto all = rows();
  for (int n = 1; n <= kRows; ++n) flags_[n] = all[n].s_prt == 1;
}
