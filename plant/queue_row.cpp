/*
 * Converts queue rows to and from records keyed by field name, and compares them. The accessor
 * table in fields() drives both directions: toRecord walks it, while apply finds single fields
 * through the index in byName. operator== names the members itself, so a new field has to be added
 * there as well as in the table.
 */
#include "plant/queue_row.h"

#include <QHash>
#include <cmath>
#include <functional>

// Rounds instead of cutting off, because decimal fractions are rarely exact in a double: 0.29 *
// 100 comes out just under 29 and would truncate to 28.
long long hundredths(double m3) { return std::llround(m3 * 100.0); }

// Tests whole hundredths, so a remainder such as 0.004 rounds to 0 and does not count as a ticket
// quantity.
bool QueueRow::carriesTicket() const { return !isFree() && hundredths(s_lube) > 0; }

namespace {

// Every field of a row under its stored name, read and written through one
// table, so a record and a row always agree and a name is built only once.
struct FieldAccess {
  QString name;
  std::function<QVariant(const QueueRow&)> get;
  std::function<void(QueueRow&, const QVariant&)> set;
};

// Trimming happens on the way in only; get returns the member as it stands. Fields marked trimmed
// lose any padding of the stored text, so an identity or token read back can be compared directly.
template <typename M>
FieldAccess text(const char* name, M QueueRow::*m, bool trimmed = false) {
  return {QString::fromLatin1(name), [m](const QueueRow& r) { return QVariant(r.*m); },
          [m, trimmed](QueueRow& r, const QVariant& v) { r.*m = trimmed ? v.toString().trimmed() : v.toString(); }};
}
FieldAccess integer(const char* name, int QueueRow::*m) {
  return {QString::fromLatin1(name), [m](const QueueRow& r) { return QVariant(r.*m); },
          [m](QueueRow& r, const QVariant& v) { r.*m = v.toInt(); }};
}
FieldAccess number(const char* name, double QueueRow::*m) {
  return {QString::fromLatin1(name), [m](const QueueRow& r) { return QVariant(r.*m); },
          [m](QueueRow& r, const QVariant& v) { r.*m = v.toDouble(); }};
}

// cono has its own accessor because it is a long long, which integer() would narrow to int.
const std::vector<FieldAccess>& fields() {
  static const std::vector<FieldAccess> all = {
      integer("code", &QueueRow::code),
      {QStringLiteral("cono"), [](const QueueRow& r) { return QVariant(r.cono); },
       [](QueueRow& r, const QVariant& v) { r.cono = v.toLongLong(); }},
      text("name", &QueueRow::name),        text("cno", &QueueRow::cno),
      text("saho", &QueueRow::saho),        text("hyun", &QueueRow::hyun),
      text("bcode", &QueueRow::bcode),      text("type", &QueueRow::type),
      text("t_bcode", &QueueRow::t_bcode),  text("t_type", &QueueRow::t_type),
      number("s_lube", &QueueRow::s_lube),  number("lube", &QueueRow::lube),
      text("time", &QueueRow::time),        text("bno", &QueueRow::bno),
      text("m_bcode", &QueueRow::m_bcode),  number("mollube", &QueueRow::mollube),
      text("moltal", &QueueRow::moltal),    text("m_bhap", &QueueRow::m_bhap),
      number("slmp", &QueueRow::slmp),      integer("s_prt", &QueueRow::s_prt),
      integer("chk", &QueueRow::chk),       text("s_token", &QueueRow::s_token, true),
      text("s_tday", &QueueRow::s_tday, true), integer("s_mark", &QueueRow::s_mark),
      text("s_rid", &QueueRow::s_rid, true), integer("s_seen", &QueueRow::s_seen),
  };
  return all;
}

// The index holds pointers into the static vector of fields(). They stay valid because that vector
// is never changed after it is built; adding to it later could move the elements.
const QHash<QString, const FieldAccess*>& byName() {
  static const QHash<QString, const FieldAccess*> index = [] {
    QHash<QString, const FieldAccess*> h;
    for (const FieldAccess& f : fields()) h.insert(f.name, &f);
    return h;
  }();
  return index;
}

}  // namespace

QVariantMap QueueRow::toRecord() const {
  QVariantMap m;
  for (const FieldAccess& f : fields()) m.insert(f.name, f.get(*this));
  return m;
}

// Fields the record does not name keep the defaults of a new QueueRow, and names the row does not
// know are ignored, since the result of apply is not looked at.
QueueRow QueueRow::fromRecord(const QVariantMap& r) {
  QueueRow q;
  q.apply(r);
  return q;
}

// An unknown name does not stop the loop: the known fields are still set and the result is false.
// A caller that needs all or nothing must apply to a copy, as MemoryQueueTable::update does.
bool QueueRow::apply(const QVariantMap& values) {
  bool all = true;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const FieldAccess* f = byName().value(it.key());
    if (f)
      f->set(*this, it.value());
    else
      all = false;
  }
  return all;
}

// Quantities are compared as exact doubles, not as hundredths, so two values that print alike can
// still differ.
bool QueueRow::operator==(const QueueRow& o) const {
  return code == o.code && cono == o.cono && name == o.name && cno == o.cno && saho == o.saho && hyun == o.hyun &&
         bcode == o.bcode && type == o.type && t_bcode == o.t_bcode && t_type == o.t_type && s_lube == o.s_lube &&
         lube == o.lube && time == o.time && bno == o.bno && m_bcode == o.m_bcode && mollube == o.mollube &&
         moltal == o.moltal && m_bhap == o.m_bhap && slmp == o.slmp && s_prt == o.s_prt && chk == o.chk &&
         s_token == o.s_token && s_tday == o.s_tday && s_mark == o.s_mark && s_rid == o.s_rid && s_seen == o.s_seen;
}
