/*
 * Prints a reissued ticket by gathering its values in a map, storing them in the first record of a
 * local buffer table and printing from that record. 인쇄 runs the chain: 버퍼 merges the ticket with
 * schedule, mix, previous trucks and plate prefix, 버퍼기록 stores the result, and 출력 reads it back
 * and picks raw output, printer or preview. Failed lookups are logged and leave blanks, while a
 * failed buffer write or output is returned to the caller. The mix design travels beside the
 * record as side data.
 */
#include "tickets/status/reissue_print.h"

#include "app/core/text.h"
#include "app/local/local_tables.h"
#include "app/print/layout_printer.h"
#include "app/print/print_settings.h"
#include "app/station.h"
#include "tickets/status/ticket_status.h"

namespace {

// A null or empty cursor gives an empty map. The values are copied out, so the result does not
// depend on the cursor afterwards.
QVariantMap firstRow(const Cursor* c) {
  QVariantMap out;
  if (!c || c->isEmpty()) return out;
  for (const QString& col : c->columns()) out.insert(col, c->value(0, col));
  return out;
}

}  // namespace

// An exact name wins over one differing only in case, and the slower scan runs only when there is
// no exact match. A missing column gives an invalid QVariant, which converts to 0 or empty text
// and which 버퍼기록 uses to leave a field out.
QVariant 재발행인쇄::값(const QVariantMap& row, const QString& name) {
  auto it = row.constFind(name);
  if (it != row.constEnd()) return it.value();
  for (auto i = row.constBegin(); i != row.constEnd(); ++i)
    if (i.key().compare(name, Qt::CaseInsensitive) == 0) return i.value();
  return {};
}

// A ticket without a prt column converts to 0 and so takes "SONG30".
QString 재발행인쇄::양식(const QVariantMap& ticket) {
  return 값(ticket, QStringLiteral("prt")).toInt() == 0 ? QStringLiteral("SONG30") : QStringLiteral("SONG31");
}

// Only the first character after trimming counts: "12" gives "001" just as "1" does, and empty
// text gives "000".
QString 재발행인쇄::배합셋(const QString& mmsx) {
  const QString first = mmsx.trimmed().left(1);
  return QStringLiteral("%1").arg(first.isEmpty() ? 0 : int(text::leadingNumber(first)), 3, 10, QChar(u'0'));
}

// Finds the earlier trucks by two different orders, ticket number for the last three and running
// truck count for f_carno. It also stores the three in the globals, so a call changes shared
// state.
QVariantMap 재발행인쇄::이전차량(const QVariant& date, int code, int cono, int nuge1) {
  // A missing row leaves its values blank; a failed read is noted in the log
  // and printed the same way, since the ticket itself is stored already.
  QString jcar[4] = {{}, QString(4, u' '), QString(4, u' '), QString(4, u' ')};
  QString jname[4] = {{}, QString(5, u' '), QString(5, u' '), QString(5, u' ')};
  QString fcar;
  const 처리결과 prev = s_.router.데이타처리("cno, name, cono, chek, nuge1", "songjang", "date = ?d AND code = ?code",
                                             OrderBy("cono"), QStringLiteral("t_jun_car"), QStringLiteral("R"),
                                             {{QStringLiteral("d"), date}, {QStringLiteral("code"), code}});
  if (!prev.ok()) {
    s_.log.editlog(QStringLiteral("재발행 이전차량: ") + prev.오류);
  } else {
    const auto rows = s_.cursors.get(QStringLiteral("t_jun_car"));
    int n = 1;
    // Rows come in ascending ticket number, so walking backwards meets the nearest first. For
    // ticket 6 with 4 not counting, indexes 1 to 3 receive 5, 3 and 2.
    for (int r = rows->rowCount() - 1; r >= 0 && n <= 3; --r) {
      if (rows->value(r, QStringLiteral("cono")).toInt() >= cono) continue;
      if (!송장상태::집계(rows->value(r, QStringLiteral("chek")).toInt())) continue;
      jcar[n] = rows->value(r, QStringLiteral("cno")).toString();
      jname[n] = rows->value(r, QStringLiteral("name")).toString();
      ++n;
    }
    int best = -1;
    for (int r = 0; r < rows->rowCount(); ++r) {
      const int n1 = rows->value(r, QStringLiteral("nuge1")).toInt();
      // Keeps the highest running count strictly below the ticket's. For count 5 among 2, 4, 4 and
      // 7 the first 4 wins, which is the lower ticket number. This test excludes only status 1,
      // unlike the counting test above.
      if (rows->value(r, QStringLiteral("chek")).toInt() == 1 || n1 >= nuge1 || n1 <= best) continue;
      best = n1;
      fcar = rows->value(r, QStringLiteral("cno")).toString();
    }
  }
  for (int i = 1; i <= 3; ++i) {
    // The globals hold the nearest truck at index 1, the reverse of the returned fields, where the
    // nearest has suffix 3.
    s_.g.jun1_car[size_t(i)] = jcar[i];
    s_.g.jun1_name[size_t(i)] = jname[i];
  }
  return {{QStringLiteral("j_cno1"), jcar[3]}, {QStringLiteral("j_name1"), jname[3]},
          {QStringLiteral("j_cno2"), jcar[2]}, {QStringLiteral("j_name2"), jname[2]},
          {QStringLiteral("j_cno3"), jcar[1]}, {QStringLiteral("j_name3"), jname[1]},
          {QStringLiteral("f_carno"), fcar}};
}

