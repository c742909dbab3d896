#pragma once
// The station's local lists over master work tables: a work table as a
// `로컬목록` (its visible rows as a cursor, read again on request), and the
// entry containers' customer and site pick lists answered from the work
// tables `ger` and `hyun` through the local pickers.

#include <QStringList>

#include "app/ui/classlib/pickers.h"
#include "app/ui/classlib/work_table.h"
#include "app/ui/controls/logic/pickers.h"

class 작업테이블목록 final : public 로컬목록 {
 public:
  // The cursor is kept in the station's store under `name`; "recno" holds each
  // row's record number.
  작업테이블목록(작업테이블& table, CursorStore& store, QString name);
  bool 새로읽기(QString* error) override;
  Cursor& 행() override;
  // The work table's current row becomes the cursor's (none after its end).
  void 현재행맞추기();

 private:
  작업테이블& table_;
  CursorStore& store_;
  QString name_;
};

class 작업테이블조회 final : public 조회목록 {
 public:
  // others answers the mix and order-sheet lists (may be null).
  작업테이블조회(작업테이블& ger, 작업테이블& hyun, CursorStore& store, PickList& list, 조회목록* others = nullptr);

  std::optional<QVariantMap> 거래처(const QString& classFilter, const QString& code, const QString& namePart,
                                    조회키 key) override;
  std::optional<QVariantMap> 현장(const QString& classFilter, const QString& customerCode, const QString& siteCode,
                                  const QString& namePart, 조회키 key) override;
  std::optional<QVariantMap> 배합(const QString& code, const QString& namePart, 조회키 key) override;
  std::optional<QVariantMap> 관수주문서(const QString& customerCode, const QString& siteCode) override;

 private:
  작업테이블목록 ger_, hyun_;
  CursorStore& store_;
  로컬선택 picks_;
  조회목록* others_;
};
