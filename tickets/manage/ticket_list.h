#pragma once
// The ticket management form's work (`sujung`, "송장관리"): every ticket of the
// working date of this company and plant, read again from the shipping
// database after every action and every sort, in the order of a header's
// fixed ORDER BY text; the save of the edit boxes into the selected ticket;
// the status actions through the one status service; the searches behind the
// boxes.
//
// The save writes the thirteen columns of the boxes into the ticket of the
// selected row (never a number typed by hand), checks that exactly that row
// changed, recounts the schedule the ticket left and the one it joined in the
// same transaction, and moves a trip between trucks when the truck changed.

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/db/cursor.h"
#include "app/db/sql_text.h"
#include "tickets/manage/ticket_lookups.h"
#include "tickets/status/ticket_status.h"

class PickList;
class RouterCustomerSource;
class 거래처선택;
struct Station;

class 송장관리목록 {
 public:
  // actions: the form's status service (its reissue prints "SONG30").
  송장관리목록(Station& station, TicketStatusActions& actions, PickList& picks);
  ~송장관리목록();

  // A grid column that a header click sorts by, and the fixed sort it runs.
  struct 정렬 {
    QString field;   // `order_key`
    QString header;  // the column's header
    SqlText order;   // ORDER BY text
  };
  static const std::vector<정렬>& 정렬표();

  // Reads the day again in the order of `order_key` ("CONO" when unknown);
  // the last row becomes current. False (list empty) with the reason.
  bool 불러오기(QString* error);
  // A header click: `order_key` becomes the column's field and the day is
  // read again. False when the column has no sort.
  bool 정렬하기(const QString& field, QString* error);

  const Cursor& 목록() const { return rows_; }
  int 현재() const { return current_; }
  // Row change: `so_pos` and `no_recno` follow the row (1-based).
  void 행선택(int row);
  // The row of a ticket number, -1 when it is not listed.
  int 행찾기(int cono) const;
  int 현재송장() const;  // the current row's number, 0 without one

  // The edit boxes of a row.
  struct 입력 {
    QString 송장번호, 예정번호, 거래처코드, 거래처명, 현장코드, 현장명, 규격코드, 규격명;
    QString 출하량, 출하누계, 시간, 차번, 기사명, 대수, 호기, 골재, 시멘트;
  };
  입력 상자(int row) const;

  enum class 결과 { 완료, 거절, 실패 };
  // "수정": after "수정 합니까?" (title "종료 확인") the boxes go into the
  // ticket of `row`; "수정 완료!", or "수정 실패!" when the ticket was not
  // changed (gone, or refused by the database). Bad boxes are named first.
  결과 수정(int row, const 입력& in);

  // The form's own status actions (Del, Ins, F3, F4, F5, F6 and their
  // buttons) on the ticket of `row`: restore from 1 or 5, trips follow, the
  // reissue prints "SONG30", the corrected issue opens the ticket editor
  // without storing anything first. With `full` (a key on the focused restore
  // button) every action of the key table, as the status routine has them.
  // After a change the day is read again and the ticket is current again.
  상태작업결과 상태작업(int nkey, int row, bool full);

  // Searches of the boxes (Enter): customer or site name ("ger"/"hyun") fills
  // the four customer and site boxes; the mix name its code and name; the
  // truck number or driver the truck and driver. nullopt leaves the boxes.
  std::optional<입력> 거래처찾기(const 입력& in, const QString& kind);
  std::optional<입력> 배합찾기(const 입력& in);
  std::optional<입력> 차량찾기(const 입력& in, bool byName);

  // A key code 77 (capital M) on the restore button: the water-truck register.
  std::function<void()> waterTrucks;
  // The truck's trip count moves ("UP"/"DW"); the running console's `carupdw`
  // unless set.
  std::function<void(const QString& cno, const QString& direction)> tripCounter;

  static inline const QString k수정질문 = QStringLiteral("수정 합니까?");
  static inline const QString k수정제목 = QStringLiteral("종료 확인");
  static inline const QString k수정완료 = QStringLiteral("수정 완료!");
  static inline const QString k수정실패 = QStringLiteral("수정 실패!");

 private:
  QDate 작업일() const;
  QString 확인(const 입력& in, int* code) const;

  Station& s_;
  TicketStatusActions& actions_;
  송장찾기 find_;
  std::unique_ptr<RouterCustomerSource> source_;
  std::unique_ptr<거래처선택> customers_;
  Cursor rows_;
  int current_ = -1;
};
