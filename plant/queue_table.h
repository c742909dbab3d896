#pragma once
// Where a plant queue keeps its twelve rows. The station keeps them in the
// local store's table ("madbf\ch_ip1" / "madbf\ch_ip2"), each change one
// local transaction; programs that run the queue logic many thousand times
// over (the fuzz drive) keep them in memory, where nothing waits for a
// statement. Only the store's table joins the store's transactions.

#include <QString>
#include <QVariantMap>
#include <array>
#include <vector>

#include "app/local/local_store.h"
#include "plant/queue_row.h"

class QueueTable {
 public:
  static constexpr int kRows = 12;
  using Rows = std::array<QueueRow, kRows + 1>;  // [1..12]
  // Changes of rows: row number and the fields it takes.
  using Changes = std::vector<std::pair<int, QVariantMap>>;

  virtual ~QueueTable() = default;
  // Makes the table ready with its twelve rows (missing rows added blank).
  virtual bool open(QString* error) = 0;
  virtual bool valid() const = 0;
  virtual QueueRow row(int n) const = 0;
  virtual Rows rows() const = 0;
  // Applies every change or none.
  virtual bool update(const Changes& changes, QString* error) = 0;
  // Writes whole rows, every one or none.
  virtual bool write(const std::vector<std::pair<int, QueueRow>>& rows, QString* error);
};

// The rows in a table of the local store.
class LocalQueueTable final : public QueueTable {
 public:
  LocalQueueTable(LocalStore& store, QString legacyPath) : store_(store), path_(std::move(legacyPath)) {}
  bool open(QString* error) override;
  bool valid() const override { return table_.valid(); }
  QueueRow row(int n) const override;
  Rows rows() const override;
  bool update(const Changes& changes, QString* error) override;

 private:
  LocalStore& store_;
  QString path_;
  LocalTable table_;
};

// The rows in memory, gone with the table.
class MemoryQueueTable final : public QueueTable {
 public:
  bool open(QString*) override { return true; }
  bool valid() const override { return true; }
  QueueRow row(int n) const override { return n >= 1 && n <= kRows ? rows_[size_t(n)] : QueueRow(); }
  Rows rows() const override { return rows_; }
  bool update(const Changes& changes, QString* error) override;
  bool write(const std::vector<std::pair<int, QueueRow>>& rows, QString* error) override;

 private:
  Rows rows_;
};
