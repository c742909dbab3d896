/*
 * Shows a message as a modal QMessageBox and translates the pressed button back into an Answer.
 * The buttons a message does not ask for stay null pointers, and both the default button and the
 * answer are worked out from these pointers.
 */
#include "app/ui/message_box_dialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <QDebug>

// Blocks until the box closes. The box owns its buttons, so their pointers are valid only within
// this call.
DialogService::Answer MessageBoxDialogs::show(const Message& m) {
  // Also on stderr: a station started without a screen still tells why it waits.
  qInfo().noquote() << "message:" << m.title << "|" << m.text;
  QMessageBox box(parent_);
  box.setText(m.text);
  box.setWindowTitle(m.title.isEmpty() ? QStringLiteral(" ") : m.title);
  switch (m.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
  }
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* cancel = nullptr;
  switch (m.buttons) {
    case Buttons::Ok: ok = box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole); break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("확인"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
      break;
    case Buttons::YesNo:
      yes = box.addButton(QStringLiteral("예"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("아니오"), QMessageBox::NoRole);
      break;
    case Buttons::YesNoCancel:
      yes = box.addButton(QStringLiteral("예"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("아니오"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("취소"), QMessageBox::RejectRole);
      break;
  }
  // A default the box does not offer, such as Yes on an Ok/Cancel box, ends up null, as does Ok;
  // QMessageBox then picks the default button itself.
  QPushButton* preferred = m.defaultButton == Answer::Yes ? yes : m.defaultButton == Answer::No ? no
                           : m.defaultButton == Answer::Cancel                                 ? cancel
                                                                                                : nullptr;
  if (preferred) box.setDefaultButton(preferred);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // The null test matters: if no button was clicked, a null clicked would equal the null yes of an
  // Ok-only box and answer Yes.
  if (clicked && clicked == yes) return Answer::Yes;
  if (clicked && clicked == no) return Answer::No;
  if (clicked && clicked == cancel) return Answer::Cancel;
  if (clicked && clicked == ok) return Answer::Ok;
  // Closed by Esc or the close box.
  if (cancel) return Answer::Cancel;
  // The mildest answer on offer wins: Cancel if there is such a button, otherwise No, otherwise
  // Ok. A Yes/No box closed without a click therefore answers No.
  if (no) return Answer::No;
  return Answer::Ok;
}
