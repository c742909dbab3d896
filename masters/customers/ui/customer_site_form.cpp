/*
 * Builds the customer and site window and carries values between its widgets and the logic object,
 * which does the actual work. Steps of the logic run through act: pull copies the widgets into the
 * logic's boxes, the step runs, and push shows the result. Line edits and buttons are found by
 * object name, so wire, pull and push depend on the names given in build. While push writes,
 * syncing_ is set and act ignores the signals this causes. An address from the postal code lookup
 * arrives later and does its own pull and push.
 */
#include "masters/customers/ui/customer_site_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "masters/customers/ui/master_list_model.h"
#include "masters/customers/ui/zip_code_dialog.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Boxes that get 이름칸 in build; the code and number boxes get 코드칸 there instead. A name without a
// box on the form is skipped.
const char* const kKoreanBoxes[] = {"거래처명", "대표자명",     "업태",       "종목",         "거래처전화번호",
                                    "주소",     "담당자명",     "현장명",     "현장전화번호", "비고",
                                    "비고1",    "현장담당자명", "거래처검색", "대표자검색",   "현장검색",
                                    "현장위치", "이메일"};

// An unchanged plain box is not written, because setText would move the user's text cursor and
// drop the undo history. A masked box is always written: its text() leaves out blanks, so
// comparing it with the full-width value would say little.
void setBox(QLineEdit* e, const QString& v) {
  if (e->text() != v || !e->inputMask().isEmpty()) e->setText(v);
}

// displayText keeps the blanks and separators of a masked box, so the logic gets a fixed-width
// value. An empty postal code gives three blanks, a dash and three blanks, where text() would give
// the dash alone.
QString boxText(const QLineEdit* e) { return e->inputMask().isEmpty() ? e->text() : e->displayText(); }

// The combo item whose code (after the colon, or before it) is the given one.
int itemOf(const QComboBox* c, const QString& code, bool codeFirst) {
  if (code.trimmed().isEmpty()) return -1;
  for (int i = 0; i < c->count(); ++i) {
    const QString t = c->itemText(i);
    // Compares a single character, so an item ending in :2 matches code 2 when codeFirst is false,
    // and a longer code matches nothing. pull takes the code from the same end of the text.
    if ((codeFirst ? t.left(1) : t.right(1)) == code.trimmed()) return i;
  }
  return -1;
}

}  // namespace

// The finder needs the source, and the logic needs the ledger and the finder, so they are made in
// that order. build must come before wire, which looks widgets up by name and connects to the
// grids' selection models.
CustomerSiteForm::CustomerSiteForm(현장기초환경 env, QWidget* parent) : QWidget(parent, Qt::Window), env_(env) {
  setObjectName(S("현장기초"));
  setWindowTitle(S("거래처/현장등록"));
  ledger_ = std::make_unique<거래처원장>(env_.router);
  source_ = std::make_unique<RouterCustomerSource>(env_.router);
  finder_ = std::make_unique<거래처선택>(*source_, env_.router.cursors(), env_.picks, env_.dialogs);
  zipBook_ = std::make_unique<우편번호부>(env_.local);
  logic_ = std::make_unique<현장기초작업>(
      현장기초작업::환경{env_.g, env_.dialogs, env_.picks, *ledger_, *finder_, env_.router.cursors()});
  build();
  wire();
  push();  // the boxes' opening values
  // act begins with pull, so without the push before it the still empty widgets would overwrite
  // the logic's opening values.
  act([this] { logic_->열기(); });
}

CustomerSiteForm::~CustomerSiteForm() = default;

// Null when no line edit has that name. pull and push use the result untested, so a name they list
// must also be made in build.
QLineEdit* CustomerSiteForm::box(const char* name) const { return findChild<QLineEdit*>(S(name)); }

