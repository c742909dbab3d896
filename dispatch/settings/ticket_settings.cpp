/*
 * Reads, writes and formats the fields of one settings record for the boxes that edit it. Three
 * fixed lists give each field its caption, mask and number flag; find searches them, and 쓰기
 * refuses a field that none of them holds. Reading takes the table's first record and writing
 * updates its first record number. 배치수읽기 goes past the boxes and copies the two batch volumes into
 * the globals.
 */
#include "dispatch/settings/ticket_settings.h"

#include "app/local/local_tables.h"

namespace {

송장설정기록::항목 text(const char* field, const char* caption) {
  return {QString::fromUtf8(field), QString::fromUtf8(caption), QString(), false};
}
송장설정기록::항목 number(const char* field, const char* caption, const char* mask = "") {
  return {QString::fromUtf8(field), QString::fromUtf8(caption), QString::fromUtf8(mask), true};
}

}  // namespace

const std::vector<송장설정기록::항목>& 송장설정기록::송장항목() {
  // Built on the first call and kept until the program ends, so the pointers that find returns
  // into these lists stay valid.
  static const std::vector<항목> items{
      number("air1", "공기량(%)", "9.9"), number("air2", "±", "9.9"), number("yum", "염화물"),
      text("출하자", "출 하 자"),         text("표특", "표특구분"),   text("모래", "모  래"),
      text("비고1", "비    고")};
  return items;
}

const std::vector<송장설정기록::항목>& 송장설정기록::지정항목() {
  static const std::vector<항목> items{text("시멘c", "시멘트 회사명"), text("골재c", "굵은골재 산지"),
                                       text("잔골c", "잔골재 산 지"), text("혼화c", "혼화제 회사명"),
                                       text("기타", "기        타")};
  return items;
}

const std::vector<송장설정기록::항목>& 송장설정기록::배치항목() {
  static const std::vector<항목> items{number("배치수1", "1호기"), number("배치수2", "2호기")};
  return items;
}

const 송장설정기록::항목* 송장설정기록::find(const QString& field) {
  for (const auto* list : {&송장항목(), &지정항목(), &배치항목()})
    for (const 항목& i : *list)
      if (i.field == field) return &i;
  return nullptr;
}

QVariantMap 송장설정기록::읽기(QString* error) const {
  LocalTable t = store_.table(localtables::hoching, error);
  if (!t.valid()) return {};
  return t.first(error);
}

bool 송장설정기록::쓰기(const QString& field, const QString& typed, QString* error) {
  const 항목* item = find(field);
  if (!item) {
    if (error) *error = QStringLiteral("no setting ") + field;
    return false;
  }
  LocalTable t = store_.table(localtables::hoching, error);
  if (!t.valid()) return false;
  QString why;
  const std::vector<int> recnos = t.recnos(false, &why);
  // No record number means a failed read or an empty table; why is filled in the first case and
  // tells the two messages apart.
  if (recnos.empty()) {
    // The record is site data entered here; a missing one is not made up.
    if (error) *error = why.isEmpty() ? localtables::hoching + QStringLiteral(": 설정 레코드가 없습니다") : why;
    return false;
  }
  const QVariant value = item->number ? QVariant(typed.trimmed().toDouble()) : QVariant(typed);
  return t.update(recnos.front(), {{field, value}}, error);
}

// Under the mask "9.9" a stored 5 shows as "5.0", so the digit after the point is there. Without a
// mask 6 shows as "6" and 0.30 as "0.3".
QString 송장설정기록::표시(const 항목& item, const QVariant& stored) {
  if (!item.number) return stored.toString().trimmed();
  const double v = stored.toDouble();
  if (item.mask == QLatin1String("9.9")) return QString::number(v, 'f', 1);
  // Volumes and the chloride keep the decimals they have, without trailing zeros.
  return QString::number(v, 'g', 10);
}

bool 송장설정기록::배치수읽기(LocalStore& store, Globals& g, QString* error) {
  LocalTable t = store.table(localtables::hoching, error);
  if (!t.valid()) return false;
  QString why;
  const QVariantMap r = t.first(&why);
  if (!why.isEmpty() || r.isEmpty()) {
    if (error) *error = why;
    return false;
  }
  g.bp_cnt = r.value(QStringLiteral("배치수1")).toDouble();
  g.bp_cnt2 = r.value(QStringLiteral("배치수2")).toDouble();
  return true;
}
