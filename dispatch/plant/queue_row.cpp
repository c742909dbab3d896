/*
 * Converts queue rows to and from keyed records and rounds quantities to whole hundredths.
 * toRecord and fromRecord have to use the same keys and matching types, since a key missing on
 * reading gives 0 or an empty text without an error.
 */
#include "queue_row.h"

#include <cmath>

long long hundredths(double m3) { return std::llround(m3 * 100.0); }

// Tested on the rounded quantity, so 0.004 carries no ticket and 0.01 does.
bool QueueRow::carriesTicket() const { return !isFree() && hundredths(s_lube) > 0; }

QVariantMap QueueRow::toRecord() const {
  return {{"code", code},       {"cono", cono},   {"name", name},       {"cno", cno},         {"saho", saho},
          {"hyun", hyun},       {"bcode", bcode}, {"type", type},       {"t_bcode", t_bcode}, {"t_type", t_type},
          {"s_lube", s_lube},   {"lube", lube},   {"time", time},       {"bno", bno},         {"m_bcode", m_bcode},
          {"mollube", mollube}, {"moltal", moltal}, {"m_bhap", m_bhap}, {"slmp", slmp},       {"s_prt", s_prt},
          {"chk", chk},         {"s_token", s_token}, {"s_tday", s_tday}, {"s_mark", s_mark},
          {"s_rid", s_rid}};
}

QueueRow QueueRow::fromRecord(const QVariantMap& r) {
  QueueRow q;
  // A record without a usable code reads as 0, which makes the row free whatever its other fields
  // hold.
  q.code = r.value("code").toInt();
  q.cono = r.value("cono").toLongLong();
  q.name = r.value("name").toString();
  q.cno = r.value("cno").toString();
  q.saho = r.value("saho").toString();
  q.hyun = r.value("hyun").toString();
  q.bcode = r.value("bcode").toString();
  q.type = r.value("type").toString();
  q.t_bcode = r.value("t_bcode").toString();
  q.t_type = r.value("t_type").toString();
  q.s_lube = r.value("s_lube").toDouble();
  q.lube = r.value("lube").toDouble();
  // Taken untrimmed, because four blanks stand for a time that was not given.
  q.time = r.value("time").toString();
  q.bno = r.value("bno").toString();
  q.m_bcode = r.value("m_bcode").toString();
  q.mollube = r.value("mollube").toDouble();
  q.moltal = r.value("moltal").toString();
  q.m_bhap = r.value("m_bhap").toString();
  q.slmp = r.value("slmp").toDouble();
  q.s_prt = r.value("s_prt").toInt();
  q.chk = r.value("chk").toInt();
  // The token, the work date and the row identity are trimmed, so blanks padded on in storage do
  // not make equal values differ.
  q.s_token = r.value("s_token").toString().trimmed();
  q.s_tday = r.value("s_tday").toString().trimmed();
  q.s_mark = r.value("s_mark").toInt();
  q.s_rid = r.value("s_rid").toString().trimmed();
  return q;
}
