#pragma once
// The customer and site records of the sales database (pdmx110, pdmx165), as
// the registration form reads and writes them. The sales bookkeeping shares
// both tables: a change writes only the columns the form owns into the
// existing row, every save and delete is one checked transaction, and the keys
// are tested inside that transaction, so a code that another station took
// meanwhile is reported as taken instead of failing half-way.
//
// Customer codes are stored as the six-character column holds them (blank
// filled); rows are found by the code with trailing blanks ignored.

#include <QString>

#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "masters/customers/customer_codes.h"

// The 17 columns that the form writes into a customer row.
struct 거래처값 {
  QString d11_code, d11_cname, d11_tel, d11_name, d11_cno, d11_jmno, d11_uptae, d11_jong, d11_addr, d11_post, d11_remk,
      d11_fax, d11_hp;
  double d11_여신액 = 0;
  QString d11_cgubun, d11_관리번호, d11_mgcode;
};

// The 15 columns that the form writes into a site row.
struct 현장값 {
  QString d11_code, d16_code, d16_cname, d15_code;
  double d16_여신액 = 0;
  QString d16_post, d16_addr, d16_tele, d16_15name;
  double d16_time = 0, d16_kiro = 0;
  QString d16_remk, d16_posi, 현장구분, d31_code;
};

class 거래처원장 {
 public:
  enum class 저장결과 { 저장됨, 중복, 실패 };
  struct 관련건수 {
    int 출하 = 0, 판매 = 0, 수금 = 0;
    bool any() const { return 출하 > 0 || 판매 > 0 || 수금 > 0; }
  };

  explicit 거래처원장(DataRouter& router) : router_(router) {}

  // The customer list's columns in header order ("코드" .. "업체구분"); a header
  // (1-based) sorts by its own column through a fixed ORDER BY text.
  static QStringList 목록열();
  static QString 헤더정렬키(int header);  // empty outside 1..15

  // Every customer with the columns the form shows and fills, in the order of
  // the sort key (a column of the list; anything else sorts by code).
  bool 거래처목록(const QString& orderKey, Cursor* out, QString* error);
  // The customer's site rows (hview) and the site list joined with the
  // customer (hyun_disp), by site code.
  bool 현장목록(const QString& customer, Cursor* hview, Cursor* disp, QString* error);
  // Sales staff by code (d15_code, d15_name).
  bool 담당자목록(Cursor* out, QString* error);

  // The next codes, read from the server when called.
  customercodes::코드결과 다음거래처코드(const QString& classChar);
  customercodes::코드결과 다음현장코드(const QString& customer);

  // Insert: 중복 when the code (customer, or customer and site) is taken.
  저장결과 거래처입력(const 거래처값& v, QString* error);
  저장결과 현장입력(const 현장값& v, QString* error);
  // Change of the form's columns; a missing row is inserted.
  저장결과 거래처수정(const 거래처값& v, QString* error);
  저장결과 현장수정(const 현장값& v, QString* error);

  // The customer row and all its sites in one transaction; tickets, sales and
  // collections stay.
  bool 거래처삭제(const QString& customer, QString* error);
  bool 현장삭제(const QString& customer, const QString& site, QString* error);

  // Tickets (shipping database), sales and collections of a customer.
  bool 관련자료(const QString& customer, 관련건수* out, QString* error);

  // Server name searches: the typed text matches only itself.
  bool 거래처명검색(const QString& part, Cursor* out, QString* error);  // d11_code, d11_cname by name
  bool 현장명검색(const QString& part, Cursor* out, QString* error);    // d11_code, d11_cname, d16_code, d16_cname
  // Every ticket of the customer, whatever its status (date, scode, saho,
  // hcode, hyun, bcode, bhap, lube).
  bool 출하자료(const QString& customer, Cursor* out, QString* error);

 private:
  bool count(const SqlText& sql, const SqlText& table, const QVariantMap& values, int* n, QString* error);
  bool exists(const SqlText& sql, const SqlText& table, const QVariantMap& values, bool* found, QString* error);
  QString pattern(const QString& handle, const QString& typed) const;

  DataRouter& router_;
};
