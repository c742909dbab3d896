/*
 * Builds demo forms over the customer, site, driver and truck work tables, an entry form for
 * customers and sites, and a launcher for the pickers. In the first two kinds of form the widgets
 * carry member names as object names, and the shared components reach them through a host object.
 * The host's grid hooks lead back to the form, which redraws its grid from the work table or from
 * a newly read cursor. The launcher works through the station's global flags instead, which it
 * sets just before a picker opens.
 */
#include "tools/classlib_demo/master_demo_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/local/local_tables.h"
#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "masters/customers/customer_site_save.h"
#include "masters/customers/customer_site_table.h"
#include "masters/customers/ui/register_customer_forms.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// name becomes the object name and label the caption; they can differ, as "대표자명" is captioned
// "대표자".
struct Box {
  const char* name;
  const char* label;
};

std::vector<Box> boxesOf(DemoWorkTableForm::Kind kind) {
  using K = DemoWorkTableForm::Kind;
  switch (kind) {
    case K::Customer:
      return {
          {"거래처코드", "거래처코드"}, {"거래처명", "거래처명"}, {"대표자명", "대표자"}, {"사업자번호", "등록번호"},
          {"주민번호", "주민번호"},     {"업태", "업태"},         {"종목", "종목"},       {"주소", "주소"},
          {"우편번호", "우편번호"},     {"첫거래일", "첫거래일"}, {"팩스", "팩스"},       {"핸드폰번호", "휴대전화"},
          {"전화번호", "전화번호"},     {"여신금액", "여신금액"}, {"비고", "비고"}};
    case K::Site:
      return {{"거래처코드", "거래처코드"},   {"거래처명", "거래처명"},
              {"대표자명", "대표자"},         {"거래처전화번호", "전화번호"},
              {"현장코드", "현장코드"},       {"현장명", "현장명"},
              {"담당자코드", "담당코드"},     {"담당자명", "담당자"},
              {"현장전화번호", "현장연락처"}, {"현장위치", "현장위치"},
              {"왕복시간", "왕복시간"},       {"왕복거리", "거리(Km)"},
              {"단가율", "단가율"},           {"단위", "단위"},
              {"여신금액", "여신금액"},       {"주소", "주소"},
              {"우편번호", "우편번호"},       {"비고", "비고"}};
    case K::Driver:
      return {{"기사코드", "기사코드"}, {"기사명", "기사명"}, {"핸드폰번호", "휴대전화"}, {"비고", "비고"}};
    case K::Truck:
      return {{"차량코드", "차량코드"}, {"차량명", "차량명"}, {"차량번호", "차량번호"}, {"차량연식", "연식"},
              {"원동기", "원동기"},     {"구분", "구분"},     {"운반비", "운반비"},     {"기사코드", "기사코드"},
              {"기사명", "기사명"},     {"비고", "비고"}};
  }
  return {};
}

}  // namespace

// ---- master forms over the work tables ------------------------------------------

