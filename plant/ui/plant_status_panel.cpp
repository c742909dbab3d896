#include "plant/ui/plant_status_panel.h"

#include <QHBoxLayout>
#include <QPointer>

#include "app/ui/start/action_guard.h"
#include "plant/plant_link.h"

PlantStatusPanel::PlantStatusPanel(Plant1Link& link, QWidget* parent)
    : QWidget(parent),
      link_(link),
      caption_(new QLabel(link.caption(), this)),
      warning_(new QLabel(this)),
      resend_(new QPushButton(QStringLiteral("1호기 재전송"), this)) {
  caption_->setObjectName(QStringLiteral("통신메세지1"));
  warning_->setStyleSheet(QStringLiteral("color: red"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(caption_, 1);
  row->addWidget(warning_, 1);
  row->addWidget(resend_);
  // The link may outlive the panel (or the panel the link): the hooks only
  // reach the labels while they exist, and the panel never touches the link
  // when it goes.
  link_.onCaption = [label = QPointer<QLabel>(caption_)](const QString& c) {
    if (label) label->setText(c);
  };
  link_.onProblem = [label = QPointer<QLabel>(warning_)](const QString& p) {
    if (label) label->setText(p);
  };
  QObject::connect(resend_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("1호기 재전송"), [this] {
      if (link_.재전송()) warning_->clear();
    });
  });
}
