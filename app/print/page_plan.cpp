/*
 * Lays a layout and its data out as pages of drawing steps in absolute millimetres. A Planner
 * walks the rows once: flow() breaks pages and moves down, and place() turns a band's items into
 * steps on the last page. They share y_, the top of the next band, while lastRow_ and total_ hold
 * what has been printed so far for the footers. Because of that running state, the order of calls
 * in run() decides what footers show.
 */
#include "app/print/page_plan.h"

#include <algorithm>
#include <cmath>
#include <set>

// An exact key wins over one that differs in case. "hoching.출하자" reads 출하자 from the side record
// hoching; if that record exists but lacks the field, the result is invalid and the row is not
// tried. Only when no side record has that name is the whole dotted name looked up in the row.
QVariant fieldValue(const PrintData& data, const QVariantMap& row, const QString& name) {
  auto find = [](const QVariantMap& m, const QString& key) -> QVariant {
    auto it = m.constFind(key);
    if (it != m.constEnd()) return it.value();
    for (auto i = m.constBegin(); i != m.constEnd(); ++i)
      if (i.key().compare(key, Qt::CaseInsensitive) == 0) return i.value();
    return {};
  };
  const int dot = int(name.indexOf(u'.'));
  if (dot > 0) {
    const QString side = name.left(dot);
    for (const auto& [k, rec] : data.side)
      if (k.compare(side, Qt::CaseInsensitive) == 0) return find(rec, name.mid(dot + 1));
  }
  return find(row, name);
}

namespace {

// Running sums and counts of a list: one scope for the group, one for the whole.
struct Totals {
  std::map<QString, double> sums;
  int count = 0;
  void add(const PrintData& data, const QVariantMap& row, const Layout& l) {
    ++count;
    // A field summed in several bands (a group's subtotal and the grand total)
    // is added once per row.
    std::set<QString> fields;
    // Names are lowered so that "Amt" and "AMT" share one sum; place() must lower them the same
    // way to find it.
    for (const LayoutBand* b : {&l.groupFooter, &l.summary, &l.pageFooter})
      for (const auto& it : b->items)
        if (it.kind == ItemKind::Sum) fields.insert(it.field.toLower());
    for (const QString& field : fields) {
      bool ok = false;
      QString s = fieldValue(data, row, field).toString().trimmed();
      // "1,234" adds 1234. Blank or non-numeric text adds nothing, though the row still counts.
      s.remove(u',');
      const double v = s.toDouble(&ok);
      if (ok) sums[field] += v;
    }
  }
};

class Planner {
 public:
  // Keeps references, so layout and data must outlive the planner. It serves one run, since run()
  // moves the plan out.
  Planner(const Layout& l, const PrintData& d) : l_(l), d_(d) {}

  PagePlan run() {
    plan_.pageWidth = l_.pageWidth;
    plan_.pageHeight = l_.pageHeight;
    if (l_.kind == Layout::Kind::Record) {
      newPage();
      place(l_.body, d_.record, nullptr);
      return std::move(plan_);
    }
    // Opened before the loop, so a list without rows still gives a page with its header, summary
    // and footer.
    newPage();
    QString group;
    bool inGroup = false;
    Totals groupTotals;
    for (const QVariantMap& row : d_.rows) {
      if (l_.groupHeader.present()) {
        const QString g = fieldValue(d_, row, l_.groupHeader.groupField).toString().trimmed();
        // A group is a stretch of neighbouring rows with the same value: A, A, B, A makes three
        // groups, so rows must arrive sorted. inGroup lets a first group with an empty value still
        // get its header.
        if (!inGroup || g != group) {
          // The closing footer needs the old group's last row and totals, so it comes before the
          // reset.
          if (inGroup && l_.groupFooter.present()) flow(l_.groupFooter, lastRow_, &groupTotals);
          groupTotals = Totals{};
          group = g;
          inGroup = true;
          flow(l_.groupHeader, row, nullptr);
        }
      }
      // Flowed before the row is added to the totals: if this row starts a new page, the footer of
      // the page before must not include it. With amounts 10, 20 and 30 and a break before the
      // third, the first page's footer sum shows 30.
      flow(l_.detail, row, nullptr);
      groupTotals.add(d_, row, l_);
      total_.add(d_, row, l_);
      lastRow_ = row;
    }
    if (inGroup && l_.groupFooter.present()) flow(l_.groupFooter, lastRow_, &groupTotals);
    if (l_.summary.present()) flow(l_.summary, lastRow_, &total_);
    finishPage();
    return std::move(plan_);
  }

