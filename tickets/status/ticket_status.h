#pragma once
// What a ticket's status means and the one service that changes it. No action
// removes an issued ticket: delete, restore, return trip, reissue, corrected
// issue, plant swap and trip-count mark are changes of `CHEK` / `CHEK_CONT`,
// after which the ticket's schedule is recounted from its counted tickets.
// Every screen that changes a ticket's status goes through one implementation
// of TicketStatusActions, addressed by the ticket's date and number.

#include <QString>
#include <Qt>
#include <optional>

namespace 송장상태 {

// A ticket counts in totals, trip counts and previous trucks unless it is
// deleted or returned (1) or corrected off its order (5).
inline bool 집계(int CHEK) { return CHEK != 1 && CHEK != 5; }

}  // namespace 송장상태

enum class 상태작업 {
  삭제,      // Del (7): 1 "삭제"
  복구,      // Ins (22): 0 "복구"
  회차,      // F2 (-1): 1 "회차", remark "임의 회차"
  재발행,    // F3 (-2): 2 "재발", printed again
  수정발행,  // F4 (-3): 3 "수정", the ticket editor opens
  호기수정,  // F5 (-4): 4 "호기", plant swapped
  탕수표시,  // F6 (-5): 6 "탕수"
};

// The action of a key code of the ticket grids; nullopt for any other key
// (the lower-case m included; capital M (77) opens the water-truck register
// and is not a status action).
inline std::optional<상태작업> 상태작업_키(int nkey) {
  switch (nkey) {
    case 7: return 상태작업::삭제;
    case 22: return 상태작업::복구;
    case -1: return 상태작업::회차;
    case -2: return 상태작업::재발행;
    case -3: return 상태작업::수정발행;
    case -4: return 상태작업::호기수정;
    case -5: return 상태작업::탕수표시;
    default: return std::nullopt;
  }
}

// The action key code of a key pressed in a ticket grid or on its restore
// button (Qt::Key values; `text` tells the capital M): Del 7, Ins 22, F2 -1 to
// F6 -5, capital M 77, 0 for any other key.
inline int 키코드(int qtKey, const QString& text) {
  switch (qtKey) {
    case Qt::Key_Delete: return 7;
    case Qt::Key_Insert: return 22;
    case Qt::Key_F2: return -1;
    case Qt::Key_F3: return -2;
    case Qt::Key_F4: return -3;
    case Qt::Key_F5: return -4;
    case Qt::Key_F6: return -5;
    default: return text == QLatin1String("M") ? 77 : 0;
  }
}

// A stored ticket: its date "YYYY.MM.DD" and number.
struct 송장위치 {
  QString date;
  int cono = 0;
};

// The actions that change what a ticket says or where it counts. A station
// without the ticket-editing right (`eedit1` "Y") may only reissue a ticket
// (and save the management form's boxes, which is not a status action).
inline bool 편집권한필요(상태작업 action) { return action != 상태작업::재발행; }

struct 상태작업결과 {
  bool 변경 = false;      // the stored ticket (and its schedule) changed
  bool 거절 = false;      // refused before anything was written (view-only, cut-over date, declined question)
  QString 오류;           // a failure that was shown; nothing was written unless 변경 is set (a failed print)
  int 예정번호 = 0;       // the ticket's schedule (`code`), once the ticket was found
  bool 집계변경 = false;  // the ticket came into or left the count: its schedule was recounted
};

class TicketStatusActions {
 public:
  struct Options {
    bool ask = true;               // ask the action's question first ("아니오 예")
    bool restoreFromFive = false;  // the forms' copies restore from 1 or 5
    bool adjustTrips = false;      // the forms' copies move the truck's trip count
    QString remark;                // return-trip remark; "임의 회차" when empty
    // The reissue's layout; empty: "SONG3" + the ticket's form digit. The
    // ticket management form prints its own company's form "SONG30".
    QString reissueForm;
    // With the print switch off a reissue is previewed (where the screen
    // offers a preview); false: nothing is shown.
    bool reissuePreview = true;
    // The corrected issue stores 3 "수정" before the ticket editor opens; false
    // leaves the status to the editor's print (the ticket management form).
    bool correctionStatusFirst = true;
  };

  virtual ~TicketStatusActions() = default;
  virtual 상태작업결과 apply(상태작업 action, const 송장위치& ticket, const Options& options) = 0;
};
