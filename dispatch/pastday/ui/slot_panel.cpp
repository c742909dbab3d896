/*
 * Builds the one-row panel for moving or deleting a production slot and steers the focus by arrow
 * keys. It carries out no command itself: a click only passes the button's object name to the
 * host's `exe`. An event filter on the target list and the delete button remembers the last key
 * pressed there, and that key decides where the focus goes. `_lastkey_chk` lives in the shared
 * Globals; this class sets it but does not clear it.
 */
#include "dispatch/pastday/ui/slot_panel.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>

#include "dispatch/pastday/slot_move.h"

SlotPanel::SlotPanel(Globals& g, QWidget* parent) : QWidget(parent), g_(g) {
  setObjectName(QStringLiteral("b_change1"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  text2_ = new QLineEdit(QStringLiteral("0번을"), this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setReadOnly(true);
  text2_->setFixedWidth(60);
  combo1_ = new QComboBox(this);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->addItems(생산자리::대상목록());
  // No target is selected until the dispatcher picks one.
  combo1_->setCurrentIndex(-1);
  combo1_->setFixedWidth(56);
  text3_ = new QLineEdit(QStringLiteral("으로"), this);
  text3_->setObjectName(QStringLiteral("Text3"));
  text3_->setReadOnly(true);
  text3_->setFocusPolicy(Qt::NoFocus);
  text3_->setFixedWidth(40);
  b1_ = new QPushButton(QStringLiteral("옮기기"), this);
  b1_->setObjectName(QStringLiteral("_command1"));
  b2_ = new QPushButton(QStringLiteral("삭제"), this);
  b2_->setObjectName(QStringLiteral("_command2"));
  b3_ = new QPushButton(QStringLiteral("취  소"), this);
  b3_->setObjectName(QStringLiteral("_command3"));
  for (QWidget* w : std::initializer_list<QWidget*>{text2_, combo1_, text3_, b1_, b2_, b3_}) row->addWidget(w);
  for (QPushButton* b : {b1_, b2_, b3_})
    connect(b, &QPushButton::clicked, this, [this, b] {
      // The object name is the command the host receives, so renaming a button changes the
      // protocol. Without a host the click does nothing.
      if (exe) exe(b->objectName());
    });
  combo1_->installEventFilter(this);
  b2_->installEventFilter(this);
}

void SlotPanel::setSource(int slot) { text2_->setText(QString::number(slot) + QStringLiteral("번을")); }

bool SlotPanel::eventFilter(QObject* watched, QEvent* event) {
  const auto arrow = [](int k) { return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right; };
  const auto forward = [](int k) { return k == Qt::Key_Right || k == Qt::Key_Down; };
  if (event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(event)->key();
    lastKey_ = k;
    if (watched == combo1_ && arrow(k)) {
      g_._lastkey_chk = true;
      // Left and Right leave the list at once; Up and Down step through its
      // items and take effect when the list is left.
      if (k == Qt::Key_Left || k == Qt::Key_Right) {
        (forward(k) ? static_cast<QWidget*>(b1_) : b2_)->setFocus(Qt::TabFocusReason);
        // Consumed so that the list does not also step its item.
        return true;
      }
    } else if (watched == b2_ && arrow(k) && g_._lastkey_chk) {
      (forward(k) ? static_cast<QWidget*>(combo1_) : b1_)->setFocus(Qt::TabFocusReason);
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == combo1_ && arrow(lastKey_) && g_._lastkey_chk) {
    // Down followed by leaving the list leads to b1_, Up to b2_.
    QWidget* next = forward(lastKey_) ? static_cast<QWidget*>(b1_) : b2_;
    // Cleared so that a later loss of focus without a new arrow key is not redirected.
    lastKey_ = 0;
    // Deferred until the focus change in progress has finished; otherwise that change could
    // override this one.
    QTimer::singleShot(0, next, [next] { next->setFocus(Qt::TabFocusReason); });
  } else if (event->type() == QEvent::FocusIn && watched == combo1_) {
    show();  // the panel shows itself when its target list gets the focus
  }
  return QWidget::eventFilter(watched, event);
}
