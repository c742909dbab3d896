#pragma once
// The schedule grid `Grid3` as data: its 19 columns with their sources,
// captions, widths (0: hidden) and display, and the row colours. The widget
// in ui/ only applies them.

#include <QString>
#include <array>

#include "schedules/yejung.h"

namespace 예정격자 {

inline constexpr int kColumns = 19;

// Columns the handlers refer to, numbered from 1 as on the form.
inline constexpr int 번호열 = 1;     // "No": right click shows the status group
inline constexpr int 현장열 = 5;     // dragging its caption paints it white on dark red
inline constexpr int 예정량열 = 11;  // Enter recounts the schedule
inline constexpr int 출하량열 = 12;  // blue text and caption
inline constexpr int 차수열 = 14;    // right click opens the ticket view
inline constexpr int 막차열 = 15;    // hidden twin of the truck-count column

struct 열 {
  const char* 필드;
  const char* 제목;
  int 폭;
  bool 오른쪽정렬 = false;  // numbers
};

const std::array<열, kColumns>& 열들();

// The text of a column (1-based) for a schedule row.
QString 글(const 예정& row, int column);

struct 색 {
  int r, g, b;
  bool operator==(const 색&) const = default;
};
inline constexpr 색 회색{128, 128, 128};
inline constexpr 색 청록{0, 255, 255};
inline constexpr 색 흰색{255, 255, 255};
inline constexpr 색 파랑{0, 0, 255};
inline constexpr 색 검붉은{128, 0, 0};

// Background of every column of a row: the highlighted row (`NOW_RECNO1`)
// grey, a finished schedule cyan, any other white.
색 행색(const 예정& row, bool highlighted);

}  // namespace 예정격자