DemoWorkTableForm::DemoWorkTableForm(Kind kind, const Globals& station, DialogService& dialogs, const Clock& clock,
                                     LocalStore& store, QWidget* parent)
    : QWidget(parent),
      g(station),
      ger(store, localtables::work_ger),
      hyun(store, localtables::work_hyun),
      iwol(store, localtables::work_iwol),
      careng(store, localtables::work_careng),
      car(store, localtables::work_car),
      kind_(kind) {
  // These lists and the columns in fillGrid are indexed by int(kind), so a new kind needs its
  // entry at the same position in each of them.
  static const char* const names[] = {"ger", "hyun", "careng", "car"};
  static const char* const kinds[] = {"GER", "HYUN", "CARENG", "CAR"};
  static const char* const titles[] = {"거래처 관리 (데모)", "현장 관리 (데모)", "기사 관리 (데모)",
                                       "차량 관리 (데모)"};
  const int k = int(kind);
  setObjectName(S(names[k]));
  setWindowTitle(S(titles[k]));
  g.FINAME = S(kinds[k]);
  // Opens all five tables whatever the kind, because the registrar and the button bar below get
  // pointers to each. The first failure ends the loop, and the tables after it are not opened
  // here.
  for (로컬작업테이블* t : {&ger, &hyun, &iwol, &careng, &car})
    if (!t->open(&openError)) break;

  auto* l = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  int i = 0;
  for (const Box& b : boxesOf(kind)) {
    // Three boxes to a row, two grid columns to a box: box 4 goes to row 1, with its caption in
    // column 2 and its edit in column 3.
    boxes->addWidget(new QLabel(S(b.label), this), i / 3, (i % 3) * 2);
    auto* e = new QLineEdit(this);
    e->setObjectName(S(b.name));
    boxes->addWidget(e, i / 3, (i % 3) * 2 + 1);
    ++i;
  }
  if (kind == Kind::Site) {
    // The trade status the site row records ("정상", "보류", "악성").
    auto* status = new QComboBox(this);
    status->setObjectName(S("거래상태"));
    status->addItems({S("정상"), S("보류"), S("악성")});
    // Two hidden edits carry the choice as "1" or "0" under the names 정상 and 보류. 악성 has no edit of
    // its own: it is the case where both are "0". The start values match index 0, because the
    // connection below is made after the list is filled and does not see that first selection.
    auto* normal = new QLineEdit(S("1"), this);
    normal->setObjectName(S("정상"));
    normal->hide();
    auto* held = new QLineEdit(S("0"), this);
    held->setObjectName(S("보류"));
    held->hide();
    connect(status, &QComboBox::currentIndexChanged, this, [normal, held](int x) {
      normal->setText(x == 0 ? S("1") : S("0"));
      held->setText(x == 1 ? S("1") : S("0"));
    });
    // i is 18 here, the number of site boxes, so the status starts row 6 at column 0.
    boxes->addWidget(new QLabel(S("거래상태"), this), i / 3, (i % 3) * 2);
    boxes->addWidget(status, i / 3, (i % 3) * 2 + 1);
  }
  l->addLayout(boxes);
  grid1 = new QTableWidget(this);
  grid1->setObjectName(S("grid1"));
  grid1->horizontalHeader()->setStretchLastSection(true);
  l->addWidget(grid1, 1);

  // Gets pointers to this form's own tables, keyed by name. It has to exist before the bar,
  // because env takes its registration hook from 버튼바용().
  registrar_ = std::make_unique<거래처등록기>(
      host_, dialogs,
      std::map<QString, 작업테이블*>{
          {S("ger"), &ger}, {S("hyun"), &hyun}, {S("iwol"), &iwol}, {S("careng"), &careng}, {S("car"), &car}});
  버튼바환경 env{g, dialogs, host_, clock, {}, {}, {}, {}, {}, {}};
  env.tables = {{S("ger"), &ger}, {S("hyun"), &hyun}, {S("iwol"), &iwol}, {S("careng"), &careng}, {S("car"), &car}};
  env.거래처등록 = registrar_->버튼바용();
  env.결재난대화상자 = [&dialogs](const QString& key) { dialogs.inform(S("결재란: ") + key); };
  bar = new InputButtonBar(env, this);
  l->addWidget(bar);
  host_.onInitGrid = [this](const QString&) { fillGrid(); };
  host_.onRefresh = [this] { fillGrid(); };
  // The first fill is done directly, since the hooks run only when a component calls them.
  fillGrid();
  resize(900, 520);
}

DemoWorkTableForm::~DemoWorkTableForm() = default;

로컬작업테이블& DemoWorkTableForm::shown() {
  switch (kind_) {
    case Kind::Customer:
      return ger;
    case Kind::Site:
      return hyun;
    case Kind::Driver:
      return careng;
    case Kind::Truck:
      return car;
  }
  return ger;
}

void DemoWorkTableForm::fillGrid() {
  // The lists follow the same order as names in the constructor. Driver rows use plain field names
  // such as cno, where the others have prefixes from d11_ to d16_.
  static const std::vector<const char*> columns[] = {
      {"d11_code", "d11_cname", "d11_name", "d11_tel", "d11_여신액"},
      {"d11_code", "d16_code", "d16_cname", "d15_code", "d16_15name", "d16_여신액", "d16_g"},
      {"cno", "name", "cellphone", "rem"},
      {"d13_code", "d13_name", "d13_carno", "d12_code", "d12_name", "d13_amt"}};
  const auto& cols = columns[int(kind_)];
  로컬작업테이블& t = shown();
  const auto rows = t.visible();
  grid1->clear();
  grid1->setColumnCount(int(cols.size()));
  QStringList headers;
  for (const char* c : cols) headers << S(c);
  grid1->setHorizontalHeaderLabels(headers);
  grid1->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(cols.size()); ++c)
      grid1->setItem(r, c, new QTableWidgetItem(t.text(rows[size_t(r)], S(cols[size_t(c)]))));
}

