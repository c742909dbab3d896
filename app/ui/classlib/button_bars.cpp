/*
 * Carries out the commands of two master-data button bars on the work tables of a hosting form. A
 * command generally refuses a view-only station, picks a table from the kind that FINAME stands
 * for (or from A_NAME in the older bar), moves box texts or a copied row into it, commits, and
 * then makes a row current and refreshes the form. The shared base supplies the lookup, commit and
 * message steps. Row number 0 means "no row" throughout, and the global now_recno is what carries
 * the current row over to the rest of the form.
 */
#include "app/ui/classlib/button_bars.h"

#include "app/core/dates.h"
#include "app/core/text.h"

namespace {
QString stripped(const QString& s) { return text::withoutBlanks(s); }
}  // namespace

// ---- shared ------------------------------------------------------------------

작업테이블* 버튼바공통::table(const QString& alias) const {
  // The map's own lookup is case-sensitive, so the aliases are compared one by one. An alias the
  // form did not supply gives nullptr, and callers must test for it.
  for (const auto& [k, t] : e_.tables)
    if (k.compare(alias, Qt::CaseInsensitive) == 0) return t;
  return nullptr;
}

bool 버튼바공통::viewOnlyRefused() {
  // True means the command was refused and the message has been shown, so the caller has just to
  // return.
  if (!e_.g.viewOnly()) return false;
  e_.dialogs.show({barmsg::조회만, QStringLiteral("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return true;
}

// The pending changes are undone before the message appears, so the table is back in its stored
// state while the operator reads the reason. After false, a caller must not go on as if its rows
// were stored.
bool 버튼바공통::commit(작업테이블* t) {
  QString why;
  if (t->commit(&why)) return true;
  t->revert();
  e_.dialogs.show({barmsg::저장실패 + u'\n' + why, QStringLiteral("저장 오류"), DialogService::Icon::Stop,
                   DialogService::Buttons::Ok});
  return false;
}

// The width fills the %1 of the text, so 4 reads as "4자리". The result is false in every case, as
// the message stands for a failed command.
bool 버튼바공통::overflow(int width) {
  e_.dialogs.show({barmsg::자리넘침.arg(width), QStringLiteral("확인"), DialogService::Icon::Exclamation,
                   DialogService::Buttons::Ok});
  return false;
}

// Returns 0 when nothing matches. Callers pass that 0 straight to `go` or test it to stop, so it
// must stay distinct from a real row number.
int 버튼바공통::findCode(작업테이블* t, const QString& field, const QString& code) const {
  for (int r : t->visible())
    if (masterkind::sameCode(t->text(r, field), code)) return r;
  return 0;
}

// A member the form lacks reads as an empty text instead of failing. The modify commands copy this
// text into the row, so a form that uses them needs all the members named in their maps.
QString 버튼바공통::box(const QString& member) const { return e_.host.has(member) ? e_.host.value(member) : QString(); }

void 버튼바공통::afterChange(작업테이블* t) {
  // A null table is accepted: now_recno then keeps its value, but the form is still refreshed.
  if (t) e_.g.now_recno = t->current();
  e_.host.refresh();
}

// ---- 입력버튼 -----------------------------------------------------------------

void 입력버튼::saveNext(const QString& alias, const QString& field) {
  // Stores a new row holding nothing but a generated code. The code comes from the codes of all
  // visible rows, together with whether a current row exists.
  작업테이블* t = table(alias);
  if (!t) return;
  std::vector<QString> codes;
  for (int r : t->visible()) codes.push_back(t->text(r, field));
  QString code;
  if (masterkind::nextCode(codes, t->current() != 0, &code) == masterkind::코드결과::자리넘침) {
    // This command has no fixed code width, so the message names the longest code in use without
    // its blanks: "7", "12" and "105" give 3.
    int width = 0;
    for (const QString& c : codes) width = std::max(width, int(stripped(c).size()));
    overflow(width);
    return;
  }
  t->append({{field, code}});
  if (!commit(t)) return;
  // The new row is looked up again by its code after the commit, and no row number is kept across
  // it.
  t->go(findCode(t, field, code));
  afterChange(t);
}

// Appends one code and name from the boxes. The code is fitted to the width from the right: with
// width 4, "7" becomes "0007" and "12345" becomes "2345". With no current row the typed code is
// passed over and the kind's first code, such as "0001", is used.
void 입력버튼::savePadded(const QString& alias, const QString& codeField, const QString& nameField,
                          const QString& codeBox, const QString& nameBox, int width, const QString& empty,
                          bool withDate) {
  작업테이블* t = table(alias);
  if (!t) return;
  QString typed = stripped(box(codeBox));
  QString code = typed.size() > width ? typed.right(width) : typed.rightJustified(width, u'0');
  if (t->current() == 0) code = empty;
  // A code already in the table adds nothing, but the method still runs on to the lookup below, so
  // the existing row becomes the current one after the message.
  if (findCode(t, codeField, code) != 0) {
    e_.dialogs.show({barmsg::동일코드, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  } else {
    // The dated kind keeps the name as typed, while the other one loses the blanks in its name.
    QVariantMap row{{codeField, code}, {nameField, withDate ? box(nameBox) : stripped(box(nameBox))}};
    if (withDate) row.insert(QStringLiteral("s_date"), dates::text(e_.clock.today()));
    t->append(row);
    if (!commit(t)) return;
  }
  // The row of the typed code becomes current; when the code was generated
  // for an empty table the new row does, so the next save does not start from
  // "no current row" again.
  int r = findCode(t, codeField, typed.isEmpty() ? code : typed);
  // The second lookup serves a code that was changed on the way in. If "12345" was cut to "2345",
  // no row need have the value 12345, and the row is found under the stored code.
  if (r == 0) r = findCode(t, codeField, code);
  t->go(r);
  afterChange(t);
}

// Runs the registrations in the given order and stops at the first one that fails. With no
// registration function set it returns false, so the caller leaves the tables and the grid alone.
bool 입력버튼::registerThen(const QStringList& what) {
  if (!e_.거래처등록) return false;
  for (const QString& w : what) {
    QString why;
    if (!e_.거래처등록(w, &why)) {
      // Without a reason the registration refused with its own message.
      if (!why.isEmpty())
        e_.dialogs.show({barmsg::저장실패 + u'\n' + why, QStringLiteral("저장 오류"), DialogService::Icon::Stop,
                         DialogService::Buttons::Ok});
      return false;
    }
  }
  return true;
}

// The first four kinds are written here, straight into their tables. Customers, sites, drivers and
// trucks are written by the registration function, and this method afterwards just rebuilds the
// grid and finds the row again.
void 입력버튼::작업() {
  // Saving writes master data: a view-only station is refused here too.
  if (viewOnlyRefused()) return;
  const 자료종류 kind = masterkind::of(e_.g.FINAME);
  const QString form = e_.host.formName();
  // The test asks whether the word contains the form name, not the other way round. A form "ger"
  // fits "GER", and a form "car" fits both "CAR" and "CARENG". An empty name would be contained in
  // any word, so it is ruled out first.
  auto formIsKind = [&](const char* word) { return !form.isEmpty() && QString::fromUtf8(word).contains(form, Qt::CaseInsensitive); };
  switch (kind) {
    case 자료종류::통장관리:
      saveNext(QStringLiteral("통장관리"), QStringLiteral("은행코드"));
      return;
    case 자료종류::급지가격:
      saveNext(QStringLiteral("car_amt1"), QStringLiteral("C_GUBUN"));
      return;
    case 자료종류::BAEHAP:
      savePadded(QStringLiteral("baehap"), QStringLiteral("d14_code"), QStringLiteral("d14_name"), QStringLiteral("text28"),
                 QStringLiteral("text29"), 4, QStringLiteral("0001"), true);
      return;
    case 자료종류::SALES:
      savePadded(QStringLiteral("sales"), QStringLiteral("d15_code"), QStringLiteral("d15_name"), QStringLiteral("담당자코드"),
                 QStringLiteral("담당자명"), 2, QStringLiteral("01"), false);
      return;
    case 자료종류::GER: {
      if (!registerThen({QStringLiteral("거래처")})) return;
      작업테이블* t = table(QStringLiteral("ger"));
      if (formIsKind("GER")) e_.host.initGrid(QStringLiteral("grid1"));
      if (t) {
        // The customer is found by prefix, not by number: the first visible row whose trimmed code
        // begins with the typed one is taken. Without a match `found` stays 0 and is passed to
        // `go`.
        const QString code = stripped(box(QStringLiteral("거래처코드")));
        int found = 0;
        for (int r : t->visible())
          if (t->text(r, QStringLiteral("d11_code")).trimmed().startsWith(code)) {
            found = r;
            break;
          }
        t->go(found);
      }
      afterChange(t);
      return;
    }
    case 자료종류::HYUN: {
      // The customer is registered before the site, so a refused customer keeps the site from
      // being registered at all.
      if (!registerThen({QStringLiteral("거래처"), QStringLiteral("현장")})) return;
      작업테이블* t = table(QStringLiteral("hyun"));
      if (formIsKind("hyun")) e_.host.initGrid(QStringLiteral("grid1"));
      if (t) {
        // A site number alone does not settle the row, so the customer has to fit as well. The
        // site code is compared by value and the customer code by prefix.
        const QString customer = stripped(box(QStringLiteral("거래처코드")));
        int found = 0;
        for (int r : t->visible())
          if (masterkind::sameCode(t->text(r, QStringLiteral("d16_code")), box(QStringLiteral("현장코드"))) &&
              t->text(r, QStringLiteral("d11_code")).trimmed().startsWith(customer)) {
            found = r;
            break;
          }
        t->go(found);
      }
      afterChange(t);
      return;
    }
    case 자료종류::CARENG:
    case 자료종류::CAR: {
      // Drivers and trucks share one path; this flag picks the registration, the table, the key
      // field and the code box, which must change together.
      const bool driver = kind == 자료종류::CARENG;
      if (!registerThen({driver ? QStringLiteral("기사") : QStringLiteral("차량")})) return;
      작업테이블* t = table(driver ? QStringLiteral("careng") : QStringLiteral("car"));
      if (formIsKind(driver ? "CARENG" : "CAR")) e_.host.initGrid(QStringLiteral("grid1"));
      if (t)
        t->go(findCode(t, driver ? QStringLiteral("cno") : QStringLiteral("d13_code"),
                       box(driver ? QStringLiteral("기사코드") : QStringLiteral("차량코드"))));
      afterChange(t);
      return;
    }
    default:
      return;
  }
}

void 입력버튼::결제() {
  if (viewOnlyRefused()) return;
  // This kind has no approval step, so the command ends without the dialog and without a refresh.
  if (masterkind::of(e_.g.FINAME) == 자료종류::차량관리) return;
  if (e_.결재난대화상자) e_.결재난대화상자(e_.g.FINAME);
  e_.host.refresh();
}

void 입력버튼::종료() { e_.host.closeForm(); }

void 입력버튼::인쇄() {
  // The newer bar only declares the range; the range boxes and the dialog are
  // the older bar's.
  e_.g.S_CODE.clear();
  e_.g.L_CODE.clear();
}

// Writes the customer boxes into the row that has the typed customer code. The phone box is a
// parameter because the customer form and the site form name it differently. False means no table,
// no such customer or a failed commit; of these, just the failed commit shows a message.
bool 입력버튼::modifyCustomer(const QString& phoneBox) {
  작업테이블* ger = table(QStringLiteral("ger"));
  if (!ger) return false;
  const int r = findCode(ger, QStringLiteral("d11_code"), box(QStringLiteral("거래처코드")));
  if (r == 0) return false;
  static const std::pair<const char*, const char*> map[] = {
      {"d11_cname", "거래처명"}, {"D11_여신액", "여신금액"}, {"D11_Name", "대표자명"}, {"D11_CNo", "사업자번호"},
      {"D11_JmNo", "주민번호"},  {"D11_Uptae", "업태"},      {"D11_Jong", "종목"},     {"D11_Addr", "주소"},
      {"D11_Post", "우편번호"},  {"D11_sDATE", "첫거래일"},  {"D11_FAX", "팩스"},      {"D11_HP", "핸드폰번호"},
      {"D11_remk", "비고"}};
  QVariantMap v;
  for (const auto& [field, member] : map) v.insert(QString::fromUtf8(field), box(QString::fromUtf8(member)));
  v.insert(QStringLiteral("D11_TEL"), box(phoneBox));
  ger->set(r, v);
  if (!commit(ger)) return false;
  ger->go(r);
  return true;
}

// Writes the boxes back into an existing row. Kinds that break out of the switch end in
// `afterChange`, while the site kind finishes by itself because it reports a row of another table.
void 입력버튼::Command1() {
  if (viewOnlyRefused()) return;
  const 자료종류 kind = masterkind::of(e_.g.FINAME);
  작업테이블* t = nullptr;
  switch (kind) {
    case 자료종류::통장관리: {
      t = table(QStringLiteral("통장관리"));
      if (!t || t->current() == 0) return;
      // No box is read for this kind: the commit stores whatever changes are already pending in
      // the table.
      if (!commit(t)) return;
      break;
    }
    case 자료종류::GER:
      if (!modifyCustomer(QStringLiteral("전화번호"))) return;
      e_.host.initGrid(QStringLiteral("grid1"));
      t = table(QStringLiteral("ger"));
      break;
    case 자료종류::HYUN: {
      // A site is saved in steps, customer first, then site, then carry-over row, each with its
      // own commit. A failure stops the steps that follow, and the revert covers just the table
      // that failed.
      if (!modifyCustomer(QStringLiteral("거래처전화번호"))) return;
      t = table(QStringLiteral("hyun"));
      if (!t) return;
      // Customer and site must both match by value. The loop has no break, so with several
      // matching rows the last one is changed.
      int r = 0;
      for (int x : t->visible())
        if (masterkind::sameCode(t->text(x, QStringLiteral("d16_code")), box(QStringLiteral("현장코드"))) &&
            masterkind::sameCode(t->text(x, QStringLiteral("d11_code")), box(QStringLiteral("거래처코드"))))
          r = x;
      if (r == 0) return;
      static const std::pair<const char*, const char*> map[] = {
          {"D16_CODE", "현장코드"},   {"D16_CNAME", "현장명"},   {"D16_여신액", "여신금액"}, {"D15_CODE", "담당자코드"},
          {"D16_15Name", "담당자명"}, {"D16_TIME", "왕복시간"},  {"D16_KIRO", "왕복거리"},   {"D16_ADDR", "주소"},
          {"D16_REMK", "비고"},       {"D11_CODE", "거래처코드"}, {"D16_POST", "우편번호"},   {"D16_TELE", "현장전화번호"},
          {"D16_POSI", "현장위치"},   {"D31_priper", "단가율"},  {"D17_jogun", "단위"}};
      QVariantMap v;
      for (const auto& [field, member] : map) v.insert(QString::fromUtf8(field), box(QString::fromUtf8(member)));
      t->set(r, v);
      if (!commit(t)) return;
      // The carry-over table is optional. Where the form has it, the row of this customer and site
      // is updated, or added when there is none, so repeated saves do not pile up rows.
      if (작업테이블* iwol = table(QStringLiteral("iwol"))) {
        int w = 0;
        for (int x : iwol->visible())
          if (masterkind::sameCode(iwol->text(x, QStringLiteral("D11_CODE")), box(QStringLiteral("거래처코드"))) &&
              masterkind::sameCode(iwol->text(x, QStringLiteral("D16_CODE")), box(QStringLiteral("현장코드"))))
            w = x;
        const QVariantMap iv{{"D11_CODE", stripped(box(QStringLiteral("거래처코드")))},
                             {"D11_CNAME", stripped(box(QStringLiteral("거래처명")))},
                             {"D16_CODE", stripped(box(QStringLiteral("현장코드")))},
                             {"D16_CNAME", stripped(box(QStringLiteral("현장명")))},
                             {"D_AMT000", box(QStringLiteral("여신금액"))}};
        if (w == 0) iwol->append(iv);
        else iwol->set(w, iv);
        if (!commit(iwol)) return;
      }
      e_.host.initGrid(QStringLiteral("grid1"));
      t->go(r);
      // When the form has the display table, now_recno gets the row number from that table and not
      // from `hyun`. The return below skips `afterChange`, which would replace it with the row of
      // `hyun`.
      if (작업테이블* disp = table(QStringLiteral("hyun_disp"))) {
        const int d = [&] {
          for (int x : disp->visible())
            if (masterkind::sameCode(disp->text(x, QStringLiteral("d16_code")), box(QStringLiteral("현장코드"))) &&
                masterkind::sameCode(disp->text(x, QStringLiteral("d11_code")), box(QStringLiteral("거래처코드"))))
              return x;
          return 0;
        }();
        disp->go(d);
        e_.g.now_recno = d;
      }
      e_.host.refresh();
      e_.host.focus(QStringLiteral("grid1"));
      return;
    }
    case 자료종류::CARENG:
    case 자료종류::CAR: {
      const bool driver = kind == 자료종류::CARENG;
      t = table(driver ? QStringLiteral("careng") : QStringLiteral("car"));
      if (!t) return;
      // The code box serves to find the row. The code is not among the values written back, so
      // this command cannot renumber a driver or a truck.
      const int r = findCode(t, driver ? QStringLiteral("cno") : QStringLiteral("d13_code"),
                             box(driver ? QStringLiteral("기사코드") : QStringLiteral("차량코드")));
      if (r == 0) return;
      QVariantMap v;
      if (driver) {
        v = {{"name", box(QStringLiteral("기사명"))}, {"CELLPHONE", box(QStringLiteral("핸드폰번호"))}, {"REM", box(QStringLiteral("비고"))}};
      } else {
        static const std::pair<const char*, const char*> map[] = {
            {"D13_Name", "차량명"}, {"D13_CARNO", "차량번호"}, {"D13_CARDAY", "차량연식"}, {"D13_MACHIN", "원동기"},
            {"D13_GUBUN", "구분"},  {"D13_AMT", "운반비"},     {"D12_CODE", "기사코드"},   {"D12_NAME", "기사명"},
            {"D13_REMK", "비고"}};
        for (const auto& [field, member] : map) v.insert(QString::fromUtf8(field), box(QString::fromUtf8(member)));
      }
      t->set(r, v);
      if (!commit(t)) return;
      e_.host.initGrid(QStringLiteral("grid1"));
      t->go(r);
      break;
    }
    case 자료종류::BAEHAP: {
      t = table(QStringLiteral("baehap"));
      if (!t || t->current() == 0) return;
      // A current row has to exist, but the row changed is the first one whose code begins with
      // the text of text28, and that may be a different row.
      const QString code = stripped(box(QStringLiteral("text28")));
      int r = 0;
      for (int x : t->visible())
        if (t->text(x, QStringLiteral("d14_code")).trimmed().startsWith(code)) {
          r = x;
          break;
        }
      if (r == 0) return;
      t->set(r, {{"D14_NAME", box(QStringLiteral("text29"))}});
      if (!commit(t)) return;
      t->go(findCode(t, QStringLiteral("d14_code"), code));
      break;
    }
    default:
      return;
  }
  afterChange(t);
}

// Looks for amounts booked under the customer or site about to be deleted. For a customer the
// first positive total forbids the delete. For a site each positive total is put as a question,
// and the delete goes on if all of them are answered yes.
bool 입력버튼::guardsAllowDelete(자료종류 kind) {
  const QString customer = box(QStringLiteral("거래처코드"));
  const QString site = box(QStringLiteral("현장코드"));
  // A customer is judged on the rows of all its sites, a site on its own rows alone.
  auto matches = [&](작업테이블* t, int r) {
    if (!masterkind::sameCode(t->text(r, QStringLiteral("d11_code")), customer)) return false;
    return kind != 자료종류::HYUN || masterkind::sameCode(t->text(r, QStringLiteral("d16_code")), site);
  };
  struct Guard {
    const char* alias;
    const char* amount;
    const char* date;
    QString refuse;
    QString ask;
  } guards[] = {
      {"k31", "d31_amt", "d31_date", QStringLiteral("판매액이 있는것은 삭제가 안됩니다!"), QStringLiteral("일자 판매액이 있는것은 삭제가 안됩니다!")},
      {"k32", "d32_amt", "d32_date", QStringLiteral("수금액이 있는것은 삭제가 안됩니다!"), QStringLiteral("일자 수금액이 있는것은 삭제가 안됩니다!")},
      {"iwol", "D_AMT000", nullptr, QStringLiteral("이월액이 있는것은 삭제가 안됩니다!"), QStringLiteral("이월 금액이 있는것은 삭제가 안됩니다!")},
  };
  for (const Guard& gd : guards) {
    작업테이블* t = table(QString::fromLatin1(gd.alias));
    // A table the form did not supply is passed over, so that amount is not checked.
    if (!t) continue;
    double sum = 0;
    QString date;
    for (int r : t->visible())
      if (matches(t, r)) {
        // The amounts are added up, so 700 and -200 count as 500 and trigger the guard, while a
        // total of 0 or less does not.
        sum += t->number(r, QString::fromLatin1(gd.amount));
        // The latest date with an amount is shown.
        if (gd.date && t->number(r, QString::fromLatin1(gd.amount)) != 0) {
          // Parsing and rewriting gives all dates one spelling before they are compared as
          // strings. The comparison therefore depends on `dates::text` giving texts that sort in
          // date order.
          const QString d = dates::text(dates::parse(t->text(r, QString::fromLatin1(gd.date))));
          if (d > date) date = d;
        }
      }
    if (sum <= 0) continue;
    if (kind == 자료종류::GER) {
      e_.dialogs.show({gd.refuse, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
      return false;
    }
    // The date goes directly in front of a text that begins with "일자", so the two read as one
    // phrase. The carry-over guard has no date field and its text stands alone.
    const QString q = (gd.date ? date : QString()) + gd.ask + u'\n' + QStringLiteral("그래도 삭제 하시겠습니까?");
    if (!e_.dialogs.yesDeleting(q, QStringLiteral("종료 확인"))) return false;
  }
  return true;
}

// Deletes master rows of the kind FINAME names. For customers and sites the guards run before the
// final question, so a forbidden customer is never offered for deletion. A return of 0 covers
// refusal, a missing table, a "no" and a failed commit.
int 입력버튼::정리() {
  if (viewOnlyRefused()) return 0;
  if (masterkind::isGerHyun(e_.g.FINAME)) return 0;
  const 자료종류 kind = masterkind::of(e_.g.FINAME);
  struct KindTable {
    자료종류 kind;
    const char* alias;
    const char* field;
  } kinds[] = {{자료종류::통장관리, "통장관리", "은행코드"}, {자료종류::GER, "ger", "d11_code"},
               {자료종류::HYUN, "hyun", "d16_code"},       {자료종류::CARENG, "careng", "cno"},
               {자료종류::CAR, "car", "d13_code"},         {자료종류::BAEHAP, "baehap", "d14_code"},
               {자료종류::SALES, "sales", "d15_code"},     {자료종류::급지가격, "car_amt1", "c_gubun"}};
  const KindTable* k = nullptr;
  for (const auto& x : kinds)
    if (x.kind == kind) k = &x;
  if (!k) return 0;
  작업테이블* t = table(QString::fromUtf8(k->alias));
  if (!t) return 0;
  if ((kind == 자료종류::GER || kind == 자료종류::HYUN) && !guardsAllowDelete(kind)) return 0;

  QString code;
  // This text is used in the question alone. Customers and sites are named from the boxes, because
  // their delete goes by the boxes, and the other kinds from the current row, which is the one
  // removed.
  if (kind == 자료종류::GER) code = stripped(box(QStringLiteral("거래처코드")));
  else if (kind == 자료종류::HYUN) code = stripped(box(QStringLiteral("거래처코드"))) + QStringLiteral("  ") + stripped(box(QStringLiteral("현장코드")));
  else code = stripped(t->text(t->current(), QString::fromUtf8(k->field)));
  if (!e_.dialogs.yesDeleting(QStringLiteral("[") + code + QStringLiteral("] 자료를 삭제 합니다. 진행할까요 ?"),
                              QStringLiteral("레코드삭제")))
    return 0;

  bool scanned = false;
  if (kind == 자료종류::GER || kind == 자료종류::HYUN) {
    scanned = true;  // the delete runs over the table and ends past its last row
    for (int r : t->visible()) {
      // All visible rows that match are removed, not just the current one: by customer code for a
      // customer, by customer and site code for a site.
      const bool customer = masterkind::sameCode(t->text(r, QStringLiteral("d11_code")), box(QStringLiteral("거래처코드")));
      const bool site = kind == 자료종류::GER || masterkind::sameCode(t->text(r, QStringLiteral("d16_code")), box(QStringLiteral("현장코드")));
      if (customer && site) t->remove(r);
    }
  } else {
    if (t->current() == 0) return 0;
    t->remove(t->current());
  }
  if (!commit(t)) return 0;

  // The list shows the row above the deleted one; after a delete that ran
  // to the end of the table, the first row.
  e_.g.now_recno = scanned ? 1 : e_.g.now_recno - 1;
  e_.host.initGrid(QStringLiteral("grid1"));
  // The row above is worked out from the global now_recno, not from the table: 5 becomes 4.
  // Whoever moves the table must therefore keep now_recno in step, as `afterChange` does. The row
  // is set after the grid is rebuilt, so this choice is the last one.
  t->go(e_.g.now_recno);
  e_.host.refresh();
  e_.host.focus(QStringLiteral("grid1"));
  return 1;
}

// ---- pic_입력버튼 --------------------------------------------------------------

void pic_입력버튼::인쇄() {
  // Both codes are in the globals before the dialog opens, since the dialog is called without
  // arguments.
  e_.host.focus(QStringLiteral("start"));
  e_.g.S_CODE = box(QStringLiteral("start"));
  e_.host.focus(QStringLiteral("end"));
  e_.g.L_CODE = box(QStringLiteral("end"));
  if (e_.인쇄대화상자) e_.인쇄대화상자();
}

void pic_입력버튼::종료() { e_.host.closeForm(); }

// Adds a record to the A_NAME table, for most kinds handled here as a copy under the next code.
// The row to copy is settled before the question is asked, because the question speaks of the
// current data.
void pic_입력버튼::입력() {
  if (viewOnlyRefused()) return;
  작업테이블* t = table(e_.A_NAME);
  if (!t) return;
  const QString finame = e_.g.FINAME;
  const bool gerHyun = masterkind::isGerHyun(finame);
  const 자료종류 kind = gerHyun ? 자료종류::GERHYUN : masterkind::of(finame);
  const bool privateSheets = finame.startsWith(QStringLiteral("민수주문서"));

  bool appendedBlank = false;
  QString classDigit;
  // An empty table gets a blank row first, so there is a row to work from. The two customer kinds
  // are left out because they deal with an empty table further down.
  if (kind != 자료종류::GER && kind != 자료종류::GERHYUN && t->current() == 0) {
    t->append({});
    appendedBlank = true;
  }
  // The first digit of a customer code is its class: "200015" belongs to class "2".
  if (kind == 자료종류::GER) classDigit = t->text(t->current(), QStringLiteral("D11_CODE")).trimmed().left(1);
  const bool copyKind = kind == 자료종류::HYUN || kind == 자료종류::CARENG || kind == 자료종류::CAR ||
                        kind == 자료종류::BAEHAP || kind == 자료종류::SALES;
  // These kinds copy the last row rather than the one the operator stands on, so the next code
  // counts on from the last row's code.
  if (copyKind || privateSheets) t->go(t->last());

  if (!e_.dialogs.yes(QStringLiteral("현재 자료를 복사합니다. 진행할까요 ?"), QStringLiteral("레코드추가"))) {
    if (appendedBlank) commit(t);  // the blank row stays, as it was appended
    return;
  }

  if (kind == 자료종류::GERHYUN) {
    t->append({});
    if (!commit(t)) return;
    t->go(t->visible().front());
  } else if (kind == 자료종류::GER) {
    if (t->current() == 0) {
      // An empty customer table gets three starting rows, one for each of the classes 1 to 3,
      // instead of a copy.
      for (const char* c : {"100001", "200001", "300001"}) t->append({{"D11_CODE", QString::fromLatin1(c)}});
    } else {
      // The new customer is a copy of the current one under the class's next
      // code of the sales master.
      const QString highest = e_.최대거래처코드 ? e_.최대거래처코드(classDigit) : t->text(t->current(), QStringLiteral("D11_CODE"));
      QString next;
      // With no highest code the class starts from zeros, so class "2" counts on from "200000".
      // The digit test keeps a class from running into the next: after "299999" comes "300000",
      // which still has six digits but no longer begins with "2", and is refused as an overflow.
      if (masterkind::nextPadded(highest.isEmpty() ? classDigit + QStringLiteral("00000") : highest, 6, &next) ==
              masterkind::코드결과::자리넘침 ||
          !next.startsWith(classDigit)) {
        overflow(6);
        return;
      }
      QVariantMap copy = t->row(t->current());
      copy.insert(QStringLiteral("D11_CODE"), next);
      // Map keys are case-sensitive, so a row that spells the field "d11_code" now holds two
      // entries for it. Both get the new code, or the old one could be written back over it.
      for (auto it = copy.begin(); it != copy.end(); ++it)
        if (it.key().compare(QLatin1String("D11_CODE"), Qt::CaseInsensitive) == 0 && it.key() != QLatin1String("D11_CODE"))
          it.value() = next;
      t->append(copy);
    }
    if (!commit(t)) return;
    e_.host.initGrid(QStringLiteral("grid1"));
    e_.host.initGrid(QStringLiteral("grid2"));
  } else if (copyKind) {
    struct Key {
      자료종류 kind;
      const char* field;
      int width;
    } keys[] = {{자료종류::HYUN, "d16_code", 4}, {자료종류::CARENG, "d12_code", 3}, {자료종류::CAR, "d13_code", 4},
                {자료종류::BAEHAP, "d14_code", 4}, {자료종류::SALES, "d15_code", 3}};
    // One entry of the list fits the kind. Its width is the size of the next code: a site "0041"
    // is followed by "0042", and a code that no longer fits four digits is refused.
    for (const Key& k : keys) {
      if (k.kind != kind) continue;
      const QString field = QString::fromLatin1(k.field);
      QVariantMap copy = t->row(t->current());
      QString next;
      if (masterkind::nextPadded(t->text(t->current(), field), k.width, &next) == masterkind::코드결과::자리넘침) {
        // The blank row added for an empty table is still pending here and is committed before the
        // command gives up.
        if (appendedBlank) commit(t);
        overflow(k.width);
        return;
      }
      // The field's spelling is taken from the copied row, so the insert replaces the old code
      // instead of adding a second key in another case.
      QString key = field;
      for (auto it = copy.constBegin(); it != copy.constEnd(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) key = it.key();
      copy.insert(key, next);
      t->append(copy);
    }
    if (!commit(t)) return;
  }
  afterChange(t);
}

// Removes just the current row of the A_NAME table. The amount guards belong to `정리` and are not
// run here.
int pic_입력버튼::삭제() {
  if (viewOnlyRefused()) return 0;
  작업테이블* t = table(e_.A_NAME);
  if (!t) return 0;
  if (!e_.dialogs.yesDeleting(QStringLiteral("현재 자료를 삭제 합니다. 진행할까요 ?"), QStringLiteral("레코드삭제"))) return 0;
  if (t->current() == 0) return 0;
  t->remove(t->current());
  // The delete is committed and checked like every other change.
  if (!commit(t)) return 0;
  e_.host.refresh();
  return 1;
}

// Opens the approval dialog for any FINAME, whereas `결제` of the newer bar leaves one kind out.
void pic_입력버튼::결재() {
  if (viewOnlyRefused()) return;
  if (e_.결재난대화상자) e_.결재난대화상자(e_.g.FINAME);
  e_.host.refresh();
}
