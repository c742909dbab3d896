/*
 * Puts widgets around 우편번호찾기, which holds the search texts, the found rows and the picked address.
 * A search copies its box into logic_, runs there, and showRows() then refills the grid from
 * zip_disp(). Moving to a row goes through rowChanged(), which brings the code and address back
 * into the boxes and enables ok_; confirm() hands both to the caller's take function. The
 * constructor already opens the table and fills the grid, but the caller is disabled and the
 * window shown only by start().
 */
#include "masters/customers/ui/zip_code_dialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

ZipCodeDialog::ZipCodeDialog(우편번호부& book, DialogService& dialogs, 주소받는곳 caller, QWidget* parent)
    : QDialog(parent), logic_(book), dialogs_(dialogs), caller_(std::move(caller)) {
  setObjectName(S("zipcode1"));
  setWindowTitle(S("우편번호부"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QGridLayout(this);
  model_ = new QStandardItemModel(0, 5, this);
  model_->setHorizontalHeaderLabels({S("우편번호"), S("광역시도"), S("시구군"), S("동면"), S("번지(호)")});
  list_ = new QTableView(this);
  list_->setObjectName(S("list"));
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->horizontalHeader()->setStretchLastSection(true);
  l->addWidget(list_, 0, 0, 1, 4);

  auto box = [&](const char* name, const char* label, int row, int col) {
    l->addWidget(new QLabel(S(label), this), row, col);
    auto* e = new QLineEdit(this);
    e->setObjectName(S(name));
    l->addWidget(e, row, col + 1);
    return e;
  };
  text6_ = box("Text6", "동명으로", 1, 0);
  이름칸(text6_);
  auto* byDistrict = new QPushButton(S("검색"), this);
  byDistrict->setObjectName(S("동명검색"));
  l->addWidget(byDistrict, 1, 2);
  text1_ = box("Text1", "우편번호로", 2, 0);
  // Blank positions are kept as spaces around the fixed dash, the same form as the initial Text1
  // in 우편번호찾기. Typing 135 gives "135-   ", which the search trims to "135-".
  text1_->setInputMask(S("xxx-xxx; "));
  auto* byCode = new QPushButton(S("검색"), this);
  byCode->setObjectName(S("코드검색"));
  l->addWidget(byCode, 2, 2);
  zip_ = box("우편번호", "우편번호", 3, 0);
  zip_->setReadOnly(true);
  코드칸(zip_);
  text2_ = box("Text2", "주소", 4, 0);
  이름칸(text2_);
  l->addWidget(new QLabel(S("※ 주소란에 나머지부분을 입력하고 확인을 누르세요."), this), 5, 0, 1, 4);
  ok_ = new QPushButton(S("확 인"), this);
  ok_->setObjectName(S("확인"));
  ok_->setEnabled(false);
  auto* cancel = new QPushButton(S("취 소"), this);
  cancel->setObjectName(S("취소"));
  l->addWidget(ok_, 6, 2);
  l->addWidget(cancel, 6, 3);
  resize(640, 460);

  connect(byDistrict, &QPushButton::clicked, this,
          [this] { guardedAction(S("zipcode"), [this] { searchByDistrict(); }); });
  connect(text6_, &QLineEdit::returnPressed, this,
          [this] { guardedAction(S("zipcode"), [this] { searchByDistrict(); }); });
  connect(byCode, &QPushButton::clicked, this, [this] { guardedAction(S("zipcode"), [this] { searchByCode(); }); });
  connect(text1_, &QLineEdit::returnPressed, this, [this] { guardedAction(S("zipcode"), [this] { searchByCode(); }); });
  // The selection model belongs to the model set on the view, so this connection has to come after
  // setModel(). The filling_ test keeps row changes caused by refilling the grid from counting as
  // picks.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
    if (!filling_ && current.isValid()) guardedAction(S("zipcode"), [&] { rowChanged(current.row()); });
  });
  connect(ok_, &QPushButton::clicked, this, [this] { guardedAction(S("zipcode"), [this] { confirm(); }); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // finished() follows both accept() and reject(), so one connection covers confirming and
  // cancelling.
  connect(this, &QDialog::finished, this, [this] { reenableCaller(); });

  QString why;
  // After a failed opening the dialog still comes up, with an empty grid.
  if (!logic_.열기(&why)) dialogs_.stop(S("우편번호 자료를 열 수 없습니다.") + u'\n' + why);
  showRows();
}

// Covers a dialog destroyed without finishing; after a normal close the pointer is already cleared
// and nothing happens.
ZipCodeDialog::~ZipCodeDialog() { reenableCaller(); }

// May run more than once: the first call clears the pointer, so later calls do nothing. The
// QPointer also turns null if the calling form is destroyed first.
void ZipCodeDialog::reenableCaller() {
  if (caller_.form) caller_.form->setEnabled(true);
  caller_.form = nullptr;
}

// Returns at once, since show() does not wait for the operator; the result arrives later through
// caller_.take.
void ZipCodeDialog::start() {
  if (caller_.form) caller_.form->setEnabled(false);
  setWindowModality(Qt::ApplicationModal);
  show();
  text6_->setFocus();
}

// Grid rows stand in the order of zip_disp(), because rowChanged() passes the grid's row number on
// as an index into that list. Sorting the grid by itself would pick the wrong address.
void ZipCodeDialog::showRows() {
  filling_ = true;
  model_->removeRows(0, model_->rowCount());
  for (const 우편번호행& r : logic_.zip_disp()) {
    QList<QStandardItem*> items;
    for (const QString& v : {r.zipcode, r.sido, r.gugun, r.dong, r.bunji}) items << new QStandardItem(v.trimmed());
    model_->appendRow(items);
  }
  filling_ = false;
}

void ZipCodeDialog::searchByDistrict() {
  logic_.Text6 = text6_->text();
  QString why;
  if (!logic_.동명검색(&why)) dialogs_.stop(why);
  showRows();
}

void ZipCodeDialog::searchByCode() {
  logic_.Text1 = text1_->displayText();
  QString why;
  if (!logic_.코드검색(&why)) dialogs_.stop(why);
  showRows();
}

void ZipCodeDialog::rowChanged(int row) {
  logic_.행변경(row);
  zip_->setText(logic_.우편번호);
  text2_->setText(logic_.Text2);
  ok_->setEnabled(logic_.골랐음());
}

// The address is read back from its box, so what the operator added after the pick is included.
// The caller's boxes are filled before accept(), while its form is still disabled.
void ZipCodeDialog::confirm() {
  if (!logic_.골랐음()) return;
  logic_.Text2 = text2_->text();
  if (caller_.take) caller_.take(logic_.확인주소(), logic_.확인우편번호());
  accept();
}
