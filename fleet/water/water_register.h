#pragma once
// The older register of water trucks behind the form `o_chul` ("물차 확인 및
// 입력"): one row per truck and driver with a trip count, a kind and a date
// stamp, kept per station in the local table "MADBF\O_CHUL". The form lists it
// in truck-number or driver order, finds a truck by the end of its number or a
// driver by the beginning of the name, adds blank rows, registers a picked
// truck once per driver, deletes rows, and stamps every row with today's date
// when it is put away.

#include <QDate>
#include <QString>
#include <vector>

#include "app/local/local_store.h"

class 물차대장 {
 public:
  static inline const QString kTable = QStringLiteral("MADBF\\O_CHUL");
  static const LocalTableDef& definition();

  struct 행 {
    int recno = 0;
    QString cno, name;
    int 회전수 = 0;
    QString 구분;
    QDate date;
  };
  enum class 순서 { 기록, 차번, 이름 };  // record order, `T_CODE`, `T_NAME`

  explicit 물차대장(LocalStore& store) : store_(store) {}

  // Creates the register when the station has none yet.
  bool 열기(QString* error);
  std::vector<행> 목록(순서 order, QString* error) const;
  // The first row, in truck-number order, whose number ends with the typed
  // digits (an empty text finds the first row); -1 when none. Index into rows.
  static int 번호찾기(const std::vector<행>& rows, const QString& typed);
  // The first row, in driver order, whose driver begins with the text.
  static int 이름찾기(const std::vector<행>& rows, const QString& typed);

  // A blank row, with today's date or without one; its record number.
  int 추가(const QDate& stamp, QString* error);
  bool 삭제(int recno, QString* error);
  // Writes one edited cell of a row (truck, driver, trips or kind).
  bool 수정(int recno, const QVariantMap& values, QString* error);
  // "차 등록": a row for the truck and driver unless one with both exists
  // (false in *added). False only on a failed write.
  bool 등록(const QString& cno, const QString& name, const QDate& today, bool* added, QString* error);
  // "감추기": every row takes today's date.
  bool 감추기(const QDate& today, QString* error);

 private:
  LocalStore& store_;
};
