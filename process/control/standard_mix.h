#pragma once
// The standard mixes of a series as process control uses them: the file
// MDESIGN<s>.DBF below the quality folder, built from the standard-mix view
// `mdesign1` (slump divided by ten, fields matched by name), the grade name
// "25-240-15" of a mix, and the mix-code entry of the day-file grid.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/db/cursor.h"

namespace process {

// A series as a file name part: one or two digits.
bool validSeries(const QString& series);

// The legacy path of a series' file: Qqc_dir + "tmqa\MDBF\MDESIGN<s>.DBF".
QString standardMixLegacyPath(const QString& qqcDir, const QString& series);

// "25-240-15": GMAX, "-", HCGD right-aligned in 3, "-", SLMP right-aligned in 2.
QString gradeName(const QVariantMap& mix);
// The grade order's key: GMAX, HCGD in 3, SLMP in 2.
QString gradeKey(const QVariantMap& mix);
// The name of a mix that is not found.
inline const QString kNoGrade = QString(12, u' ');

// A row of the standard-mix view as the standard-mix file holds it: SLMP divided by ten.
QVariantMap fileRowOfView(const QVariantMap& viewRow);
// The rows of the view whose series, read as a number, is the series' number.
std::vector<QVariantMap> seriesRows(const Cursor& mdesign1, const QString& series);

// The grade code of a mix code: its last three characters (blanks removed) as a number.
int gradeCodeOf(const QString& bcode);

// What an entered mix code "2-0150" stands for: series "2" (a "0" counts as
// "1"), code 150.
struct MixCode {
  QString series;
  int code = 0;
  bool ok = false;
};
MixCode parseMixCode(const QString& cell);
// The stored form "2- 150": series, "-", the code right-aligned in 4.
QString paddedBcode(const QString& series, int code);

// The series files as the day-file steps read them, each loaded once.
class StandardMixCatalog {
 public:
  // Gives the local path of a series' file, or empty with the reason.
  using PathOf = std::function<QString(const QString& series, QString* error)>;
  explicit StandardMixCatalog(PathOf pathOf) : pathOf_(std::move(pathOf)) {}

  // The mix of that code in the series' file; nothing when the file or the mix is missing.
  std::optional<QVariantMap> find(const QString& series, int code);
  // Why the last series could not be read (empty when it was).
  QString lastError() const { return error_; }
  void forget() { loaded_.clear(); }

 private:
  PathOf pathOf_;
  std::map<QString, std::vector<QVariantMap>> loaded_;
  QString error_;
};

}  // namespace process
