#pragma once
// The customers' sector classes (`v_ger1`), held in memory to class the
// tickets that the shipping database summed by customer code. A code missing
// from the customer table counts as private, like a blank class, and is noted
// so that the build can log it once.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "app/db/cursor.h"

class 거래처분류표 {
 public:
  // Takes the rows of `v_ger1` (d11_code, d11_mgcode, d15_name).
  void 채우기(const Cursor& v_ger1, const QString& 관수 = QStringLiteral("2"));

  bool 있음(const QString& scode) const { return mg_.contains(scode.trimmed()); }
  // The customer's `d11_mgcode`; empty for a code that is not there.
  QString mgcode(const QString& scode) const { return mg_.value(scode.trimmed()); }
  // Public sector (관수); everything else, missing customers included, is private.
  bool 관수(const QString& scode) const { return mgcode(scode).trimmed() == 관수_; }

  // Notes a code that a list or total met without a customer row.
  void 없음(const QString& scode) { missing_.insert(scode.trimmed()); }
  // Checks a code and notes it when missing; returns whether it is there.
  bool 확인(const QString& scode);
  QStringList 없는코드() const;  // sorted
  void 새빌드() { missing_.clear(); }

 private:
  QHash<QString, QString> mg_;
  QSet<QString> missing_;
  QString 관수_ = QStringLiteral("2");
};
