#pragma once
// The frame that every report form of the report menu shares, without its
// window: the build (`Init`) that takes the period from the two date boxes,
// runs the period totals and then the report's own grid routine; printing with
// the approval boxes; the spreadsheet export; the quit question.
//
// A report supplies the part that differs (class 일보): its result table and
// columns, its key `FINAME`, its layout and its export name. It reads through
// the 일보문맥 it is handed: the period, the shipping source, the customer
// classes and the period totals already computed for the build.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/print/page_plan.h"
#include "reports/frame/approval_boxes.h"
#include "reports/frame/customer_classes.h"
#include "reports/frame/period_totals.h"
#include "reports/frame/shipping_source.h"

struct Station;
class LocalStore;
class WorkAreas;
class DesktopFileOpener;

// One grid column: heading, result field, display picture ("#,##0.00") and
// width in characters; optionally the heading's colour, and a value the grid
// computes from the row instead of showing the field (such a cell is not
// edited, and the result table does not hold it).
struct 격자열 {
  QString 제목;
  QString 필드;
  QString 숫자;
  int 폭 = 10;
  QColor 머리색 = {};
  std::function<QVariant(const Cursor& rows, int row)> 계산 = {};
};

// What a report's grid routine works with during one build.
struct 일보문맥 {
  Globals& g;
  출하자료원& 자료;
  거래처분류표& 거래처;
  const 송장집계결과& 집계;
  CursorStore& cursors;
  보고기간 기간;
  LocalStore& local;  // the station's local tables (a report's own result table)
  WorkAreas& areas;   // and their work areas
  // The period's tickets as the report's 기간송장 asked for them, read once
  // for the frame's totals and the grid routine alike; the grid routine may
  // take its rows. Null when the report reads its tickets itself (a picker's
  // refresh, or no such request).
  Cursor* 기간송장 = nullptr;
};

// The part of a report form that is its own.
class 일보 {
 public:
  virtual ~일보() = default;
  // The form's internal name: the first half of the export file's name.
  virtual QString 양식명() const = 0;
  // `FINAME` as the build sets it before the grid routine.
  virtual QString 기본키() const { return QStringLiteral("GER_SONG"); }
  // `FINAME` of the report as built (print and export use it).
  virtual QString 키() const { return 기본키(); }
  // The result table's name (a named cursor) and its fields in order.
  virtual QString 결과이름() const = 0;
  virtual QStringList 결과열() const = 0;
  // `dis_grid`: fills the result table for the build's period; false with the
  // reason when a read failed.
  virtual bool dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) = 0;

  // The one request for the period's counted tickets (all customers) that the
  // grid routine makes, if it makes one. The frame then reads the period once:
  // it takes its own totals from those rows and hands them to the grid routine
  // as 문맥.기간송장. The frame adds what its totals need and the request
  // lacks: to a list the date, the customer code and the load (after the
  // report's own columns); to a grouped request the date and the customer code
  // as keys and the load's sum, so that its rows come per day as well.
  struct 기간읽기 {
    출하요청 요청;
    bool 묶음 = false;  // grouped figures (집계), or the rows themselves (목록)
  };
  virtual std::optional<기간읽기> 기간송장(const 보고기간& 기간) const {
    (void)기간;
    return std::nullopt;
  }
  virtual QString 인쇄양식() const = 0;
  // The layout a right-click on "인쇄" opens; the printed one unless said otherwise.
  virtual QString 편집양식() const { return 인쇄양식(); }
  virtual std::vector<격자열> 격자() const = 0;
  virtual int 인쇄매수() const { return 1; }
  // Fields a printed row of the result has beyond the result's own (by row
  // number): what the grid computes, and the names the general viewer's rows
  // give the same figures, so that both print through one layout.
  virtual void 인쇄행(int row, QVariantMap& 행) const {
    (void)row;
    (void)행;
  }
};

// Where printed pages go: the preview or the station's printer (the widget
// layer provides both; tests record them).
class 일보출력 {
 public:
  virtual ~일보출력() = default;
  virtual bool 미리보기(const PagePlan& plan, QString* error) = 0;
  virtual bool 인쇄(const PagePlan& plan, QString* error) = 0;
};

class 일보틀 {
 public:
  static inline const QString kTitle = QStringLiteral("일보 인쇄");
  static inline const QString kQuit = QStringLiteral(" 일보 확인을 종료하시겠습니까?");
  static inline const QString kReadFailed =
      QStringLiteral("출하 자료를 읽을 수 없습니다.\n목록과 합계를 비웠습니다. 잠시 후 다시 조회하십시오.");

  일보틀(Station& station, 출하자료원& 자료, 일보& 보고);

  // The form's load: `start_date` and `end_date` become the working date; the
  // result starts empty and so does `ExcelFileName` (nothing exported yet).
  void Load();

  // The build, run when the form opens and each time the end box is left:
  // the period from the boxes, the totals, the report's grid routine. A failed
  // read shows one message and leaves the result and every total empty.
  bool Init(const QDate& 시작상자, const QDate& 끝상자);

  // The report's grid routine alone, over the last build's period and totals
  // (a picker's refresh: the period totals are not read again). A failed read
  // empties the result and the totals with the same message as a build.
  bool 격자다시();

  const 송장집계결과& 집계() const { return 집계_; }
  std::shared_ptr<Cursor> 결과() const;
  일보& 보고() { return 보고_; }
  Station& station() { return s_; }
  거래처분류표& 거래처() { return 분류_; }
  출하자료원& 자료() { return 자료_; }
  결재난& 결재() { return 결재_; }
  bool 실패했음() const { return failed_; }

  // The grid's current row (0-based) becomes `NOW_RECNO`.
  void 행이동(int row);

  // "인쇄": the approval titles of the key, then the layout over the result,
  // as many copies as the report says, to the preview or the printer.
  bool 인쇄(bool 미리보기, 일보출력& out);
  // The print data of the result (rows and the report globals as side "g").
  PrintData 인쇄자료() const;
  // The layout file a right-click on "인쇄" opens; empty when there is none.
  QString 양식파일() const;

  // "엑셀출력": the whole result to "MADBF/<form>_<FINAME>.xlsx", then opened.
  bool 엑셀출력(DesktopFileOpener& opener);

  // Right-click on "결재난": the ticket output switch.
  void 결재난우클릭();

  // The quit question; true to close.
  bool 종료확인();

 private:
  bool build(const 보고기간& 기간, QString* error);
  bool grid(const 보고기간& 기간, Cursor* 기간송장, QString* error);
  void failed(const QString& why);
  void empty();
  void setTotals();

  Station& s_;
  출하자료원& 자료_;
  일보& 보고_;
  결재난 결재_;
  거래처분류표 분류_;
  송장집계결과 집계_;
  bool failed_ = false;
  bool building_ = false;
};

// The report globals the layouts print, as one record: the D_/M_ totals, the
// period and working dates, `FINAME`, `결재칸수` and the titles `결재nk`.
QVariantMap 일보전역(const Globals& g);

// The rows of a result for a layout. Each row carries its fields under both
// names where the general report viewer prints the same layouts over rows
// named otherwise (`거래처` and `saho`, `현장명` and `hyun`, `규격명` and `bhap`,
// `혼화제` and `honhwa`); `보탬` adds a report's own print fields to each row.
PrintData 일보인쇄자료(const Cursor& result, const Globals& g,
                       const std::function<void(int row, QVariantMap& 행)>& 보탬 = {});
