/*
 * Builds the grade window and ties its widgets to 규격관리작업, which holds the values and makes the
 * decisions. A step runs through act(): pull() copies the boxes into logic_->상자, the step works on
 * that copy, and push() writes the result back to the widgets. Widgets are found by object name,
 * so the names given in build() must match those used in pull() and push(). Printing leaves the
 * logic through Output, which either previews a page plan or sends it to the printer.
 */
#include "masters/mixes/ui/mix_grade_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>

#include "app/core/clock.h"
#include "app/core/scoped_work.h"
#include "app/print/print_destination.h"
#include "app/ui/controls/widgets/cursor_list.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/plan_preview.h"
#include "app/ui/start/action_guard.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The fraction is cut off, not rounded: 1234.9 shows as "1,234". A value that is no number shows
// as "0".
QString thousands(const QVariant& v) { return QLocale(QLocale::English).toString(qlonglong(v.toDouble())); }

// The formatter of ks구분 shows 0 as KS and other numbers as 비KS. An empty value converts to 0 as
// well and so reads KS.
std::vector<ListColumn> gradeColumns() {
  const auto right = Qt::AlignRight | Qt::AlignVCenter;
  return {{S("d14_code"), S("배합코드"), 64},
          {S("d14_name"), S("규격명"), 120},
          {S("d14_minsu0"), S("민수단가"), 70, thousands, right},
          {S("d14_goan0"), S("관수단가"), 70, thousands, right},
          {S("비고1"), S("FLY-ASH/SLAG"), 110},
          {S("염화물"), S("염화물"), 52},
          {S("공기량1"), S("공기량1"), 56},
          {S("공기량2"), S("공기량2"), 56},
          {S("시멘트종류"), S("시멘트종류"), 110},
          {S("honhwa"), S("혼화제종류"), 110},
          {S("비고2"), S("골재종류"), 110},
          {S("ks구분"), S("KS구분"), 56, [](const QVariant& v) { return v.toInt() == 0 ? S("KS") : S("비KS"); }}};
}

// setText moves the cursor to the end and clears the undo history, so a plain box that already
// shows the value is left alone. A box with an input mask is set each time.
void setBox(QLineEdit* e, const QString& v) {
  if (e->text() != v || !e->inputMask().isEmpty()) e->setText(v);
}

}  // namespace

// The list's way out: the preview (or the test's previewer), or the station's
// printer as print.ini says (its PDF file instead where one is set).
class MixGradeForm::Output final : public 규격목록출력 {
 public:
  explicit Output(MixGradeForm& form) : form_(form) {}
  bool 미리보기(const PagePlan& plan, QString* error) override {
    // A given previewer takes the plan in place of the preview window; this path reports success
    // and leaves error untouched.
    if (form_.env_.previewer) {
      form_.env_.previewer(plan);
      return true;
    }
    // The preview's print button prints as the form's own print does.
    const PreviewPrint print = [this](const PagePlan& shown, QString* where, QString* why) {
      // The preview passes its own plan and a place for the destination text, so both ways of
      // printing end in printList().
      return printList(shown, where, why);
    };
    return previewPlan(plan, &form_, print, error, S("미리보기"));
  }
  bool 인쇄(const PagePlan& plan, QString* error) override { return printList(plan, nullptr, error); }

 private:
  bool printList(const PagePlan& plan, QString* where, QString* error) {
    // The settings are loaded for each print and not kept in the form. The same object supplies
    // the page setup passed at the end of the call.
    const PrintSettings settings = PrintSettings::load(form_.env_.folder);
    return printdestination::print(plan, settings, S("규격목록"), SystemClock::instance().now(), where, error,
                                   &settings.page);
  }

  MixGradeForm& form_;
};

