#include "reissue_print.h"

#include "core/text.h"
#include "layout_printer.h"
#include "local/local_tables.h"
#include "print_settings.h"
#include "station.h"
#include "ticket_status.h"

namespace {

QVariant valueOf(const QVariantMap& row, const QString& name) {
  auto it = row.constFind(name);
  if (it != row.constEnd()) return it.value();
  for (auto i = row.constBegin(); i != row.constEnd(); ++i)
    if (i.key().compare(name, Qt::CaseInsensitive) == 0) return i.value();
  return {};
}

QVariantMap firstRow(const Cursor* c) {
  QVariantMap out;
  if (!c || c->isEmpty()) return out;
  for (const QString& col : c->columns()) out.insert(col, c->value(0, col));
  return out;
}

}  // namespace

QString 재발행인쇄::양식(const QVariantMap& ticket) {
  return valueOf(ticket, QStringLiteral("prt")).toInt() == 0 ? QStringLiteral("SONG30") : QStringLiteral("SONG31");
}

QString 재발행인쇄::배합셋(const QString& mmsx) {
  const QString first = mmsx.trimmed().left(1);
  return QStringLiteral("%1").arg(first.isEmpty() ? 0 : int(text::leadingNumber(first)), 3, 10, QChar(u'0'));
}

QVariantMap 재발행인쇄::버퍼(const QVariantMap& ticket, QVariantMap* mixDesign, QString* error) {
  DataRouter& router = s_.router;
  QVariantMap b = ticket;
  const QString bcode = valueOf(ticket, QStringLiteral("bcode")).toString().trimmed();
  const QString cno = valueOf(ticket, QStringLiteral("cno")).toString();
  const QVariant date = valueOf(ticket, QStringLiteral("date"));
  const int code = valueOf(ticket, QStringLiteral("code")).toInt();
  const int cono = valueOf(ticket, QStringLiteral("cono")).toInt();
  // A missing master row leaves its values blank; a failed read is noted in the
  // log and printed the same way, since the ticket itself is stored already.
  auto note = [&](const 처리결과& r, const char* what) {
    if (!r.ok()) s_.log.editlog(QStringLiteral("재발행 ") + QString::fromUtf8(what) + QStringLiteral(": ") + r.오류);
  };

  const 처리결과 spec = router.데이타처리(
      "d14_code, 비고2, 비고1, 공기량1, 공기량2, 시멘트종류, 염화물, honhwa, ks구분", "pdmx140", "d14_code = ?c",
      QStringLiteral("t_pdmx140_re"), QStringLiteral("R"), {{QStringLiteral("c"), bcode}});
  note(spec, "규격");
  const auto specRow = firstRow(spec.ok() ? s_.cursors.get(QStringLiteral("t_pdmx140_re")).get() : nullptr);
  const bool haveSpec = !specRow.isEmpty();

  const 처리결과 car = router.데이타처리("rem", "car", "cno = ?cno", QStringLiteral("t_car_re"), QStringLiteral("R"),
                                         {{QStringLiteral("cno"), cno}});
  note(car, "차량");
  const auto carRow = firstRow(car.ok() ? s_.cursors.get(QStringLiteral("t_car_re")).get() : nullptr);

  // The mix design rows the layout reads, of the mix set chosen on the console.
  const 처리결과 mde = router.데이타처리(
      "*", "mdesign", "msx = ?msx AND code = ?code", QStringLiteral("mde_data3"), QStringLiteral("R"),
      {{QStringLiteral("msx"), 배합셋(s_.g.mmsx)}, {QStringLiteral("code"), int(text::leadingNumber(bcode))}});
  note(mde, "배합설계");
  if (mixDesign) *mixDesign = firstRow(mde.ok() ? s_.cursors.get(QStringLiteral("mde_data3")).get() : nullptr);

  // The previous trucks of the schedule: the three counted tickets right below
  // this one, the nearest last on the paper.
  QString jcar[4] = {{}, QString(4, u' '), QString(4, u' '), QString(4, u' ')};
  QString jname[4] = {{}, QString(5, u' '), QString(5, u' '), QString(5, u' ')};
  const 처리결과 prev = router.데이타처리(
      "cno, name, cono, chek", "songjang", "date = ?d AND code = ?code AND cono < ?cono ORDER BY cono",
      QStringLiteral("t_jun_car"), QStringLiteral("R"),
      {{QStringLiteral("d"), date}, {QStringLiteral("code"), code}, {QStringLiteral("cono"), cono}});
  note(prev, "이전차량");
  if (prev.ok()) {
    const auto rows = s_.cursors.get(QStringLiteral("t_jun_car"));
    int n = 1;
    for (int r = rows->rowCount() - 1; r >= 0 && n <= 3; --r) {
      if (!송장상태::집계(rows->value(r, QStringLiteral("chek")).toInt())) continue;
      jcar[n] = rows->value(r, QStringLiteral("cno")).toString();
      jname[n] = rows->value(r, QStringLiteral("name")).toString();
      ++n;
    }
  }
  for (int i = 1; i <= 3; ++i) {
    s_.g.jun1_car[size_t(i)] = jcar[i];
    s_.g.jun1_name[size_t(i)] = jname[i];
  }
  b.insert(QStringLiteral("j_cno1"), jcar[3]);
  b.insert(QStringLiteral("j_name1"), jname[3]);
  b.insert(QStringLiteral("j_cno2"), jcar[2]);
  b.insert(QStringLiteral("j_name2"), jname[2]);
  b.insert(QStringLiteral("j_cno3"), jcar[1]);
  b.insert(QStringLiteral("j_name3"), jname[1]);

  b.insert(QStringLiteral("carnum"), valueOf(carRow, QStringLiteral("rem")).toString());
  auto specText = [&](const char* name) { return valueOf(specRow, QString::fromUtf8(name)).toString(); };
  auto specNumber = [&](const char* name) { return specText(name).trimmed().toDouble(); };
  b.insert(QStringLiteral("air1"), specNumber("공기량1"));
  b.insert(QStringLiteral("air2"), specNumber("공기량2"));
  b.insert(QStringLiteral("yum"), specNumber("염화물"));
  b.insert(QStringLiteral("gol"), specText("비고2").trimmed());
  b.insert(QStringLiteral("simen"), specText("시멘트종류"));
  b.insert(QStringLiteral("fly"), specText("비고1").trimmed());
  b.insert(QStringLiteral("honhwa"), specText("honhwa"));
  // The standard mark prints "KS" for a mix made to the standard (stored 0).
  b.insert(QStringLiteral("KS구분"),
           haveSpec && valueOf(specRow, QStringLiteral("ks구분")).toInt() == 0 ? QStringLiteral("KS") : QString());
  if (error) error->clear();
  return b;
}

