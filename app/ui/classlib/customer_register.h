#pragma once
// `거래처등록`: registers one master record from the boxes of its hosting form
// in the form's work tables `ger` (customers), `hyun` (sites), `iwol` (the
// sites' carried-over balances), `careng` (drivers) and `car` (trucks), and
// commits each table it changes. Which master the form is follows from its
// name ("ger", "hyun", "careng", "car", case ignored). Codes are compared by
// their numeric value.

#include <QString>
#include <functional>
#include <map>

#include "app/core/dialogs.h"
#include "app/ui/classlib/host_form.h"
#include "app/ui/classlib/work_table.h"

class 거래처등록기 {
 public:
  enum class 결과 {
    등록됨,  // written (or nothing to write) and committed
    멈춤,    // refused with a message to the operator; nothing written
    실패,    // a commit failed; the table is as it was
  };

  // tables by alias, found without regard to case.
  거래처등록기(호스트폼& form, DialogService& dialogs, std::map<QString, 작업테이블*> tables)
      : form_(form), dialogs_(dialogs), tables_(std::move(tables)) {}

  // kind: "ger", "hyun", "careng" or "car".
  결과 실행(const QString& kind, QString* error);

  // The registration as the button bars call it ("거래처", "현장", "기사",
  // "차량"): false stops the save; the reason is empty after a refusal that
  // the operator has seen already.
  std::function<bool(const QString& what, QString* error)> 버튼바용();

  static inline const QString k거래처코드공란 = QStringLiteral("거래처코드가 공란입니다!");
  static inline const QString k현장코드없음 = QStringLiteral("현장코드가 없읍니다!");
  static inline const QString k기사코드없음 = QStringLiteral("기사코드가 없읍니다!");
  static inline const QString k차량코드없음 = QStringLiteral("차량코드가 없읍니다!");
  static inline const QString k코드넘침 = QStringLiteral("다음 코드가 %1자리를 넘어 등록할 수 없습니다!");

 private:
  결과 customer(QString* error);
  결과 site(QString* error);
  결과 driver(QString* error);
  결과 truck(QString* error);
  작업테이블* table(const QString& alias) const;
  bool formIs(const char* kind) const;
  QString box(const char* member) const;
  결과 refuse(const QString& text);
  결과 commit(작업테이블* t, QString* error);

  호스트폼& form_;
  DialogService& dialogs_;
  std::map<QString, 작업테이블*> tables_;
};
