/*
 * Turns a run-time error into two texts, a multi-line one for the operator and a single line for
 * the log, and asks the operator whether to go on. Both handlers write to the log before they show
 * their dialog, so the entry does not wait for an answer. The text builders read only their
 * arguments, so they can be called without a handler.
 */
#include "app/startup/error_handler.h"

#include "app/core/text.h"
#include "app/core/traffic_log.h"

QString ErrorHandler::message(const 실행오류& e) {
  // The empty entry becomes a blank line between the details and the question once the list is
  // joined.
  const QStringList lines = {
      QStringLiteral("이 상  번 호: ") + text::withoutBlanks(QString::number(e.번호)),
      QStringLiteral("이 상  내 용: ") + e.메시지,
      QStringLiteral("발 생  라 인: ") + e.발생라인.trimmed(),
      QStringLiteral("행   번   호: ") + text::withoutBlanks(QString::number(e.행번호)),
      QStringLiteral("프로그램이름: ") + e.프로그램이름,
      QString(),
      QStringLiteral("계속 하시겠습니까?"),
  };
  return lines.join(u'\n');
}

QString ErrorHandler::logLine(const 실행오류& e) {
  return QStringLiteral("에러_No:") + QString::number(e.번호) + QStringLiteral("  에러메세지: ") + e.메시지.trimmed() +
         QStringLiteral("  소스내용: ") + e.발생라인.trimmed() + QStringLiteral("  메쏘드: ") + e.프로그램이름.trimmed() +
         QStringLiteral("  라인위치: ") + QString::number(e.행번호);
}

ErrorHandler::Decision ErrorHandler::err_chk(const 실행오류& e) {
  log_.editlog(logLine(e));
  const auto icon = officeTwin_ ? DialogService::Icon::Question : DialogService::Icon::Exclamation;
  const auto answer = dialogs_.show({message(e), QStringLiteral("에러 발생"), icon, DialogService::Buttons::YesNo});
  // Every answer other than Yes maps to Exit; the caller has to carry the decision out.
  return answer == DialogService::Answer::Yes ? Decision::Continue : Decision::Exit;
}

QString ErrorHandler::supportMessage(const QString& supportTelephone) {
  return QStringLiteral("시스템에 이상이 발생해씁니다\r프로그램을 종료하시고 ") + supportTelephone +
         QStringLiteral("으로 연락주세요");
}

void ErrorHandler::err_chk_log(const 실행오류& e, const QString& supportTelephone) {
  log_.editlog(logLine(e));
  dialogs_.show({supportMessage(supportTelephone), QString(), DialogService::Icon::None, DialogService::Buttons::Ok});
}
