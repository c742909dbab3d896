/*
 * Turns a JSON form description into a Layout, or into the first problem found with its place.
 * load reads the file within a size limit and hands the bytes to parse, which lets one Reader
 * check each part. The page is read before the bands, because Reader keeps its size as the limit
 * for band heights and item coordinates. After valid JSON, parse does not stop at a failed part:
 * Reader remembers the first problem, and parse tests it at the end to choose between the layout
 * and an error.
 */
#include "app/print/layout.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

QString LayoutError::message() const { return file + QStringLiteral(": ") + problem; }

namespace layoutfile {
namespace {

// Reads the JSON objects of a layout, collecting the first problem with its
// place ("bands.detail.items[3].type").
class Reader {
 public:
  // Empty as long as nothing has failed; parse takes this as the sign of success.
  QString problem;

  // Keeps the first problem and ignores later ones, which may only follow from it. It returns
  // false so that a caller can report and leave in one statement. An empty where is used for keys
  // at the top level.
  bool fail(const QString& where, const QString& what) {
    if (problem.isEmpty()) problem = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
    return false;
  }

  // The page's size once read: items must lie on it.
  double pageWidth = 210, pageHeight = 297;
  // Counts the items of all bands read so far, for the limit on the whole form.
  int items = 0;

  // Reads a number within min and max, both included. An absent optional key succeeds and leaves
  // *out alone, so the caller's default survives; a failed check does not touch *out either.
  bool number(const QJsonObject& o, const char* key, const QString& where, double* out, bool required,
              double min = -1e9, double max = 1e9) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
      if (required) return fail(where, QStringLiteral("'%1' 값이 없습니다").arg(QLatin1String(key)));
      return true;
    }
    if (!v.isDouble()) return fail(where, QStringLiteral("'%1'은(는) 숫자여야 합니다").arg(QLatin1String(key)));
    const double d = v.toDouble();
    // Written as a negated comparison so that a value that is not a number would fail too, since
    // any comparison with it is false.
    if (!(d >= min))
      return fail(where, QStringLiteral("'%1' 값 %2이(가) 너무 작습니다 (%3 이상)").arg(QLatin1String(key)).arg(d).arg(min));
    if (!(d <= max))
      return fail(where, QStringLiteral("'%1' 값 %2이(가) 너무 큽니다 (%3 이하)").arg(QLatin1String(key)).arg(d).arg(max));
    *out = d;
    return true;
  }