void CustomerSiteForm::build() {
  auto* top = new QHBoxLayout(this);

  // ---- customer half
  auto* customer = new QGroupBox(S("거래처"), this);
  auto* cl = new QVBoxLayout(customer);
  auto* cg = new QGridLayout;
  cl->addLayout(cg);
  int row = 0, col = 0;
  // Each call fills a label cell and a widget cell, so col runs 0, 2, 4 and wraps at 6: three
  // pairs to a row. Both halves of the form share row and col.
  auto place = [&](QGridLayout* g, QWidget* w, const char* label) {
    g->addWidget(new QLabel(S(label), this), row, col);
    g->addWidget(w, row, col + 1);
    col += 2;
    if (col >= 6) {
      col = 0;
      ++row;
    }
  };
  auto edit = [&](QGridLayout* g, const char* name, const char* label, const char* mask = nullptr) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    if (mask) e->setInputMask(S(mask));
    place(g, e, label);
    return e;
  };
  edit(cg, "거래처코드", "거래처코드");
  edit(cg, "거래처명", "거래처명");
  edit(cg, "대표자명", "대표자명");
  // An x in the mask lets a character be missing, and the blank after the semicolon is what fills
  // the gap. A half-filled number is therefore accepted, and an empty box still shows its dashes.
  edit(cg, "사업자번호", "등록번호", "xxx-xx-xxxxx; ");
  edit(cg, "주민번호", "주민번호", "xxxxxx-xxxxxxx; ");
  edit(cg, "거래처전화번호", "전화 번호");
  edit(cg, "핸드폰번호", "휴대전화");
  edit(cg, "팩스", "팩   스");
  edit(cg, "업태", "업         태");
  edit(cg, "종목", "종        목");
  edit(cg, "이메일", "이메일");
  edit(cg, "여신액", "여신액");
  edit(cg, "비고2", "비    고");
  // A pair of controls in one cell of the grid.
  auto pair = [this](QWidget* a, QWidget* b) {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a, 1);
    h->addWidget(b, 1);
    return w;
  };
  구분코드_ = new QComboBox(this);
  구분코드_->setObjectName(S("구분코드"));
  구분코드_->addItems(현장기초작업::구분코드항목());
  민관_ = new QComboBox(this);
  민관_->setObjectName(S("민관구분"));
  민관_->addItems({S("민수:1"), S("관수:2")});
  place(cg, pair(구분코드_, 민관_), "업체구분");
  현장구분_ = new QComboBox(this);
  현장구분_->setObjectName(S("현장구분"));
  현장구분_->setEditable(true);
  현장구분_->addItems({S("거래처별"), S("현장별")});
  place(cg, 현장구분_, "현장처리구분");
  담당자_ = new QComboBox(this);
  담당자_->setObjectName(S("담당자코드"));
  auto* staffName = new QLineEdit(this);
  staffName->setObjectName(S("담당자명"));
  place(cg, pair(담당자_, staffName), "담당자명");
  // Closes a partly filled row. The 16 pairs above fill five rows and put one pair in the sixth,
  // so the address moves to a row of its own.
  if (col) ++row, col = 0;
  auto* address = new QLineEdit(this);
  address->setObjectName(S("주소"));
  cg->addWidget(new QLabel(S("주         소"), this), row, 0);
  cg->addWidget(address, row, 1, 1, 3);
  auto* post = new QLineEdit(this);
  post->setObjectName(S("우편번호"));
  post->setInputMask(S("xxx-xxx; "));
  cg->addWidget(post, row, 4);
  auto* zipButton = new QPushButton(S("우편번호검색"), this);
  zipButton->setObjectName(S("우편번호검색"));
  cg->addWidget(zipButton, row, 5);
  ++row;

  auto* checks = new QHBoxLayout;
  거래처신규_ = new QCheckBox(S("신규입력"), this);
  거래처신규_->setObjectName(S("거래처신규입력"));
  거래처자동_ = new QCheckBox(현장기초작업::번호부여제목(true), this);
  거래처자동_->setObjectName(S("거래처자동번호부여"));
  거래처자동_->setChecked(true);
  checks->addWidget(거래처신규_);
  checks->addWidget(거래처자동_);
  // Both halves have buttons with the same captions. The prefix keeps the object names apart,
  // 거래처등록 here and 현장등록 in the site half, and wire finds them by these names.
  for (const char* b : {"등록", "수정", "삭제", "닫기"}) {
    auto* p = new QPushButton(S(b), this);
    p->setObjectName(S("거래처") + S(b));
    checks->addWidget(p);
  }
  cl->addLayout(checks);
  auto* searches = new QHBoxLayout;
  for (const char* s : {"거래처검색", "대표자검색"}) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(s));
    searches->addWidget(new QLabel(S(s), this));
    searches->addWidget(e);
  }
  cl->addLayout(searches);

  // Column order matters beyond the display: a header click sends the column's position to 헤더클릭,
  // so moving a column changes the number the logic receives.
  customers_ = new MasterListModel(
      {{S("코드"), S("d11_code")},
       {S("상호"), S("d11_cname")},
       {S("대표자"), S("d11_name")},
       {S("업태"), S("d11_uptae")},
       {S("종목"), S("d11_jong")},
       {S("주소"), S("d11_addr")},
       {S("담당코드"), S("d15_code")},
       {S("담당자명"), S("d15_name")},
       {S("전화번호"), S("d11_tel")},
       {S("휴 대 폰"), S("d11_hp")},
       {S("팩스번호"), S("d11_fax")},
       {S("비    고"), S("d11_remk")},
       {S("사업번호"), S("d11_cno")},
       {S("주민번호"), S("d11_jmno"), [](const QVariant& v) { return 현장기초작업::주민번호표시(v.toString()); }},
       {S("업체구분"), S("d11_cgubun")}},
      this);
  grid1_ = new QTableView(this);
  grid1_->setObjectName(S("Grid1"));
  grid1_->setModel(customers_);
  grid1_->setToolTip(S("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid1_->horizontalHeader()->setSectionsClickable(true);
  cl->addWidget(grid1_, 1);
  top->addWidget(customer, 3);

  // ---- site half
  auto* site = new QGroupBox(S("현장"), this);
  auto* sl = new QVBoxLayout(site);
  auto* sg = new QGridLayout;
  sl->addLayout(sg);
  // The shared counters still stand at the end of the customer half, so they return to the first
  // cell for the new grid.
  row = 0;
  col = 0;
  edit(sg, "거래처코드1", "거래처코드");
  // box finds this one as a line edit, but wire casts it back to LookupBox, so the name must stay
  // with a LookupBox.
  auto* customerName = new LookupBox(this);
  customerName->setObjectName(S("거래처명1"));
  place(sg, customerName, "거래처명");
  edit(sg, "현장코드", "현장 코드")->setMaxLength(4);
  edit(sg, "현장명", "현  장  명");
  edit(sg, "현장전화번호", "현장연락처1");
  edit(sg, "비고1", "현장연락처2");
  edit(sg, "현장위치", "현장위치");
  edit(sg, "비고", "특 기 사 항");
  현장담당자_ = new QComboBox(this);
  현장담당자_->setObjectName(S("현장담당자코드"));
  auto* siteStaffName = new QLineEdit(this);
  siteStaffName->setObjectName(S("현장담당자명"));
  place(sg, pair(현장담당자_, siteStaffName), "담당자명");
  edit(sg, "여신금액", "여신금액");
  edit(sg, "왕복시간", "왕복시간");
  edit(sg, "왕복거리", "거리(Km)");
  edit(sg, "단가율", "단  가  율")->setMaxLength(3);
  edit(sg, "단위", "단        위")->setMaxLength(1);
  단가구분_ = new QComboBox(this);
  단가구분_->setObjectName(S("단가구분"));
  단가구분_->addItems(현장기초작업::단가구분항목());
  place(sg, 단가구분_, "단가구분");
  현장구분1_ = new QComboBox(this);
  현장구분1_->setObjectName(S("현장구분1"));
  현장구분1_->setEditable(true);
  현장구분1_->addItems({S("거래처별"), S("현장별")});
  place(sg, 현장구분1_, "현장처리구분");
  if (col) ++row, col = 0;
  sg->addWidget(new QLabel(S("1.단단위 2.십단위 3.백단위"), this), row, 0, 1, 3);
  sg->addWidget(new QLabel(S("4.천단위이하절삭표시"), this), row, 3, 1, 3);
  auto* siteChecks = new QHBoxLayout;
  현장신규_ = new QCheckBox(S("신규입력"), this);
  현장신규_->setObjectName(S("현장신규입력"));
  현장자동_ = new QCheckBox(현장기초작업::번호부여제목(true), this);
  현장자동_->setObjectName(S("현장자동번호부여"));
  현장자동_->setChecked(true);
  출하현장_ = new QCheckBox(S("송장거래현장조회"), this);
  출하현장_->setObjectName(S("송장거래현장조회"));
  siteChecks->addWidget(현장신규_);
  siteChecks->addWidget(현장자동_);
  siteChecks->addWidget(출하현장_);
  for (const char* b : {"등록", "수정", "삭제", "닫기"}) {
    auto* p = new QPushButton(S(b), this);
    p->setObjectName(S("현장") + S(b));
    siteChecks->addWidget(p);
  }
  sl->addLayout(siteChecks);
  auto* siteSearch = new QHBoxLayout;
  auto* ss = new QLineEdit(this);
  ss->setObjectName(S("현장검색"));
  siteSearch->addWidget(new QLabel(S("현장검색"), this));
  siteSearch->addWidget(ss);
  sl->addLayout(siteSearch);
  sites_ = new MasterListModel({{S("코드"), S("d16_code")},
                                 {S("현장명"), S("d16_cname")},
                                 {S("코드"), S("d11_code")},
                                 {S("거래처명"), S("d11_cname")},
                                 {S("전화번호1"), S("d16_tele")},
                                 {S("전화번호2"), S("d16_remk")},
                                 {S("비    고"), S("d16_posi")},
                                 {S("비    고1"), S("d16_addr")}},
                                this);
  grid2_ = new QTableView(this);
  grid2_->setObjectName(S("Grid2"));
  grid2_->setModel(sites_);
  grid2_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid2_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid2_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sl->addWidget(grid2_, 1);
  top->addWidget(site, 2);

  for (const char* name : kKoreanBoxes)
    if (QLineEdit* e = box(name)) 이름칸(e);
  for (const char* name : {"거래처코드", "사업자번호", "주민번호", "핸드폰번호", "팩스", "우편번호", "여신액",
                           "거래처코드1", "현장코드", "여신금액", "왕복시간", "왕복거리", "단가율", "단위"})
    if (QLineEdit* e = box(name)) 코드칸(e);
  // No box takes more than its column of the customer and site tables holds.
  const std::pair<const char*, const char*> customerColumns[] = {
      {"거래처코드", "d11_code"}, {"거래처명", "d11_cname"},     {"대표자명", "d11_name"}, {"사업자번호", "d11_cno"},
      {"주민번호", "d11_jmno"},   {"거래처전화번호", "d11_tel"}, {"핸드폰번호", "d11_hp"}, {"팩스", "d11_fax"},
      {"업태", "d11_uptae"},      {"종목", "d11_jong"},          {"주소", "d11_addr"},     {"이메일", "d11_remk"},
      {"담당자명", "d15_name"}};
  for (const auto& [name, column] : customerColumns)
    if (QLineEdit* e = box(name)) 열폭제한(e, S("pdmx110"), S(column));
  const std::pair<const char*, const char*> siteColumns[] = {
      {"현장코드", "d16_code"}, {"현장명", "d16_cname"},    {"현장전화번호", "d16_tele"}, {"비고1", "d16_remk"},
      {"현장위치", "d16_posi"}, {"비고", "d16_addr"},       {"현장담당자명", "d16_15name"}};
  for (const auto& [name, column] : siteColumns)
    if (QLineEdit* e = box(name)) 열폭제한(e, S("pdmx165"), S(column));
  box("우편번호")->installEventFilter(this);
  grid1_->installEventFilter(this);
  grid2_->installEventFilter(this);
  resize(1500, 820);
}

// The route from a widget event to a logic step. pull gives the step what the user has typed, and
// push shows what the step changed; without the pull, push would write older values over the
// typing. Signals raised by push, such as a changed current row, arrive here with syncing_ set and
// are dropped. A step that throws skips push.
void CustomerSiteForm::act(const std::function<void()>& step) {
  if (syncing_) return;
  guardedAction(S("현장기초"), [&] {
    const ScopedWork busy(env_.g.work);
    pull();
    step();
    push();
  });
}

void CustomerSiteForm::wire() {
  auto button = [this](const char* name, void (현장기초작업::*step)()) {
    auto* b = findChild<QPushButton*>(S(name));
    connect(b, &QPushButton::clicked, this, [this, step] { act([this, step] { (logic_.get()->*step)(); }); });
  };
  button("거래처등록", &현장기초작업::거래처등록);
  button("거래처수정", &현장기초작업::거래처수정);
  button("거래처삭제", &현장기초작업::거래처삭제);
  button("현장등록", &현장기초작업::현장등록);
  button("현장수정", &현장기초작업::현장수정);
  button("현장삭제", &현장기초작업::현장삭제);
  for (const char* name : {"거래처닫기", "현장닫기"})
    connect(findChild<QPushButton*>(S(name)), &QPushButton::clicked, this, &QWidget::close);
  // Opening the lookup needs no act, as it changes no box; values are exchanged when an address
  // comes back.
  connect(findChild<QPushButton*>(S("우편번호검색")), &QPushButton::clicked, this,
          [this] { guardedAction(S("현장기초"), [this] { openZip(); }); });

  auto enter = [this](const char* name, void (현장기초작업::*step)()) {
    connect(box(name), &QLineEdit::returnPressed, this,
            [this, step] { act([this, step] { (logic_.get()->*step)(); }); });
  };
  enter("거래처명", &현장기초작업::거래처명검색);
  enter("대표자검색", &현장기초작업::대표자검색);
  enter("거래처검색", &현장기초작업::거래처검색);
  enter("현장명", &현장기초작업::현장명검색);
  enter("현장검색", &현장기초작업::현장검색);
  // The handler ignores the text it is given because act pulls the box anyway.
  static_cast<LookupBox*>(box("거래처명1"))->setHandler([this](const QString&, int key) {
    act([this, key] { logic_->현장거래처찾기(key); });
  });

  // clicked comes from the user and not from setChecked, so push can set these boxes without
  // starting a step.
  connect(거래처신규_, &QCheckBox::clicked, this, [this] { act([this] { logic_->거래처신규입력(); }); });
  connect(현장신규_, &QCheckBox::clicked, this, [this] { act([this] { logic_->현장신규입력(); }); });
  connect(출하현장_, &QCheckBox::clicked, this, [this] { act([this] { logic_->출하현장조회(); }); });
  // toggled, unlike clicked, also follows setChecked, so the caption stays right when push changes
  // the state.
  for (QCheckBox* c : {거래처자동_, 현장자동_})
    connect(c, &QCheckBox::toggled, this, [c](bool on) { c->setText(현장기초작업::번호부여제목(on)); });
  // activated reports only a choice made by the user. Its index is also the row in the staff list,
  // because push fills the combo in that order.
  connect(담당자_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { act([this, i] { logic_->거래처담당자선택(i); }); });
  connect(현장담당자_, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { act([this, i] { logic_->현장담당자선택(i); }); });

  // push raises this signal too when it sets the current row, and act drops it then. The row is
  // captured as a plain number, since a model index may no longer hold once the rows are replaced.
  connect(grid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) act([this, r = i.row()] { logic_->거래처행변경(r); });
  });
  connect(grid2_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) act([this, r = i.row()] { logic_->현장행변경(r); });
  });
  // Header sections count from 0 and the logic is given one more: 상호, section 1, arrives as 2.
  connect(grid1_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { act([this, section] { logic_->헤더클릭(section + 1); }); });
}

