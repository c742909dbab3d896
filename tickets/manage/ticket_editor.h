#pragma once
// The ticket editor's work (`zelk_song`, "임의송장발행"): a copy of record 1 of
// the print buffer `song3_prt`, taken when the editor opens, edited box by box
// and written back into the buffer only when it prints, so a reissue printed
// through the buffer meanwhile never changes what the operator edits.
//
// Two modes, fixed at opening by `수정발행`: a manual issue prints the copy and
// stores nothing; a corrected issue stores the copy over the issued ticket it
// came from (found by the date and number it had when the editor opened, so a
// changed date box never reaches another day's ticket) with status 3 "수정",
// recounts the schedule the ticket left and the one it joined, moves a trip
// to the new truck, and prints only once all of that was stored.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "tickets/manage/ticket_lookups.h"

class PickList;
class 재발행인쇄;
struct Station;

class 송장편집 {
 public:
  struct 환경 {
    Station& s;
    PickList& picks;
    재발행인쇄& printing;
  };
  // Reads the buffer and the mode (`수정발행` 1: corrected issue).
  explicit 송장편집(환경 env);

  bool 수정모드() const { return correcting_; }
  // The mode label: "수정발행" or "임의발행".
  QString 모드() const;

  // The copy, by the buffer's field names (matched without regard to case).
  QVariant 값(const QString& field) const;
  QString 글(const QString& field) const { return 값(field).toString().trimmed(); }
  void 설정(const QString& field, const QVariant& v);
  const QVariantMap& 편집본() const { return copy_; }

  // The shipper's name, `출하자` of the settings record `hoching`; a change is
  // written there at once.
  QString 출하자() const;
  bool 출하자설정(const QString& name, QString* error);

  // "송장종류": 0 stays and reads "자사송장"; any other value becomes 1, "타사송장".
  QString 송장종류정리();
  // Typing in "현장코드" empties the customer and the site name.
  void 현장코드입력();
  // A double click on "출하시간": the clock's time as HHMM.
  void 출하시간지금();

  // The look-ups of the boxes; true when the copy changed.
  bool 거래처현장찾기(const QString& text);
  bool 차량찾기(const QString& text);
  bool 규격찾기(const QString& text);
  bool 골재찾기();
  bool 시멘트찾기();
  // Enter in the date box: in a corrected issue the schedules of that date
  // are listed, and the chosen one's customer, site, mix, materials and the
  // like come into the copy; the ticket keeps its own schedule number and
  // date. A manual issue lists nothing.
  bool 예정찾기(const QString& dateText);

  enum class 결과 { 안함, 완료, 거절, 실패 };
  // "송장 인쇄": asks "송장 인쇄 하시겠습니까?" (title "종료 확인"), stores a
  // corrected issue, writes the buffer and prints "SONG30" (raw text with
  // "DOS", the printer with the print switch on, else a preview); then the
  // open schedule ticket view is reloaded when its marker file is there.
  결과 인쇄();
  // Closing: both mode flags back to 0.
  void 닫기();

  // What the editor held when it opened.
  QDate 원래일자() const { return date_; }
  int 원래송장() const { return cono_; }
  int 원래예정() const { return code_; }
  QString 원래차량() const { return cno_; }

  // The reload hook of the open schedule ticket view (`CAR_DISP`).
  std::function<void()> 차량현황새로고침;
  // The truck's trip count moves; the running console's `carupdw` unless set.
  std::function<void(const QString& cno, const QString& direction)> tripCounter;

  static inline const QString k인쇄질문 = QStringLiteral("송장 인쇄 하시겠습니까?");
  static inline const QString k인쇄제목 = QStringLiteral("종료 확인");
  static inline const QString k수정실패 = QStringLiteral("송장을 수정하지 못했습니다. 인쇄하지 않았습니다.");
  static inline const QString k인쇄실패 = QStringLiteral("송장을 인쇄하지 못했습니다.");
  // Another station cancelled or restored the ticket while the editor was open.
  static inline const QString k상태바뀜 = QStringLiteral(
      "이 송장의 상태가 다른 자리에서 바뀌었습니다. 수정하지 않았고 인쇄하지 않았습니다. 송장을 다시 불러 수정하세요.");

 private:
  QString 확인() const;
  bool 저장(QString* why);
  bool 저장한번(int code, const QVariantMap& key, int* oldCode, QString* oldCno, int* oldChek, QString* why);

  Station& s_;
  재발행인쇄& printing_;
  송장찾기 find_;
  QVariantMap copy_;
  bool correcting_ = false;
  bool scheduleTruck_ = false;  // the schedule pick set `f_carno`
  QDate date_;
  int cono_ = 0, code_ = 0;
  // The ticket's status when the editor opened; the save refuses when it moved.
  std::optional<int> openedChek_;
  bool statusMoved_ = false;
  QString cno_;
};