bool 재발행인쇄::인쇄(const QVariantMap& ticket, QString* error) {
  QVariantMap mde;
  const QVariantMap b = 버퍼(ticket, &mde, error);
  LocalTable buffer = s_.local.table(localtables::song3_prt);
  if (!buffer.valid()) {
    if (error) *error = QStringLiteral("송장 인쇄 버퍼(SONG3_PRT)를 열 수 없습니다");
    return false;
  }
  QVariantMap fields;
  for (const QString& f : buffer.fieldNames()) {
    const QVariant v = valueOf(b, f);
    if (v.isValid()) fields.insert(f, v);
  }
  const std::vector<int> recnos = buffer.recnos();
  int recno = recnos.empty() ? buffer.append({}, error) : recnos.front();
  if (recno <= 0 || !buffer.update(recno, fields, error)) return false;
  s_.g.pbsangsan = false;

  PrintData data = PrintData::ofRecord(buffer.record(recno));
  data.side[QStringLiteral("mde")] = mde;
  data.side[QStringLiteral("hoching")] = s_.local.table(localtables::hoching).first();
  data.side[QStringLiteral("station")] = QVariantMap{{QStringLiteral("nname_tel"), s_.g.nname_tel}};
  const QString layout = 양식(ticket);
  if (s_.g.송장인쇄 == 1) {
    if (rawPrinting(s_.g.prt_use)) return printer_.toRaw(layout, data, error);
    return printer_.toPrinter(layout, data, error);
  }
  if (previewer_) {
    const auto plan = printer_.plan(layout, data, error);
    if (!plan) return false;
    previewer_(*plan);
  }
  return true;
}
