#pragma once
// A run-time error that an action could not handle itself: what failed, where,
// in which program. It unwinds the action (its transactions roll back as their
// guards end) to the station's error handler.

#include <QString>
#include <stdexcept>

struct 실행오류 : std::runtime_error {
  실행오류(int 번호, QString 메시지, QString 발생라인, QString 프로그램이름, int 행번호)
      : std::runtime_error(메시지.toStdString()),
        번호(번호),
        메시지(std::move(메시지)),
        발생라인(std::move(발생라인)),
        프로그램이름(std::move(프로그램이름)),
        행번호(행번호) {}

  int 번호;
  QString 메시지;
  QString 발생라인;
  QString 프로그램이름;
  int 행번호;
};

// Raises an error naming the failing statement, the function and the line.
#define RAISE_RUN_ERROR(number, message, statement) \
  throw 실행오류((number), (message), (statement), QString::fromUtf8(__func__), __LINE__)
