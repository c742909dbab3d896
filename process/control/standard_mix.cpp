/*
 * Turns standard-mix rows into grade names, sort keys and mix codes, and looks a mix up by series
 * and code in the dBase file of its series. Rows travel as maps whose field names are matched
 * without regard to case. Rows taken from the view go through fileRowOfView, while the catalog
 * hands out file rows with the slump as stored. The catalog loads a series at its first lookup and
 * answers from memory until forget() is called.
 */
#include "process/control/standard_mix.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "app/core/text.h"
#include "app/dbf/dbf_table.h"

namespace process {

namespace {

// QVariantMap keys are case-sensitive, so the row is scanned instead of looked up. A missing field
// gives an invalid QVariant, which the callers read as 0 or as empty text.
QVariant field(const QVariantMap& row, const char* name) {
  for (auto it = row.begin(); it != row.end(); ++it)
    if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return it.value();
  return {};
}

QString rightAligned(double v, int width) { return QString::number(std::llround(v)).rightJustified(width, u' '); }

}  // namespace

bool validSeries(const QString& series) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
  return digits.match(series).hasMatch();
}

QString standardMixLegacyPath(const QString& qqcDir, const QString& series) {
  QString dir = qqcDir.trimmed();
  if (!dir.isEmpty() && !dir.endsWith(u'\\')) dir += u'\\';
  return dir + QStringLiteral("tmqa\\MDBF\\MDESIGN") + series + QStringLiteral(".DBF");
}

// Short numbers keep their leading blanks: GMAX 25, HCGD 240 and SLMP 8 give "25-240- 8".
QString gradeName(const QVariantMap& mix) {
  return field(mix, "GMAX").toString().trimmed() + u'-' + rightAligned(field(mix, "HCGD").toDouble(), 3) + u'-' +
         rightAligned(field(mix, "SLMP").toDouble(), 2);
}

// The padding makes text order follow number order: "25240 8" sorts before "2524015", because a
// blank sorts before a digit.
QString gradeKey(const QVariantMap& mix) {
  return field(mix, "GMAX").toString().trimmed().rightJustified(2, u' ') +
         rightAligned(field(mix, "HCGD").toDouble(), 3) + rightAligned(field(mix, "SLMP").toDouble(), 2);
}

QVariantMap fileRowOfView(const QVariantMap& viewRow) {
  QVariantMap out = viewRow;
  for (auto it = out.begin(); it != out.end(); ++it)
    if (it.key().compare(QLatin1String("SLMP"), Qt::CaseInsensitive) == 0) it.value() = it.value().toDouble() / 10.0;
  return out;
}

std::vector<QVariantMap> seriesRows(const Cursor& mdesign1, const QString& series) {
  std::vector<QVariantMap> out;
  const long long want = text::leadingNumber(series.trimmed());
  const int msx = mdesign1.columnIndex(QStringLiteral("msx"));
  if (msx < 0) return out;
  for (int r = 0; r < mdesign1.rowCount(); ++r) {
    if (text::leadingNumber(mdesign1.value(r, QStringLiteral("msx")).toString().trimmed()) != want) continue;
    QVariantMap row;
    const QVariantList& values = mdesign1.row(r);
    for (int c = 0; c < mdesign1.columns().size(); ++c) row.insert(mdesign1.columns().at(c), values.value(c));
    out.push_back(fileRowOfView(row));
  }
  return out;
}

int gradeCodeOf(const QString& bcode) { return int(text::leadingNumber(text::withoutBlanks(bcode).right(3))); }

MixCode parseMixCode(const QString& cell) {
  MixCode m;
  const QString v = text::withoutBlanks(cell);
  if (v.size() < 3 || !v.at(0).isDigit()) return m;
  m.series = v.left(1) == QLatin1String("0") ? QStringLiteral("1") : v.left(1);
  bool ok = false;
  // The character at index 1 is skipped whatever it is: "2-0150" leaves "0150", which is 150. The
  // series may be set although the code did not parse, so callers must look at ok first.
  m.code = v.mid(2).toInt(&ok);
  m.ok = ok && m.code >= 0;
  return m;
}

QString paddedBcode(const QString& series, int code) {
  return series + u'-' + QString::number(code).rightJustified(4, u' ');
}

std::optional<QVariantMap> StandardMixCatalog::find(const QString& series, int code) {
  auto it = loaded_.find(series);
  if (it == loaded_.end()) {
    std::vector<QVariantMap> rows;
    QString why;
    // The series becomes part of a file name, so the path is asked for only when it is one or two
    // digits.
    const QString path = validSeries(series) ? pathOf_(series, &why) : QString();
    if (path.isEmpty()) {
      error_ = why.isEmpty() ? QStringLiteral("배합 계열 '%1'은(는) 쓸 수 없습니다").arg(series) : why;
    } else if (!QFileInfo(path).isFile()) {
      error_ = path + QStringLiteral(": 시방배합 파일이 없습니다");
    } else if (auto t = dbf::Table::open(path, dbf::Table::Mode::ReadOnly, &why)) {
      rows = t->records();
      // The columns' positions count: the settings name gravel columns by position.
      const QStringList order = t->fieldNames();
      for (QVariantMap& r : rows) r.insert(QStringLiteral("_order"), order);
      error_.clear();
    } else {
      error_ = why;
    }
    // A failed load is stored too, as an empty list, so the file is not tried again before
    // forget().
    it = loaded_.emplace(series, std::move(rows)).first;
  }
  for (const QVariantMap& r : it->second)
    if (std::llround(field(r, "CODE").toDouble()) == code) return r;
  return std::nullopt;
}

}  // namespace process
