/*
 * Builds a modal window from a computed layout, one frame per group with its buttons stacked
 * inside, and turns a click into a result text. The click stores that text in retval_ before
 * closing the dialog, and yesno returns it once exec ends. Closing with Esc stores nothing, so the
 * result is then an empty string.
 */
#include "app/ui/controls/widgets/yesno_dialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

YesNoDialog::YesNoDialog(const QString& message, const QString& title, int groups, int w, const QString& captions,
                         int k, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      layout_(yesnoLayout(groups, w, captions, k)),
      message_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("yyes"));
  setModal(true);
  setWindowTitle(title);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  setFixedSize(layout_.창);

  message_->setGeometry(layout_.메시지);
  message_->setText(message);
  message_->setReadOnly(true);
  QPalette mp = message_->palette();
  // A line edit fills its field with the Base role, not Window, so the yellow goes there.
  mp.setColor(QPalette::Base, QColor(255, 255, 0));
  message_->setPalette(mp);
  QFont mf(QStringLiteral("NanumGothic"), 12);
  mf.setBold(true);
  message_->setFont(mf);

  // Zero or a negative count still gives each group one button.
  const int kk = k <= 0 ? 1 : k;
  QFont bf(QStringLiteral("NanumMyeongjo"), 12);
  bf.setBold(true);
  // Groups and buttons count from 1, as the result and button() do, while the vectors count from
  // 0; hence the g - 1 in each lookup.
  for (int g = 1; g <= groups; ++g) {
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("Cr_CmdGrp%1").arg(g, 2, 10, QLatin1Char('0')));
    group->setGeometry(layout_.묶음[size_t(g - 1)]);
    // A child widget leaves its background unpainted by default; without this the dialog's black
    // would show instead of the green.
    group->setAutoFillBackground(true);
    QPalette gp = group->palette();
    gp.setColor(QPalette::Window, QColor(0, 255, 0));
    group->setPalette(gp);
    std::vector<QPushButton*> row;
    for (int b = 1; b <= kk; ++b) {
      auto* button = new QPushButton(layout_.제목[size_t(g - 1)], group);
      button->setFont(bf);
      // Buttons step down by 27 pixels, so the third one starts at y = 54 within its frame.
      button->setGeometry(0, (b - 1) * 27, layout_.단추.width(), layout_.단추.height());
      // g and b are captured by value: each button keeps its own pair after the loops have moved
      // on.
      connect(button, &QPushButton::clicked, this, [this, g, b] {
        retval_ = yesnoResult(g, b);
        accept();
      });
      row.push_back(button);
    }
    buttons_.push_back(row);
  }
  if (const QScreen* s = parent ? parent->screen() : screen())
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// A group or number out of range gives a null pointer, so callers must test the result.
QPushButton* YesNoDialog::button(int group, int number) const {
  if (group < 1 || group > int(buttons_.size())) return nullptr;
  const auto& row = buttons_[size_t(group - 1)];
  if (number < 1 || number > int(row.size())) return nullptr;
  return row[size_t(number - 1)];
}

QString yesno(const QString& message, const QString& title, int groups, int w, const QString& captions, int k,
              QWidget* parent) {
  YesNoDialog d(message, title, groups, w, captions, k, parent);
  d.exec();
  return d.retval();
}
