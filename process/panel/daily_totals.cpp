/*
 * Builds the fixed-width report of daily totals and runs the operator's request for it. 실행 chooses
 * the source table, asks for confirmation, checks the file, then reads and sorts its rows. It
 * stores them as a local copy and passes the same rows to 보고서, which returns the finished bytes.
 * The report file is replaced as the last step, so an earlier exit returns an empty path and
 * leaves the previous report in place.
 */
#include "process/panel/daily_totals.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/dbf/dbf_table.h"
#include "process/panel/panel_day.h"

namespace 일계 {

namespace {

QDate dayOf(const QVariant& v) {
  const QString s = v.toString().trimmed();
  for (const char* f : {"yyyy.MM.dd", "yyyy-MM-dd", "yyyy/MM/dd"}) {
    // Ten characters hold the whole date in these formats, so a time behind it is ignored.
    const QDate d = QDate::fromString(s.left(10), QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return {};
}

QByteArray blanks(int n) { return QByteArray(n, ' '); }
// Padding does not cut: 1234.5 in width 10 with 2 decimals becomes three blanks and "1234.50", but
// a wider number pushes the rest of its line to the right.
QByteArray right(double v, int width, int decimals) {
  return QByteArray::number(v, 'f', decimals).rightJustified(width, ' ');
}

// The thirteen printed materials, their decimals and the blanks before each.
struct Printed {
  const char* column;
  int decimals;
  int gap;
};
// The order must follow the heading labels G1 to AD3 in 보고서. Gap plus width 10 matches the
// heading: 2 + 10 equals 10 blanks and "G1", 3 + 10 equals 10 blanks and "AD1".
const Printed kPrinted[] = {{"골재1", 0, 2}, {"골재2", 0, 2}, {"모래1", 0, 2}, {"모래2", 0, 2}, {"모래3", 0, 2},
                            {"시멘1", 0, 2}, {"시멘2", 0, 2}, {"시멘3", 1, 2}, {"물1", 0, 2},   {"물2", 0, 2},
                            {"약품1", 2, 3}, {"약품2", 2, 3}, {"약품3", 2, 3}};

QByteArray materials(const std::array<double, 13>& v) {
  QByteArray out;
  for (size_t i = 0; i < 13; ++i) out += blanks(kPrinted[i].gap) + right(v[i], 10, kPrinted[i].decimals);
  return out;
}

}  // namespace

QByteArray 보고서(const std::vector<QVariantMap>& rows, const QDate& d1, const QDate& d2) {
  const QByteArray crlf("\r\n");
  QByteArray out = blanks(28) + text::toCp949(QStringLiteral("㎥"));
  for (const char* l : {"G1", "G2", "S1", "S2", "S3", "C1", "C2", "C3", "W1", "W2"}) out += blanks(10) + l;
  for (const char* l : {"AD1", "AD2", "AD3"}) out += blanks(10) + l;
  out += crlf + crlf;
  double m3 = 0;
  std::array<double, 13> sums{};
  // The validity tests also end the loop: adding a day to an invalid date leaves it invalid, so
  // the comparison alone might never turn false.
  for (QDate day = d1; d1.isValid() && d2.isValid() && day <= d2; day = day.addDays(1)) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&day](const QVariantMap& r) {
      return dayOf(r.value(QStringLiteral("date"))) == day;
    });
    // A day without a row gets no line. When a day has several rows, only the first one found is
    // printed and summed.
    if (it == rows.end()) continue;
    std::array<double, 13> v{};
    for (size_t i = 0; i < 13; ++i) v[i] = it->value(QString::fromUtf8(kPrinted[i].column)).toDouble();
    const double dayM3 = it->value(QStringLiteral("m3")).toDouble();
    out += blanks(2) + dates::text(day).toLatin1() + blanks(11) + right(dayM3, 7, 2) + materials(v) + crlf + crlf;
    m3 += dayM3;
    for (size_t i = 0; i < 13; ++i) sums[i] += v[i];
  }
  out += crlf + QByteArray(190, '-') + crlf;
  // The label, the blanks and the sum take 12 + 9 + 9 = 30 bytes, the same as the heading's 28
  // blanks and the two-byte ㎥, so the materials start at the same position.
  out += QByteArray("   TOTAL    ") + blanks(9) + right(m3, 9, 2) + materials(sums) + crlf + crlf;
  return out;
}

QString 조회::실행(const QDate& d1, const QDate& d2) {
  // The totals of the shipping PC.
  QString why;
  const QString source =
      ownTotals_ ? folder_.path(판넬일계::kTotal) : drives_.resolve(QStringLiteral("L:\\TOTAL.dbf"), &why);
  if (source.isEmpty() || !QFileInfo(source).isFile()) {
    dialogs_.inform(kNoDrive);
    return {};
  }
  if (!dialogs_.yes(dates::text(d1) + u'~' + dates::text(d2) + QStringLiteral(" 조회합니다."),
                    QStringLiteral("조회 확인")))
    return {};
  // A table cut short, or whose header does not match it, would give a
  // report of zeros or of rows that were never written.
  if (const dbf::Soundness s = dbf::checkFile(source); !s.sound) {
    dialogs_.stop(kDamaged + QStringLiteral(" (%1/%2 건)\n").arg(s.present).arg(s.promised) + s.why);
    return {};
  }
  // A copy of its rows in date order; the report reads only the copy.
  std::vector<QVariantMap> rows;
  std::vector<dbf::Field> fields;
  {
    std::optional<dbf::Table> t = dbf::Table::open(source, dbf::Table::Mode::ReadOnly, &why);
    if (!t) {
      dialogs_.stop(QStringLiteral("일계 자료를 읽을 수 없습니다.\n") + why);
      return {};
    }
    rows = t->records();
    fields = t->fields();
  }
  // Dates are compared as text, which is date order as long as they share one year-first format.
  // The stable sort keeps rows of one date in table order, which decides the row 보고서 finds first.
  std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
    return a.value(QStringLiteral("date")).toString().trimmed() < b.value(QStringLiteral("date")).toString().trimmed();
  });
  folder_.ensureFolder(QStringLiteral("dbfDown"));
  {
    std::optional<dbf::Table> copy = dbf::Table::create(folder_.path(kCopy), fields, &why);
    if (copy) copy->appendAll(rows, &why);
  }
  // The report takes the old one's place whole.
  const QString report = folder_.path(kReport);
  QSaveFile out(report);
  // QSaveFile collects the bytes in a temporary file and commit() renames it over the report, so a
  // failed write does not leave half a report.
  if (!out.open(QIODevice::WriteOnly) || out.write(보고서(rows, d1, d2)) < 0 || !out.commit()) {
    dialogs_.stop(QStringLiteral("dbfDown\\total.txt 를 쓸 수 없습니다."));
    return {};
  }
  return report;
}

}  // namespace 일계
