/*
 * Answers keys, typing and leaving in the customer, site and mix boxes by asking the pick lists
 * and writing the picked row back to the hosting form. key() does the lookup and then the
 * follow-up steps for class, price and order number. typed() empties the code that belongs to an
 * edited name, which lets Enter look the name up again, since a name with a code counts as
 * settled. left() repeats the Enter lookup for a filled code box. The values live in the form's
 * boxes and the shared globals, so later steps read what earlier ones wrote.
 */
#include "app/ui/classlib/entry_containers.h"

#include "app/core/dates.h"
#include "app/core/text.h"

// The keys are walked because a QVariantMap lookup needs the exact case. A field the row lacks
// gives empty text, which is how an empty row clears boxes.
QString rowText(const QVariantMap& row, const QString& field) {
  for (auto it = row.constBegin(); it != row.constEnd(); ++it)
    if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value().toString();
  return {};
}

namespace {
QString stripped(const QString& s) { return text::withoutBlanks(s); }
}  // namespace

// ---- 거래처현장 --------------------------------------------------------------

QString 거래처현장::classFilter() const {
  if (e_.host.has(QStringLiteral("민관"))) return stripped(e_.host.value(QStringLiteral("민관")));
  return {};
}

void 거래처현장::fillFour(const QVariantMap& row) {
  // A customer pick leaves customer columns only: the site boxes then empty,
  // so that no site of another customer stays beside the new customer.
  set(QStringLiteral("거래처코드"), rowText(row, QStringLiteral("d11_code")));
  set(QStringLiteral("거래처명"), rowText(row, QStringLiteral("d11_cname")));
  set(QStringLiteral("현장코드"), rowText(row, QStringLiteral("d16_code")));
  set(QStringLiteral("현장명"), rowText(row, QStringLiteral("d16_cname")));
}

// The first character of the customer code becomes the class: code 2015 sets 2. An empty code or
// one starting with 0 leaves the class as it was, but the member is still validated.
void 거래처현장::_민관구분적용(const QVariantMap& picked) {
  if (!e_.host.has(QStringLiteral("민관"))) return;
  const QString code = rowText(picked, QStringLiteral("d11_code"));
  const QString digit = code.left(1);
  if (!digit.isEmpty() && digit > QStringLiteral("0")) e_.host.setValue(QStringLiteral("민관"), digit);
  e_.host.validate(QStringLiteral("민관"));
}

void 거래처현장::key(const QString& name, 조회키 k) {
  const QString typed = stripped(box(name));
  if (name == QStringLiteral("거래처코드")) {
    // Enter in an empty box does nothing, while F2 and F5 go to the pick list even without text.
    if (k == 조회키::Enter && typed.isEmpty()) return;
    const auto row = e_.picks.거래처(classFilter(), typed, QString(), k);
    // An empty list leaves empty boxes (the pick lists have no cancel).
    fillFour(row.value_or(QVariantMap()));
    _민관구분적용(row.value_or(QVariantMap()));
    _주문번호작성();
    return;
  }
  if (name == QStringLiteral("거래처명")) {
    if (k == 조회키::Enter && (typed.isEmpty() || !stripped(box(QStringLiteral("거래처코드"))).isEmpty())) return;
    const auto row = e_.picks.거래처(classFilter(), QString(), typed, k);
    const QVariantMap r = row.value_or(QVariantMap());
    // Each member whose name contains the word is written, and an empty pick clears them.
    for (const QString& m : e_.host.membersContaining(QStringLiteral("담당자코드")))
      e_.host.setValue(m, rowText(r, QStringLiteral("d15_code")));
    for (const QString& m : e_.host.membersContaining(QStringLiteral("담당자명")))
      e_.host.setValue(m, rowText(r, QStringLiteral("d16_15name")));
    // Has to come before the steps below: the order-sheet lookup reads the customer and site codes
    // back from these boxes.
    fillFour(r);
    const QString form = e_.host.formName();
    if (form.contains(QStringLiteral("거래원장")) && e_.host.has(QStringLiteral("조회"))) e_.host.press(QStringLiteral("조회"));
    // Only for a customer code starting with 2. Without a picked sheet the mix boxes are emptied.
    if (form.contains(QStringLiteral("수금등록")) && rowText(r, QStringLiteral("d11_code")).startsWith(u'2') &&
        e_.host.has(QStringLiteral("배합"))) {
      const auto sheet = e_.picks.관수주문서(stripped(box(QStringLiteral("거래처코드"))), stripped(box(QStringLiteral("현장코드"))));
      const QVariantMap s = sheet.value_or(QVariantMap());
      e_.host.setValue(QStringLiteral("배합.배합코드"), rowText(s, QStringLiteral("d14_code")));
      e_.host.setValue(QStringLiteral("배합.배합명"), rowText(s, QStringLiteral("d14_name")));
    }
    _민관구분적용(r);
    _주문번호작성();
    return;
  }
  if (name == QStringLiteral("현장코드")) {
    if (k == 조회키::Enter && typed.isEmpty()) return;
    const auto row = e_.picks.현장(classFilter(), stripped(box(QStringLiteral("거래처코드"))), typed, QString(), k);
    // Unlike in the customer lookup, no pick leaves the boxes as they are.
    if (!row) return;
    fillFour(*row);
    _민관구분적용(*row);
    _주문번호작성();
    return;
  }
  if (name == QStringLiteral("현장명")) {
    const QString customer = stripped(box(QStringLiteral("거래처코드")));
    if (k == 조회키::Enter && ((customer.isEmpty() && typed.isEmpty()) || !stripped(box(QStringLiteral("현장코드"))).isEmpty()))
      return;
    const QString form = e_.host.formName();
    // The form name must be part of 관수주문서, so an empty name is excluded first. The class is then
    // fixed to MG_관수, whatever 민관 holds.
    const bool publicSheet = !form.isEmpty() && QStringLiteral("관수주문서").contains(form, Qt::CaseInsensitive);
    const auto row = e_.picks.현장(publicSheet ? e_.g.MG_관수 : classFilter(), customer, QString(), typed, k);
    if (!row) return;
    fillFour(*row);
    _민관구분적용(*row);
  }
}