 private:
  // The lowest point a flowed band may reach. A page of 297 with a margin of 10 and a footer of 12
  // gives 275.
  double bottom() const { return l_.pageHeight - l_.marginBottom - l_.pageFooter.height; }

  void newPage() {
    plan_.pages.emplace_back();
    y_ = l_.marginTop;
    if (l_.kind == Layout::Kind::List && l_.pageHeader.present()) {
      // Every page header reads the first row of the whole list, not the first row on its page;
      // its sums run up to the rows before this page.
      place(l_.pageHeader, d_.rows.empty() ? QVariantMap() : d_.rows.front(), &total_);
      y_ += l_.pageHeader.height;
    }
  }

  void finishPage() {
    if (l_.kind == Layout::Kind::List && l_.pageFooter.present()) {
      // place() takes the band's top from y_, so it is pointed at the footer and then put back.
      const double keep = y_;
      y_ = l_.pageHeight - l_.marginBottom - l_.pageFooter.height;
      place(l_.pageFooter, lastRow_, &total_);
      y_ = keep;
    }
  }

  void flow(const LayoutBand& b, const QVariantMap& row, const Totals* totals) {
    // The small tolerance keeps a band that fits exactly from moving on through rounding in the
    // added heights. The check is made once, so a band taller than a page is placed anyway instead
    // of breaking for ever.
    if (y_ + b.height > bottom() + 1e-6) {
      finishPage();
      newPage();
    }
    place(b, row, totals);
    y_ += b.height;
  }

  LayoutFont resolve(const LayoutFont& f) const {
    LayoutFont r = f;
    if (r.family.isEmpty()) r.family = l_.font.family;
    if (r.size <= 0) r.size = l_.font.size;
    if (r.bold < 0) r.bold = l_.font.bold;
    return r;
  }

  // The approval boxes: count and titles from the side record; box 1 leftmost.
  void placeApproval(PlannedPage& page, const LayoutItem& it, const QVariantMap& row, double ox, double oy) {
    const QString side = it.field.trimmed().isEmpty() ? QStringLiteral("g") : it.field.trimmed();
    // A missing side record or a count that is not a number reads as 0 and draws nothing.
    const int n = std::clamp(fieldValue(d_, row, side + QStringLiteral(".결재칸수")).toInt(), 0, 7);
    if (n == 0) return;
    // A box width of 20 gives a caption cell of 7; a width of 10 gives the minimum of 5.
    const double caption = it.text.isEmpty() ? 0 : std::max(5.0, it.w * 0.35);
    double left = ox + it.x;
    // Three boxes of 20 with a caption of 7 start 67 left of x, so the last one ends at x.
    if (it.align == ItemAlign::Right) left -= n * it.w + caption;
    const double top = oy + it.y, strip = std::min(6.0, it.h * 0.35);
    auto step = [&](DrawStep::Kind kind, double x, double y, double w, double h) {
      DrawStep s;
      s.kind = kind;
      s.x = x;
      s.y = y;
      s.w = w;
      s.h = h;
      s.lineWidth = it.lineWidth;
      s.font = resolve(it.font);
      s.align = ItemAlign::Center;
      s.rawText = it.rawText;
      return s;
    };
    if (caption > 0) {
      page.steps.push_back(step(DrawStep::Kind::Box, left, top, caption, it.h));
      DrawStep t = step(DrawStep::Kind::Text, left, top, caption, it.h);
      t.text = it.text;
      page.steps.push_back(t);
      left += caption;
    }
    for (int i = 1; i <= n; ++i) {
      const double x = left + (i - 1) * it.w;
      page.steps.push_back(step(DrawStep::Kind::Box, x, top, it.w, it.h));
      DrawStep rule = step(DrawStep::Kind::Line, x, top + strip, 0, 0);
      rule.x2 = x + it.w;
      rule.y2 = top + strip;
      page.steps.push_back(rule);
      // Box i shows `결재` n (n - i + 1): the first title sits at the highest position.
      DrawStep t = step(DrawStep::Kind::Text, x, top, it.w, strip);
      // With three boxes the titles come from 결재33, 결재32 and 결재31, left to right; the first digit
      // is the count.
      t.text = fieldValue(d_, row, side + QStringLiteral(".결재%1%2").arg(n).arg(n - i + 1)).toString();
      page.steps.push_back(t);
    }
  }

