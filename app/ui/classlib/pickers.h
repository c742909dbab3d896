#pragma once
// The pick lists the entry containers use (customer, site and mix pickers, and
// the collection form's public order sheets). Each returns the row the list
// leaves current, or none for an empty list; callers treat "no row" on its own
// and never read a stale row.

#include <QString>
#include <QVariantMap>
#include <optional>

enum class 조회키 { Enter, F2, F5 };

class 조회목록 {
 public:
  virtual ~조회목록() = default;
  // classFilter empty = every class; code and namePart as typed (blanks removed).
  virtual std::optional<QVariantMap> 거래처(const QString& classFilter, const QString& code, const QString& namePart,
                                             조회키 key) = 0;
  virtual std::optional<QVariantMap> 현장(const QString& classFilter, const QString& customerCode, const QString& siteCode,
                                           const QString& namePart, 조회키 key) = 0;
  virtual std::optional<QVariantMap> 배합(const QString& code, const QString& namePart, 조회키 key) = 0;
  // The first public order sheet (k18a) whose customer and site codes begin
  // with the given texts.
  virtual std::optional<QVariantMap> 관수주문서(const QString& customerCode, const QString& siteCode) = 0;
};