void 거래처현장::typed(const QString& name) {
  // An edited site code drops the customer code too, so the lookup is not narrowed to the former
  // customer; the picked row fills it in again.
  if (name == QStringLiteral("거래처명") || name == QStringLiteral("현장코드")) set(QStringLiteral("거래처코드"), QString());
  else if (name == QStringLiteral("현장명")) set(QStringLiteral("현장코드"), QString());
}

void 거래처현장::left(const QString& name) {
  if (name != QStringLiteral("거래처코드") && name != QStringLiteral("현장코드")) return;
  if (stripped(box(name)).isEmpty()) return;
  key(name, 조회키::Enter);
  // Read again after the lookup, which may have replaced the text. An empty box returned earlier,
  // so the global then keeps its last code.
  const QString v = box(name);
  if (name == QStringLiteral("거래처코드")) e_.g.s_11CODE = v;
  if (name == QStringLiteral("현장코드")) e_.g.s_16CODE = v;
}

// ---- 배합 --------------------------------------------------------------------

void 배합::_단가적용(const QVariantMap& mix) {
  if (!e_.host.has(QStringLiteral("민관"))) return;
  // The class decides the price column: d14_goan0 for MG_관수, written to both price members,
  // otherwise d14_minsu0, and that only on a host with 단가구분.
  if (stripped(e_.host.value(QStringLiteral("민관"))) == e_.g.MG_관수) {
    for (const char* m : {"정상단가", "단가"})
      if (e_.host.has(QString::fromUtf8(m))) e_.host.setValue(QString::fromUtf8(m), rowText(mix, QStringLiteral("d14_goan0")));
    return;
  }
  if (!e_.host.has(QStringLiteral("단가구분"))) return;
  if (e_.host.has(QStringLiteral("단가"))) e_.host.setValue(QStringLiteral("단가"), rowText(mix, QStringLiteral("d14_minsu0")));
  // Validated after the price is set, so that both validations run with the new price in place.
  e_.host.validate(QStringLiteral("단가구분"));
  if (e_.host.has(QStringLiteral("적용율"))) e_.host.validate(QStringLiteral("적용율"));
}

void 배합::_주문번호작성() {
  // A number is made only while the edit flag is 0, so an order being edited keeps its own.
  if (!e_.host.has(QStringLiteral("순번")) || e_.g.수정 != 0) return;
  QDate date;
  // The first member the host has decides the date. If its date is unreadable, the later ones are
  // not tried.
  for (const char* m : {"최초일자", "적용일자", "판매일자.Dpk1"}) {
    const QString member = QString::fromUtf8(m);
    if (e_.host.has(member)) {
      date = dates::parse(e_.host.value(member));
      break;
    }
  }
  // Without a date member (or with an unreadable date) no number is made.
  if (!date.isValid() || !e_.host.has(QStringLiteral("민관")) || !e_.make_docu) return;
  const QString number = e_.make_docu(e_.host.value(QStringLiteral("민관")), date);
  if (!number.isEmpty()) e_.host.setValue(QStringLiteral("순번"), number);
}

void 배합::picked(const std::optional<QVariantMap>& row, bool byName) {
  const QVariantMap r = row.value_or(QVariantMap());
  set(QStringLiteral("배합코드"), rowText(r, QStringLiteral("d14_code")));
  set(QStringLiteral("배합명"), rowText(r, QStringLiteral("d14_name")));
  // A lookup by name on such a form sets the price even without a pick, which clears it. After a
  // pick, _단가적용 may write the price again.
  if (byName && e_.host.formName().contains(QStringLiteral("계산")) && e_.host.has(QStringLiteral("단가"))) {
    const bool publicCustomer = stripped(e_.host.value(QStringLiteral("text1"))).startsWith(u'2');
    e_.host.setValue(QStringLiteral("단가"), rowText(r, publicCustomer ? QStringLiteral("d14_goan0") : QStringLiteral("d14_minsu0")));
  }
  if (!row) return;  // nothing picked: no price and no number from an empty row
  _단가적용(r);
  _주문번호작성();
}

void 배합::key(const QString& name, 조회키 k) {
  const QString typed = stripped(box(name));
  if (name == QStringLiteral("배합코드")) {
    // An empty code box still runs the lookup, on Enter as well.
    picked(e_.picks.배합(typed, QString(), k), false);
  } else if (name == QStringLiteral("배합명")) {
    if (k == 조회키::Enter && (typed.isEmpty() || !stripped(box(QStringLiteral("배합코드"))).isEmpty())) return;
    picked(e_.picks.배합(QString(), typed, k), true);
  }
}

void 배합::typed(const QString& name) {
  if (name == QStringLiteral("배합명")) set(QStringLiteral("배합코드"), QString());
}

void 배합::left(const QString& name) {
  // The empty check matters here, because key() itself would look up an empty code.
  if (name == QStringLiteral("배합코드") && !stripped(box(name)).isEmpty()) key(name, 조회키::Enter);
}
