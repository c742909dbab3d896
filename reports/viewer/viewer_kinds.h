#pragma once
// The twelve summaries of the general report viewer ("kinds"): what each one
// is called, its key `FINAME`, its layout and grid, and how its result table
// is made from the shipping source over a period.
//
// Every kind reads what its figures need and nothing more: the customer kinds
// and the sums by mix, hour and day are summed on the server; the per-truck
// kinds list the tickets of the period (and of the start month where a column
// says "월"). Public (관급) means a customer code beginning with "2" or "4";
// counted means a status other than 1 and 5.

#include <QString>
#include <optional>
#include <vector>

#include "reports/frame/chart_text.h"
#include "reports/frame/report_frame.h"
#include "reports/frame/report_period.h"
#include "reports/frame/shipping_source.h"

namespace 보기종류 {

// The kind numbers as the buttons and `prt_chk` know them.
enum : int {
  거래처A4 = 1,
  거래처A5 = 51,
  예정송장 = 3,
  규격 = 4,
  차량월별 = 5,
  송장내역 = 6,
  예정 = 7,
  차량 = 8,
  차량원장 = 9,
  시간대 = 10,
  날자 = 11,
  월 = 12,
};

struct 정의 {
  int 번호;
  QString 단추;  // the button's caption; empty for the kind without one
  QString 제목;  // the title label
  QString 키;    // FINAME: approval row and export file
  QString 양식;  // the layout in PRINT
};

// Every kind, in the order of the buttons (the kind without a button last).
const std::vector<정의>& 전부();
const 정의* 찾기(int 번호);

// Which chart a kind draws beside its grid.
enum class 차트 { 없음, 규격, 차량 };

// What a kind hands back besides its result table.
struct 결과 {
  Cursor 행;
  std::vector<격자열> 격자;
  차트 그림 = 차트::없음;
  std::vector<차트자료::항목> 차트항목;
  // The totals row under the grid: one text per grid column (empty: no box).
  std::vector<QString> 합계행;
  // Layout figures a kind sets for its print (kinds 3, 7 and 8).
  std::optional<double> LUBE_TOTAL, GA_TOTAL;
  std::optional<int> 총회전수, CNT1_TOTAL;
  // Kind 7 prints the schedule lines as read.
  std::optional<Cursor> 인쇄행;
};

// What every kind works on: the period, the water-truck trips read for the
// totals (every status, the period and the start month) and the truck number
// box of the ledger kind.
struct 입력 {
  보고기간 기간;
  const Cursor* 물차 = nullptr;  // wator rows: date, time, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek
  QString 검색차번호;
};

// Fills `out` for the kind; false with the reason when a read failed.
bool 만들기(int 번호, 출하자료원& 자료, const 입력& in, 결과* out, QString* error);

// The public class test of this screen: the customer code's first character
// (blanks trimmed) is "2" or "4".
bool 관급(const QString& scode);

// The stretch of days the totals and the month-based kinds read: the period
// and the whole start month together.
보고기간 읽을기간(const 보고기간& 기간);

}  // namespace 보기종류
