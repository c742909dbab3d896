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

 private:
  enum class Shape { Ticket, TicketList };
  std::optional<Cursor> loads(const QDate& day, const QString* order, Shape shape, QString* error) const;

  const Connections& connections_;
};