// Only watches: both branches end in the base call, so the box or grid still handles the event
// itself. The syncing_ test keeps a focus change made by push from running a step.
bool CustomerSiteForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == box("우편번호") && e->type() == QEvent::MouseButtonPress) {
    box("우편번호")->clear();  // back to its empty form "   -   "
  } else if ((watched == grid1_ || watched == grid2_) && e->type() == QEvent::FocusIn && !syncing_) {
    // A list that receives the focus by the keyboard runs its row change;
    // a click runs it through the row it lands on.
    const auto reason = static_cast<QFocusEvent*>(e)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      if (watched == grid1_ && logic_->거래처행() >= 0) act([this] { logic_->거래처행변경(logic_->거래처행()); });
      if (watched == grid2_ && logic_->현장행() >= 0) act([this] { logic_->현장행변경(logic_->현장행()); });
    }
  }
  return QWidget::eventFilter(watched, e);
}

void CustomerSiteForm::openZip() {
  // While zip_ is set, another press of the button opens no second lookup.
  if (zip_) return;
  zip_ = new ZipCodeDialog(*zipBook_, env_.dialogs,
                           {this,
                            [this](const QString& address, const QString& post) {
                              // The boxes were not read when the lookup opened, so pull first
                              // saves what was typed; otherwise push would replace it with the
                              // logic's older values.
                              pull();
                              logic_->주소받기(address, post);
                              push();
                            }},
                           // Not a child of the form: the form is disabled while the lookup is open.
                           parentWidget());
  zip_->start();
}

