/*
 * Registers a master record by reading the hosting form's boxes into a row of a work table and
 * committing that table. 실행 picks the path from the kind, and 버튼바용 wraps it for button bars, which
 * pass Korean words and expect a yes or no. On each path a missing table counts as nothing to do,
 * an empty code is refused, and a code already in use decides between renumbering, updating and
 * leaving the row alone. The site path commits the site before it writes the carried-over balance,
 * because the balance row is keyed by the final site code.
 */
#include "app/ui/classlib/customer_register.h"

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/ui/classlib/master_kinds.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A number box as typed ("1,200,000").
double number(const QString& s) {
  QString t = s.trimmed();
  t.remove(u',');
  return t.toDouble();
}

}  // namespace

작업테이블* 거래처등록기::table(const QString& alias) const {
  // The map compares its keys with regard to case, so the aliases are walked instead of looked up.
  // Callers treat a null result as nothing to register.
  for (const auto& [k, t] : tables_)
    if (k.compare(alias, Qt::CaseInsensitive) == 0) return t;
  return nullptr;
}

// The kind is searched for the form name, not the reverse. An empty name is found in any string,
// so it has to be ruled out first.
bool 거래처등록기::formIs(const char* kind) const {
  const QString name = form_.formName();
  return !name.isEmpty() && S(kind).contains(name, Qt::CaseInsensitive);
}

// A form may lack a box; its field is then written as empty text, or as 0 through number().
QString 거래처등록기::box(const char* member) const {
  const QString m = S(member);
  return form_.has(m) ? form_.value(m) : QString();
}