// ---- the customer-site entry form ---------------------------------------------------

// The form's members for `거래처정보입력`: boxes by name, and option buttons
// that read "1" while chosen.
class DemoCustomerSiteEntryForm::Host final : public 호스트폼 {
 public:
  Host(DemoCustomerSiteEntryForm* form) : form_(form), boxes_(form) {}
  QString formName() const override { return form_->objectName(); }
  bool has(const QString& m) const override { return option(m) || boxes_.has(m); }
  // Radio buttons are tried first, so an edit sharing a name with one would not be reached.
  QString value(const QString& m) const override {
    if (QRadioButton* o = option(m)) return o->isChecked() ? S("1") : S("0");
    return boxes_.value(m);
  }
  void setValue(const QString& m, const QString& v) override { boxes_.setValue(m, v); }
  void validate(const QString&) override {}
  void press(const QString& m) override { boxes_.press(m); }
  QStringList membersContaining(const QString& part) const override { return boxes_.membersContaining(part); }
  // reload reads the rows anew, so the cursor ger_ is renewed along with the grid.
  void initGrid(const QString&) override { form_->reload(); }
  void focus(const QString& m) override { boxes_.focus(m); }

 private:
  // findChild also searches nested children, which is needed because the buttons sit inside one
  // widget per group. Null means the name belongs to no radio button.
  QRadioButton* option(const QString& m) const { return form_->findChild<QRadioButton*>(m); }
  DemoCustomerSiteEntryForm* form_;
  mutable WidgetHost boxes_;
};

// host_ is made before the widgets exist; option() searches at the time of the call, so it still
// finds buttons added later.
DemoCustomerSiteEntryForm::DemoCustomerSiteEntryForm(Globals& g, DialogService& dialogs, DataRouter& router,
                                                     QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs), router_(router), host_(std::make_unique<Host>(this)) {
  setObjectName(S("거래처정보"));
  setWindowTitle(S("거래처정보 입력 (데모)"));
  auto* l = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  const char* names[] = {"거래처코드", "현장코드", "거래처명",     "현장명",     "담당자코드",     "담당자명",
                         "대표자명",   "주민번호", "핸드폰번호",   "사업자번호", "우편번호",       "주소",
                         "업태",       "종목",     "현장전화번호", "팩스",       "거래처전화번호", "단가율",
                         "첫거래일",   "비고",     "비고1"};
  int i = 0;
  for (const char* n : names) {
    boxes->addWidget(new QLabel(S(n), this), i / 3, (i % 3) * 2);
    auto* e = new QLineEdit(this);
    e->setObjectName(S(n));
    boxes->addWidget(e, i / 3, (i % 3) * 2 + 1);
    ++i;
  }
  l->addLayout(boxes);
  // Each group gets its own parent widget because Qt makes radio buttons exclusive among siblings:
  // on a shared parent, choosing 정상 would clear 민수. No button is checked at first, so until a
  // choice is made each option reads "0".
  auto group = [&](std::initializer_list<const char*> options) {
    auto* row = new QHBoxLayout;
    auto* box = new QWidget(this);
    box->setLayout(row);
    for (const char* o : options) {
      auto* b = new QRadioButton(S(o), box);
      b->setObjectName(S(o));
      row->addWidget(b);
    }
    l->addWidget(box);
  };
  group({"민수", "관수", "수의", "개인"});
  group({"정상", "보류", "악성"});
  group({"계약유", "계약무"});
  group({"보유", "보무"});
  auto* save = new QPushButton(S("저장"), this);
  save->setObjectName(S("저장"));
  l->addWidget(save);
  grid1 = new QTableWidget(this);
  grid1->setObjectName(S("grid1"));
  l->addWidget(grid1, 1);
  // this-> is needed because the local button pointer save hides the method of that name.
  connect(save, &QPushButton::clicked, this, [this] { guardedAction(S("거래처정보입력"), [this] { this->save(); }); });
  reload();
  resize(900, 640);
}

DemoCustomerSiteEntryForm::~DemoCustomerSiteEntryForm() = default;

