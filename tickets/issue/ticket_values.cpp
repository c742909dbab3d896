/*
 * Joins a queue row, schedule line, truck and mix grade into one ticket, and turns that ticket
 * into the column map for storage and the record for printing. draft leaves the ticket number cono
 * and the running counts nuge1 and nuge2 at zero; they must be set before bufferRecord, which
 * looks up the earlier trucks by them. extras carries the printed values that have no column in
 * the ticket row. Nothing here reads or writes a table, so the same input gives the same result.
 */
#include "tickets/issue/ticket_values.h"

#include "app/core/globals.h"
#include "app/core/text.h"
#include "plant/songjang.h"

// The keys are the names fromColumns reads back, so a field added here needs its line there too.
// Values keep their types: the date goes out as a QDate and the volumes as doubles.
QVariantMap TicketValues::columns() const {
  return {{"code", code},
          {"scode", scode},
          {"saho", saho},
          {"hcode", hcode},
          {"hyun", hyun},
          {"bcode", bcode},
          {"bhap", bhap},
          {"date", date},
          {"time", time},
          {"cono", cono},
          {"cno", cno},
          {"name", name},
          {"nuge1", nuge1},
          {"nuge2", nuge2},
          {"moltal", moltal},
          {"m_bcode", m_bcode},
          {"m_bhap", m_bhap},
          {QString::fromUtf8("법인코드"), 법인코드},
          {QString::fromUtf8("공장코드"), 공장코드},
          {"lube", lube},
          {"mollube", mollube},
          {"bno", bno},
          {"remk", remk},
          {"honhwa", honhwa},
          {"gol", gol},
          {"simen", simen},
          {"fly", fly},
          {"prt", prt}};
}

// A missing column gives a null QVariant, which ends as 0, an empty text or an invalid date; a
// partial row is therefore accepted without an error.
TicketValues TicketValues::fromColumns(const QVariantMap& row) {
  QVariantMap lower;
  // Keys are folded to lower case, so "CONO" and "cono" both fill t.cono. If a row held both, the
  // lower-case one would win, as QMap walks capitals first and insert replaces.
  for (auto it = row.begin(); it != row.end(); ++it) lower.insert(it.key().toLower(), it.value());
  auto s = [&](const char* n) { return lower.value(QString::fromUtf8(n)).toString().trimmed(); };
  TicketValues t;
  const QVariant d = lower.value("date");
  // The date may come as a QDate or as text with a time behind it; the first ten characters are
  // the ISO day, yyyy-MM-dd. Text that does not parse gives an invalid QDate.
  t.date = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
  t.cono = lower.value("cono").toLongLong();
  t.code = lower.value("code").toInt();
  t.scode = s("scode");
  t.saho = s("saho");
  t.hcode = s("hcode");
  t.hyun = s("hyun");
  t.bcode = s("bcode");
  t.bhap = s("bhap");
  t.time = s("time");
  t.cno = s("cno");
  t.name = s("name");
  t.nuge1 = lower.value("nuge1").toInt();
  t.nuge2 = lower.value("nuge2").toDouble();
  t.moltal = s("moltal");
  t.m_bcode = s("m_bcode");
  t.m_bhap = s("m_bhap");
  t.법인코드 = s("법인코드");
  t.공장코드 = s("공장코드");
  t.lube = lower.value("lube").toDouble();
  t.mollube = lower.value("mollube").toDouble();
  t.bno = s("bno");
  t.remk = s("remk");
  t.honhwa = s("honhwa");
  t.gol = s("gol");
  t.simen = s("simen");
  t.fly = s("fly");
  t.prt = lower.value("prt").toInt();
  return t;
}

namespace ticketvalues {

// Ten significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3, and 12.50 as
// 12.5.
QString lineText(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
    const double d = v.toDouble();
    return d == 0 ? QString() : QString::number(d, 'g', 10);
  }
  return v.toString().trimmed();
}

