#pragma once
// The tickets of one schedule of the working date, as the ticket view
// `CAR_DISP` shows them: every ticket of the schedule except the deleted and
// returned ones (status 1), in delivery order (time text, running truck count,
// ticket number), with their total volume and number.
//
// Its two actions write to the ticket table at once: the renumbering of the
// running truck count `nuge1` and volume `nuge2` (in one transaction; tickets
// that do not count keep theirs), and the range reprint, which reissues each
// ticket through the one ticket status service. Closing the view recounts the
// schedule and reloads the console's day, whichever way it is closed.

#include <QDate>
#include <QString>
#include <vector>

#include "tickets/status/ticket_status.h"

class DataRouter;
class DialogService;
class TrafficLog;
class Console;
struct Globals;

struct 현장송장 {
  int cono = 0;
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap;
  double lube = 0, nuge2 = 0;
  int nuge1 = 0;
  QString time, cno, name, bno, chek_cont, remk;
  int chek = 0;
};

namespace 차량현황문구 {
inline const QString 제목 = QStringLiteral("차량관리");
inline const QString 머리 = QStringLiteral("현장별 차량 현황");
inline const QString 질문제목 = QStringLiteral("아니오 예");
inline const QString 누계질문 = QStringLiteral("누계 및 차대수 전체를 수정 하시겠습니까?");
inline const QString 범위오류 = QStringLiteral("입력을 다시해주십시요.");
inline const QString 표지파일 = QStringLiteral("CARDISP.$$$");
inline const QString 표지내용 = QStringLiteral("Ye_R");
inline const QString 누계실패 = QStringLiteral("누계 및 차대수를 고치지 못했습니다.");
// "  1 번 부터  3 번 까지" + line break + "재발행 하시겠습니까?"
QString 범위질문(int from, int to);
}  // namespace 차량현황문구

class 현장별차량현황 {
 public:
  struct 환경 {
    DataRouter& router;
    Globals& g;
    DialogService& dialogs;
    TicketStatusActions* actions = nullptr;  // the one status service; reprints need it
    Console* console = nullptr;              // `dspch`: its day is reloaded on closing
    TrafficLog* log = nullptr;
  };
  explicit 현장별차량현황(환경 env) : e_(env) {}

  // The schedule shown: `iSelectedPlanCode` of the working date `yydate`.
  int 예정코드() const;
  QDate 작업일() const;

  // Reads the list again from the ticket table; false with the message shown.
  bool 불러오기();
  const std::vector<현장송장>& 목록() const { return rows_; }
  double lube_total() const;
  int 건수() const { return int(rows_.size()); }

  // "누계 및 차대수 수정": asks, then numbers the listed tickets that count
  // 1, 2, ... with their running volume, in list order. Returns the list row
  // of the ticket that was current (by number) after the reload, or -1.
  int 누계수정(int currentRow);

  // "인쇄": rows `from` .. `to` (1-based list numbers) reissued, each through
  // the status service; a row whose ticket is gone or deleted is skipped.
  // False when refused or declined.
  bool 범위재발행(int from, int to);

  // Closing: the schedule recounted from its tickets and the console's day
  // reloaded, also when closed with Esc (a reprint may have made a ticket count).
  void 닫기();

 private:
  환경 e_;
  std::vector<현장송장> rows_;
};
