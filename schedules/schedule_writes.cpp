/*
 * Writes the schedule rows of yejung and, in 수정, 송장취소후삭제 and 송장과함께삭제, the songjang tickets with
 * the same date and number. Each public write asks 쓰기거절 first and answers with a 쓰기결과 from 완료(),
 * refused() or failed(). 등록, 행등록 and 이월 differ in the columns they hand to insertNew, which finds
 * the number and inserts. 수정 compares the boxes with the pick and turns that comparison into the
 * conditions of its UPDATE. whereOne() and key() belong together, because 회사키비교 changes what both
 * produce.
 */
#include "schedules/schedule_writes.h"

#include <QSqlQuery>

#include "app/core/dates.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/db/connections.h"
#include "app/db/data_router.h"
#include "app/db/write_retry.h"
#include "schedules/statement.h"
#include "schedules/yejung_apply.h"

namespace {

// A write that went through, with the number it wrote or acted on.
쓰기결과 완료(int code) {
  쓰기결과 r;
  r.결과 = 쓰기결과::종류::완료;
  r.code = code;
  return r;
}

QString S(const char* s) { return QString::fromUtf8(s); }

// Names no company or plant; insertNew uses it as it stands, so that a row of any company counts
// as holding the number.
const QString kWhereOne = S(" WHERE date = ?date AND code = ?code");

// Texts are stored as empty text, never as null.
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The insert of a new row: the given columns plus date and number. The texts
// are the program's own; the values are bound.
QString insertText(const QVariantMap& row) {
  // The row must not hold date or code itself, or the column would be listed twice. A row of mg
  // and ye gives "INSERT INTO yejung (date, code, mg, ye) VALUES (?date, ?code, ?mg, ?ye)".
  QStringList cols{S("date"), S("code")}, marks{S("?date"), S("?code")};
  for (auto it = row.begin(); it != row.end(); ++it) {
    cols << it.key();
    marks << u'?' + it.key();
  }
  return S("INSERT INTO yejung (") + cols.join(S(", ")) + S(") VALUES (") + marks.join(S(", ")) + u')';
}

}  // namespace

QString 예정문구::이전자료(const QDate& 최초사용일자) {
  return S("최초사용일자(") + dates::text(최초사용일자) + S(") 이전 자료는 조회만 됩니다.");
}

예정쓰기::예정쓰기(DataRouter& router, const Globals& g, TrafficLog* log)
    : router_(router), connections_(router.connections()), g_(g), log_(log) {}

QString 예정쓰기::whereOne() const {
  return keys_ ? kWhereOne + S(" AND 법인코드 = ?corp AND 공장코드 = ?plant") : kWhereOne;
}

QVariantMap 예정쓰기::key(const QDate& date, int code) const {
  QVariantMap v{{S("date"), date}, {S("code"), code}};
  // The same test as in whereOne(): ?corp and ?plant stand in the text only when keys_ is set, and
  // their values are added only then.
  if (keys_) {
    v.insert(S("corp"), g_.V_법인코드);
    v.insert(S("plant"), g_.V_공장코드);
  }
  return v;
}

쓰기결과 예정쓰기::재계산(const QDate& date, int code) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  const 처리결과 r = yejung_apply(router_, date, code);
  // yejung_apply reports its error as plain text; it is wrapped in a QSqlError so that failed()
  // can describe and log it like the others.
  if (!r) return failed(예정문구::재계산실패, QSqlError(r.오류, {}, QSqlError::StatementError), S("yejung_apply"));
  return 완료(code);
}

// Empty text means the write is allowed. The cut-over day itself is refused and the day after it
// is the first that passes; without a valid cut-over date there is no lower limit. An invalid date
// is refused with the same message as one that is too early.
QString 예정쓰기::쓰기거절(const QDate& date) const {
  if (g_.viewOnly()) return 예정문구::조회만;
  if (!date.isValid()) return 예정문구::이전자료(g_.최초사용일자);
  if (g_.최초사용일자.isValid() && date <= g_.최초사용일자) return 예정문구::이전자료(g_.최초사용일자);
  return {};
}

쓰기결과 예정쓰기::refused(const QString& why) const {
  쓰기결과 r;
  r.결과 = 쓰기결과::종류::거절;
  r.메시지 = why;
  return r;
}

// The operator's message and the error description go into the result, while the traffic log, if
// there is one, gets the message with the driver's text. `where` names the step that failed.
쓰기결과 예정쓰기::failed(const QString& message, const QSqlError& e, const QString& where) const {
  쓰기결과 r;
  r.결과 = 쓰기결과::종류::실패;
  r.메시지 = message;
  r.오류 = 문장::오류설명(e, handles::nhnd1, where);
  if (log_) log_->editlog(message + S(": ") + e.text());
  return r;
}

