#pragma once
// `o_zelk`, the review of a past range: copies the range's schedules and
// tickets of the shipping database (every status) into the local tables
// `YEDBF\TM_YEJUNG` and `SODBF\TM_SONG`, totals the schedules' planned and
// shipped volume, and keeps the ticket copy in a chosen order with one
// marked column. The ticket copy can be edited and its rows copied, only
// locally: nothing is written to a server, and the next load replaces it.

#include <QDate>
#include <QString>
#include <vector>

#include "app/db/cursor.h"

struct Station;

namespace 지난출하문구 {
inline const QString 제목 = QStringLiteral("송장관리");
inline const QString 복사질문 = QStringLiteral("현재 자료를 복사합니다. 진행할까요 ?");
inline const QString 복사제목 = QStringLiteral("레코드추가");
inline const QString 닫기질문 = QStringLiteral("지난 일자 출하 확인\n 종료하시겠습니까?");
inline const QString 닫기제목 = QStringLiteral("종료 확인");
inline const QString 날짜오류 = QStringLiteral("확인 할 날자가 올바르지 않습니다.");
inline const QString 예정표 = QStringLiteral("YEDBF\\TM_YEJUNG");
inline const QString 송장표 = QStringLiteral("SODBF\\TM_SONG");
}  // namespace 지난출하문구

class 지난출하조회 {
 public:
  struct 합계 {
    double 예정 = 0, 출하 = 0, 잔량 = 0, 출하율 = 0;
  };
  struct 송장칸 {
    QString 제목;
    QString 필드;
    bool 정렬 = false;  // a header click orders the copy by it
    QString 폼;         // the master form a double-click opens
  };
  // The ticket list's 20 columns.
  static const std::vector<송장칸>& 송장칸들();

  explicit 지난출하조회(Station& station) : s_(station) {}

  // The range given as six numbers; false (and the lists stay) when one end
  // is no calendar date.
  bool 범위(int y1, int m1, int d1, int y2, int m2, int d2);
  // Both copies of the range again (grid_ini, then song_ini); false with the
  // message shown when a read or the local copy fails.
  bool 읽기();

  QDate 시작() const { return first_; }
  QDate 끝() const { return last_; }
  const 합계& 합계들() const { return totals_; }
  const Cursor& 예정() const { return schedules_; }
  const Cursor& 송장() const { return tickets_; }
  int 송장현재() const { return current_; }
  void 송장현재(int row) { current_ = row; }

  // A header click on column 1..20: marks it (`old_colm` "ColumnN"), orders
  // the copy by columns 1..8; the current ticket stays after column 1, the
  // first row becomes current after any other.
  void 머리(int column);
  int 표시칸() const;
  // The right click on column 1: after the question a copy of the current row
  // stands at the end and is current; the status line counts the rows.
  bool 행복사();
  const QString& 상태() const { return status_; }
  void 상태지우기() { status_.clear(); }
  // An edit of a cell, kept in the local copy only.
  void 고침(int row, int column, const QVariant& value);
  // Moving down past the last row adds an empty one.
  void 빈행();
  // The close button: after the question `work` is 0 and the console's truck
  // trip summary is rebuilt; false on No.
  bool 닫기();

 private:
  bool copyLocal(const QString& path, const QString& serverTable, const Cursor& rows, QString* error);
  bool saveTickets(QString* error);

  Station& s_;
  QDate first_, last_;
  합계 totals_;
  Cursor schedules_, tickets_;
  int current_ = 0;
  QString status_;
};
