/*
 * Copies own tables to the backup server as the button list in 단추들 describes them. 실행 finds the
 * button by its caption, refuses view-only use and a bad range, opens the backup connection and,
 * where the button asks for it, has the operator confirm before dates already there are replaced.
 * It then calls copyTable for the button's tables in turn, which holds the own rows in memory and
 * replaces those on the backup in one transaction per table. 일괄실행 asks once and sends a fixed list
 * of captions through 실행.
 */
#include "office/legacy/backup_transfer.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/core/dates.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/data_router.h"
#include "office/legacy/legacy_error.h"
#include "schedules/schedule_writes.h"

#define S QStringLiteral

namespace {

QString dotted(const QDate& d) { return d.toString(S("yyyy.MM.dd")); }

// A text column is compared as text, which orders "YYYY.MM.DD" as dates because year, month and
// day have fixed widths.
QVariant bound(const 백업단추& b, const QDate& d) { return b.날짜글 ? QVariant(dotted(d)) : QVariant(d); }

// A date the backup returned, written as the messages write dates.
QString shownDate(const QVariant& v) {
  QDate d = v.toDate();
  // Cutting to ten characters removes a time part; a value that no form fits is shown as it came.
  if (!d.isValid()) d = dates::parse(v.toString().left(10));
  if (!d.isValid()) d = QDate::fromString(v.toString().left(10), S("yyyy-MM-dd"));
  return d.isValid() ? dotted(d) : v.toString();
}

}  // namespace

const std::vector<백업단추>& 백업전송::단추들() {
  // The values stand in the field order of 백업단추. An entry that ends after its tables has no range
  // column, so its tables are copied whole. 주문서 is the one entry with text dates, and the one
  // ranged entry that replaces its range without the existence question.
  static const std::vector<백업단추> buttons = {
      {S("거래처"), true, {{S("pdmx110"), S("거래처데이터 전송 에러")}}},
      {S("현장"), true, {{S("pdmx165"), S("현장데이터 전송 에러")}}},
      {S("담당자"), true, {{S("pdmx150"), S("담당자데이터 전송 에러")}}},
      {S("이월"), true, {{S("pdmx0001"), S("이월데이터 전송 에러")}}},
      {S("주문서"), true, {{S("K18A"), S("주문서데이터 전송 에러")}}, S("D18_FSTDAY"), true, false, S("주문서")},
      {S("판매"), true, {{S("pdmx310"), S("판매데이터 전송 에러")}}, S("d31_date"), false, true, S("판매"),
       S("기존 판매 조회 실패")},
      {S("수금"), true, {{S("pdmx320"), S("수금데이터 전송 에러")}}, S("d32_date"), false, true, S("수금"),
       S("기존 수금 조회 실패")},
      {S("차량"), false, {{S("car"), S("차량데이터 전송 에러")}}},
      {S("시/골/혼"),
       false,
       {{S("siment"), S("시멘트데이터 전송 에러")},
        {S("goljae"), S("골재데이터 전송 에러")},
        {S("honhwa"), S("혼화제데이터 전송 에러")}}},
      {S("예정"), false, {{S("yejung"), S("예정데이터 전송 에러")}}, S("date"), false, true, S("예정"),
       S("기존 예정 조회 실패")},
      {S("송장"), false, {{S("songjang"), S("송장데이터 전송 에러")}}, S("date"), false, true, S("송장"),
       S("기존 송장 조회 실패")},
  };
  return buttons;
}

const 백업단추* 백업전송::단추(const QString& caption) {
  // The list is static, so the returned pointer stays valid after the call.
  for (const 백업단추& b : 단추들())
    if (b.글 == caption) return &b;
  return nullptr;
}

const QStringList& 백업전송::일괄순서() {
  // The captions must equal those in 단추들 exactly: 실행 returns false without a message for one it
  // does not find.
  static const QStringList order = {S("거래처"), S("현장"), S("담당자"), S("차량"), S("시/골/혼"), S("이월"), S("주문서")};
  return order;
}

bool 백업전송::보임(const WorkFolder& folder) {
  return folder.exists(S("test.txt")) || folder.exists(S("pdmx.txt"));
}

