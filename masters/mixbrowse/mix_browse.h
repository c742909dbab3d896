#pragma once
// `mixbrow1`: the material quantities of one mix set of the mix designs
// (`mdesign`, read through the station's view `mdesign1`), ordered by mix
// number. Every edit is held in a buffer until the browse closes; then all of
// them are saved in one transaction on the quality connection, under a lock on
// the table that only one saving station holds at a time. A row another station
// changed since it was read is not overwritten: the save is refused and the
// buffer kept, so the operator can look again. The series is compared by its
// numeric value ("001" and "1" are set 1).

#include <QString>
#include <vector>

#include "app/core/globals.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"

class 배합재료량조회 {
 public:
  struct 열 {
    QString field;
    QString heading;
    bool key = false;  // the mix set and number: shown, never changed here
    bool text = false;
  };
  static const std::vector<열>& 열들();
  static inline const QString kTitle = QStringLiteral(" >  배합재료량 조회   [종료=ESC키 ]  < ");
  static inline const QString kView = QStringLiteral("mdesign1");

  배합재료량조회(DataRouter& router, const Globals& g) : router_(router), g_(g) {}

  // Reads the view again and keeps the rows of the set (digits, "1" or "001").
  bool 열기(const QString& series, QString* error);
  const QString& series() const { return series_; }
  const Cursor& rows() const { return rows_; }
  // Puts a typed value into the buffer; false for a key column or a number
  // that does not read as one.
  bool 바꾸기(int row, const QString& field, const QString& typed);
  bool 바뀜() const;
  // The rows of the buffer whose values differ from those read.
  std::vector<int> 바뀐행() const;

  enum class 결과 { 없음, 저장, 조회용, 잠김, 충돌, 실패 };
  struct 저장결과 {
    결과 kind = 결과::없음;
    int 행수 = 0;
    QString 오류;
  };
  // Saves every buffered change (nothing to save: 없음).
  저장결과 저장();
  // Forgets the buffered changes.
  void 되돌리기() { rows_ = read_; }

  // Leaves the set's rows, ordered by number and as stored after a save, under
  // the view's name with row `current` as its current row: whoever opened the
  // browse takes the row it was closed on from there.
  void 닫기(int current);

 private:
  bool 같음(const QVariant& a, const QVariant& b, bool text) const;

  DataRouter& router_;
  const Globals& g_;
  QString series_;
  Cursor read_;  // as read
  Cursor rows_;  // the buffer
};