쓰기결과 예정쓰기::insertNew(const QDate& date, const QVariantMap& row) {
  QSqlDatabase db = connections_.database(handles::nhnd1);
  const QString sql = insertText(row);
  for (int attempt = 0;; ++attempt) {
    QString why;
    // The number is read afresh on each pass. If two stations both read 7 and the other inserts
    // first, this insert fails, the count below finds 7 taken, and the next pass reads the number
    // after it.
    const std::optional<int> next = 예정번호::다음(db, date, &why);
    if (!next) return failed(예정문구::번호읽기실패, QSqlError(why, {}, QSqlError::StatementError), S("yejung code"));
    if (*next > 예정번호::최대) return refused(예정문구::번호초과);
    QVariantMap values = row;
    values.insert(S("date"), date);
    values.insert(S("code"), *next);
    const 문장::결과 ins = 문장::실행(db, sql, values, log_);
    if (ins) {
      return 완료(*next);
    }
    // Two stations numbering the same date at once: the key refuses the later
    // insert. When the number is now taken, the next one is tried; each such
    // refusal means another row took a number, so this ends by the last number.
    QVariant taken;
    // An insert that failed while its number is still free has another cause and is reported at
    // once; so is one whose count cannot be read. The limit on attempts keeps the loop finite.
    const bool collided = attempt < 예정번호::최대 &&
                          문장::값읽기(db, S("SELECT COUNT(*) FROM yejung") + kWhereOne,
                                       {{S("date"), date}, {S("code"), *next}}, &taken) &&
                          taken.toInt() > 0;
    if (!collided) return failed(예정문구::등록실패, ins.오류, S("yejung insert"));
  }
}

쓰기결과 예정쓰기::등록(const QDate& date, const 예정입력& in, const QString& mg) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  // `jan` starts equal to `ye`, because nothing has been shipped yet. The shipped volume, truck
  // count and status are not given and are left to the table.
  const QVariantMap row{
      {S("scode"), nn(in.거래처코드)}, {S("saho"), nn(in.거래처명)},
      {S("hcode"), nn(in.현장코드)},   {S("hyun"), nn(in.현장명)},
      {S("bcode"), nn(in.규격코드)},   {S("bhap"), nn(in.규격명)},
      {S("hon"), in.배합종류},         {S("ye"), in.예정량},
      {S("jan"), in.예정량},           {S("remk"), nn(in.비고)},
      {S("jagup"), nn(in.현장주소)},   {S("법인코드"), g_.V_법인코드},
      {S("공장코드"), g_.V_공장코드},  {S("mg"), nn(mg)},
  };
  return insertNew(date, row);
}

쓰기결과 예정쓰기::행등록(const QDate& date, QVariantMap columns) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  // insertNew sets date and number itself, and insertText would list them twice if the caller's
  // map still held them. The station's company keys replace any the caller passed.
  columns.remove(S("date"));
  columns.remove(S("code"));
  columns.insert(S("법인코드"), g_.V_법인코드);
  columns.insert(S("공장코드"), g_.V_공장코드);
  return insertNew(date, columns);
}

예정원본 예정원본::of(const 예정& row) {
  예정원본 p;
  p.상자.거래처코드 = row.scode.trimmed();
  p.상자.거래처명 = row.saho.trimmed();
  p.상자.현장코드 = row.hcode.trimmed();
  p.상자.현장명 = row.hyun.trimmed();
  p.상자.규격코드 = row.bcode.trimmed();
  p.상자.규격명 = row.bhap.trimmed();
  p.상자.비고 = row.remk.trimmed();
  p.상자.현장주소 = row.jagup.trimmed();
  p.상자.배합종류 = row.hon;
  // Rounded to two decimals as the boxes show it: 12.3456 becomes 12.35. Without this, an
  // untouched box would differ from the pick and be written.
  p.상자.예정량 = qRound64(row.ye * 100) / 100.0;
  p.mg = row.mg.trimmed();
  p.ch = qRound64(row.ch * 100) / 100.0;
  p.nuge = row.nuge;
  return p;
}

