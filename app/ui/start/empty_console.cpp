/*
 * Stands in as a console widget whose only operator command is Esc, which asks whether to end the
 * program.
 */
#include "app/ui/start/empty_console.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "app/core/dialogs.h"

EmptyConsole::EmptyConsole(Variant variant, DialogService& dialogs, QWidget* parent)
    : QWidget(parent), variant_(variant), dialogs_(dialogs) {
  setFocusPolicy(Qt::StrongFocus);
}

bool EmptyConsole::askExit() {
  const QString text = variant_ == Variant::Office
                           ? QStringLiteral("레미콘 출하 현황 프로그램 1.0\n종료하시겠습니까?")
                           : QStringLiteral("레미콘 출하 관리 프로그램 1.0\n을 모두 종료하시겠습니까?");
  if (!dialogs_.yes(text, QStringLiteral("종료 확인"))) return false;
  // This only tells the event loop to return; the exit steps run after that, so the caller still
  // gets its true.
  QCoreApplication::exit(0);
  return true;
}

void EmptyConsole::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    askExit();
    return;
  }
  QWidget::keyPressEvent(e);
}
