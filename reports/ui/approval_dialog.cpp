/*
 * Builds the approval dialog in its constructor and ties each input to the edit copy held by
 * logic_. The copy is opened first, the boxes are filled from it, and typing writes straight back
 * into it, so the two buttons only have to tell logic_ to store or to give up. A caller asks
 * ready() before exec(), since the constructor finishes even when the row could not be read.
 */
#include "reports/ui/approval_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

ApprovalDialog::ApprovalDialog(결재난& boxes, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), logic_(boxes, dialogs) {
  setObjectName(QStringLiteral("View"));
  setWindowTitle(QStringLiteral("결재"));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("결재칸 및 양식번호 수정"), this);
  heading->setObjectName(QStringLiteral("label1"));
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.2);
  heading->setFont(f);
  layout->addWidget(heading);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // This has to come before the loop, which fills the boxes from 편집().
  ready_ = logic_.열기();
  for (int i = 1; i <= 결재난::kMaxBoxes; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("결재<%1 >").arg(i), this), i - 1, 0);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("man%1").arg(i));
    box->setText(logic_.편집().man[size_t(i)]);
    // textEdited fires for typing but not for setText(), so filling a box does not write back.
    // Titles are numbered from 1; slot 0 of 결재 stays null.
    connect(box, &QLineEdit::textEdited, this, [this, i](const QString& t) { logic_.편집().man[size_t(i)] = t; });
    grid->addWidget(box, i - 1, 1);
    결재[size_t(i)] = box;
  }
  grid->addWidget(new QLabel(QStringLiteral("결재 칸수"), this), 결재난::kMaxBoxes, 0);
  칸수 = new QLineEdit(this);
  칸수->setObjectName(QStringLiteral("no1"));
  칸수->setValidator(new QIntValidator(-99, 99, 칸수));
  칸수->setText(QString::number(logic_.편집().no1));
  // A text that is not yet a number, such as an emptied box or a lone "-", is stored as 0.
  connect(칸수, &QLineEdit::textEdited, this, [this](const QString& t) { logic_.편집().no1 = t.trimmed().toInt(); });
  grid->addWidget(칸수, 결재난::kMaxBoxes, 1);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  auto* done = new QPushButton(QStringLiteral("완 료"), this);
  done->setObjectName(QStringLiteral("Command1"));
  auto* cancel = new QPushButton(QStringLiteral("취  소"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  buttons->addWidget(done);
  buttons->addWidget(cancel);
  connect(done, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("결재"), [this] {
      // The dialog stays open when 완료() returns false, so the typed values are still there to
      // correct.
      if (logic_.완료()) accept();
    });
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("결재"), [this] {
      logic_.취소();
      reject();
    });
  });
}

void ApprovalDialog::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton && onRightClick) {
    guardedAction(QStringLiteral("결재"), [this] { onRightClick(); });
    return;
  }
  QDialog::mousePressEvent(e);
}
