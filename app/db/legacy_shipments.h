#pragma once
// The legacy shipment database (`onhnd1`, Firebird): the plant's shipments and
// orders from before this system took over. Work dates on or before the
// cut-over date are read from it, read-only, and mapped onto the shapes of the
// own shipping database, so every view works on one ticket shape and one
// schedule shape whichever source filled it.
//
// Its tables keep their dates as dash text "YYYY-MM-DD": `cholha` holds one row
// per shipped load, `r_suju` one row per order of a day.

#include <QDate>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

#include "app/db/connections.h"
#include "app/db/cursor.h"

namespace firebird {
class Transaction;
}

// The text forms of the legacy tables.
namespace 레거시글 {
// An order number of the day, 0 to 99, as two digits ("05"); a larger one is
// refused (nullopt) rather than cut, since it would land on another order.
std::optional<QString> 두자리(int n);
// A running load number as its last three digits ("007", 1234 -> "234"); a
// negative one has no form. Two loads of one order that end in the same three
// digits meet on one legacy key: the caller keeps them apart.
std::optional<QString> 세자리(int n);
// The legacy date "YYYY-MM-DD" from characters 1-4, 6-7 and 9-10 of a date
// text in the own form ("2015.03.11") or the legacy one.
QString 날짜(const QString& text);
QString 날짜(const QDate& day);
// "13:45:12" or "13:45" -> "1345".
QString 네자리시각(const QString& text);
// The own four-digit time with seconds: "0930", "07" -> "09:30:07".
QString 시분초(const QString& fourDigits, const QString& seconds);
// The seconds the ticket push writes: the time of day in hours with four
// decimals, its last two digits d, d - 60 when d is above 59 (13.4567 -> "07").
QString 송장초(double hours);
// The seconds the single-schedule push writes: hours times a random number
// from [0, 1), rounded, two digits ("00" to "24").
QString 예정초(double hours, double random);
// Hours since midnight, with their fraction.
double 시간(const QTime& t);
// The numeric value of a number text ("05" -> 5); 0 for null or no digits.
int 번호값(const QVariant& text);
}  // namespace 레거시글

class LegacyShipments {
 public:
  // The legacy database on the handle (its backup copy is another handle).
  explicit LegacyShipments(const Connections& connections, QString handle = handles::onhnd1)
      : connections_(connections), handle_(std::move(handle)) {}

  // The columns of an order row `r_suju` and of a load row `cholha`, in the
  // order every insert writes them.
  static const QStringList& 주문칸();
  static const QStringList& 출하칸();

  // The outcome of one statement on the legacy database.
  struct 결과 {
    bool ok = false;
    QSqlError error;
    QString statement;
    // Refused because another station holds the rows (its push is running).
    bool busy = false;
    explicit operator bool() const { return ok; }
  };
  class 쓰기;
  // A unit price of `tax_mast`.
  struct 단가행 {
    double danga = 0;
    QString vat;
  };

  const QString& handle() const { return handle_; }

  // The company code that every row read from the legacy database carries.
  static inline const QString kCompany = QStringLiteral("079");
  // The sales code of an order exchanged with the legacy database.
  static inline const QString kExchanged = QStringLiteral("조합");

  // False when the station did not open the legacy connection.
  bool isOpen() const;
  // What the operator reads when it is not open: the database and what to configure.
  QString 연결없음() const;

  // The day's loads in the ticket shape (every column of `songjang`): each
  // `cholha` row joined with its order of the same day where there is one,
  // ordered by order number then ticket number. Every legacy ticket counts.
  std::optional<Cursor> 송장(const QDate& day, QString* error) const;

  // The loads of one order (`O_SCODE` equal to the number written with two
  // digits), in the ticket shape, ordered by ticket number.
  std::optional<Cursor> 예정별송장(const QDate& day, int code, QString* error) const;

  // The day's orders in the schedule shape (every column of `yejung`),
  // ordered by order number; all finished.
  std::optional<Cursor> 예정(const QDate& day, QString* error) const;

  // The ticket page's list: the ticket shape, with the order's shipped volume
  // and truck count in `NUGE2` and `NUGE1`.
  std::optional<Cursor> 송장목록(const QDate& day, QString* error) const;

