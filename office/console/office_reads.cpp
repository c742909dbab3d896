/*
 * Runs the console's queries on the own database through the router, each under a fixed cursor
 * name, and hands the results over by value. `take` ends such a read: it moves the rows out of the
 * router's store and drops the name, after a failure too. A legacy day and a legacy order's loads
 * go to the legacy reader instead, and the volumes over a range to the shared shipping reads. From
 * `take`, an empty optional means a failed read, an empty cursor a read without rows.
 */
#include "office/console/office_reads.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

std::optional<Cursor> 사무출하자료::take(const QString& name, const 처리결과& r, QString* error) {
  if (!r.ok()) {
    if (error) *error = r.오류;
    router_.cursors().drop(name);
    return std::nullopt;
  }
  // The rows are moved out of the store: a day's tickets are not copied twice.
  Cursor out = std::move(*router_.cursors().get(name));
  // The name still holds the moved-from cursor; dropping it keeps a later lookup from finding
  // that.
  router_.cursors().drop(name);
  out.goTop();
  return out;
}

std::optional<Cursor> 사무출하자료::송장(const QDate& day, bool legacy, QString* error) {
  if (legacy) return legacy_.송장(day, error);
  const QString name = S("t_office_saview1");
  // The columns the totals and the ticket list read (a ticket is worked on
  // where it is opened), with the place of the customer's class.
  return take(name,
              router_.데이타처리("CONO, CODE, SCODE, SAHO, HYUN, BHAP, TIME, CNO, NAME, LUBE, NUGE1, NUGE2, CHEK, BNO, "
                                 "'' AS mgcode",
                                 "songjang", "date = ?d", OrderBy("cono"), name, S("R"), {{S("d"), day}}),
              error);
}

std::optional<Cursor> 사무출하자료::예정(const QDate& day, bool legacy, QString* error) {
  if (legacy) return legacy_.사무예정(day, error);
  const QString name = S("t_office_rye_disp2");
  return take(name, router_.데이타처리("*", "yejung", "date = ?d", OrderBy("code"), name, S("R"), {{S("d"), day}}),
              error);
}

std::optional<Cursor> 사무출하자료::거래처(QString* error) {
  const QString name = S("t_office_ger");
  return take(name,
              router_.데이타처리("d11_code, d11_cname, d11_mgcode", "pdmx110", "", OrderBy("d11_code"), name, S("R")),
              error);
}

std::optional<std::vector<요약::일자별량>> 사무출하자료::기간량(const QDate& first, const QDate& last, QString* error) {
  return shared_.일자별량(first, last, error);
}

std::optional<Cursor> 사무출하자료::옛예정별송장(const QDate& day, int code, QString* error) {
  return legacy_.사무예정별송장(day, code, error);
}

std::optional<double> 사무출하자료::최고송장번호(const QDate& day, QString* error) {
  const QString name = S("t_office_poll1");
  // COALESCE keeps a ticket with a NULL status in the count; a bare NOT IN would leave it out.
  const auto c =
      take(name,
           router_.데이타처리("MAX(cono) AS top", "songjang", "date = ?d AND COALESCE(chek, 0) NOT IN (1, 5)", name,
                              S("R"), {{S("d"), day}}),
           error);
  if (!c) return std::nullopt;
  // MAX without grouping returns one row even when no ticket matches; its NULL reads as 0, so 0
  // means no counted ticket and an empty optional a failure.
  return c->isEmpty() ? 0.0 : c->value(0, S("top")).toDouble();
}

std::optional<사무출하자료::예정합계> 사무출하자료::예정합(const QDate& day, QString* error) {
  const QString name = S("t_office_poll2");
  const auto c = take(
      name, router_.데이타처리("SUM(ye) AS ye, SUM(hon) AS hon", "yejung", "date = ?d", name, S("R"), {{S("d"), day}}),
      error);
  if (!c) return std::nullopt;
  예정합계 out;
  if (!c->isEmpty()) {
    out.ye = c->value(0, S("ye")).toDouble();
    out.hon = c->value(0, S("hon")).toDouble();
  }
  return out;
}