  void place(const LayoutBand& b, const QVariantMap& row, const Totals* totals) {
    PlannedPage& page = plan_.pages.back();
    const double ox = l_.marginLeft, oy = l_.kind == Layout::Kind::Record ? l_.marginTop : y_;
    for (const LayoutItem& it : b.items) {
      // Approval boxes expand into several steps, so they bypass the switch below, which makes one
      // step per item.
      if (it.kind == ItemKind::Approval) {
        placeApproval(page, it, row, ox, oy);
        continue;
      }
      DrawStep s;
      s.x = ox + it.x;
      s.y = oy + it.y;
      s.w = it.w;
      s.h = it.h;
      s.lineWidth = it.lineWidth;
      s.font = resolve(it.font);
      s.align = it.align;
      s.rawText = it.rawText;
      switch (it.kind) {
        case ItemKind::Line:
          s.kind = DrawStep::Kind::Line;
          s.x2 = ox + it.x2;
          s.y2 = oy + it.y2;
          break;
        case ItemKind::Box:
          s.kind = DrawStep::Kind::Box;
          break;
        case ItemKind::Text:
          s.text = it.text;
          break;
        case ItemKind::Field:
          s.text = valueformat::apply(fieldValue(d_, row, it.field), it.format);
          break;
        case ItemKind::Sum: {
          double v = 0;
          // Bands flowed without totals, such as detail and group headers, show 0 for a sum or
          // count.
          if (totals) {
            auto f = totals->sums.find(it.field.toLower());
            if (f != totals->sums.end()) v = f->second;
          }
          ValueFormat fmt = it.format;
          if (fmt.number.isEmpty() && fmt.mask.isEmpty()) fmt.number = QStringLiteral("#,##0.##");
          s.text = valueformat::apply(QVariant(v), fmt);
          break;
        }
        case ItemKind::Count:
          s.text = valueformat::apply(QVariant(totals ? totals->count : 0), it.format);
          break;
        case ItemKind::Approval:
          break;
        case ItemKind::PageNumber: {
          const QString pic = it.text.isEmpty() ? QStringLiteral("%1") : it.text;
          // newPage() adds the page before anything is placed on it, so the size is the current
          // page's number, from 1. The final page count is not yet known here.
          s.text = QString(pic).replace(QStringLiteral("%1"), QString::number(plan_.pages.size()));
          break;
        }
      }
      page.steps.push_back(std::move(s));
    }
  }

  const Layout& l_;
  const PrintData& d_;
  PagePlan plan_;
  double y_ = 0;
  QVariantMap lastRow_;
  Totals total_;
};

}  // namespace

PagePlan planLayout(const Layout& layout, const PrintData& data, int firstPage, int lastPage) {
  // All pages are planned before any are cut away, so page numbers and running totals in a part
  // match the full print.
  PagePlan all = Planner(layout, data).run();
  if (firstPage <= 0 && lastPage <= 0) return all;
  PagePlan part;
  part.pageWidth = all.pageWidth;
  part.pageHeight = all.pageHeight;
  const int first = std::max(1, firstPage);
  // An open end runs to the last page: of three pages, first 2 and last 0 give 2 and 3. A range
  // starting past the end gives a plan without pages.
  const int last = lastPage <= 0 ? int(all.pages.size()) : std::min(lastPage, int(all.pages.size()));
  for (int p = first; p <= last; ++p) part.pages.push_back(all.pages[p - 1]);
  return part;
}