// Leaves the error text untouched and returns 멈춤, so that a caller can refuse and leave in one
// statement.
거래처등록기::결과 거래처등록기::refuse(const QString& text) {
  dialogs_.show({text, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return 결과::멈춤;
}

거래처등록기::결과 거래처등록기::commit(작업테이블* t, QString* error) {
  return t->commit(error) ? 결과::등록됨 : 결과::실패;
}

거래처등록기::결과 거래처등록기::실행(const QString& kind, QString* error) {
  const QString k = kind.trimmed().toLower();
  if (k == QLatin1String("ger")) return customer(error);
  if (k == QLatin1String("hyun")) return site(error);
  if (k == QLatin1String("careng")) return driver(error);
  if (k == QLatin1String("car")) return truck(error);
  return 결과::등록됨;
}

// The returned function keeps a pointer to this object, which must outlive it. Words outside the
// list let the save go on. After a failed commit the error text stays for the caller, unlike after
// a refusal.
std::function<bool(const QString&, QString*)> 거래처등록기::버튼바용() {
  return [this](const QString& what, QString* error) {
    static const std::pair<const char*, const char*> kinds[] = {
        {"거래처", "ger"}, {"현장", "hyun"}, {"기사", "careng"}, {"차량", "car"}};
    for (const auto& [word, kind] : kinds)
      if (what == S(word)) {
        const 결과 r = 실행(S(kind), error);
        if (r == 결과::멈춤 && error) error->clear();
        return r == 결과::등록됨;
      }
    return true;
  };
}

거래처등록기::결과 거래처등록기::customer(QString* error) {
  작업테이블* ger = table(S("ger"));
  if (!ger) return 결과::등록됨;
  // Changes the operator made in the list first.
  if (!ger->commit(error)) return 결과::실패;
  QString code = box("거래처코드").trimmed();
  const QString name = box("거래처명").trimmed();
  if (code.isEmpty()) return refuse(k거래처코드공란);
  // Gives the row that holds the code. 0 stands for no such row, so callers test against 0.
  auto existing = [&](const QString& c) {
    for (int r : ger->visible())
      if (masterkind::sameCode(ger->text(r, S("d11_code")), c)) return r;
    return 0;
  };
  if (formIs("ger")) {
    // A number that is taken moves on to the next free one, in the same width.
    const int width = int(code.size());
    // With 12 and 13 taken, a typed 12 ends at 14. With 9 taken, the next number 10 is wider than
    // the one typed digit and is refused. rightJustified pads but does not cut here, so the size
    // check sees the overflow.
    while (existing(code) != 0) {
      const QString next = QString::number(text::leadingNumber(code) + 1).rightJustified(width, u' ');
      if (next.size() > width) return refuse(k코드넘침.arg(width));
      code = next;
    }
    ger->append({{S("d11_code"), code}, {S("d11_cname"), name}});
    const 결과 r = commit(ger, error);
    // Written back only after the commit, so that the box shows a moved-on code only once a row
    // carries it.
    if (r == 결과::등록됨) form_.setValue(S("거래처코드"), code);
    return r;
  }
  const int found = existing(code);
  if (formIs("hyun") && found != 0) {
    // The site form registers its customer once; later saves bring its data up to date.
    ger->set(found, {{S("d11_여신액"), number(box("여신금액"))},
                     {S("d11_name"), box("대표자명")},
                     {S("d11_cno"), box("사업자번호")},
                     {S("d11_jmno"), box("주민번호")},
                     {S("d11_uptae"), box("업태")},
                     {S("d11_jong"), box("종목")},
                     {S("d11_addr"), box("주소")},
                     {S("d11_post"), box("우편번호")},
                     {S("d11_sdate"), dates::parse(box("첫거래일"))},
                     {S("d11_fax"), box("팩스")},
                     {S("d11_hp"), box("핸드폰번호")},
                     {S("d11_remk"), box("비고")},
                     {S("d11_tel"), box("거래처전화번호")}});
    return commit(ger, error);
  }
  if (found != 0) return 결과::등록됨;  // never a second row of one customer
  // A customer new to the table starts with code and name only. On the site form the next save
  // finds this row and fills in the rest.
  ger->append({{S("d11_code"), code}, {S("d11_cname"), name}});
  return commit(ger, error);
}

거래처등록기::결과 거래처등록기::site(QString* error) {
  작업테이블* hyun = table(S("hyun"));
  if (!hyun) return 결과::등록됨;
  const QString customer = box("거래처코드").trimmed();
  QString code = box("현장코드").trimmed();
  // A site is always filed under a customer.
  if (customer.isEmpty()) return refuse(k거래처코드공란);
  if (code.isEmpty()) return refuse(k현장코드없음);
  // Only this customer's rows count, since a site is identified by customer and site code
  // together.
  auto ofCustomer = [&](int r) { return masterkind::sameCode(hyun->text(r, S("d11_code")), customer); };
  bool taken = false;
  long long highest = 0;
  for (int r : hyun->visible()) {
    if (!ofCustomer(r)) continue;
    highest = std::max(highest, text::leadingNumber(hyun->text(r, S("d16_code"))));
    taken = taken || masterkind::sameCode(hyun->text(r, S("d16_code")), code);
  }
  // A taken code moves to one past the customer's highest, not into the first gap: with sites 1, 2
  // and 7, a typed 2 becomes 0008.
  if (taken) {
    QString next;
    if (!text::zeroFilled(highest + 1, 4, &next)) return refuse(k코드넘침.arg(4));
    code = next;
  }
  // On other forms only the checks above run; nothing is written.
  if (!formIs("hyun")) return 결과::등록됨;
  // 정상 is asked first and wins if both boxes hold 1; with neither, the site is filed as 악성.
  const QString 상태 = box("정상").trimmed() == QLatin1String("1")   ? S("정상")
                       : box("보류").trimmed() == QLatin1String("1") ? S("보류")
                                                                     : S("악성");
  hyun->append({{S("d11_code"), customer},
                {S("d16_code"), code},
                {S("d16_cname"), box("현장명")},
                {S("d16_여신액"), number(box("여신금액"))},
                {S("d15_code"), box("담당자코드")},
                {S("d16_15name"), box("담당자명")},
                {S("d16_time"), number(box("왕복시간"))},
                {S("d16_kiro"), number(box("왕복거리"))},
                {S("d16_addr"), box("주소")},
                {S("d16_remk"), box("비고")},
                {S("d16_post"), box("우편번호")},
                {S("d16_tele"), box("현장전화번호")},
                {S("d16_posi"), box("현장위치")},
                {S("d31_priper"), number(box("단가율"))},
                {S("d17_jogun"), box("단위")},
                {S("d16_g"), 상태}});
  // A failed commit ends here, before the code box or the balance table is touched.
  if (const 결과 r = commit(hyun, error); r != 결과::등록됨) return r;
  form_.setValue(S("현장코드"), code);
  작업테이블* iwol = table(S("iwol"));
  if (!iwol) return 결과::등록됨;
  // Looks for a balance row of the same customer and site, so that it is overwritten instead of
  // doubled; 0 means none. The code compared is the final one, after any renumbering.
  int carried = 0;
  for (int r : iwol->visible())
    if (masterkind::sameCode(iwol->text(r, S("d11_code")), customer) &&
        masterkind::sameCode(iwol->text(r, S("d16_code")), code))
      carried = r;
  const QVariantMap values{{S("d11_code"), customer},
                           {S("d11_cname"), box("거래처명").trimmed()},
                           {S("d16_code"), code},
                           {S("d16_cname"), box("현장명").trimmed()},
                           {S("d_amt000"), number(box("여신금액"))}};
  if (carried == 0)
    iwol->append(values);
  else
    iwol->set(carried, values);
  return commit(iwol, error);
}

거래처등록기::결과 거래처등록기::driver(QString* error) {
  작업테이블* careng = table(S("careng"));
  if (!careng) return 결과::등록됨;
  const QString code = box("기사코드").trimmed();
  if (code.isEmpty()) return refuse(k기사코드없음);
  // A known driver is left unchanged and reported as registered, so the save goes on.
  for (int r : careng->visible())
    if (masterkind::sameCode(careng->text(r, S("cno")), code)) return 결과::등록됨;
  if (!formIs("careng")) return 결과::등록됨;
  careng->append(
      {{S("cno"), code}, {S("name"), box("기사명")}, {S("cellphone"), box("핸드폰번호")}, {S("rem"), box("비고")}});
  return commit(careng, error);
}

거래처등록기::결과 거래처등록기::truck(QString* error) {
  작업테이블* car = table(S("car"));
  if (!car) return 결과::등록됨;
  const QString code = box("차량코드").trimmed();
  if (code.isEmpty()) return refuse(k차량코드없음);
  // As with drivers, a known truck is not updated from the boxes.
  for (int r : car->visible())
    if (masterkind::sameCode(car->text(r, S("d13_code")), code)) return 결과::등록됨;
  if (!formIs("car")) return 결과::등록됨;
  // The driver's code and name are taken from the boxes as they stand, without a lookup in careng.
  car->append({{S("d13_code"), code},
               {S("d13_name"), box("차량명")},
               {S("d13_carno"), box("차량번호")},
               {S("d13_carday"), box("차량연식")},
               {S("d13_machin"), box("원동기")},
               {S("d13_gubun"), box("구분")},
               {S("d13_amt"), number(box("운반비"))},
               {S("d12_code"), box("기사코드")},
               {S("d12_name"), box("기사명")},
               {S("d13_remk"), box("비고")}});
  return commit(car, error);
}
