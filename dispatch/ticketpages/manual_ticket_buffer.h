#pragma once
// The manual-ticket print buffer `song3_prt` as the page "송장수동발행" edits
// it: its one record, written field by field the moment a box changes (there is
// no save step), and the shipper's name `출하자`, which belongs to the
// station's ticket settings `hoching` and not to the buffer.

#include <QString>
#include <QVariant>
#include <QVariantMap>

class LocalStore;

class 수동송장버퍼 {
 public:
  explicit 수동송장버퍼(LocalStore& store) : store_(store) {}

  // The record as stored; empty when the table cannot be read.
  QVariantMap 레코드(QString* error = nullptr) const;
  QVariant 값(const QString& field) const;
  QString 글(const QString& field) const { return 값(field).toString(); }

  // Writes fields of record 1 (made when the table has none). A field the
  // buffer does not have is an error: a box bound to nothing would lose input.
  bool 쓰기(const QVariantMap& values, QString* error = nullptr);
  bool 쓰기(const QString& field, const QVariant& value, QString* error = nullptr) {
    return 쓰기(QVariantMap{{field, value}}, error);
  }

  QString 출하자() const;
  bool 출하자쓰기(const QString& name, QString* error = nullptr);

 private:
  int recno(QString* error);
  LocalStore& store_;
};

namespace 수동송장 {

// The mix name as the ticket prints it: in the trimmed name, the part after
// the second "-" is the slump, and a slump written in centimetres (two digits
// below 30) gets a "0" ("25-240-15" -> "25-240-150"); a slump in millimetres
// stays ("25-18-80"). A name without a second "-" is all slump ("25" -> "250").
QString 규격명정리(const QString& bhap);

// The ticket-form box: 0 (or nothing) is the own firm's form, any other value
// another firm's, stored as 1.
int 양식값(const QString& typed);
QString 양식이름(int prt);  // "자사송장" / "타사송장"

}  // namespace 수동송장
