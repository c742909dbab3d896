#pragma once
// The general report viewer without its window: the period and month totals
// split into private (사급) and public (관급) volume, the water-truck counts,
// the kind on screen and its result table `myResult4`, printing with the
// approval boxes, the spreadsheet export of the kind on screen, the truck
// number lookup and the quit question.
//
// The viewer keeps no table of its own on disk: the result lives in the
// station's cursors, so the report frame's `month1` and `월집계` stay as the
// console and the report forms left them.

#include <QDate>
#include <QString>

#include "reports/frame/approval_boxes.h"
#include "reports/frame/report_frame.h"
#include "reports/frame/shipping_source.h"
#include "reports/viewer/viewer_kinds.h"

struct Station;
class DesktopFileOpener;

// The figures of the two total groups as the boxes show them.
struct 보기합계 {
  double 기간관급 = 0, 기간사급 = 0;  // counted volume of the period
  double 월관급 = 0, 월사급 = 0;      // counted volume of the whole start month
  int 기간물차 = 0, 월물차 = 0;      // counted water trips of plant 1
  double 기간총계() const { return 기간관급 + 기간사급; }
  double 월총계() const { return 월관급 + 월사급; }
};

class 일반일보틀 {
 public:
  static inline const QString kFormName = QStringLiteral("View");
  static inline const QString kResult = QStringLiteral("myResult4");
  static inline const QString kTrips = QStringLiteral("Wv_Nuge");
  static inline const QString kTitle = QStringLiteral("일보 인쇄");
  static inline const QString kQuit = QStringLiteral(" 일보 확인을 종료하시겠습니까?");
  static inline const QString kReadFailed =
      QStringLiteral("출하 자료를 읽을 수 없습니다.\n목록과 합계를 비웠습니다. 잠시 후 다시 조회하십시오.");

  일반일보틀(Station& station, 출하자료원& 자료);

  // Opening: both period days are the work date, nothing exported yet.
  void Load();
  QDate 시작일() const { return 시작_; }
  QDate 끝일() const { return 끝_; }

  // Leaving the end box (and the opening): the totals of the boxes' period,
  // then kind 51. A failed read shows one message and leaves every figure and
  // the result empty.
  bool 합계계산(const QDate& 시작상자, const QDate& 끝상자);

  // `dis_grid`: one kind over the period of the last totals.
  bool dis_grid(int 종류);
  int 종류() const { return 종류_; }
  const 보기종류::결과& 보기() const { return 보기_; }
  const 보기합계& 합계() const { return 합계_; }
  std::shared_ptr<Cursor> 결과() const;

  // The ledger kind reads the truck number box when it is next chosen.
  void set검색차번호(const QString& cno) { 검색차번호_ = cno; }
  const QString& 검색차번호() const { return 검색차번호_; }
  // The truck list `IM_CAR` the lookup picks from, read afresh from the
  // shipping database's `car` (no other screen need have opened it).
  bool 차량목록(QString* error);

  void 행이동(int row);

  bool 인쇄(bool 미리보기, 일보출력& out);
  PrintData 인쇄자료() const;
  QString 양식파일() const;
  // A click on "엑셀출력": the kind on screen to "MADBF/View_<key>.xlsx".
  bool 엑셀출력();
  // A right-click: the last export opened.
  bool 엑셀열기(DesktopFileOpener& opener);
  void 결재난우클릭();
  결재난& 결재() { return 결재_; }
  bool 종료확인();

  // The weekday letter the layouts print ("일" Sunday ... "토" Saturday).
  static QString 요일(const QDate& d);

 private:
  void failed(const QString& why);
  void setLayoutTotals();

  Station& s_;
  출하자료원& 자료_;
  결재난 결재_;
  QDate 시작_, 끝_;
  보고기간 기간_;
  보기합계 합계_;
  보기종류::결과 보기_;
  int 종류_ = 보기종류::거래처A5;
  QString 검색차번호_;
  bool busy_ = false;
};
