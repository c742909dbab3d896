#pragma once
// The mix grade table `pdmx140` of the sales database as the master
// form writes it: the list, and the register, modify and delete of one
// grade. Of a row the form writes twelve columns; every other column
// (the dates, the price families 1 to 3, the bookkeeping's columns) is the
// legacy transfer's and the bookkeeping's, and a modify leaves it alone.
//
// Registers and modifies run in one transaction each, behind the sales
// database's register lock, so two stations never store the same mix number
// twice: the duplicate test reads the stored codes inside the transaction.

#include <QString>

#include "app/db/data_router.h"

// The twelve columns the form writes.
struct 규격기록 {
  QString d14_code, d14_name;
  double d14_minsu0 = 0, d14_goan0 = 0;
  QString honhwa, 비고1, 비고2, 염화물, 공기량1, 공기량2, 시멘트종류;
  int ks구분 = 1;  // 0 "KS", 1 "비KS"
};

class 규격원장 {
 public:
  enum class 결과 { 완료, 중복, 실패 };
  enum class 순서 { 코드, 이름 };

  explicit 규격원장(DataRouter& router) : router_(router) {}

  // Every column of every row into the cursor `disp_bhap`, ordered by the
  // code's numeric value (codes of the same number by their text) or by name.
  // On failure the cursor is empty.
  bool 목록읽기(순서 order, QString* error);
  Cursor& 목록();

  // A new grade; 중복 when a stored code has the same mix number.
  결과 등록(const 규격기록& r, QString* error);
  // The twelve columns of the stored row of that code, changed in place; a
  // code not stored yet is added (중복 when its number is taken by another
  // spelling of the code). On failure the stored row stays as it was.
  결과 수정(const 규격기록& r, QString* error);
  // Every row of the code.
  bool 삭제(const QString& code, QString* error);

  // The key of the register lock in the sales database's counter table.
  static inline const QString kRegisterLock = QStringLiteral("pdmx140.d14_code");

 private:
  // Inside the open transaction: a stored code of the same mix number.
  std::optional<bool> taken(const QString& code, QString* error);
  bool insert(const 규격기록& r, QString* error);
  bool lock(QString* error);

  DataRouter& router_;
};