bool 백업전송::실행(const QString& caption, const QDate& first, const QDate& last) {
  const 백업단추* b = 단추(caption);
  if (!b) return false;
  if (e_.g.viewOnly()) {
    e_.dialogs.show({예정문구::조회만, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // A button without a range column ignores both dates, so an invalid range does not stop it.
  const bool ranged = !b->날짜칸.isEmpty();
  if (ranged && (!first.isValid() || !last.isValid() || first > last)) {
    e_.dialogs.show({백업문구::거꾸로, 백업문구::확인, DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  const QString own = b->매출 ? handles::nhnd : handles::nhnd1;
  const QString backup = b->매출 ? handles::bnhnd : handles::bnhnd1;
  QString why;
  if (!e_.openBackup || !e_.openBackup(b->매출, &why)) {
    if (e_.log) e_.log->editlog(S("backup server not opened: ") + why);
    e_.dialogs.show({백업문구::연결실패, b->표들.front().실패제목, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  // The backup connection serves this button only.
  struct Closer {
    Connections& c;
    QString h;
    // Runs on every return below; the queries live in inner scopes or in copyTable and are gone
    // before the connection closes.
    ~Closer() { c.close(h); }
  } closer{e_.connections, backup};

  if (b->존재확인) {
    const 백업표& t = b->표들.front();
    QSqlQuery q(e_.connections.database(backup));
    // MAX gives one row even for an empty range, then with NULL, and the question is skipped.
    const QString sql = S("SELECT MAX(%1) FROM %2 WHERE %1 >= ? AND %1 <= ?").arg(b->날짜칸, t.표);
    q.prepare(sql);
    q.addBindValue(bound(*b, first));
    q.addBindValue(bound(*b, last));
    if (!q.exec()) {
      레거시오류::보이기(e_.dialogs, e_.log, b->조회실패제목, q.lastError(), backup, sql,
                       e_.connections.database(backup));
      return false;
    }
    // The latest date the backup already holds names the question.
    if (q.next() && !q.value(0).isNull()) {
      const QString text = dotted(first) + S(" ~ ") + shownDate(q.value(0)) + S(" 기간 ") + b->낱말 +
                           S(" 데이터가 있습니다. 진행하시겠습니까?");
      if (!e_.dialogs.yesDeleting(text, 백업문구::확인)) return false;
    }
  }
  // Tables already copied stay replaced: when `goljae` fails, `siment` is committed and `honhwa`
  // untouched.
  for (const 백업표& t : b->표들)
    if (!copyTable(*b, t, own, backup, first, last)) return false;  // the tables after it stay as they were
  if (ranged)
    e_.dialogs.inform(dotted(first) + S(" ~ ") + dotted(last) + u' ' + b->낱말 + S(" 전송 완료"));
  else if (b->글 == S("이월"))
    e_.dialogs.inform(백업문구::이월완료);
  return true;
}

bool 백업전송::copyTable(const 백업단추& b, const 백업표& t, const QString& own, const QString& backup,
                      const QDate& first, const QDate& last) {
  const bool ranged = !b.날짜칸.isEmpty();
  const QString where = ranged ? S(" WHERE %1 >= ? AND %1 <= ?").arg(b.날짜칸) : QString();
  // The own rows first: nothing on the backup changes when they cannot be read.
  QSqlQuery read(e_.connections.database(own));
  read.setForwardOnly(true);
  const QString select = S("SELECT * FROM ") + t.표 + where;
  read.prepare(select);
  if (ranged) {
    read.addBindValue(bound(b, first));
    read.addBindValue(bound(b, last));
  }
  if (!read.exec()) {
    레거시오류::보이기(e_.dialogs, e_.log, t.실패제목, read.lastError(), own, select, e_.connections.database(own));
    return false;
  }
  // The column names come from the own table and are written out in the insert, so the backup may
  // order its columns differently but must have all of them.
  const QSqlRecord rec = read.record();
  std::vector<QVariantList> rows;
  while (read.next()) {
    QVariantList row;
    row.reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i) row.append(read.value(i));
    rows.push_back(std::move(row));
  }
  // `next` returns false at the end and on an error alike. Without this check a read cut short
  // would pass for the whole table, and the backup's rows would be replaced by a part of them.
  if (read.lastError().isValid()) {
    레거시오류::보이기(e_.dialogs, e_.log, t.실패제목, read.lastError(), own, select, e_.connections.database(own));
    return false;
  }

  QSqlDatabase db = e_.connections.database(backup);
  const SqlDialect dialect = e_.connections.dialect(backup);
  ServerTransaction tx(e_.connections, backup);
  auto fail = [&](const QSqlQuery& q, const QString& sql) {
    const QSqlError error = q.lastError();
    // Rolled back before the box is shown, so the transaction does not stay open behind it.
    tx.rollback();
    레거시오류::보이기(e_.dialogs, e_.log, t.실패제목, error, backup, sql, db);
    return false;
  };
  QSqlQuery q(db);
  if (!tx.active()) return fail(q, S("BEGIN"));
  // The same condition as the read, so exactly the copied range is cleared. When the own table has
  // no rows there, nothing is inserted and the backup's range ends up empty.
  const QString del = S("DELETE FROM ") + t.표 + where;
  q.prepare(del);
  if (ranged) {
    q.addBindValue(bound(b, first));
    q.addBindValue(bound(b, last));
  }
  if (!q.exec()) return fail(q, del);
  QStringList columns, marks;
  for (int i = 0; i < rec.count(); ++i) {
    columns << dialect.quote(rec.fieldName(i));
    marks << S("?");
  }
  const QString insert =
      S("INSERT INTO ") + t.표 + S(" (") + columns.join(S(", ")) + S(") VALUES (") + marks.join(S(", ")) + u')';
  QSqlQuery ins(db);
  if (!ins.prepare(insert)) return fail(ins, insert);
  for (const QVariantList& row : rows) {
    // Positions match the column list because both follow the order of `rec`.
    for (int i = 0; i < row.size(); ++i) ins.bindValue(i, row[i]);
    if (!ins.exec()) return fail(ins, insert);
  }
  QString err;
  if (!tx.commit(&err)) {
    레거시오류::보이기(e_.dialogs, e_.log, t.실패제목, QSqlError(err, {}, QSqlError::TransactionError), backup,
                     S("COMMIT"), db);
    return false;
  }
  return true;
}

void 백업전송::일괄실행(const QDate& first, const QDate& last) {
  if (!e_.dialogs.yesDeleting(백업문구::일괄질문, 백업문구::확인)) return;
  // Results are ignored, so a failure does not stop the next button. Of these seven only 주문서, the
  // last, uses the dates: a reversed range stops that one after the others have run.
  for (const QString& caption : 일괄순서()) 실행(caption, first, last);
}