QVariantMap 재발행인쇄::규격값(const QString& bcode, bool materials) {
  const 처리결과 spec = s_.router.데이타처리(
      "d14_code, 비고2, 비고1, 공기량1, 공기량2, 시멘트종류, 염화물, honhwa, ks구분", "pdmx140", "d14_code = ?c",
      QStringLiteral("t_pdmx140_re"), QStringLiteral("R"), {{QStringLiteral("c"), bcode.trimmed()}});
  if (!spec.ok()) s_.log.editlog(QStringLiteral("재발행 규격: ") + spec.오류);
  // A failed read and an unknown mix both end as an empty row, from which the numbers below become
  // 0 and the texts blank.
  const auto row = firstRow(spec.ok() ? s_.cursors.get(QStringLiteral("t_pdmx140_re")).get() : nullptr);
  auto text = [&](const char* name) { return 값(row, QString::fromUtf8(name)).toString(); };
  auto number = [&](const char* name) { return text(name).trimmed().toDouble(); };
  // The row is checked for being empty before ks구분 is read, because a missing value also converts
  // to 0 and would print "KS" for an unknown mix.
  QVariantMap out{
      {QStringLiteral("air1"), number("공기량1")},
      {QStringLiteral("air2"), number("공기량2")},
      {QStringLiteral("yum"), number("염화물")},
      // The standard mark prints "KS" for a mix made to the standard (stored 0).
      {QStringLiteral("KS구분"),
       !row.isEmpty() && 값(row, QStringLiteral("ks구분")).toInt() == 0 ? QStringLiteral("KS") : QString()}};
  if (materials) {
    out.insert(QStringLiteral("gol"), text("비고2").trimmed());
    out.insert(QStringLiteral("simen"), text("시멘트종류"));
    out.insert(QStringLiteral("fly"), text("비고1").trimmed());
    out.insert(QStringLiteral("honhwa"), text("honhwa"));
  }
  return out;
}

// The number is trimmed before the lookup. A failed read is logged and gives the same empty map as
// an unknown truck.
QVariantMap 재발행인쇄::차량(const QString& cno) {
  const 처리결과 car = s_.router.데이타처리("cno, name, rem", "car", "cno = ?cno", QStringLiteral("t_car_re"),
                                            QStringLiteral("R"), {{QStringLiteral("cno"), cno.trimmed()}});
  if (!car.ok()) s_.log.editlog(QStringLiteral("재발행 차량: ") + car.오류);
  return firstRow(car.ok() ? s_.cursors.get(QStringLiteral("t_car_re")).get() : nullptr);
}