void CustomerSiteForm::pull() {
  거래처상자& c = logic_->거래처;
  현장상자& s = logic_->현장;
  struct Pair {
    const char* name;
    QString* field;
  };
  const Pair boxes[] = {
      {"거래처코드", &c.거래처코드},
      {"거래처명", &c.거래처명},
      {"대표자명", &c.대표자명},
      {"사업자번호", &c.사업자번호},
      {"주민번호", &c.주민번호},
      {"거래처전화번호", &c.거래처전화번호},
      {"핸드폰번호", &c.핸드폰번호},
      {"팩스", &c.팩스},
      {"업태", &c.업태},
      {"종목", &c.종목},
      {"주소", &c.주소},
      {"우편번호", &c.우편번호},
      {"이메일", &c.이메일},
      {"여신액", &c.여신액},
      {"비고2", &c.비고2},
      {"담당자명", &c.담당자명},
      {"거래처검색", &c.거래처검색},
      {"대표자검색", &c.대표자검색},
      {"거래처코드1", &s.거래처코드1},
      {"거래처명1", &s.거래처명1},
      {"현장코드", &s.현장코드},
      {"현장명", &s.현장명},
      {"현장전화번호", &s.현장전화번호},
      {"비고1", &s.비고1},
      {"현장위치", &s.현장위치},
      {"비고", &s.비고},
      {"현장담당자명", &s.담당자명},
      {"여신금액", &s.여신금액},
      {"왕복시간", &s.왕복시간},
      {"왕복거리", &s.왕복거리},
      {"단가율", &s.단가율},
      {"단위", &s.단위},
      {"현장검색", &s.현장검색},
  };
  for (const Pair& p : boxes) *p.field = boxText(box(p.name));
  // A combo with no selection leaves the logic's value alone here. The same test below keeps a
  // staff code that push could not find in the list, where the pull would otherwise wipe it.
  if (구분코드_->currentIndex() >= 0) c.구분코드 = 구분코드_->currentText().right(1);
  // Here no selection does mean empty, so a customer without a mark stays without one.
  c.민관 = 민관_->currentIndex() < 0 ? QString() : 민관_->currentText().right(1);
  c.현장구분 = 현장구분_->currentText();
  if (담당자_->currentIndex() >= 0) c.담당자코드 = 담당자_->currentData().toString();
  if (현장담당자_->currentIndex() >= 0) s.담당자코드 = 현장담당자_->currentData().toString();
  if (단가구분_->currentIndex() >= 0) s.단가구분 = 단가구분_->currentText().left(1);
  s.현장구분1 = 현장구분1_->currentText();
  c.신규입력 = 거래처신규_->isChecked();
  c.자동번호부여 = 거래처자동_->isChecked();
  s.신규입력 = 현장신규_->isChecked();
  s.자동번호부여 = 현장자동_->isChecked();
  s.송장거래현장조회 = 출하현장_->isChecked();
}

