#include "app/print/text_output.h"

#include <cmath>
#include <vector>

#include "app/core/text.h"

namespace textoutput {
namespace {

// A page of character cells. A wide character fills its cell and marks the
// next one as its second half, so that overwriting either half clears both.
class Grid {
 public:
  Grid(int columns, int lines) : cols_(columns), cells_(lines, std::vector<QString>(columns, QStringLiteral(" "))) {}

  void put(int line, int col, const QString& ch, int width) {
    if (line < 0 || line >= int(cells_.size()) || col < 0 || col + width > cols_) return;
    for (int i = 0; i < width; ++i) clear(line, col + i);
    cells_[line][col] = ch;
    for (int i = 1; i < width; ++i) cells_[line][col + i] = QString();  // second half
  }

  void text(int line, int col, const QString& s) {
    int c = col;
    for (int i = 0; i < s.size();) {
      const int len = (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
      const QString ch = s.mid(i, len);
      const int w = std::max(1, text::cp949Width(ch));
      put(line, c, ch, w);
      c += w;
      i += len;
    }
  }

  void rule(int line, int col, const QString& ch) {
    if (line < 0 || line >= int(cells_.size()) || col < 0 || col >= cols_) return;
    const QString& now = cells_[line][col];
    if ((ch == QLatin1String("-") && now == QLatin1String("|")) || (ch == QLatin1String("|") && now == QLatin1String("-")))
      put(line, col, QStringLiteral("+"), 1);
    else if (now != QLatin1String("+"))
      put(line, col, ch, 1);
  }

  // How many of the width columns from col are free of rules: a text never
  // runs over a table's vertical rule.
  int freeWidth(int line, int col, int width) const {
    if (line < 0 || line >= int(cells_.size())) return width;
    for (int i = 0; i < width && col + i < cols_; ++i) {
      if (col + i < 0) continue;
      const QString& c = cells_[line][col + i];
      if (c == QLatin1String("|") || c == QLatin1String("+")) return i;
    }
    return width;
  }

  QString lines() const {
    QString out;
    int last = int(cells_.size()) - 1;
    auto rowText = [&](int l) {
      QString r;
      for (const QString& c : cells_[l]) r += c;
      return text::rtrim(r);
    };
    while (last >= 0 && rowText(last).isEmpty()) --last;
    for (int l = 0; l <= last; ++l) out += rowText(l) + QStringLiteral("\r\n");
    return out;
  }

 private:
  void clear(int line, int col) {
    // Clearing the second half of a wide character clears its first half too.
    if (cells_[line][col].isEmpty() && col > 0) {
      int c = col - 1;
      while (c > 0 && cells_[line][c].isEmpty()) --c;
      cells_[line][c] = QStringLiteral(" ");
      for (int i = c + 1; i <= col; ++i) cells_[line][i] = QStringLiteral(" ");
    }
    // Clearing a first half clears the halves after it.
    int c = col + 1;
    while (c < cols_ && cells_[line][c].isEmpty()) cells_[line][c++] = QStringLiteral(" ");
    cells_[line][col] = QStringLiteral(" ");
  }

  int cols_;
  std::vector<std::vector<QString>> cells_;
};

// A position in cells as an index. Positions are clamped to just outside
// [0, limit): whatever a plan holds, a loop over cells stays within the page.
int cellIndex(double cells, int limit) {
  if (!(cells >= -1.0)) return -1;  // below the page, or not a number
  if (!(cells <= double(limit))) return limit;
  return int(cells);
}

}  // namespace

std::optional<QString> render(const Layout& l, const PagePlan& plan, QString* error) {
  auto refuse = [&](const QString& why) -> std::optional<QString> {
    if (error) *error = l.file + QStringLiteral(": text: ") + why;
    return std::nullopt;
  };
  if (!(l.charMm > 0) || !(l.lineMm > 0) || !std::isfinite(l.charMm) || !std::isfinite(l.lineMm))
    return refuse(QStringLiteral("칸의 크기가 올바르지 않습니다"));
  const double lineCount = std::ceil(plan.pageHeight / l.lineMm) + 1;
  if (l.columns < 1 || !(lineCount >= 1) || !(lineCount * double(l.columns) <= double(kMaxCellsPerPage)))
    return refuse(QStringLiteral("한 쪽이 %1칸을 넘습니다").arg(kMaxCellsPerPage));
  const int lines = int(lineCount);
  const int cols = l.columns;
  auto col = [&](double mm) { return cellIndex(std::round((mm - l.marginLeft) / l.charMm), cols); };
  // A line holds what falls within its height; rules and texts use the same bands.
  auto line = [&](double mm) { return cellIndex(std::floor((mm - l.marginTop) / l.lineMm + 1e-6), lines); };
  QString out;
  for (const PlannedPage& page : plan.pages) {
    Grid g(cols, lines);
    // Rules first, so that texts stand over them.
    for (const DrawStep& s : page.steps) {
      if (!s.rawText || s.kind == DrawStep::Kind::Text) continue;
      if (s.kind == DrawStep::Kind::Line) {
        if (std::fabs(s.y2 - s.y) < std::fabs(s.x2 - s.x)) {
          const int r = line(s.y);
          for (int c = std::max(0, col(std::min(s.x, s.x2))), e = std::min(cols - 1, col(std::max(s.x, s.x2))); c <= e; ++c)
            g.rule(r, c, QStringLiteral("-"));
        } else {
          const int c = col(s.x);
          for (int r = std::max(0, line(std::min(s.y, s.y2))), e = std::min(lines - 1, line(std::max(s.y, s.y2))); r <= e;
               ++r)
            g.rule(r, c, QStringLiteral("|"));
        }
      } else {
        const int c0 = col(s.x), c1 = col(s.x + s.w), r0 = line(s.y), r1 = line(s.y + s.h);
        for (int c = std::max(0, c0), e = std::min(cols - 1, c1); c <= e; ++c) {
          g.rule(r0, c, QStringLiteral("-"));
          g.rule(r1, c, QStringLiteral("-"));
        }
        for (int r = std::max(0, r0), e = std::min(lines - 1, r1); r <= e; ++r) {
          g.rule(r, c0, QStringLiteral("|"));
          g.rule(r, c1, QStringLiteral("|"));
        }
      }
    }
    for (const DrawStep& s : page.steps) {
      if (!s.rawText || s.kind != DrawStep::Kind::Text || s.text.isEmpty()) continue;
      // A text takes the columns that lie wholly or partly inside its box,
      // starting with the first that begins inside it (so a border rule at the
      // box's edge stays).
      int c0 = std::max(0, cellIndex(std::ceil((s.x - l.marginLeft) / l.charMm - 1e-6), cols));
      const int c1 = std::min(cols - 1, cellIndex(std::floor((s.x + s.w - l.marginLeft) / l.charMm - 1e-6), cols));
      const int tl = line(s.y + s.h / 2);
      if (tl < 0 || tl >= lines || c0 > c1) continue;  // off the page
      while (c0 <= c1 && g.freeWidth(tl, c0, 1) == 0) ++c0;  // a rule on the box's left edge stays
      const int width = g.freeWidth(tl, c0, std::max(1, c1 - c0 + 1));
      if (width <= 0) continue;
      const QString t = text::cutCp949(s.text, width);
      const int tw = text::cp949Width(t);
      int c = c0;
      if (s.align == ItemAlign::Right) c += width - tw;
      else if (s.align == ItemAlign::Center) c += (width - tw) / 2;
      // The text's line is the one its box's middle falls on, as the painter centres it.
      g.text(tl, c, t);
    }
    out += g.lines();
    if (l.formFeed) out += QChar(u'\f');
  }
  return out;
}

std::optional<QByteArray> renderCp949(const Layout& layout, const PagePlan& plan, QString* error) {
  const auto t = render(layout, plan, error);
  if (!t) return std::nullopt;
  return text::toCp949(*t);
}

}  // namespace textoutput