QVariantMap 재발행인쇄::예정값(const QVariant& date, int code) {
  const 처리결과 line = s_.router.데이타처리("h_tel, s_tel, s_ger, slag, hon", "yejung", "date = ?d AND code = ?code",
                                             QStringLiteral("t_yejung_re"), QStringLiteral("R"),
                                             {{QStringLiteral("d"), date}, {QStringLiteral("code"), code}});
  if (!line.ok()) s_.log.editlog(QStringLiteral("재발행 예정: ") + line.오류);
  QVariantMap row = firstRow(line.ok() ? s_.cursors.get(QStringLiteral("t_yejung_re")).get() : nullptr);
  // Returning the empty map lets 버퍼 overwrite nothing, so the ticket's own columns stay as they
  // are.
  if (row.isEmpty()) return row;
  // The slag line is a share of the cement kept as a number: none prints blank.
  const QVariant slag = 값(row, QStringLiteral("slag"));
  bool number = false;
  const double share = slag.toString().trimmed().toDouble(&number);
  QVariantMap out;
  for (const char* c : {"h_tel", "s_tel", "s_ger", "hon"}) out.insert(QString::fromLatin1(c), 값(row, QString::fromLatin1(c)));
  // "30.0" prints as "30" and "0.00" as blank, while text that is not a number is kept trimmed.
  out.insert(QStringLiteral("slag"), number ? (share == 0 ? QString() : QString::number(share, 'g', 10))
                                            : slag.toString().trimmed());
  return out;
}

// The design is looked up by the mix set from the globals and the leading number of the mix code;
// a failed read is logged and gives an empty map.
QVariantMap 재발행인쇄::배합설계(const QString& bcode) {
  // The mix design rows the layout reads, of the mix set chosen on the console.
  const 처리결과 mde = s_.router.데이타처리("*", "mdesign", "msx = ?msx AND code = ?code", QStringLiteral("mde_data3"),
                                            QStringLiteral("R"),
                                            {{QStringLiteral("msx"), 배합셋(s_.g.mmsx)},
                                             {QStringLiteral("code"), int(text::leadingNumber(bcode.trimmed()))}});
  if (!mde.ok()) s_.log.editlog(QStringLiteral("재발행 배합설계: ") + mde.오류);
  return firstRow(mde.ok() ? s_.cursors.get(QStringLiteral("mde_data3")).get() : nullptr);
}

QVariantMap 재발행인쇄::버퍼(const QVariantMap& ticket, QVariantMap* mixDesign, QString* error) {
  // Starts from the ticket, and each later insert replaces a value of the same name, so schedule,
  // mix and previous-truck values take precedence over the ticket's columns.
  QVariantMap b = ticket;
  const QVariantMap line = 예정값(값(ticket, QStringLiteral("date")), 값(ticket, QStringLiteral("code")).toInt());
  for (auto it = line.begin(); it != line.end(); ++it) b.insert(it.key(), it.value());
  const QString bcode = 값(ticket, QStringLiteral("bcode")).toString().trimmed();
  const QVariantMap spec = 규격값(bcode, true);
  for (auto it = spec.begin(); it != spec.end(); ++it) b.insert(it.key(), it.value());
  if (mixDesign) *mixDesign = 배합설계(bcode);
  const QVariantMap prev =
      이전차량(값(ticket, QStringLiteral("date")), 값(ticket, QStringLiteral("code")).toInt(),
               값(ticket, QStringLiteral("cono")).toInt(), 값(ticket, QStringLiteral("nuge1")).toInt());
  for (auto it = prev.begin(); it != prev.end(); ++it) b.insert(it.key(), it.value());
  b.insert(QStringLiteral("carnum"),
           값(차량(값(ticket, QStringLiteral("cno")).toString()), QStringLiteral("rem")).toString());
  // Failures of the lookups above go to the log and not to the caller, so the error text is always
  // empty on return.
  if (error) error->clear();
  return b;
}

