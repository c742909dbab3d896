/*
 * Shows the tickets of one schedule in an editable grid and hands cell edits, header clicks and
 * button presses to tickets_, which holds the rows. The model is just a copy of those rows: fill()
 * rebuilds it after an action, with filling_ set so that the rebuild is not taken for an edit. The
 * console is off from construction until finish(), which both ways of closing reach and which does
 * its work once.
 */
#include "tickets/ui/sujung1_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "tickets/manage/ticket_rules.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// An entry's place in the table is its model column, so kLubeColumn 8, kTimeColumn 10 and
// kTruckColumn 11 in the header must keep pointing at lube, time and cno when entries move.
struct Column {
  const char* field;
  const char* header;
  const char* mask;
  bool numeric;
  bool hidden;
};

// The first 22 columns of the ticket management grid; the customer and site
// numbers, aggregate, cement and mortar columns are hidden.
const Column kColumns[] = {
    {"cono", "송장No", "9999", true, false},    {"code", "예정No", "99", true, false},
    {"scode", "거래처No", "", false, true},     {"saho", "거래처명", "", false, false},
    {"hcode", "현장No", "", false, true},       {"hyun", "현장명", "", false, false},
    {"bcode", "배합No", "9-999", false, false}, {"bhap", "배합명", "", false, false},
    {"lube", "출하량", "99.99", true, false},   {"nuge2", "출하누계", "9999.99", true, false},
    {"time", "시간", "", false, false},         {"cno", "차번", "", false, false},
    {"name", "기사명", "", false, false},       {"nuge1", "대수", "9999", true, false},
    {"bno", "호기", "", false, false},          {"gol", "골 재", "", false, true},
    {"simen", "시 멘 트", "", false, true},     {"moltal", "몰탈", "", false, true},
    {"m_bcode", "몰탈No", "", false, true},     {"m_bhap", "몰탈배합", "", false, true},
    {"mollube", "몰탈량", "9.99", true, true},  {"chek_cont", "구 분", "", false, false},
};
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));

}  // namespace

// tickets_ takes the status service and pick list out of kit_, so kit_ must stay declared before
// it in the class: members are built in that order.
Sujung1Form::Sujung1Form(Station& station, const TicketFormSeams& seams, QWidget* parent)
    : QDialog(parent), s_(station), kit_(station, seams, this), tickets_(station, kit_.status(), kit_.picks()) {
  setObjectName(S("SUJUNG"));
  setWindowTitle(S("송장관리"));
  setModal(true);
  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(S("송장관리  예정 %1번").arg(tickets_.예정번호(), 2, 10, QChar(u'0')), this), 1);
  quit_ = new QToolButton(this);
  quit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  quit_->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  top->addWidget(quit_);
  root->addLayout(top);

  grid_ = new QTableView(this);
  grid_->setObjectName(S("Grid1"));
  model_ = new QStandardItemModel(0, kColumnCount, this);
  for (int c = 0; c < kColumnCount; ++c) model_->setHorizontalHeaderItem(c, new QStandardItem(S(kColumns[c].header)));
  grid_->setModel(model_);
  grid_->verticalHeader()->hide();
  // These triggers apply to the whole view; the flags fill() sets on the items decide which cells
  // really open.
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  for (int c = 0; c < kColumnCount; ++c) grid_->setColumnHidden(c, kColumns[c].hidden);
  root->addWidget(grid_, 1);

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, int> actions[] = {{"회차발행", -1},   {"재 발 행", -2},     {"삭  제", 7},
                                                 {"복구(Ins)", 22},  {"호기수정(F5)", -4}, {"탕수수정(F6)", -5},
                                                 {"수정발행(F4)", 0}};
  for (const auto& [caption, key] : actions) {
    auto* b = new QPushButton(S(caption), this);
    // A push button in a QDialog is auto-default, so Enter could press one without this.
    b->setAutoDefault(false);
    buttons_[S(caption)] = b;
    buttons->addWidget(b);
    // Only the first three are shown; "수정발행(F4)" does nothing.
    b->setVisible(key == -1 || key == -2 || key == 7);
    const int k = key;
    if (k != 0)
      connect(b, &QPushButton::clicked, this, [this, k] {
        guardedAction(S("sujung1.del_input"), [this, k] {
          // The row is read at the click, and is -1 when no cell is current.
          tickets_.단추(k, grid_->currentIndex().row());
          fill();
        });
      });
  }
  buttons->addStretch(1);
  root->addLayout(buttons);

  connect(quit_, &QToolButton::clicked, this, [this] { close(); });
  // edited() ends in fill(), which deletes the items, so row, column and text are copied out of
  // the item first.
  connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    if (filling_) return;
    const int row = item->row(), column = item->column();
    const QString text = item->text();
    guardedAction(S("sujung1.Grid1"), [this, row, column, text] { edited(row, column, text); });
  });
  // The field name goes out in capitals, so a click on column 8 sorts by LUBE. The grid is redrawn
  // only if the sort succeeds.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString field = S(kColumns[section].field).toUpper();
    guardedAction(S("sujung1.Grid1"), [this, field] {
      QString error;
      if (tickets_.정렬하기(field, &error)) fill();
    });
  });
  if (s_.dspch) s_.dspch->setConsoleEnabled(false);
  reload();
  resize(1100, 560);
}

