#include "make_docu.h"

#include "core/dates.h"
#include "core/text.h"
#include "db/data_router.h"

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

주문번호결과 주문번호발급::make_docu(const QString& 구분, const QDate& date) {
  주문번호결과 out;
  const bool 관급 = 구분.trimmed() == QLatin1String("2");
  const QString day = dates::text(date);
  QChar classDigit = u'2';
  처리결과 read;
  QString column;
  if (관급) {
    read = router_.데이타처리("D18_ORDER", "K18A", "D18_FSTDAY = ?d", QStringLiteral("docu_max"), QStringLiteral("R"),
                             {{QStringLiteral("d"), day}});
    column = QStringLiteral("D18_ORDER");
  } else {
    classDigit = u'1';
    if (auto k17a = router_.cursors().get(QStringLiteral("k17a")); k17a && !k17a->eof()) {
      const QString code = k17a->text(QStringLiteral("d11_code")).trimmed();
      if (!code.isEmpty() && code.at(0).isDigit()) classDigit = code.at(0);
    }
    read = router_.데이타처리("D17_ORDER", "K17A", "date = ?d", QStringLiteral("docu_max"), QStringLiteral("R"),
                             {{QStringLiteral("d"), day}});
    column = QStringLiteral("D17_ORDER");
  }
  if (!read.ok()) {
    out.메시지 = kReadFailed;
    return out;
  }
  long long greatest = 0;
  if (auto c = router_.cursors().get(QStringLiteral("docu_max"))) greatest = greatestNumber(*c, column);
  router_.cursors().drop(QStringLiteral("docu_max"));

  const QString tab = 관급 ? QStringLiteral("K18A") : QStringLiteral("K17A");
  int seq = docu::nextSequence(greatest);
  // Numbers handed out but not yet saved with their sheets continue the day too.
  const 처리결과 reg = router_.데이타처리("docu_no", "pdmx_docu", "docu_tab = ?tab and docu_date = ?d",
                                       QStringLiteral("docu_max"), QStringLiteral("R"),
                                       {{QStringLiteral("tab"), tab}, {QStringLiteral("d"), day}});
  if (!reg.ok()) {
    out.메시지 = kReadFailed;
    return out;
  }
  if (auto c = router_.cursors().get(QStringLiteral("docu_max")))
    for (int r = 0; r < c->rowCount(); ++r)
      seq = std::max(seq, docu::nextSequence(text::leadingNumber(c->value(r, QStringLiteral("docu_no")).toString())));
  router_.cursors().drop(QStringLiteral("docu_max"));
  for (int attempt = 0; attempt <= kMaxRetries; ++attempt, ++seq) {
    if (seq > 999) {
      out.메시지 = kTooMany;
      return out;
    }
    const QString candidate = docu::number(classDigit, date, seq);
    bool ok = false;
    if (taken(관급, candidate, &ok)) continue;
    if (!ok) {
      out.메시지 = kReadFailed;
      return out;
    }
    // The key of the register decides between two stations: the second insert
    // of one number fails, and that station moves on to the next sequence.
    const 처리결과 ins =
        router_.데이타처리("INSERT INTO pdmx_docu (docu_no, docu_tab, docu_date) VALUES (?no, ?tab, ?d)", "pdmx_docu",
                          "", {}, QStringLiteral("W"),
                          {{QStringLiteral("no"), candidate}, {QStringLiteral("tab"), tab}, {QStringLiteral("d"), day}});
    if (ins.ok()) {
      out.ok = true;
      out.번호 = candidate;
      return out;
    }
    if (!taken(관급, candidate, &ok)) {
      out.메시지 = kWriteFailed;
      return out;
    }
  }
  out.메시지 = kWriteFailed;
  return out;
}