namespace {

// One box of a modification: its column, what it holds now and what it held
// at the pick.
struct 칸값 {
  // Also serves as the placeholder name: the new value is bound under the column's name, the
  // picked one under was_ plus that name.
  QString column;
  QVariant now, was;
  enum class 종류 { 글, 양, 수 } kind;
  // Volumes closer than 0.005 count as equal: 6.00 and 6.004 are the same, 6.00 and 6.01 are a
  // change. Texts are compared without surrounding blanks.
  bool 같음() const {
    switch (kind) {
      case 종류::글: return now.toString().trimmed() == was.toString().trimmed();
      case 종류::양: return qAbs(now.toDouble() - was.toDouble()) < 0.005;
      case 종류::수: return now.toInt() == was.toInt();
    }
    return false;
  }
  // The stored value is still the picked one.
  QString 조건() const {
    // The SQL counterpart of 같음(), with the same trimming and tolerance, so that a stored 6.004
    // still matches a picked 6.00. COALESCE lets a null column match a pick that was empty or 0.
    const QString p = S("?was_") + column;
    switch (kind) {
      case 종류::글: return S("RTRIM(LTRIM(COALESCE(") + column + S(", ''))) = ") + p;
      case 종류::양: return S("ABS(COALESCE(") + column + S(", 0) - ") + p + S(") < 0.005");
      case 종류::수: return S("COALESCE(") + column + S(", 0) = ") + p;
    }
    return {};
  }
  // Texts are trimmed here because the condition trims the stored side as well.
  QVariant 조건값() const { return kind == 종류::글 ? QVariant(was.toString().trimmed()) : was; }
};

// songjang carries these columns under the same names. `hon`, `ye`, `jagup` and `mg` are not among
// them, so a change of those leaves the tickets alone.
bool isTicketColumn(const QString& c) {
  static const QStringList ticket{S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap"), S("remk")};
  return ticket.contains(c);
}

}  // namespace

쓰기결과 예정쓰기::수정(const QDate& date, int code, const std::optional<예정원본>& picked, const 예정입력& in,
                        const QString& mg, std::optional<double> ch, std::optional<int> nuge) {
  // Each run is a complete 수정한번 with its own check, transaction and conditions, so nothing of a
  // broken-off run is carried over. A refusal is never repeated, only a failure whose error 다시할만함
  // accepts.
  return 다시쓰기::실행([&] { return 수정한번(date, code, picked, in, mg, ch, nuge); },
                        [](const 쓰기결과& r) { return r.결과 == 쓰기결과::종류::실패 && 다시쓰기::다시할만함(r.오류); });
}

쓰기결과 예정쓰기::수정한번(const QDate& date, int code, const std::optional<예정원본>& picked, const 예정입력& in,
                            const QString& mg, std::optional<double> ch, std::optional<int> nuge) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  using K = 칸값::종류;
  const 예정입력 was = picked ? picked->상자 : 예정입력{};
  const std::vector<칸값> boxes{
      {S("scode"), nn(in.거래처코드), was.거래처코드, K::글}, {S("saho"), nn(in.거래처명), was.거래처명, K::글},
      {S("hcode"), nn(in.현장코드), was.현장코드, K::글},     {S("hyun"), nn(in.현장명), was.현장명, K::글},
      {S("bcode"), nn(in.규격코드), was.규격코드, K::글},     {S("bhap"), nn(in.규격명), was.규격명, K::글},
      {S("hon"), in.배합종류, was.배합종류, K::수},           {S("ye"), in.예정량, was.예정량, K::양},
      {S("remk"), nn(in.비고), was.비고, K::글},              {S("jagup"), nn(in.현장주소), was.현장주소, K::글},
      {S("mg"), nn(mg), picked ? picked->mg : QString(), K::글},
  };
  // Points into `boxes`, which therefore must outlive it and stay unchanged. Without a pick there
  // is nothing to compare with and all boxes are taken.
  std::vector<const 칸값*> written;
  for (const 칸값& b : boxes)
    if (!picked || !b.같음()) written.push_back(&b);
  if (written.empty() && !ch && !nuge) {
    // Nothing the operator changed: nothing to write over anyone's change.
    return 완료(code);
  }

  QSqlDatabase db = connections_.database(handles::nhnd1);
  // Covers the schedule and its tickets: a return before commit() leaves neither change committed.
  ServerTransaction tx(connections_, handles::nhnd1);
  if (!tx.active()) return failed(예정문구::수정실패, QSqlError(tx.beginError(), {}, QSqlError::TransactionError),
                                  S("transaction"));

