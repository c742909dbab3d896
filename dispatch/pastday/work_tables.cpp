/*
 * Fixes the column order of the past-day viewer's two work tables and copies the rows of another
 * cursor into it. Both field lists are built on first use and returned by reference after that.
 * 옮겨담기 and 빈표 take such a list, so a filled table and an empty one have the same columns.
 */
#include "dispatch/pastday/work_tables.h"

namespace 지난출하표 {

const QStringList& 송장필드() {
  static const QStringList f{
      "CODE",    "SCODE",  "SAHO",   "HCODE",  "HYUN",   "BCODE",  "BHAP",      "HON",      "TIME",
      "DATE",    "CNO",    "NAME",   "CONO",   "LUBE",   "YE",     "NUGE2",     "CHEK",     "NUGE1",
      "DANGA",   "MG",     "MOLTAL", "MOLLUBE", "BNO",   "HONHWA", "GOL",       "SIMEN",    "PRT",
      "M_BCODE", "M_BHAP", "CHEK_CONT", "F_CARNOL", "S_GER", "S_HYUN", "REMK",  "ORDER_NO"};
  return f;
}

const QStringList& 예정필드() {
  static const QStringList f{"code",   "scode",  "saho",   "hcode",    "hyun",  "bcode", "bhap",     "hon",
                             "ye",     "ch",     "jan",    "nuge",     "date",  "remk",  "jagup",    "mg",
                             "honhwa", "gol",    "gno",    "simen",    "sno",   "fly",   "f_time",   "f_carno",
                             "STA_TIME", "prt",  "order_no", "spc_time", "slag", "car_text"};
  return f;
}

Cursor 빈표(const QStringList& fields) { return Cursor(fields); }

Cursor 옮겨담기(const Cursor& source, const QStringList& fields) {
  Cursor out(fields);
  std::vector<int> at;
  // Columns are looked up once, before the rows: a source with columns CNO, CODE copied to CODE,
  // CNO gives at = {1, 0}. A negative index becomes a null value, which keeps the later columns in
  // place.
  for (const QString& f : fields) at.push_back(source.columnIndex(f));
  out.reserve(source.rowCount());
  for (int r = 0; r < source.rowCount(); ++r) {
    const QVariantList& row = source.row(r);
    QVariantList values;
    values.reserve(fields.size());
    for (int i : at) values << (i >= 0 ? row.at(i) : QVariant());
    out.appendRow(values);
  }
  return out;
}

}  // namespace 지난출하표
