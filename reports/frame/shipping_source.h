#pragma once
// What the report forms read from the servers, and nothing else: tickets and
// water-truck trips of the shipping database summed or listed over a period by
// the keys a figure needs, the day's schedule lines, and the customers and
// sites of the sales database. The two databases sit on two connections, so a
// ticket is matched with its customer in memory, never in SQL.
//
// Every statement is a program text with bound values; the columns a caller
// may ask for are a fixed list.

#include <QString>
#include <vector>

#include "app/db/cursor.h"
#include "reports/frame/report_period.h"

class DataRouter;

// The ticket and water-trip columns a report can group, list or sum. A water
// trip has no admixture, load or status word; its date and time come out under
// the ticket names "date" and "time".
enum class 송장열 {
  date,
  cono,
  code,
  scode,
  saho,
  hcode,
  hyun,
  bcode,
  bhap,
  honhwa,
  time,
  cno,
  name,
  lube,
  chek,
  chek_cont,
  bno
};

enum class 집계 {
  묶음,  // GROUP BY the column; output under the column's name
  대표,  // the largest value of the group (one of its rows'), under the column's name
  합계,  // SUM, as "sum_<column>"
  건수,  // COUNT(*), as "cnt" (the column is ignored)
  최소,  // MIN, as "min_<column>"
  최대,  // MAX, as "max_<column>"
};

struct 집계열 {
  집계 how = 집계::묶음;
  송장열 col = 송장열::scode;
};

// Which rows a request reads: tickets or water-truck trips.
enum class 출하표 { 송장, 물차 };

// Which rows count: 집계대상 leaves out statuses 1 (cancelled, returned) and 5
// (trip corrected, diverted), as every total of shipped volume does.
enum class 상태조건 { 집계대상, 전부 };

struct 출하요청 {
  출하표 자료 = 출하표::송장;
  보고기간 기간;
  std::vector<집계열> 열;
  상태조건 상태 = 상태조건::집계대상;
  QString 거래처접두;  // customer code begins with this (blanks trimmed); empty for all
};

class 출하자료원 {
 public:
  virtual ~출하자료원() = default;
  // Grouped figures: one row per distinct 묶음 key.
  virtual bool 집계(const 출하요청& 요청, Cursor* out, QString* error) = 0;
  // The rows themselves; every 열 is read as it stands (how is ignored).
  virtual bool 목록(const 출하요청& 요청, Cursor* out, QString* error) = 0;
  // Every field of the schedule lines of one day, by schedule number.
  virtual bool 하루예정(const QDate& 일자, Cursor* out, QString* error) = 0;
  // Every field of one customer's and site's schedule lines in the period, by date and number.
  virtual bool 기간예정(const 보고기간& 기간, const QString& scode, const QString& hcode, Cursor* out,
                        QString* error) = 0;
  // d11_code, d11_mgcode, d15_name of every customer, by code.
  virtual bool 거래처분류(Cursor* out, QString* error) = 0;
  // d11_code, d11_cname of the customers whose name contains the text (every
  // customer for an empty text), by name. The text only ever matches itself.
  virtual bool 거래처검색(const QString& 이름포함, Cursor* out, QString* error) = 0;
  // d11_code, d16_code, d16_cname of every site, by customer and site code.
  virtual bool 현장전부(Cursor* out, QString* error) = 0;
  // Every field of every truck of the shipping database's `car`, by truck number.
  virtual bool 차량전부(Cursor* out, QString* error) = 0;
};

// The same through the data-access router: tickets, trips and schedules on the
// shipping connection, customers and sites on the sales connection.
class RouterShippingSource final : public 출하자료원 {
 public:
  explicit RouterShippingSource(DataRouter& router) : router_(router) {}
  bool 집계(const 출하요청& 요청, Cursor* out, QString* error) override;
  bool 목록(const 출하요청& 요청, Cursor* out, QString* error) override;
  bool 하루예정(const QDate& 일자, Cursor* out, QString* error) override;
  bool 기간예정(const 보고기간& 기간, const QString& scode, const QString& hcode, Cursor* out, QString* error) override;
  bool 거래처분류(Cursor* out, QString* error) override;
  bool 거래처검색(const QString& 이름포함, Cursor* out, QString* error) override;
  bool 현장전부(Cursor* out, QString* error) override;
  bool 차량전부(Cursor* out, QString* error) override;

 private:
  bool read(const 출하요청& 요청, bool grouped, Cursor* out, QString* error);
  DataRouter& router_;
};

// The name a requested column comes out under.
QString 출력이름(const 집계열& c);
QString 열이름(송장열 col);
