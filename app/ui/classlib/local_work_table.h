#pragma once
// A master work table kept in a table of the station's local store: record
// numbers are the table's, deleted rows keep their number and stay hidden,
// changes stay pending in memory until commit, which writes them all in one
// transaction and reports a failure (the table is then as it was, and the
// pending changes are undone).

#include <QString>
#include <vector>

#include "app/local/local_store.h"
#include "app/ui/classlib/work_table.h"

class 로컬작업테이블 final : public 작업테이블 {
 public:
  // Creates the table from its definition when the store lacks it.
  로컬작업테이블(LocalStore& store, QString legacyPath);

  // False with the reason when the table could not be created or read.
  bool open(QString* error);
  const QString& path() const { return path_; }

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

  bool pending() const;

 private:
  struct Row {
    QVariantMap values;
    bool deleted = false;
  };
  bool load(QString* error);
  QString fieldName(const QString& name) const;  // the stored spelling; empty when no such field

  LocalStore& store_;
  QString path_;
  QStringList fields_;
  std::vector<Row> work_, saved_;
  int current_ = 0;
};
