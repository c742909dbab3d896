#pragma once
// The customer/site container `거래처현장` and the mix container `배합`:
// what each box does on Enter, F2, F5 (and a double click, as F2), on typing
// and on leaving, with the class, unit-price and order-number steps on the
// hosting form.

#include <QDate>
#include <QString>
#include <functional>

#include "app/core/globals.h"
#include "app/ui/classlib/host_form.h"
#include "app/ui/classlib/pickers.h"

// The order-sheet number generator: class and date -> the ten-digit number.
using 주문번호생성 = std::function<QString(const QString& 민관, const QDate& date)>;

// What both containers share: the host, the pick lists, the globals.
struct 컨테이너환경 {
  호스트폼& host;
  조회목록& picks;
  Globals& g;
  주문번호생성 make_docu;
  // Prefix of the container's boxes on the host ("" when the boxes are the
  // host's own members, "배합." for a contained mix container).
  QString prefix;
  // The edit flag `수정` and the last codes left (`s_11CODE`, `s_16CODE`) are
  // the shared globals.
};

class 거래처현장 {
 public:
  explicit 거래처현장(컨테이너환경 env) : e_(std::move(env)) {}

  // Box names: "거래처코드", "거래처명", "현장코드", "현장명".
  void key(const QString& box, 조회키 k);
  void typed(const QString& box);
  void left(const QString& box);

  void _민관구분적용(const QVariantMap& picked);
  void _주문번호작성() {}  // the customer and site lookups make no order number

 private:
  QString box(const QString& n) const { return e_.host.value(e_.prefix + n); }
  void set(const QString& n, const QString& v) { e_.host.setValue(e_.prefix + n, v); }
  QString classFilter() const;
  void fillFour(const QVariantMap& row);

  컨테이너환경 e_;
};

class 배합 {
 public:
  explicit 배합(컨테이너환경 env) : e_(std::move(env)) {}

  // Box names: "배합코드", "배합명".
  void key(const QString& box, 조회키 k);
  void typed(const QString& box);
  void left(const QString& box);

  void _단가적용(const QVariantMap& mix);
  void _주문번호작성();

 private:
  QString box(const QString& n) const { return e_.host.value(e_.prefix + n); }
  void set(const QString& n, const QString& v) { e_.host.setValue(e_.prefix + n, v); }
  void picked(const std::optional<QVariantMap>& row, bool byName);

  컨테이너환경 e_;
};

// A field of a picked row without regard to case.
QString rowText(const QVariantMap& row, const QString& field);
