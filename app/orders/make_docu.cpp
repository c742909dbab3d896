#include "app/orders/make_docu.h"

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/db/data_router.h"
#include "app/db/number_counter.h"

namespace docu {

QString number(QChar classDigit, const QDate& date, int sequence) {
  return QString(classDigit) + date.toString(QStringLiteral("yyMMdd")) +
         QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
}

int nextSequence(long long greatest) { return int(greatest % 1000) + 1; }

}  // namespace docu

namespace {

// Greatest numeric value of a column of the cursor's rows (0 for none).
long long greatestNumber(const Cursor& c, const QString& column) {
  long long best = 0;
  for (int r = 0; r < c.rowCount(); ++r) best = std::max(best, text::leadingNumber(c.value(r, column).toString().trimmed()));
  return best;
}

}  // namespace

bool 주문번호발급::taken(bool 관급, const QString& number, bool* ok) {
  // A number counts as taken when the register holds it or a stored sheet
  // already carries it (sheets written before the register existed).
  const 처리결과 reg = router_.데이타처리("docu_no", "pdmx_docu", "docu_no = ?no", QStringLiteral("docu_taken"),
                                       QStringLiteral("R"), {{QStringLiteral("no"), number}});
  bool found = reg.ok() && reg.행수 > 0;
  처리결과 sheet;
  if (관급)
    sheet = router_.데이타처리("D18_ORDER", "K18A", "D18_ORDER = ?no", QStringLiteral("docu_taken"), QStringLiteral("R"),
                              {{QStringLiteral("no"), number}});
  else
    sheet = router_.데이타처리("D17_ORDER", "K17A", "D17_ORDER = ?no", QStringLiteral("docu_taken"), QStringLiteral("R"),
                              {{QStringLiteral("no"), number}});
  found = found || (sheet.ok() && sheet.행수 > 0);
  *ok = reg.ok() && sheet.ok();
  router_.cursors().drop(QStringLiteral("docu_taken"));
  return found;
}

std::optional<int> 주문번호발급::storedSequence(bool 관급, const QString& day) {
  const 처리결과 read =
      관급 ? router_.데이타처리("D18_ORDER", "K18A", "D18_FSTDAY = ?d", QStringLiteral("docu_max"), QStringLiteral("R"),
                           {{QStringLiteral("d"), day}})
           : router_.데이타처리("D17_ORDER", "K17A", "date = ?d", QStringLiteral("docu_max"), QStringLiteral("R"),
                           {{QStringLiteral("d"), day}});
  if (!read.ok()) return std::nullopt;
  int seq = 0;
  if (auto c = router_.cursors().get(QStringLiteral("docu_max")))
    seq = docu::nextSequence(greatestNumber(*c, 관급 ? QStringLiteral("D18_ORDER") : QStringLiteral("D17_ORDER"))) - 1;
  // Numbers handed out but not yet saved with their sheets continue the day too.
  const 처리결과 reg = router_.데이타처리("docu_no", "pdmx_docu", "docu_tab = ?tab and docu_date = ?d",
                                       QStringLiteral("docu_max"), QStringLiteral("R"),
                                       {{QStringLiteral("tab"), 관급 ? QStringLiteral("K18A") : QStringLiteral("K17A")},
                                        {QStringLiteral("d"), day}});
  if (!reg.ok()) return std::nullopt;
  if (auto c = router_.cursors().get(QStringLiteral("docu_max")))
    for (int r = 0; r < c->rowCount(); ++r)
      seq = std::max(seq,
                     docu::nextSequence(text::leadingNumber(c->value(r, QStringLiteral("docu_no")).toString())) - 1);
  router_.cursors().drop(QStringLiteral("docu_max"));
  return seq;
}

주문번호결과 주문번호발급::make_docu(const QString& 구분, const QDate& date) {
  주문번호결과 out;
  const bool 관급 = 구분.trimmed() == QLatin1String("2");
  const QString day = dates::text(date);
  QChar classDigit = u'2';
  if (!관급) {
    classDigit = u'1';
    if (auto k17a = router_.cursors().get(QStringLiteral("k17a")); k17a && !k17a->eof()) {
      const QString code = k17a->text(QStringLiteral("d11_code")).trimmed();
      if (!code.isEmpty() && code.at(0).isDigit()) classDigit = code.at(0);
    }
  }
  const std::optional<int> stored = storedSequence(관급, day);
  if (!stored) {
    out.메시지 = kReadFailed;
    return out;
  }
  if (*stored >= 999) {
    out.메시지 = kTooMany;
    return out;
  }
  const QString tab = 관급 ? QStringLiteral("K18A") : QStringLiteral("K17A");
  const QString key = QStringLiteral("make_docu ") + tab + u' ' + day;
  Connections& connections = router_.connections();
  const QString handle = DataRouter::route(DataRouter::Table::Primary, tab);
  // Each turn takes a new number from the counter, so the loop ends by 999 at the latest.
  for (int turn = 0; turn < 1000; ++turn) {
    ServerTransaction tx(connections, handle);
    if (!tx.active()) {
      out.메시지 = kWriteFailed;
      return out;
    }
    QString why;
    // The first statement of the transaction: the counter row stays locked until
    // the number is entered in the register or given up.
    const std::optional<qint64> next =
        NumberCounter(connections.database(handle), connections.dialect(handle)).next(key, *stored, &why);
    if (!next) {
      out.메시지 = kWriteFailed;
      return out;
    }
    if (*next > 999) {
      out.메시지 = kTooMany;
      return out;
    }
    const QString candidate = docu::number(classDigit, date, int(*next));
    bool ok = false;
    const bool already = taken(관급, candidate, &ok);
    if (!ok) {
      out.메시지 = kReadFailed;
      return out;
    }
    if (already) {
      // A sheet written without the counter carries it: the counter moves past it.
      if (!tx.commit()) {
        out.메시지 = kWriteFailed;
        return out;
      }
      continue;
    }
    const 처리결과 ins =
        router_.데이타처리("INSERT INTO pdmx_docu (docu_no, docu_tab, docu_date) VALUES (?no, ?tab, ?d)", "pdmx_docu",
                          "", {}, QStringLiteral("W"),
                          {{QStringLiteral("no"), candidate}, {QStringLiteral("tab"), tab}, {QStringLiteral("d"), day}});
    if (!ins.ok()) {
      // Entered meanwhile by a writer that does not use the counter: the next
      // turn sees it as taken and moves on.
      tx.rollback();
      continue;
    }
    if (!tx.commit(&why)) {
      out.메시지 = kWriteFailed;
      return out;
    }
    out.ok = true;
    out.번호 = candidate;
    return out;
  }
  out.메시지 = kWriteFailed;
  return out;
}
