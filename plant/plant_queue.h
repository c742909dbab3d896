#pragma once
// A plant queue: the twelve fixed rows of "madbf\ch_ip1" (plant 1) or
// "madbf\ch_ip2" (plant 2) in the local store, with the in-memory issued flags
// (`sj1_prt` / `sj2_prt`) that move with the rows. Rows are never appended or
// deleted, only overwritten. Every change is one local transaction, so the file
// holds either the old or the new queue after a crash at any point. (The rows
// may be given another QueueTable, such as memory, where that matters less
// than speed.)

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/local/local_store.h"
#include "plant/queue_row.h"
#include "plant/queue_table.h"

class TrafficLog;

class PlantQueue {
 public:
  static constexpr int kRows = 12;
  static constexpr int kOrderRows = 10;  // rows that take new instructions

  using Flags = std::array<bool, 14>;  // entries 1..12 used, as the legacy arrays

  // flags is the station's `sj1_prt` or `sj2_prt`.
  PlantQueue(LocalStore& store, int plant, Flags& flags);
  // The rows in the given table; the store still serves the records that go
  // with the queue's work (the loads left without a ticket).
  PlantQueue(LocalStore& store, int plant, Flags& flags, std::unique_ptr<QueueTable> table);
  ~PlantQueue();

  int plant() const { return plant_; }
  static QString tablePath(int plant);

  // Opens the table (creating it with its twelve rows when missing) and
  // rebuilds the issued flags from `s_prt`, as the console does at start. Row
  // 12 must be blank (every shift copies it into row 11): one found written is
  // blanked, with a line in the log.
  bool open(QString* error, TrafficLog* log = nullptr);
  bool valid() const;

  QueueRow row(int n) const;
  std::array<QueueRow, kRows + 1> rows() const;  // [1..12]
  bool issued(int n) const { return n >= 1 && n <= kRows && flags_[n]; }

  // First row among 1..10 whose code is 0; 0 when the queue is full.
  int firstFree() const;
  // The row that holds the order of this identity now; 0 when none does.
  int find(const QString& rowId) const;
  // Gives every waiting row without an identity one (rows registered before
  // rows had identities), in one transaction.
  bool giveIdentities(const std::function<QString()>& newId, QString* error);

  // Writes rows (number, content) in one transaction; row 12 is refused.
  bool write(const std::vector<std::pair<int, QueueRow>>& rows, QString* error);

  // `up_data`: row ip_pos drops out, the rows behind it move up one place with
  // their issued flags, row 11 becomes the blank row 12. ip_pos 0 does nothing.
  bool up_data(int ip_pos, QString* error);

  // The ticket of row n was committed: store `s_prt` 1 and the final number at
  // once, before anything is printed, so a restart never issues it again.
  bool markIssued(int n, long long finalCono, QString* error);

  // The marks of the crash-safe issue. Each is one local transaction; the
  // token-checked ones refuse a row that no longer carries the token (the row
  // is identified by the token, never by its number or provisional `cono`).
  // Before the ticket is stored: the row carries the token of the ticket.
  bool markIssuing(int n, const QString& token, const QString& day, QString* error);
  // The ticket with the token is stored under finalCono.
  bool markIssued(int n, long long finalCono, const QString& token, QString* error);
  // The stored ticket with the token went to the printer.
  bool markPrinted(int n, const QString& token, QString* error);
  // The ticket could not be stored: the row is due again, without a token.
  bool markFailed(int n, QString* error);
  // The panel reported the load of row n (QueueRow::Report); a report below
  // the one the row holds changes nothing.
  bool markReported(int n, int report, QString* error);

  LocalStore& store() { return store_; }

  // Entry n true exactly when row n has `s_prt` 1.
  void rebuildFlags();

 private:
  LocalStore& store_;
  int plant_;
  Flags& flags_;
  std::unique_ptr<QueueTable> table_;
};