  // One map serves the UPDATE, the count and the ticket statement, so the values of a column are
  // bound only once.
  QVariantMap v = key(date, code);
  QStringList set, unchanged, ticketSet;
  bool yeWritten = false;
  for (const 칸값* b : written) {
    set << b->column + S(" = ?") + b->column;
    v.insert(b->column, b->now);
    if (picked) {
      // The condition is added for written boxes only. If this operator changed `remk` and another
      // station changed `hyun`, the save goes through and keeps both changes.
      unchanged << b->조건();
      v.insert(S("was_") + b->column, b->조건값());
    }
    if (b->column == QLatin1String("ye")) yeWritten = true;
    if (isTicketColumn(b->column)) ticketSet << b->column + S(" = ?") + b->column;
  }
  // `jan` follows `ye` and `ch` as the row will hold them.
  if (ch) {
    // Two bound values are never subtracted in SQL: the server could not tell their types.
    set << S("ch = ?ch") << (yeWritten ? S("jan = ?jan") : S("jan = COALESCE(ye, 0) - ?ch"));
    v.insert(S("ch"), *ch);
    // Used when `ye` is written too: a volume of 30 with 12 shipped gives 18. Otherwise the
    // statement takes the stored `ye`, which another station may have changed since the pick.
    v.insert(S("jan"), in.예정량 - *ch);
    if (picked) {
      unchanged << S("ABS(COALESCE(ch, 0) - ?was_ch) < 0.005");
      v.insert(S("was_ch"), picked->ch);
    }
  } else if (yeWritten) {
    // The stored `ch` is read by the statement itself, so a volume shipped since the pick is
    // counted: with `ye` set to 30 and 12 stored, `jan` becomes 18.
    set << S("jan = ?ye - COALESCE(ch, 0)");
  }
  if (nuge) {
    set << S("nuge = ?nuge");
    v.insert(S("nuge"), *nuge);
    if (picked) {
      unchanged << S("COALESCE(nuge, 0) = ?was_nuge");
      v.insert(S("was_nuge"), picked->nuge);
    }
  }
  QString where = whereOne();
  if (!unchanged.isEmpty()) where += S(" AND ") + unchanged.join(S(" AND "));
  const 문장::결과 up = 문장::실행(db, S("UPDATE yejung SET ") + set.join(S(", ")) + where, v, log_);
  if (!up) return failed(예정문구::수정실패, up.오류, S("yejung update"));
  if (up.행수 == 0) {
    QVariant n;
    // No row matched either because a picked value has moved or because the schedule is gone.
    // Counting by key alone, without the was_ conditions, tells the two apart.
    const bool there = 문장::값읽기(db, S("SELECT COUNT(*) FROM yejung") + whereOne(), v, &n) && n.toInt() > 0;
    return refused(there ? 예정문구::다른곳수정 : 예정문구::예정없음);
  }
  // Only what changed reaches the tickets: a ticket corrected on its own keeps
  // the columns this save did not change.
  if (!ticketSet.isEmpty()) {
    // Runs after the schedule's UPDATE has matched, so tickets are never rewritten for a save that
    // is refused.
    const 문장::결과 tickets = 문장::실행(db, S("UPDATE songjang SET ") + ticketSet.join(S(", ")) + whereOne(), v, log_);
    if (!tickets) return failed(예정문구::수정실패, tickets.오류, S("songjang update"));
  }
  QString why;
  if (!tx.commit(&why)) return failed(예정문구::수정실패, QSqlError(why, {}, QSqlError::TransactionError), S("commit"));
  return 완료(code);
}

쓰기결과 예정쓰기::상태변경(const QDate& date, int code, const QString& sta) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  QVariantMap v = key(date, code);
  // The text is stored as given; choosing a valid status is up to the caller.
  v.insert(S("sta"), sta);
  const 문장::결과 r =
      문장::실행(connections_.database(handles::nhnd1), S("UPDATE yejung SET STA_TIME = ?sta") + whereOne(), v, log_);
  if (!r) return failed(예정문구::상태실패, r.오류, S("yejung STA_TIME"));
  if (r.행수 == 0) return refused(예정문구::예정없음);
  return 완료(code);
}

쓰기결과 예정쓰기::출하없으면삭제(const QDate& date, int code) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  QSqlDatabase db = connections_.database(handles::nhnd1);
  const QVariantMap one = key(date, code);
  // With the volume test inside the DELETE, a ticket issued a moment earlier cannot slip in
  // between check and deletion. A null `ch` counts as nothing shipped.
  const 문장::결과 r = 문장::실행(db, S("DELETE FROM yejung") + whereOne() + S(" AND COALESCE(ch, 0) = 0"), one, log_);
  if (!r) return failed(예정문구::삭제실패, r.오류, S("yejung delete"));
  if (r.행수 == 0) {
    QVariant n;
    // The row is still there when its shipped volume stopped the deletion; otherwise it was
    // already gone.
    const bool there = 문장::값읽기(db, S("SELECT COUNT(*) FROM yejung") + whereOne(), one, &n) && n.toInt() > 0;
    return refused(there ? 예정문구::출하있음 : 예정문구::예정없음);
  }
  return 완료(code);
}

