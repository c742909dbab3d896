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
#include <QString>
#include <optional>

#include "connections.h"
#include "cursor.h"

class LegacyShipments {
 public:
  explicit LegacyShipments(const Connections& connections) : connections_(connections) {}

  // The company code that every row read from the legacy database carries.
  static inline const QString kCompany = QStringLiteral("079");
  // The sales code of an order exchanged with the legacy database.
  static inline const QString kExchanged = QStringLiteral("조합");

  // False when the station did not open the legacy connection.
  bool isOpen() const;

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

 private:
  enum class Shape { Ticket, TicketList, OfficeList };
  std::optional<Cursor> loads(const QDate& day, const QString* order, Shape shape, QString* error) const;

  const Connections& connections_;
};
