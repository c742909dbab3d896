/*
 * Copies a report into a new buffer: bytes gather into a line, and each closed line goes to one
 * local function that decides what is written. Output keeps the order of the input. The lookup's
 * answer is kept for the whole run, so several D.TOTAL lines share it, and a found row is
 * formatted by `totalsLine`.
 */
#include "process/tools/panel_report.h"

#include <cmath>
#include <optional>

namespace panel {

QByteArray totalsLine(const QVariantMap& row) {
  struct Column {
    const char* name;
    int decimals;
  };
  static const Column columns[] = {{"xvol", 2}, {"g1", 0}, {"g2", 0}, {"s1", 0}, {"s2", 0}, {"c1", 0}, {"c3", 0},
                                   {"c2", 0},   {"w1", 0}, {"w2", 0}, {"a1", 2}, {"a2", 2}, {"a3", 2}};
  QByteArray line = " D.TOTAL";
  for (const Column& c : columns) {
    // A column missing from the row reads as 0. A value longer than 7 characters is not cut, so it
    // lengthens the line.
    const double v = row.value(QString::fromLatin1(c.name)).toDouble();
    const QString text = c.decimals == 0 ? QString::number(std::llround(v)) : QString::number(v, 'f', c.decimals);
    line += "   ";
    line += text.rightJustified(7, u' ').toLatin1();
  }
  line += '\n';
  return line;
}

RewrittenReport rewriteReport(const QByteArray& report, const std::function<DayTotalsLookup()>& lookup) {
  RewrittenReport out;
  std::optional<DayTotalsLookup> totals;
  QByteArray line;

  auto finish = [&](bool formFeed) {
    if (formFeed) {
      out.bytes += line;
      out.bytes += '\n';
    } else if (line.contains("D.TOTAL")) {
      // Without a lookup function the default state None applies and the line is dropped.
      if (!totals) totals = lookup ? lookup() : DayTotalsLookup{};
      switch (totals->state) {
        case DayTotalsLookup::State::Found:
          // The new line ends in a line feed alone; a carriage return held in the old line goes
          // with it.
          out.bytes += totalsLine(totals->row);
          out.totalsReplaced = true;
          break;
        case DayTotalsLookup::State::None:
          break;  // the panel recorded no totals for the day: the line is left out
        case DayTotalsLookup::State::Unreachable:
          out.bytes += line;
          out.warning = totals->message;
          break;
      }
    } else {
      out.bytes += line;
    }
    line.clear();
  };

  const qsizetype n = report.size();
  bool afterLineFeed = false;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = report[i];
    if (afterLineFeed) {
      afterLineFeed = false;
      if (c == '\f') {  // ordinary right after a line feed
        line += c;
        continue;
      }
    }
    line += c;
    if (c == '\n') {
      const bool carriageReturn = i + 1 < n && report[i + 1] == '\r';
      if (carriageReturn) line += report[++i];
      finish(false);
      // After a line feed and carriage return, a form feed is not ordinary: it closes a line of
      // its own and gets the added line feed.
      afterLineFeed = !carriageReturn;
    } else if (c == '\f') {
      finish(true);
    }
  }
  if (!line.isEmpty()) finish(false);
  return out;
}

}  // namespace panel