  // Required means that the key is present: an empty string passes, and callers that need content
  // test for it themselves.
  bool string(const QJsonObject& o, const char* key, const QString& where, QString* out, bool required) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) {
      if (required) return fail(where, QStringLiteral("'%1' 값이 없습니다").arg(QLatin1String(key)));
      return true;
    }
    if (!v.isString()) return fail(where, QStringLiteral("'%1'은(는) 글자여야 합니다").arg(QLatin1String(key)));
    *out = v.toString();
    return true;
  }

  // Has no required form; an absent key keeps the value the caller has set.
  bool boolean(const QJsonObject& o, const char* key, const QString& where, bool* out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return true;
    if (!v.isBool()) return fail(where, QStringLiteral("'%1'은(는) true 또는 false여야 합니다").arg(QLatin1String(key)));
    *out = v.toBool();
    return true;
  }

  // Fills only the parts that are given, so an item's font can name a size and leave the family
  // and boldness unset.
  bool font(const QJsonValue& v, const QString& where, LayoutFont* f) {
    if (v.isUndefined()) return true;
    if (!v.isObject()) return fail(where, QStringLiteral("'font'는 객체여야 합니다"));
    const QJsonObject o = v.toObject();
    bool bold = false;
    // Boldness has three states: unset, 0 and 1. Without this test, a font that does not mention
    // bold would be stored as expressly not bold.
    const bool hasBold = o.contains(QLatin1String("bold"));
    if (!string(o, "family", where + QStringLiteral(".font"), &f->family, false) ||
        !number(o, "size", where + QStringLiteral(".font"), &f->size, false, layoutlimits::kMinFontPt,
                layoutlimits::kMaxFontPt) ||
        !boolean(o, "bold", where + QStringLiteral(".font"), &bold))
      return false;
    if (hasBold) f->bold = bold ? 1 : 0;
    return true;
  }

  // Unknown keys are an error here, while fonts and items pass over theirs. A misspelt "sufix" is
  // therefore reported instead of quietly printing without the suffix.
  bool format(const QJsonObject& o, const QString& where, ValueFormat* f) {
    const QJsonValue v = o.value(QLatin1String("format"));
    if (v.isUndefined()) return true;
    if (!v.isObject()) return fail(where, QStringLiteral("'format'은 객체여야 합니다"));
    const QJsonObject fo = v.toObject();
    const QString w = where + QStringLiteral(".format");
    static const QStringList known{"mask", "number", "date", "prefix", "suffix", "trim", "blank_zero"};
    for (const QString& k : fo.keys())
      if (!known.contains(k)) return fail(w, QStringLiteral("알 수 없는 값 '%1'").arg(k));
    if (!string(fo, "mask", w, &f->mask, false) || !string(fo, "number", w, &f->number, false) ||
        !string(fo, "date", w, &f->date, false) || !string(fo, "prefix", w, &f->prefix, false) ||
        !string(fo, "suffix", w, &f->suffix, false) || !boolean(fo, "trim", w, &f->trim) ||
        !boolean(fo, "blank_zero", w, &f->blankZero))
      return false;
    QString why;
    // The format is validated as a whole once its members are read, and the reason is reported
    // under the item's path.
    if (!valueformat::validate(*f, &why)) return fail(w, why);
    return true;
  }

  bool item(const QJsonValue& v, const QString& where, LayoutItem* it) {
    if (!v.isObject()) return fail(where, QStringLiteral("항목은 객체여야 합니다"));
    const QJsonObject o = v.toObject();
    QString type;
    if (!string(o, "type", where, &type, true)) return false;
    // The position in this list is cast to ItemKind, so both must keep the same order: "text" is 0
    // and "sum" is 2. A new kind has to be added at the same place in each.
    static const QStringList kinds{"text", "field", "sum", "count", "page", "line", "box", "approval"};
    const int k = int(kinds.indexOf(type));
    if (k < 0) return fail(where, QStringLiteral("알 수 없는 항목 종류 \"%1\"").arg(type));
    it->kind = static_cast<ItemKind>(k);
    // Everything an item places lies on the page.
    const double W = pageWidth, H = pageHeight;
    if (it->kind == ItemKind::Line) {
      // A line stores its start in x and y and its end in x2 and y2; all four are required.
      if (!number(o, "x1", where, &it->x, true, 0, W) || !number(o, "y1", where, &it->y, true, 0, H) ||
          !number(o, "x2", where, &it->x2, true, 0, W) || !number(o, "y2", where, &it->y2, true, 0, H))
        return false;
    } else {
      // Boxes and approval fields must state their size; for the other kinds it is optional.
      const bool sized = it->kind == ItemKind::Box || it->kind == ItemKind::Approval;
      if (!number(o, "x", where, &it->x, true, 0, W) || !number(o, "y", where, &it->y, true, 0, H) ||
          !number(o, "w", where, &it->w, sized, 0, W) || !number(o, "h", where, &it->h, sized, 0, H))
        return false;
      // A width of zero, even one written in the file, becomes 40, or the page width where the
      // page is narrower. The height follows the same rule with 5.
      if (it->w == 0) it->w = std::min(40.0, W);
      if (it->h == 0) it->h = std::min(5.0, H);
    }
    // The key "width" is the thickness of the stroke; the item's own width is "w".
    if (!number(o, "width", where, &it->lineWidth, false, 0, layoutlimits::kMaxLineWidthMm)) return false;
    if (!string(o, "text", where, &it->text, it->kind == ItemKind::Text)) return false;
    const bool needsField = it->kind == ItemKind::Field || it->kind == ItemKind::Sum;
    if (!string(o, "field", where, &it->field, needsField)) return false;
    // The key may be present and still hold only blanks, which would name no field.
    if (needsField && it->field.trimmed().isEmpty()) return fail(where, QStringLiteral("'field'가 비어 있습니다"));
    QString align;
    if (!string(o, "align", where, &align, false)) return false;
    // "left" and an absent key both leave the item's alignment as it was; any other word is an
    // error.
    if (align == QLatin1String("center")) it->align = ItemAlign::Center;
    else if (align == QLatin1String("right")) it->align = ItemAlign::Right;
    else if (!align.isEmpty() && align != QLatin1String("left"))
      return fail(where, QStringLiteral("align \"%1\"은(는) left, center, right 중 하나여야 합니다").arg(align));
    if (!boolean(o, "raw", where, &it->rawText)) return false;
    if (!font(o.value(QLatin1String("font")), where, &it->font)) return false;
    return format(o, where, &it->format);
  }

  // An absent band is no error at this point; parse decides later which bands the kind of form
  // needs. A band that is present must give its height, and 0 is allowed.
  bool band(const QJsonObject& bands, const char* key, LayoutBand* b) {
    const QJsonValue v = bands.value(QLatin1String(key));
    if (v.isUndefined()) return true;
    const QString where = QStringLiteral("bands.") + QLatin1String(key);
    if (!v.isObject()) return fail(where, QStringLiteral("밴드는 객체여야 합니다"));
    const QJsonObject o = v.toObject();
    if (!number(o, "height", where, &b->height, true, 0, pageHeight)) return false;
    if (!string(o, "group", where, &b->groupField, false)) return false;
    const QJsonValue list = o.value(QLatin1String("items"));
    if (list.isUndefined()) return true;
    if (!list.isArray()) return fail(where, QStringLiteral("'items'는 배열이어야 합니다"));
    const QJsonArray a = list.toArray();
    if (a.size() > layoutlimits::kMaxItemsPerBand)
      return fail(where, QStringLiteral("항목이 %1개로 너무 많습니다 (%2개 이하)").arg(a.size()).arg(layoutlimits::kMaxItemsPerBand));
    // Added before the items are read, so a list over either limit is refused without building its
    // items. A band within its own limit can still fail here because of the bands before it.
    items += int(a.size());
    if (items > layoutlimits::kMaxItems)
      return fail(where, QStringLiteral("양식의 항목이 너무 많습니다 (모두 %1개 이하)").arg(layoutlimits::kMaxItems));
    for (int i = 0; i < a.size(); ++i) {
      LayoutItem it;
      // The index in the path counts from 0, so items[3] is the fourth entry of the list.
      if (!item(a.at(i), where + QStringLiteral(".items[%1]").arg(i), &it)) return false;
      b->items.push_back(std::move(it));
    }
    return true;
  }
};

