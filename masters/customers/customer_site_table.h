#pragma once
// The views the pickers and the save programs work on, as repositories that
// read and write their server table directly; every save is one checked
// transaction.
//  - `im_ger`: the customer-site rows of the quality side's table 거래처정보,
//    also under the sales names d11_code, d11_cname, d16_code, d16_cname,
//    d16_tele, d16_juso, with the customer's credit limit d11_여신액 taken from
//    the sales master pdmx110 by code;
//  - `im_hyun`: the sites of the sales master pdmx165.

#include <QString>
#include <QVariantMap>

#include "app/db/cursor.h"
#include "app/db/data_router.h"

enum class 저장결과 { 저장됨, 중복, 실패 };

class 거래처정보자료 {
 public:
  explicit 거래처정보자료(DataRouter& router) : router_(router) {}

  // Every customer-site row (see above), in the table's key order.
  bool 읽기(Cursor* out, QString* error);

  // The customer picker's add: 업체코드, 현장코드, 거래처명, 현장명 and 상세주소;
  // the other columns take the table's defaults. 중복 when the pair is taken.
  저장결과 추가(const QString& 업체코드, const QString& 현장코드, const QString& 거래처명, const QString& 현장명,
                const QString& 상세주소, QString* error);

  // A whole row in the column order of the table. With `replacing` (the stored
  // codes of the row it replaces) the row is changed in place, so a write the
  // server refuses keeps the old row; without it the row is inserted.
  struct 원래키 {
    QString 업체코드, 현장코드;
  };
  저장결과 행저장(const QVariantMap& row, const 원래키* replacing, QString* error);

  static QStringList 열();  // the 32 columns in the order of the full insert

 private:
  DataRouter& router_;
};

class 현장자료 {
 public:
  explicit 현장자료(DataRouter& router) : router_(router) {}

  // Every site: d11_code, d16_code, d16_cname, d16_tele, d16_remk, d15_code,
  // d16_15name, by customer and site code.
  bool 읽기(Cursor* out, QString* error);

  // A new site with its customer, code and name; the other columns take the
  // table's defaults.
  저장결과 추가(const QString& 거래처코드, const QString& 현장코드, const QString& 현장명, QString* error);

  // Changes of one site, found by its stored customer and site codes (blanks
  // at the end ignored): any of d11_code, d15_code, d16_15name. 중복 when the
  // site would move onto a customer that has that site code already.
  저장결과 고치기(const QString& 거래처코드, const QString& 현장코드, const QVariantMap& changes, QString* error);

 private:
  DataRouter& router_;
};