  // --- the office console's shapes ---------------------------------------------
  // The day's orders in the schedule shape as the office console lists them,
  // ordered by order number: names trimmed (customer to 30, site to 50
  // characters), the order's note `memo` as the planned time `jagup` and its
  // site note `ground` as the contact `remk`; the kinds `gol` and `simen` and
  // the marks `spc_time` and `STA_TIME` as blanks, `f_time` "0000", no progress
  // mark `chkman` and no class `mg`, the sales code "조합". Every order is
  // shown in progress.
  std::optional<Cursor> 사무예정(const QDate& day, QString* error) const;

  // The loads of one order for the office console's ticket list, in the ticket
  // shape: `DATE` as text "YYYYMMDD", the running number as the truck count
  // `NUGE1`, the running volume `NUGE2` 0; ordered by customer name, site name
  // and time.
  std::optional<Cursor> 사무예정별송장(const QDate& day, int code, QString* error) const;

  // The legacy columns the office console fills with constants.
  static inline const QString k사무종류칸 = QStringLiteral("          ");  // `gol`, `simen`: 10 blanks
  static inline const QString k사무표시칸 = QStringLiteral("     ");       // `spc_time`, `STA_TIME`: 5 blanks
  static inline const QString k사무막차 = QStringLiteral("0000");          // `f_time`
  static constexpr int k사무거래처폭 = 30;
  static constexpr int k사무현장폭 = 50;

  // --- the exchange's reads (every value bound) ------------------------------
  // The price of a mix for a month number (1-12) of any year, the newest
  // `ilja` first; nothing in *price when the mix has no row for that month.
  결과 단가(const QString& mixCode, int month, std::optional<단가행>* price) const;
  // One order or load row inserted and committed on its own (the values in
  // the order of 주문칸 / 출하칸); the pushes write through 쓰기.
  결과 주문추가(const QVariantList& values) const;
  결과 출하추가(const QVariantList& values) const;
  // The rows of a range with every column (주문칸 / 출하칸), in key order.
  결과 범위주문(const QString& first, const QString& last, Cursor* out) const;
  결과 범위출하(const QString& first, const QString& last, Cursor* out) const;

 private:
  friend class 쓰기;
  // Runs one statement, in the transaction when given; texts in the
  // connection's text form.
  결과 run(const QString& sql, const QVariantList& values, Cursor* out = nullptr,
          firebird::Transaction* tx = nullptr) const;

  enum class Shape { Ticket, TicketList, OfficeList };
  std::optional<Cursor> loads(const QDate& day, const QString* order, Shape shape, QString* error) const;

  const Connections& connections_;
  QString handle_;
};

// The writes of one push in one transaction of their own (every value
// bound): nothing of it is seen elsewhere before commit(), and a row another
// station is rewriting is refused at once with `busy` set rather than
// waited for. Rolled back unless committed.
class LegacyShipments::쓰기 {
 public:
  explicit 쓰기(const LegacyShipments& legacy);
  ~쓰기();
  쓰기(const 쓰기&) = delete;
  쓰기& operator=(const 쓰기&) = delete;

  // The start: refused when the connection is not open or takes no transaction.
  const 결과& 시작() const { return begun_; }

  // Deletes the orders of a date, or only the order `seq` when given.
  결과 주문삭제(const QString& date, const QString* seq = nullptr);
  // Deletes the loads of a date, or only those of the order `o_scode` when given.
  결과 출하삭제(const QString& date, const QString* scode = nullptr);
  // Deletes the orders (`ilja`) or loads (`o_date`) of a range, both ends
  // included, compared as texts.
  결과 범위주문삭제(const QString& first, const QString& last);
  결과 범위출하삭제(const QString& first, const QString& last);
  // Inserts one row with the values in the order of 주문칸 / 출하칸.
  결과 주문추가(const QVariantList& values);
  결과 출하추가(const QVariantList& values);

  결과 commit();
  void rollback();

 private:
  결과 run(const QString& sql, const QVariantList& values);

  const LegacyShipments& legacy_;
  std::unique_ptr<firebird::Transaction> tx_;
  결과 begun_;
  QSqlError failure_;  // a refusal that was not a held row, for the keeper
};