쓰기결과 예정쓰기::송장취소후삭제(const QDate& date, int code) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  QSqlDatabase db = connections_.database(handles::nhnd1);
  ServerTransaction tx(connections_, handles::nhnd1);
  if (!tx.active()) return failed(예정문구::삭제실패, db.lastError(), S("transaction"));
  QVariantMap v = key(date, code);
  v.insert(S("word"), S("삭제"));
  // The tickets are kept as rows and only marked, so they outlast the schedule they belong to.
  const 문장::결과 cancel = 문장::실행(db, S("UPDATE songjang SET CHEK = 1, CHEK_CONT = ?word") + whereOne(), v, log_);
  if (!cancel) return failed(예정문구::삭제실패, cancel.오류, S("songjang CHEK"));
  const 문장::결과 del = 문장::실행(db, S("DELETE FROM yejung") + whereOne(), v, log_);
  if (!del) return failed(예정문구::삭제실패, del.오류, S("yejung delete"));
  // By now the tickets are marked, but returning without commit() means the marks are not
  // committed when there was no schedule to delete.
  if (del.행수 == 0) return refused(예정문구::예정없음);
  QString why;
  if (!tx.commit(&why)) return failed(예정문구::삭제실패, QSqlError(why, {}, QSqlError::TransactionError), S("commit"));
  return 완료(code);
}

쓰기결과 예정쓰기::송장과함께삭제(const QDate& date, int code) {
  if (const QString no = 쓰기거절(date); !no.isEmpty()) return refused(no);
  QSqlDatabase db = connections_.database(handles::nhnd1);
  ServerTransaction tx(connections_, handles::nhnd1);
  if (!tx.active()) return failed(예정문구::삭제실패, db.lastError(), S("transaction"));
  const QVariantMap v = key(date, code);
  const 문장::결과 del = 문장::실행(db, S("DELETE FROM yejung") + whereOne(), v, log_);
  if (!del) return failed(예정문구::삭제실패, del.오류, S("yejung delete"));
  // The schedule goes first, so that a missing one is refused before any ticket is deleted.
  if (del.행수 == 0) return refused(예정문구::예정없음);
  const 문장::결과 tickets = 문장::실행(db, S("DELETE FROM songjang") + whereOne(), v, log_);
  if (!tickets) return failed(예정문구::삭제실패, tickets.오류, S("songjang delete"));
  QString why;
  if (!tx.commit(&why)) return failed(예정문구::삭제실패, QSqlError(why, {}, QSqlError::TransactionError), S("commit"));
  return 완료(code);
}

쓰기결과 예정쓰기::이월(const 예정& from, const QDate& to) {
  // Only the target date is checked. The source row is read and not changed, so a schedule from a
  // date closed to writing can still be carried over.
  if (const QString no = 쓰기거절(to); !no.isEmpty()) return refused(no);
  const QVariantMap row{
      {S("scode"), nn(from.scode)},
      {S("saho"), nn(from.saho)},
      {S("hcode"), nn(from.hcode)},
      {S("hyun"), nn(from.hyun)},
      {S("bcode"), nn(from.bcode)},
      {S("bhap"), nn(from.bhap)},
      {S("remk"), nn(from.remk)},
      {S("jagup"), nn(from.jagup)},
      {S("hon"), 0},
      {S("ye"), 0.0},
      {S("jan"), 0.0},
      {S("법인코드"), g_.V_법인코드},
      {S("공장코드"), g_.V_공장코드},
  };
  return insertNew(to, row);
}

std::optional<QString> 예정쓰기::고객구분(const QString& scode, QString* error) {
  QVariant mg;
  // Asks the nhnd connection, not the nhnd1 of the writes. The stored code is right-trimmed and
  // the given one trimmed, so padding does not prevent a match.
  const 문장::결과 r = 문장::값읽기(connections_.database(handles::nhnd),
                                    S("SELECT d11_mgcode FROM pdmx110 WHERE RTRIM(d11_code) = ?code"),
                                    {{S("code"), scode.trimmed()}}, &mg);
  if (!r) {
    if (error) *error = r.오류.text();
    return std::nullopt;
  }
  // Null becomes empty text, which keeps "no class" distinct from the nullopt of a failed read.
  return mg.isNull() ? QString() : mg.toString().trimmed();
}