bool 재발행인쇄::버퍼기록(LocalStore& local, const QVariantMap& values, QString* error) {
  LocalTable buffer = local.table(localtables::song3_prt);
  if (!buffer.valid()) {
    if (error) *error = QStringLiteral("송장 인쇄 버퍼(SONG3_PRT)를 열 수 없습니다");
    return false;
  }
  QVariantMap fields;
  for (const QString& f : buffer.fieldNames()) {
    // Only names known to the buffer table are taken, and a field without a value is left out of
    // the update instead of being set blank.
    const QVariant v = 값(values, f);
    if (v.isValid()) fields.insert(f, v);
  }
  const std::vector<int> recnos = buffer.recnos();
  // The first record is used again for each print, and one is appended only to an empty table. If
  // that append gives no valid number, the update is not attempted.
  const int recno = recnos.empty() ? buffer.append({}, error) : recnos.front();
  return recno > 0 && buffer.update(recno, fields, error);
}

// Layouts reach these values by the side record names, so renaming a key here would cut off the
// fields that refer to it.
void 재발행인쇄::곁자료(PrintData& data, Station& station, const QVariantMap& mixDesign, const QString& mark) {
  data.side[QStringLiteral("mde")] = mixDesign;
  data.side[QStringLiteral("hoching")] = station.local.table(localtables::hoching).first();
  data.side[QStringLiteral("station")] = QVariantMap{{QStringLiteral("nname_tel"), station.g.nname_tel}};
  data.side[QStringLiteral("발행")] = QVariantMap{{QStringLiteral("구분"), mark}};
}

bool 재발행인쇄::출력(const QString& layout, const QVariantMap& mixDesign, bool preview, QString* error,
                      const QString& mark, QString* where) {
  if (where) where->clear();
  LocalTable buffer = s_.local.table(localtables::song3_prt);
  const QVariantMap record = buffer.valid() ? buffer.first(error) : QVariantMap();
  // The record is read back from the table, so a value that has no field in the buffer does not
  // reach the layout through it.
  if (record.isEmpty()) {
    // A reason already given by the read is kept; the general text only fills an empty one.
    if (error && error->isEmpty()) *error = QStringLiteral("송장 인쇄 버퍼(SONG3_PRT)를 열 수 없습니다");
    return false;
  }
  PrintData data = PrintData::ofRecord(record);
  곁자료(data, s_, mixDesign, mark);
  // Raw output is considered only with the switch at 1. Any other value prints nothing on paper
  // and leaves just the preview.
  if (s_.g.송장인쇄 == 1) {
    if (rawPrinting(s_.g.prt_use)) return printer_.toRaw(layout, data, error, where);
    return printer_.toPrinter(layout, data, error, PrintJob::ticket(record, layout), where);
  }
  // With the switch off and no preview wanted or offered, nothing is shown and the result is still
  // true, with `where` left empty. After a preview `where` reads "미리보기".
  if (preview && previewer_) {
    const auto plan = printer_.plan(layout, data, error);
    if (!plan) return false;
    previewer_(*plan);
    if (where) *where = QStringLiteral("미리보기");
  }
  return true;
}

bool 재발행인쇄::인쇄(const QVariantMap& ticket, const 방식& how, QString* error, QString* where) {
  QVariantMap mde;
  const QVariantMap b = 버퍼(ticket, &mde, error);
  // The buffer must be written before 출력, which prints whatever the first record holds; going on
  // after a failed write could print the previous ticket.
  if (!버퍼기록(s_.local, b, error)) return false;
  s_.g.pbsangsan = false;
  // The form follows the ticket unless the caller names a layout, and the mix design is handed on
  // separately because it is not part of the buffer record.
  return 출력(how.양식.isEmpty() ? 양식(ticket) : how.양식, mde, how.미리보기, error, how.표시, where);
}