int lineOf(const QByteArray& json, int offset) {
  return int(json.left(offset).count('\n')) + 1;
}

}  // namespace

// Returns a complete layout or nothing. error may be null and is written only on failure.
std::optional<Layout> parse(const QByteArray& json, const QString& fileName, LayoutError* error) {
  auto failed = [&](const QString& problem) -> std::optional<Layout> {
    if (error) *error = {fileName, problem};
    return std::nullopt;
  };
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
  // A syntax error leaves no object to read, so it is returned at once with its line instead of
  // going through Reader.
  if (pe.error != QJsonParseError::NoError)
    return failed(QStringLiteral("%1행: 파일 형식 오류 (%2)").arg(lineOf(json, pe.offset)).arg(pe.errorString()));
  if (!doc.isObject()) return failed(QStringLiteral("양식 파일은 JSON 객체여야 합니다"));
  const QJsonObject root = doc.object();

  Reader r;
  Layout l;
  l.file = fileName;
  // The default for a form that names no kind.
  QString kind = QStringLiteral("record");
  r.string(root, "name", {}, &l.name, false);
  r.string(root, "title", {}, &l.title, false);
  r.string(root, "kind", {}, &kind, false);
  if (kind == QLatin1String("list")) l.kind = Layout::Kind::List;
  else if (kind != QLatin1String("record")) r.fail(QStringLiteral("kind"), QStringLiteral("\"%1\"은(는) record 또는 list여야 합니다").arg(kind));

  const QJsonValue page = root.value(QLatin1String("page"));
  if (page.isObject()) {
    const QJsonObject p = page.toObject();
    const QString w = QStringLiteral("page");
    r.number(p, "width", w, &l.pageWidth, false, layoutlimits::kMinPageMm, layoutlimits::kMaxPageMm);
    r.number(p, "height", w, &l.pageHeight, false, layoutlimits::kMinPageMm, layoutlimits::kMaxPageMm);
    QString orientation;
    r.string(p, "orientation", w, &orientation, false);
    // Swaps only a page that is taller than wide: 210 × 297 becomes 297 × 210, while a page
    // already given as 297 × 210 stays. "portrait" never swaps.
    if (orientation == QLatin1String("landscape") && l.pageHeight > l.pageWidth) std::swap(l.pageWidth, l.pageHeight);
    else if (!orientation.isEmpty() && orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
      r.fail(w, QStringLiteral("orientation \"%1\"은(는) portrait 또는 landscape여야 합니다").arg(orientation));
    const QJsonValue m = p.value(QLatin1String("margins"));
    if (!m.isUndefined()) {
      const QJsonArray a = m.toArray();
      bool numbers = m.isArray() && a.size() == 4;
      // Runs only when there are exactly four entries, and stops at the first that is negative or
      // no number.
      for (int i = 0; numbers && i < 4; ++i) numbers = a.at(i).isDouble() && a.at(i).toDouble() >= 0;
      if (!numbers) r.fail(w, QStringLiteral("'margins'는 0 이상인 숫자 네 개 [왼쪽, 위, 오른쪽, 아래]여야 합니다"));
      else {
        l.marginLeft = a.at(0).toDouble();
        l.marginTop = a.at(1).toDouble();
        l.marginRight = a.at(2).toDouble();
        l.marginBottom = a.at(3).toDouble();
        // The comparison is strict, so some printable space must remain: margins of 100 and 110 on
        // a page 210 wide are refused.
        if (!(l.marginLeft + l.marginRight < l.pageWidth) || !(l.marginTop + l.marginBottom < l.pageHeight))
          r.fail(w, QStringLiteral("'margins'가 쪽보다 큽니다"));
      }
    }
    // Copied after the orientation is applied, so on a landscape page of 297 × 210 an item may
    // have x up to 297 but y only up to 210. This must happen before the bands are read.
    r.pageWidth = l.pageWidth;
    r.pageHeight = l.pageHeight;
  } else if (!page.isUndefined()) {
    r.fail(QStringLiteral("page"), QStringLiteral("객체여야 합니다"));
  }
  r.font(root.value(QLatin1String("font")), QStringLiteral("font"), &l.font);
  // A negative value means unset. The form's own font has nothing above it to take boldness from,
  // so unset becomes not bold.
  if (l.font.bold < 0) l.font.bold = 0;

  const QJsonValue t = root.value(QLatin1String("text"));
  if (t.isObject()) {
    const QJsonObject o = t.toObject();
    // Reader checks numbers as double, so the column count passes through one and is cut to a
    // whole number below: 80.9 gives 80. Starting from l.columns keeps the default when the key is
    // absent.
    double cols = l.columns;
    r.number(o, "char_mm", QStringLiteral("text"), &l.charMm, false, layoutlimits::kMinCellMm, layoutlimits::kMaxCellMm);
    r.number(o, "line_mm", QStringLiteral("text"), &l.lineMm, false, layoutlimits::kMinCellMm, layoutlimits::kMaxCellMm);
    r.number(o, "columns", QStringLiteral("text"), &cols, false, layoutlimits::kMinColumns, layoutlimits::kMaxColumns);
    r.boolean(o, "form_feed", QStringLiteral("text"), &l.formFeed);
    l.columns = int(cols);
  }

  const QJsonValue bv = root.value(QLatin1String("bands"));
  if (!bv.isObject()) {
    r.fail(QStringLiteral("bands"), QStringLiteral("'bands' 객체가 없습니다"));
  } else {
    const QJsonObject bands = bv.toObject();
    static const QStringList known{"body", "page_header", "group_header", "detail", "group_footer", "summary", "page_footer"};
    // Since absent bands are accepted, a misspelt band name would otherwise just make the band
    // vanish from the print.
    for (const QString& k : bands.keys())
      if (!known.contains(k)) r.fail(QStringLiteral("bands"), QStringLiteral("알 수 없는 밴드 \"%1\"").arg(k));
    r.band(bands, "body", &l.body);
    r.band(bands, "page_header", &l.pageHeader);
    r.band(bands, "group_header", &l.groupHeader);
    r.band(bands, "detail", &l.detail);
    r.band(bands, "group_footer", &l.groupFooter);
    r.band(bands, "summary", &l.summary);
    r.band(bands, "page_footer", &l.pageFooter);
    // These checks compare bands with each other and with the page, so they run only when
    // everything before was read without a problem; a failed band may be half filled.
    if (r.problem.isEmpty()) {
      if (l.kind == Layout::Kind::Record && !l.body.present())
        r.fail(QStringLiteral("bands"), QStringLiteral("record 양식에 'body' 밴드가 없습니다"));
      if (l.kind == Layout::Kind::List && !l.detail.present())
        r.fail(QStringLiteral("bands"), QStringLiteral("list 양식에 'detail' 밴드가 없습니다"));
      // band accepts a height of 0, but the repeated detail rows of a list must take up space.
      if (l.kind == Layout::Kind::List && l.detail.height <= 0)
        r.fail(QStringLiteral("bands.detail"), QStringLiteral("'height'는 0보다 커야 합니다"));
      if (l.groupHeader.present() && l.groupHeader.groupField.isEmpty())
        r.fail(QStringLiteral("bands.group_header"), QStringLiteral("'group' 필드 이름이 없습니다"));
      // In a list, the page header and footer plus the tallest other band must fit between the
      // margins. A page of 297 with margins of 10 and 10 leaves 277; a header of 30 and a footer
      // of 15 leave 232 for that band.
      const double usable = l.pageHeight - l.marginTop - l.marginBottom;
      const double fixed = l.pageHeader.height + l.pageFooter.height;
      if (l.kind == Layout::Kind::List &&
          fixed + std::max({l.detail.height, l.groupHeader.height, l.groupFooter.height, l.summary.height}) > usable)
        r.fail(QStringLiteral("bands"), QStringLiteral("밴드가 한 쪽에 들어가지 않습니다"));
    }
  }
  if (!r.problem.isEmpty()) return failed(r.problem);
  // A form without a name takes the file name without its last extension: "a.b.json" gives "a.b".
  if (l.name.isEmpty()) l.name = QFileInfo(fileName).completeBaseName();
  return l;
}

// The path doubles as the file name in messages and in the layout.
std::optional<Layout> load(const QString& path, LayoutError* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = {path, QStringLiteral("파일을 열 수 없습니다 (%1)").arg(f.errorString())};
    return std::nullopt;
  }
  if (f.size() > layoutlimits::kMaxFileBytes) {
    if (error) *error = {path, QStringLiteral("파일이 너무 큽니다 (%1바이트 이하)").arg(layoutlimits::kMaxFileBytes)};
    return std::nullopt;
  }
  // The read is bounded by itself as well, so the amount held in memory does not depend on the
  // reported size.
  return parse(f.read(layoutlimits::kMaxFileBytes + 1), path, error);
}

}  // namespace layoutfile
