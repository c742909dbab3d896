/*
 * Reads a code table into the station's cursor store and writes single rows back, taking the table
 * and its statements from the member's description. Insert and update build their named parameters
 * in one shared helper. The writes leave the cursors alone, so a caller has to read again before
 * the list shows a change.
 */
#include "masters/materials/material_list.h"

bool 자재목록::읽기(QString* error) {
  CursorStore& store = router_.cursors();
  const 처리결과 r = router_.데이타처리("*", kind_.테이블, kind_.목록조건, OrderBy(kind_.목록순서), kind_.읽는커서,
                                        QStringLiteral("R"));
  if (!r) {
    if (error) *error = r.오류;
    // After a failed read the reading cursor may not exist, so its columns are taken over only
    // when it does; either way the list cursor ends up without rows.
    store.put(kind_.목록커서, Cursor(store.get(kind_.읽는커서) ? store.get(kind_.읽는커서)->columns() : QStringList()));
    return false;
  }
  // When the two names differ at most in case, the read has already filled the list cursor and
  // there is nothing to copy.
  if (kind_.목록커서.compare(kind_.읽는커서, Qt::CaseInsensitive) != 0) {
    Cursor copy = *store.get(kind_.읽는커서);
    copy.goTop();
    store.put(kind_.목록커서, std::move(copy));
  }
  return true;
}

Cursor& 자재목록::목록() {
  CursorStore& store = router_.cursors();
  // The cursor belongs to the store, so callers get a reference to it and not a copy.
  if (auto c = store.get(kind_.목록커서)) return *c;
  return store.put(kind_.목록커서, Cursor(QStringList{kind_.코드필드, kind_.이름필드}));
}

QVariantMap 자재목록::values(const 자재행& row) const {
  QVariantMap v{{QStringLiteral("code"), row.코드}, {QStringLiteral("name"), row.이름}};
  if (kind_.비율칸) {
    v.insert(QStringLiteral("fly"), row.fly);
    v.insert(QStringLiteral("slag"), row.slag);
  }
  return v;
}

bool 자재목록::넣기(const 자재행& row, QString* error) {
  const 처리결과 r = router_.데이타처리(kind_.넣기, kind_.테이블, "", QString(), QStringLiteral("W"), values(row));
  if (!r && error) *error = r.오류;
  return r.ok();
}

bool 자재목록::고치기(const 자재행& row, QString* error) {
  const 처리결과 r = router_.데이타처리(kind_.고치기, kind_.테이블, "", QString(), QStringLiteral("U"), values(row));
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  // An UPDATE that matches no row is not an SQL error; only the row count shows that the code is
  // gone. The delete has no such check, so deleting an absent code counts as success.
  if (r.행수 == 0) {
    if (error) *error = QStringLiteral("no row of code ") + row.코드;
    return false;
  }
  return true;
}

bool 자재목록::지우기(const QString& code, QString* error) {
  const 처리결과 r = router_.데이타처리("", kind_.테이블, kind_.지우기조건, QString(), QStringLiteral("D"),
                                        {{QStringLiteral("code"), code}});
  if (!r && error) *error = r.오류;
  return r.ok();
}

bool 자재이름읽기(DataRouter& router, const 자재정의& kind, const QString& cursor, QStringList* names, QString* error) {
  names->clear();
  const 처리결과 r =
      router.데이타처리("*", kind.테이블, kind.목록조건, OrderBy(kind.목록순서), cursor, QStringLiteral("R"));
  if (!r) {
    if (error) *error = r.오류;
    return false;
  }
  const auto c = router.cursors().get(cursor);
  for (int row = 0; row < c->rowCount(); ++row) *names << c->value(row, kind.이름필드).toString().trimmed();
  return true;
}
