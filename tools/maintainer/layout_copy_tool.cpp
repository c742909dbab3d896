/*
 * Runs the layout copy once, in the dialog's constructor, and the field tidying at each press of
 * the button. Both use tool_ with the same plant number; a failed copy leaves its reason in
 * copyError_ and the left box, a failed tidying shows a message.
 */
#include "tools/maintainer/layout_copy_tool.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QVBoxLayout>

TicketLayoutCopyTool::TicketLayoutCopyTool(const LayoutFolder& folder, int plant, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), tool_(folder), plant_(plant) {
  setWindowTitle(QStringLiteral("Form1"));
  setObjectName(plant == 2 ? QStringLiteral("송장인쇄파일_2호기") : QStringLiteral("송장인쇄파일_1호기"));
  setModal(true);
  fields_ = new QPlainTextEdit(this);
  changed_ = new QPlainTextEdit(this);
  tidy_ = new QPushButton(QStringLiteral("파일정리"), this);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(fields_);
  boxes->addWidget(changed_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(boxes, 1);
  layout->addWidget(tidy_);
  resize(900, 500);
  connect(tidy_, &QPushButton::clicked, this, &TicketLayoutCopyTool::tidy);
  // Opening the tool copies the master onto the plant's layout.
  if (!tool_.복사(plant_, QDateTime::currentDateTime(), &copyError_)) fields_->setPlainText(copyError_);
}

void TicketLayoutCopyTool::tidy() {
  // Emptied first, so a failure leaves no lists of an earlier run.
  fields_->clear();
  changed_->clear();
  QString why;
  const auto r = tool_.정리(plant_, QDateTime::currentDateTime(), &why);
  if (!r) {
    QMessageBox::warning(this, windowTitle(), why);
    return;
  }
  // Copies, because replace() changes the string itself and r is const. The lists separate lines
  // by CR, turned into LF for the boxes.
  QString list = r->목록, done = r->바뀜;
  fields_->setPlainText(list.replace(u'\r', u'\n'));
  changed_->setPlainText(done.replace(u'\r', u'\n'));
}
