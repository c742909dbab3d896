/*
 * Lists the day's orders and passes the selected row to the picker logic, which hides this box
 * through the callback it was given; the host calls `bind` to fill the list.
 */
#include "dispatch/classes/ui/order_picker_widget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

OrderPickerBox::OrderPickerBox(Globals& g, 예정입력판대상& panel, QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("주문"));
  logic_ = std::make_unique<주문선택>(g, panel, [this] { hide(); });
  list_ = new CursorList(QStringLiteral("jumun"),
                         {{"scode", "거래처", 70},
                          {"deli_ymd", "납품일", 85},
                          {"deli_seq", "순번", 45, listformat::integer, Qt::AlignRight | Qt::AlignVCenter},
                          {"tasul_cd", "타설", 60},
                          {"tasul_nm", "타설위치", 160}},
                         this);
  register_ = new QPushButton(QStringLiteral("등   록"), this);
  cancel_ = new QPushButton(QStringLiteral("취   소"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(register_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // The rows and the index are both read from the list at the click, so they belong to the same
  // binding.
  connect(register_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("주문.등록"),
                  [this] { logic_->등록(list_->tableModel().rows(), list_->currentRowIndex()); });
  });
  connect(cancel_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("주문.취소"), [this] { logic_->취소(); }); });
}

OrderPickerBox::~OrderPickerBox() = default;

// The first order is preselected; an empty list gets -1, which 등록 treats as a cancel.
void OrderPickerBox::bind(const Cursor& jumun) { list_->bind(jumun, jumun.isEmpty() ? -1 : 0); }