// Reads the rows again and redraws. A failed read puts an empty cursor in ger_, so the grid goes
// empty instead of showing the previous rows.
void DemoCustomerSiteEntryForm::reload() {
  거래처정보자료 table(router_);
  QString why;
  if (!table.읽기(&ger_, &why)) ger_ = Cursor();
  grid1->clear();
  grid1->setColumnCount(4);
  grid1->setHorizontalHeaderLabels({S("업체코드"), S("현장코드"), S("거래처명"), S("현장명")});
  grid1->setRowCount(ger_.rowCount());
  // The grid puts both codes before the names, so grid columns 0, 1, 2, 3 read cursor columns 0,
  // 2, 1, 3.
  for (int r = 0; r < ger_.rowCount(); ++r)
    for (int c = 0; c < 4; ++c)
      grid1->setItem(r, c,
                     new QTableWidgetItem(ger_.value(r, ger_.columns().at(c == 0   ? 0
                                                                          : c == 1 ? 2
                                                                          : c == 2 ? 1
                                                                                   : 3))
                                              .toString()));
}

// table lives only for this one run. The lambda hands out the address of ger_, which stays the
// same even when Host::initGrid makes reload refill it.
void DemoCustomerSiteEntryForm::save() {
  거래처정보자료 table(router_);
  거래처정보입력환경 e{*host_, dialogs_, g_, table, ger_, [this] { return &ger_; }};
  거래처정보입력(e);
}

// ---- pickers over a small console ----------------------------------------------------

DemoConsole::DemoConsole(QWidget* parent) : QLabel(parent) {
  setObjectName(S("dspch"));
  setOrderEntry({});
}

void DemoConsole::setOrderEntry(const OrderEntry& e) {
  entry_ = e;
  setText(S("예정 입력: ") + e.거래처코드 + u' ' + e.거래처명 + S(" / ") + e.현장코드 + u' ' + e.현장명);
}

DemoPickerLauncher::DemoPickerLauncher(Station& station, PickList& picks, QWidget* parent)
    : QWidget(parent), station_(station), picks_(picks) {
  setWindowTitle(S("거래처/현장 선택 (데모)"));
  auto* l = new QVBoxLayout(this);
  console = new DemoConsole(this);
  buffer = new QLabel(this);
  auto* editor = new QCheckBox(S("송장 수정발행 중 (선택을 송장 버퍼로)"), this);
  auto* dispatch = new QCheckBox(S("출하 PC (CHUL)"), this);
  dispatch->setChecked(station_.g.ch_zelk.trimmed() == QLatin1String("CHUL"));
  l->addWidget(dispatch);
  l->addWidget(editor);
  // site chooses which picker opens, head goes into HEAD, and a head of 10 also turns isediting
  // on.
  struct Mode {
    const char* caption;
    bool site;
    int head;
  } modes[] = {{"거래처 관리 (HEAD 10)", false, 10},
               {"거래처 선택 → 예정 입력판 (HEAD 5)", false, 5},
               {"거래처 선택 → 예정 라인 (HEAD 0)", false, 0},
               {"현장 선택 → 예정 입력판 (HEAD 5)", true, 5}};
  for (const Mode& m : modes) {
    auto* b = new QPushButton(S(m.caption), this);
    l->addWidget(b);
    // m is captured by value because modes ends with the constructor; the check boxes are children
    // of the launcher, so their pointers last as long as it does.
    connect(b, &QPushButton::clicked, this, [this, m, editor, dispatch] {
      // The flags are written on each click before the picker opens, so a changed check box counts
      // from the next click.
      station_.g.ch_zelk = dispatch->isChecked() ? S("CHUL") : S("ZELK");
      station_.g.수정발행 = editor->isChecked() ? 1 : 0;
      station_.g.HEAD = m.head;
      station_.g.isediting = m.head == 10;
      station_.dspch = console;
      QWidget* f = m.site ? openSitePicker(station_, picks_, this)
                          : openCustomerPicker(station_, picks_, this, {[this](const 선택결과&) { showBuffer(); }});
      // Also redraws for the site picker, which is given no callback, and for a picker that goes
      // away without a choice. With this as context the connection ends with the launcher.
      connect(f, &QObject::destroyed, this, [this] { showBuffer(); });
    });
  }
  l->addWidget(console);
  l->addWidget(buffer);
  showBuffer();
}

// Reads the first row of song3_prt on each call. A field the row lacks comes out as empty text.
void DemoPickerLauncher::showBuffer() {
  const QVariantMap r = station_.local.table(localtables::song3_prt).first();
  buffer->setText(S("송장 버퍼: ") + r.value(S("scode")).toString() + u' ' + r.value(S("saho")).toString() + S(" / ") +
                  r.value(S("hcode")).toString() + u' ' + r.value(S("hyun")).toString());
}
