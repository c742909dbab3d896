/*
 * Reads and writes the single record behind the manual ticket page, and tidies the texts printed
 * from it. Values go through 쓰기, which matches field names to the table's own spelling and asks
 * recno for the record, appending one if the table is empty. The shipper's name takes a separate
 * path to the settings table. The free functions below work on text alone and touch no table.
 */
#include "dispatch/ticketpages/manual_ticket_buffer.h"

#include "app/core/text.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"

QVariantMap 수동송장버퍼::레코드(QString* error) const {
  LocalTable t = store_.table(localtables::song3_prt, error);
  if (!t.valid()) return {};
  return t.first(error);
}

QVariant 수동송장버퍼::값(const QString& field) const {
  const QVariantMap r = 레코드();
  // The map's keys are case-sensitive, so the exact name is tried first and then a scan that
  // ignores case. A name found by neither gives an invalid QVariant.
  auto it = r.constFind(field);
  if (it != r.constEnd()) return it.value();
  for (auto i = r.constBegin(); i != r.constEnd(); ++i)
    if (i.key().compare(field, Qt::CaseInsensitive) == 0) return i.value();
  return {};
}

// Gives 0 when the table cannot be opened; callers take only a number above 0 as a record.
int 수동송장버퍼::recno(QString* error) {
  LocalTable t = store_.table(localtables::song3_prt, error);
  if (!t.valid()) return 0;
  const std::vector<int> r = t.recnos(false, error);
  if (!r.empty()) return r.front();
  return t.append({}, error);
}

bool 수동송장버퍼::쓰기(const QVariantMap& values, QString* error) {
  LocalTable t = store_.table(localtables::song3_prt, error);
  if (!t.valid()) return false;
  QVariantMap stored;
  const QStringList names = t.fieldNames();
  // All names are checked before recno is called, so one unknown field stops the whole write and
  // no record is appended for it.
  for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
    QString name;
    for (const QString& n : names)
      if (n.compare(it.key(), Qt::CaseInsensitive) == 0) name = n;
    if (name.isEmpty()) {
      if (error) *error = localtables::song3_prt + QStringLiteral(": no field ") + it.key();
      return false;
    }
    stored.insert(name, it.value());
  }
  const int r = recno(error);
  return r > 0 && t.update(r, stored, error);
}

QString 수동송장버퍼::출하자() const {
  LocalTable t = store_.table(localtables::hoching);
  // An unreadable table gives an empty name, with no reason passed on.
  return t.valid() ? t.first().value(QStringLiteral("출하자")).toString() : QString();
}

bool 수동송장버퍼::출하자쓰기(const QString& name, QString* error) {
  LocalTable t = store_.table(localtables::hoching, error);
  if (!t.valid()) return false;
  const std::vector<int> r = t.recnos(false, error);
  const int recno = r.empty() ? t.append({}, error) : r.front();
  return recno > 0 && t.update(recno, {{QStringLiteral("출하자"), name}}, error);
}

namespace 수동송장 {

namespace {

// The old centimetre slumps ("15" for 150 mm) run to 25 cm; two digits from
// 30 on are millimetres already ("80").
bool centimetreSlump(const QString& slump) {
  // isDigit also accepts digits of other scripts; the limit of 127 leaves only ASCII 0 to 9.
  if (slump.size() != 2 || !slump.at(0).isDigit() || !slump.at(1).isDigit() || slump.at(0).unicode() > 127 ||
      slump.at(1).unicode() > 127)
    return false;
  return slump.toInt() < 30;
}

}  // namespace

QString 규격명정리(const QString& bhap) {
  const QString name = bhap.trimmed();
  // In "25-240-15" the dashes are at 2 and 6, so head is "25-240-" and slump "15". Everything
  // after the second dash counts as slump: "25-240-15-1" leaves "15-1", which is not two digits
  // and stays as it is.
  const qsizetype first = name.indexOf(u'-');
  const qsizetype second = first < 0 ? -1 : name.indexOf(u'-', first + 1);
  const QString head = second < 0 ? QString() : name.left(second + 1);
  QString slump = second < 0 ? name : name.mid(second + 1);
  if (centimetreSlump(slump)) slump += u'0';
  return head + slump;
}

int 양식값(const QString& typed) { return text::leadingNumber(typed.trimmed()) == 0 ? 0 : 1; }

QString 양식이름(int prt) { return prt == 0 ? QStringLiteral("자사송장") : QStringLiteral("타사송장"); }

}  // namespace 수동송장
