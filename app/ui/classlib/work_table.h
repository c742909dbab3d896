#pragma once
// A master work table of a hosting form, as the button bars use it: rows by
// record number (deleted rows keep their number and stay hidden), a current
// row, changes that stay pending until commit, and a commit that reports.

#include <QString>
#include <QVariantMap>
#include <vector>

class 작업테이블 {
 public:
  virtual ~작업테이블() = default;
  virtual int recordCount() const = 0;  // highest record number, deleted rows included
  virtual bool isDeleted(int recno) const = 0;
  virtual QVariantMap row(int recno) const = 0;
  virtual int current() const = 0;  // 0: no current row (empty, or past the last row)
  virtual void go(int recno) = 0;   // 0 or a deleted row: no current row
  virtual int append(const QVariantMap& values) = 0;  // the new row becomes current
  virtual void set(int recno, const QVariantMap& values) = 0;
  virtual void remove(int recno) = 0;
  virtual bool commit(QString* error) = 0;  // false: nothing written, pending changes undone
  virtual void revert() = 0;

  // Helpers over the visible rows.
  std::vector<int> visible() const;
  QString text(int recno, const QString& field) const;
  double number(int recno, const QString& field) const;
  int last() const;  // the last visible row, 0 when none
};

// Work table in memory (demo forms and tests). failNextCommit makes the next
// commit fail as a full disk or a lock would.
class 메모리작업테이블 final : public 작업테이블 {
 public:
  explicit 메모리작업테이블(std::vector<QVariantMap> rows = {});
  int recordCount() const override { return int(work_.size()); }
  bool isDeleted(int recno) const override;
  QVariantMap row(int recno) const override;
  int current() const override { return current_; }
  void go(int recno) override;
  int append(const QVariantMap& values) override;
  void set(int recno, const QVariantMap& values) override;
  void remove(int recno) override;
  bool commit(QString* error) override;
  void revert() override;

  bool failNextCommit = false;
  int commits = 0;
  std::vector<QVariantMap> committedRows() const;  // visible committed rows

 private:
  struct Row {
    QVariantMap values;
    bool deleted = false;
  };
  std::vector<Row> work_, saved_;
  int current_ = 0;
};