MixGradeForm::MixGradeForm(규격폼환경 env, QWidget* parent) : QWidget(parent, Qt::Window), env_(std::move(env)) {
  setObjectName(S("규격"));
  setWindowTitle(S("규 격 관 리"));
  // The order matters here: the logic is handed *printer_ and *output_, so both must exist first.
  // They are also declared before logic_ in the class, so the logic is destroyed before them.
  printer_ = std::make_unique<LayoutPrinter>(LayoutFolder(env_.folder), env_.folder, runner_);
  output_ = std::make_unique<Output>(*this);
  logic_ = std::make_unique<규격관리작업>(규격관리작업::환경{env_.g, env_.dialogs, env_.router, *printer_, *output_});
  build();
  // Comes after build() because act() reads and fills the widgets, and after logic_ is made
  // because it works on the logic's boxes.
  act([this] { logic_->열기(); });
}

// Defined here because Output is only declared in the header, and unique_ptr needs the complete
// type to delete it.
MixGradeForm::~MixGradeForm() = default;

// Gives null for a name that no box carries; pull() and push() use the result without a test.
QLineEdit* MixGradeForm::box(const QString& name) const { return findChild<QLineEdit*>(name); }
QComboBox* MixGradeForm::combo(const QString& name) const { return findChild<QComboBox*>(name); }