void CustomerSiteForm::push() {
  // The writes below raise widget signals, and act ignores them until the last line clears the
  // flag. Each path through push must reach that line, or the form would stop reacting.
  syncing_ = true;
  const 거래처상자& c = logic_->거래처;
  const 현장상자& s = logic_->현장;
  const std::pair<const char*, QString> values[] = {
      {"거래처코드", c.거래처코드},
      {"거래처명", c.거래처명},
      {"대표자명", c.대표자명},
      {"사업자번호", c.사업자번호},
      {"주민번호", c.주민번호},
      {"거래처전화번호", c.거래처전화번호},
      {"핸드폰번호", c.핸드폰번호},
      {"팩스", c.팩스},
      {"업태", c.업태},
      {"종목", c.종목},
      {"주소", c.주소},
      {"우편번호", c.우편번호},
      {"이메일", c.이메일},
      {"여신액", c.여신액},
      {"비고2", c.비고2},
      {"담당자명", c.담당자명},
      {"거래처검색", c.거래처검색},
      {"대표자검색", c.대표자검색},
      {"거래처코드1", s.거래처코드1},
      {"거래처명1", s.거래처명1},
      {"현장코드", s.현장코드},
      {"현장명", s.현장명},
      {"현장전화번호", s.현장전화번호},
      {"비고1", s.비고1},
      {"현장위치", s.현장위치},
      {"비고", s.비고},
      {"현장담당자명", s.담당자명},
      {"여신금액", s.여신금액},
      {"왕복시간", s.왕복시간},
      {"왕복거리", s.왕복거리},
      {"단가율", s.단가율},
      {"단위", s.단위},
      {"현장검색", s.현장검색},
  };
  for (const auto& [name, v] : values) setBox(box(name), v);
  구분코드_->setCurrentIndex(itemOf(구분코드_, c.구분코드, false));
  // No choice is shown for a customer without a valid mark.
  민관_->setCurrentIndex(c.민관 == QLatin1String("1") ? 0 : c.민관 == QLatin1String("2") ? 1 : -1);
  현장구분_->setCurrentText(c.현장구분);
  단가구분_->setCurrentIndex(itemOf(단가구분_, s.단가구분, true));
  현장구분1_->setCurrentText(s.현장구분1);
  const Cursor& staff = logic_->담당자목록();
  for (QComboBox* combo : {담당자_, 현장담당자_}) {
    // The items are refilled only when their number differs from the staff list, so an ordinary
    // push leaves them in place.
    if (combo->count() != staff.rowCount()) {
      combo->clear();
      for (int r = 0; r < staff.rowCount(); ++r) {
        const QString code = staff.value(r, S("d15_code")).toString();
        combo->addItem(code + u' ' + staff.value(r, S("d15_name")).toString(), code);
      }
    }
    const QString code = combo == 담당자_ ? c.담당자코드 : s.담당자코드;
    // findData gives -1 for an unknown code, which shows no choice, just as an empty code does.
    combo->setCurrentIndex(code.isEmpty() ? -1 : combo->findData(code));
  }
  거래처신규_->setChecked(c.신규입력);
  거래처자동_->setChecked(c.자동번호부여);
  현장신규_->setChecked(s.신규입력);
  현장자동_->setChecked(s.자동번호부여);
  출하현장_->setChecked(s.송장거래현장조회);

  // The globals count from 1 and the models from 0, so record 1 highlights row 0.
  customers_->highlighted = env_.g.now_recno_1 - 1;
  sites_->highlighted = env_.g.now_recno_2 - 1;
  customers_->setRows(&logic_->거래처목록());
  sites_->setRows(&logic_->현장목록());
  // Must follow setRows, since index() refers to the rows the model holds now. A negative row
  // means there is none to select.
  if (logic_->거래처행() >= 0) grid1_->setCurrentIndex(customers_->index(logic_->거래처행(), 0));
  if (logic_->현장행() >= 0) grid2_->setCurrentIndex(sites_->index(logic_->현장행(), 0));
  // A focus request is used once: it is carried out after the rows are in place and then reset, so
  // the next push leaves the focus alone. The reason given is not a tab reason, which eventFilter
  // would take for the keyboard.
  switch (logic_->초점요청) {
    case 현장기초작업::초점::거래처목록:
      grid1_->setFocus(Qt::OtherFocusReason);
      break;
    case 현장기초작업::초점::현장목록:
      grid2_->setFocus(Qt::OtherFocusReason);
      break;
    case 현장기초작업::초점::그대로:
      break;
  }
  logic_->초점요청 = 현장기초작업::초점::그대로;
  syncing_ = false;
}

void CustomerSiteForm::keyPressEvent(QKeyEvent* e) {
  // Esc closes the form only while no control of it has the focus.
  if (e->key() == Qt::Key_Escape && (!focusWidget() || focusWidget() == this)) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void CustomerSiteForm::closeEvent(QCloseEvent* e) {
  // The lookup is not a child of this form and would not close with it, so it is dismissed first.
  if (zip_) zip_->reject();
  QWidget::closeEvent(e);
}
