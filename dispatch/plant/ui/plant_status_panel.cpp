/*
 * Shows the plant link's caption and its latest problem in red, next to a resend button. The link
 * drives both labels through its callbacks.
 */
#include "plant_status_panel.h"

#include <QHBoxLayout>

#include "plant_link.h"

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
  link_.onCaption = [this](const QString& c) { caption_->setText(c); };
  link_.onProblem = [this](const QString& p) { warning_->setText(p); };
  QObject::connect(resend_, &QPushButton::clicked, this, [this] {
    // The warning is cleared only when the link reports success; otherwise the text stays visible.
    if (link_.재전송()) warning_->clear();
  });
}