Sujung1Form::~Sujung1Form() = default;

QPushButton* Sujung1Form::button(const QString& caption) const {
  auto it = buttons_.find(caption);
  return it == buttons_.end() ? nullptr : it->second;
}

// A failed read is reported and the grid is still filled with whatever 목록() holds. The constructor
// calls this, so the message can come up before the form does.
void Sujung1Form::reload() {
  QString error;
  if (!tickets_.불러오기(&error))
    s_.dialogs.show({S("송장 자료를 읽을 수 없습니다.\n") + error, S("확인"), DialogService::Icon::Exclamation,
                     DialogService::Buttons::Ok});
  fill();
}

// The current cell is read before the rows are cleared, because clearing loses it. The row is then
// limited to what is left: with row 4 of five current and one ticket gone, min(4, 3) selects row
// 3. An empty list selects nothing.
void Sujung1Form::fill() {
  filling_ = true;
  const int keep = std::max(grid_->currentIndex().row(), 0);
  const int keepColumn = std::max(grid_->currentIndex().column(), 0);
  model_->setRowCount(0);
  const Cursor& rows = tickets_.목록();
  for (int r = 0; r < rows.rowCount(); ++r) {
    QList<QStandardItem*> items;
    for (int c = 0; c < kColumnCount; ++c) {
      const Column& col = kColumns[c];
      auto* item = new QStandardItem(송장규칙::마스크표시(rows.value(r, S(col.field)), S(col.mask), col.numeric));
      const bool editable = c == kLubeColumn || c == kTimeColumn || c == kTruckColumn;
      item->setEditable(editable);
      if (col.numeric) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      items << item;
    }
    model_->appendRow(items);
  }
  filling_ = false;
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(std::min(keep, model_->rowCount() - 1), keepColumn));
}

// The redraw runs whatever became of the edit, so the cell shows the value held in tickets_ and
// not the typed text.
void Sujung1Form::edited(int row, int column, const QString& text) {
  if (column == kLubeColumn) tickets_.출하량수정(row, text);
  if (column == kTimeColumn) tickets_.시간수정(row, text);
  if (column == kTruckColumn) tickets_.차량수정(row, text);
  fill();
}

// The quit button, the close box and Esc all end here, once.
void Sujung1Form::finish() {
  // The close box gets here twice, from closeEvent() and again from done(), because
  // QDialog::closeEvent() rejects a visible dialog. The flag is set before the work so that the
  // second call does nothing.
  if (!closed_) {
    closed_ = true;
    if (s_.dspch) s_.dspch->setConsoleEnabled(true);
    guardedAction(S("sujung1.닫기"), [this] { tickets_.닫기(); });
  }
}

// Esc rejects the dialog without a close event, so finish() has to be called here too.
void Sujung1Form::done(int result) {
  finish();
  QDialog::done(result);
}

void Sujung1Form::closeEvent(QCloseEvent* e) {
  finish();
  QDialog::closeEvent(e);
}