void MixGradeForm::build() {
  auto* top = new QVBoxLayout(this);
  auto* title = new QLabel(S("규 격 관 리"), this);
  title->setObjectName(S("label1"));
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 6);
  tf.setBold(true);
  title->setFont(tf);
  title->setAlignment(Qt::AlignCenter);
  top->addWidget(title);

  auto* edit = new QGridLayout;
  top->addLayout(edit);
  auto label = [this, edit](const char* text, int row, int col) {
    edit->addWidget(new QLabel(S(text), this), row, col, Qt::AlignRight);
  };
  auto line = [this](const char* name, const char* mask, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    // A mask sets the length by itself, so the masked boxes pass 0 and get no separate maximum.
    if (mask) e->setInputMask(S(mask));
    if (maxLength) e->setMaxLength(maxLength);
    return e;
  };
  auto material = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(S(name));
    c->setEditable(true);
    // Keeps typed text out of the item list. push() compares that list with the logic's, and an
    // entry added by typing would make them differ.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(170);
    // The line edit exists only once the combo is editable, so this must follow setEditable.
    이름칸(c->lineEdit());
    return c;
  };
  auto* code = line("규격코드", nullptr, 4);
  // Accepts up to four digits with blanks around them, and an empty box too. The maximum length of
  // 4 counts the blanks as well.
  code->setValidator(new QRegularExpressionValidator(QRegularExpression(S("\\s*\\d{0,4}\\s*")), code));
  코드칸(code);
  auto* name = line("규격명", nullptr, 30);
  이름칸(name);
  auto* minsu = line("민수단가", nullptr, 7);
  auto* goan = line("관수단가", nullptr, 7);
  for (QLineEdit* p : {minsu, goan}) {
    p->setAlignment(Qt::AlignRight);
    p->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9,]{0,7}")), p));
    코드칸(p);
  }
  // With the mask "0.0" the point is part of the text: a box with no digits gives ".", not an
  // empty string, and pull() hands that on.
  auto* yum = line("염화물", "0.0", 0);
  auto* air1 = line("공기량1", "0.0", 0);
  auto* air2 = line("공기량2", "0.0", 0);
  for (QLineEdit* d : {yum, air1, air2}) {
    d->setMaximumWidth(50);
    코드칸(d);
  }
  auto* ks = new QComboBox(this);
  ks->setObjectName(S("ks구분"));
  ks->addItems({S("KS"), S("비KS")});
  // Adding items to an empty combo selects the first one; -1 takes that back, so no KS choice
  // shows until one is made.
  ks->setCurrentIndex(-1);

  label("규격코드", 0, 0);
  edit->addWidget(code, 0, 1);
  label("규 격 명", 0, 2);
  edit->addWidget(name, 0, 3);
  label("민수단가", 0, 4);
  edit->addWidget(minsu, 0, 5);
  label("관수단가", 0, 6);
  edit->addWidget(goan, 0, 7);
  label("골재종류", 1, 0);
  edit->addWidget(material("골재종류"), 1, 1);
  label("혼화제종류", 1, 2);
  edit->addWidget(material("혼화제종류"), 1, 3);
  label("시멘트종류", 1, 4);
  edit->addWidget(material("시멘트종류"), 1, 5);
  label("FLY-ASH/SLAG", 1, 6);
  edit->addWidget(material("플라이애쉬"), 1, 7);
  label("염화물함량", 2, 0);
  edit->addWidget(yum, 2, 1, Qt::AlignLeft);
  label("공   기   량", 2, 2);
  auto* air = new QHBoxLayout;
  air->addWidget(air1);
  air->addWidget(new QLabel(S("±"), this));
  air->addWidget(air2);
  air->addStretch(1);
  edit->addLayout(air, 2, 3);
  label("KS구분", 2, 4);
  edit->addWidget(ks, 2, 5, Qt::AlignLeft);

  grid_ = new CursorList(S("Grid1"), gradeColumns(), this);
  grid_->setToolTip(S("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid_->setMinimumHeight(320);
  top->addWidget(grid_, 1);
  connect(grid_, &CursorList::rowChosen, this, [this](int row) { act([this, row] { logic_->행변경(row); }); });
  // A click on the row that is current already copies it too.
  connect(grid_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { act([this, row = i.row()] { logic_->행변경(row); }); });
  // The logic receives only the section number, so the column order in gradeColumns() and the
  // numbers 머리글() expects must stay in step.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { act([this, section] { logic_->머리글(section); }); });

  auto* bar = new QHBoxLayout;
  top->addLayout(bar);
  신규_ = new QCheckBox(S("신규입력"), this);
  신규_->setObjectName(S("신규입력"));
  connect(신규_, &QCheckBox::clicked, this, [this] { act([this] { logic_->신규입력(); }); });
  자동_ = new QCheckBox(S("자동번호부여"), this);
  자동_->setObjectName(S("자동번호부여"));
  자동_->setChecked(true);
  // clicked comes only from the operator; setChecked in push() does not raise it. The tick set
  // above lasts until the first push(), which shows the logic's own value.
  connect(자동_, &QCheckBox::clicked, this, [this](bool on) { act([this, on] { logic_->자동번호바꿈(on); }); });
  bar->addWidget(신규_);
  bar->addWidget(자동_);
  bar->addStretch(1);
  auto button = [&](const char* caption, std::function<void()> step) {
    auto* b = new QPushButton(S(caption), this);
    b->setObjectName(S(caption));
    b->setAutoDefault(false);
    bar->addWidget(b);
    // The step is captured by value because the click comes long after build() has returned. A
    // button with an empty step gets no act() connection; 닫기 is connected to close() directly.
    if (step) connect(b, &QPushButton::clicked, this, [this, step] { act(step); });
    return b;
  };
  button("등록", [this] { logic_->등록(); });
  button("수정", [this] { logic_->수정(); });
  button("삭제", [this] { logic_->삭제(); });
  인쇄_ = button("인쇄", [this] { logic_->인쇄(); });
  // The right click on this button is caught in eventFilter(), since clicked reports the left
  // button only.
  인쇄_->installEventFilter(this);
  미리_ = new QCheckBox(S("미 리  보 기"), this);
  미리_->setObjectName(S("미리보기"));
  미리_->setChecked(true);
  connect(미리_, &QCheckBox::clicked, this, [this](bool on) { act([this, on] { logic_->미리보기 = on; }); });
  bar->addWidget(미리_);
  auto* close = button("닫기", {});
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  resize(1180, 600);
}

// Prices are taken as shown, commas included, so the logic must cope with "12,000".
void MixGradeForm::pull() {
  규격상자& b = logic_->상자;
  b.규격코드 = box(S("규격코드"))->text();
  b.규격명 = box(S("규격명"))->text();
  b.민수단가 = box(S("민수단가"))->text();
  b.관수단가 = box(S("관수단가"))->text();
  b.염화물 = box(S("염화물"))->text();
  b.공기량1 = box(S("공기량1"))->text();
  b.공기량2 = box(S("공기량2"))->text();
  b.골재종류 = combo(S("골재종류"))->currentText();
  b.혼화제종류 = combo(S("혼화제종류"))->currentText();
  b.시멘트종류 = combo(S("시멘트종류"))->currentText();
  b.플라이애쉬 = combo(S("플라이애쉬"))->currentText();
  b.ks구분 = combo(S("ks구분"))->currentText();
}

// Shows the logic's state after a step. syncing_ is set meanwhile, so signals raised by filling
// the widgets do not start another step through act().
void MixGradeForm::push() {
  syncing_ = true;
  const 규격상자& b = logic_->상자;
  setBox(box(S("규격코드")), b.규격코드);
  setBox(box(S("규격명")), b.규격명);
  // Regroups a whole number: "12000" becomes "12,000". Text that is not one, such as "" or "12.5",
  // is shown as it stands.
  auto price = [](const QString& v) {
    bool ok = false;
    const qlonglong n = QString(v).remove(u',').trimmed().toLongLong(&ok);
    return ok ? QLocale(QLocale::English).toString(n) : v;
  };
  setBox(box(S("민수단가")), price(b.민수단가));
  setBox(box(S("관수단가")), price(b.관수단가));
  setBox(box(S("염화물")), b.염화물);
  setBox(box(S("공기량1")), b.공기량1);
  setBox(box(S("공기량2")), b.공기량2);
  const struct {
    const char* name;
    const QStringList& items;
    const QString& value;
  } combos[] = {{"골재종류", logic_->골재들, b.골재종류},
                {"혼화제종류", logic_->혼화제들, b.혼화제종류},
                {"시멘트종류", logic_->시멘트들, b.시멘트종류},
                {"플라이애쉬", logic_->플라이애쉬들, b.플라이애쉬}};
  for (const auto& c : combos) {
    QComboBox* w = combo(S(c.name));
    QStringList now;
    for (int i = 0; i < w->count(); ++i) now << w->itemText(i);
    // The items are replaced only when they differ. clear() also empties the edit text, so the
    // value is set after this, not before.
    if (now != c.items) {
      w->clear();
      w->addItems(c.items);
    }
    if (w->currentText() != c.value) w->setEditText(c.value);
  }
  QComboBox* ks = combo(S("ks구분"));
  // A value that is not in the combo gives -1 from findText, which shows no choice.
  ks->setCurrentIndex(ks->findText(b.ks구분));
  자동_->setText(logic_->자동번호글());
  자동_->setChecked(logic_->자동번호);
  미리_->setChecked(logic_->미리보기);
  grid_->bind(logic_->목록(), logic_->강조행());
  // The focus request holds for one push only. If it were not reset below, later steps would pull
  // the focus away from the box being typed in.
  switch (logic_->초점요청) {
    case 규격관리작업::초점::목록: grid_->setFocus(); break;
    case 규격관리작업::초점::규격코드: box(S("규격코드"))->setFocus(); break;
    case 규격관리작업::초점::그대로: break;
  }
  logic_->초점요청 = 규격관리작업::초점::그대로;
  syncing_ = false;
}

void MixGradeForm::act(const std::function<void()>& step) {
  // Without this test a signal raised inside push() would read half-filled widgets back into the
  // logic.
  if (syncing_) return;
  guardedAction(S("규격"), [&] {
    const ScopedWork busy(env_.g.work);
    pull();
    step();
    push();
  });
}

bool MixGradeForm::event(QEvent* e) {
  // Runs at each activation of the window, so also when the operator comes back to it from another
  // one.
  if (e->type() == QEvent::WindowActivate) act([this] { logic_->활성화(); });
  return QWidget::event(e);
}

void MixGradeForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

// A right press on the print button opens the list's layout file. It does not go through act(), so
// the boxes are neither read nor rewritten and the busy flag is not taken. Returning true keeps
// the press from the button.
bool MixGradeForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == 인쇄_ && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    guardedAction(S("규격.layout"), [this] {
      const QString file = logic_->양식파일();
      if (file.isEmpty()) return;
      if (env_.layoutEditor)
        env_.layoutEditor(file);
      else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
    return true;
  }
  return QWidget::eventFilter(watched, e);
}