TicketValues draft(int plant, const QueueRow& row, const std::optional<ScheduleLineValues>& line,
                   const TruckValues& truck, const std::optional<MixGradeValues>& mix, const QDate& day,
                   const QString& ticketTime, const Globals& g) {
  TicketValues t;
  t.date = day;
  t.code = row.code;
  if (line) {
    t.scode = line->scode.trimmed();
    t.saho = line->saho.trimmed();
    t.hcode = line->hcode.trimmed();
    t.hyun = line->hyun.trimmed();
    t.bcode = line->bcode.trimmed();
    t.bhap = line->bhap.trimmed();
    t.remk = line->remk.trimmed();
    t.prt = line->prt;
  } else {
    // Only these four fields have a source in the queue row; scode, hcode and remk stay empty and
    // prt stays 0.
    t.saho = row.saho.trimmed();
    t.hyun = row.hyun.trimmed();
    t.bcode = row.bcode.trimmed();
    t.bhap = row.type.trimmed();
  }
  t.time = ticketTime;
  t.cno = row.cno.trimmed();
  t.name = truck.name.trimmed();
  t.moltal = row.moltal.trimmed();
  t.m_bcode = row.m_bcode.trimmed();
  t.m_bhap = row.m_bhap.trimmed();
  t.법인코드 = g.V_법인코드;
  t.공장코드 = g.V_공장코드;
  // Going through whole hundredths keeps the volumes at two decimals: 650 hundredths become 6.5.
  t.lube = double(hundredths(row.s_lube)) / 100.0;
  t.mollube = double(hundredths(row.mollube)) / 100.0;
  // A blank bno falls back to the plant number, which TicketValues::plant() maps back to the same
  // plant: odd is 1, even is 2.
  t.bno = row.bno.trimmed().isEmpty() ? QString::number(plant) : row.bno.trimmed();
  if (plant == 1) {
    // Plant 1 prints the material lines of the mix grade.
    if (mix) {
      // The two remarks cross over: 비고2 fills gol and 비고1 fills fly. Without a mix grade these
      // four fields stay blank on plant 1, even if the schedule line has values for them.
      t.gol = mix->비고2.trimmed();
      t.fly = mix->비고1.trimmed();
      t.simen = mix->시멘트종류.trimmed();
      t.honhwa = mix->honhwa.trimmed();
    }
  } else if (line) {
    // Plant 2 prints those of the schedule line.
    t.gol = line->gol.trimmed();
    t.fly = line->fly.trimmed();
    t.simen = line->simen.trimmed();
    t.honhwa = line->honhwa.trimmed();
  }
  return t;
}

// Values without a schedule line or mix grade keep the defaults of PrintExtras; the plate prefix
// comes from the truck in either case.
PrintExtras extras(int plant, const std::optional<ScheduleLineValues>& line, const TruckValues& truck,
                   const std::optional<MixGradeValues>& mix) {
  PrintExtras x;
  x.carnum = truck.rem.trimmed();
  if (line) {
    x.slag = line->slag.trimmed();
    x.s_ger = line->s_ger.trimmed();
    x.s_hyun = line->s_hyun.trimmed();
    x.s_tel = line->s_tel.trimmed();
    x.h_tel = line->h_tel.trimmed();
    x.hon = line->hon;
  }
  // Follows the plant alone, so a plant-1 ticket without a mix grade still gets its air and yum
  // fields, as zeros, and a blank ks.
  x.plant1Values = plant == 1;
  if (plant == 1 && mix) {
    x.air1 = mix->공기량1.trimmed().toDouble();
    x.air2 = mix->공기량2.trimmed().toDouble();
    x.yum = mix->염화물.trimmed().toDouble();
    // Zero is the value that prints "KS". MixGradeValues starts ks구분 at 1, so an unfilled grade
    // prints none.
    x.ks = mix->ks구분 == 0 ? QStringLiteral("KS") : QString();
  }
  return x;
}

QVariantMap bufferRecord(const TicketValues& t, const PrintExtras& x,
                         const std::vector<EarlierTicket>& earlierTickets) {
  QVariantMap r{
      {"code", t.code},   {"scode", t.scode},   {"saho", t.saho},       {"hcode", t.hcode},   {"hyun", t.hyun},
      {"bcode", t.bcode}, {"bhap", t.bhap},     {"date", t.date},       {"time", t.time},     {"cono", t.cono},
      {"lube", t.lube},   {"cno", t.cno},       {"name", t.name},       {"carnum", x.carnum}, {"nuge1", t.nuge1},
      {"nuge2", t.nuge2}, {"moltal", t.moltal}, {"m_bcode", t.m_bcode}, {"m_bhap", t.m_bhap}, {"mollube", t.mollube},
      {"bno", t.bno},     {"honhwa", t.honhwa}, {"simen", t.simen},     {"fly", t.fly},       {"gol", t.gol},
      {"slag", x.slag},   {"prt", t.prt},       {"s_ger", x.s_ger},     {"s_hyun", x.s_hyun}, {"s_tel", x.s_tel},
      {"h_tel", x.h_tel}, {"hon", x.hon},       {"remk", t.remk}};
  // The schedule's truck count before this load is this ticket's count less one.
  r.insert("f_carno", earlier::earlierTruck(earlierTickets, t.nuge1 - 1));
  const earlier::LastThree last = earlier::lastThree(earlierTickets, t.cono);
  // The fields count from 1 and the arrays from 0: i = 0 fills j_cno1 and j_name1.
  for (int i = 0; i < 3; ++i) {
    r.insert(QStringLiteral("j_cno%1").arg(i + 1), last.cno[size_t(i)]);
    r.insert(QStringLiteral("j_name%1").arg(i + 1), last.name[size_t(i)]);
  }
  // For plant 2 these keys are left out of the record altogether, not written as zeros.
  if (x.plant1Values) {
    r.insert("air1", x.air1);
    r.insert("air2", x.air2);
    r.insert("yum", x.yum);
    r.insert(QString::fromUtf8("KS구분"), x.ks);
  }
  return r;
}

}  // namespace ticketvalues
