#pragma once
// One material code list on the shipping database, reached through the data
// router: its rows (code not empty, in code order) read into the member's
// cursors of the station, and the insert, update and delete of one code.

#include <QString>

#include "app/db/data_router.h"
#include "masters/materials/material_kinds.h"

// A row as the forms write it; the shares only for the cement list.
struct 자재행 {
  QString 코드, 이름, fly, slag;
};

class 자재목록 {
 public:
  자재목록(const 자재정의& kind, DataRouter& router) : kind_(kind), router_(router) {}

  // Reads the list into the member's cursor and copies it into the list
  // cursor, first row current. On failure both are empty (never the rows of
  // an earlier read) and the reason is given.
  bool 읽기(QString* error);
  // The list cursor in the station's store (an empty one before the first read).
  Cursor& 목록();

  bool 넣기(const 자재행& row, QString* error);
  // False also when no stored row has the code any more.
  bool 고치기(const 자재행& row, QString* error);
  bool 지우기(const QString& code, QString* error);

 private:
  QVariantMap values(const 자재행& row) const;

  const 자재정의& kind_;
  DataRouter& router_;
};

// The names of a member's list in code order, read into `cursor` (the mix
// master's combos read them so). False with the reason when the read failed.
bool 자재이름읽기(DataRouter& router, const 자재정의& kind, const QString& cursor, QStringList* names, QString* error);
