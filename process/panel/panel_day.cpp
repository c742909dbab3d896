/*
 * Imports one production day from the panel's monthly Paradox table into the station's dBase
 * files. pancon reads the month, picks the day's rows, publishes them as a cursor, writes them to
 * jun.dbf with a backup copy, and adds their sums to the totals table. The helpers before it
 * translate dates, times, column names and values between the two formats. The month table and an
 * existing totals table are both checked before the first file is written. Failures leave through
 * fail(), which logs, informs the operator and builds the returned report.
 */
#include "process/panel/panel_day.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/dbf/dbf_table.h"
#include "process/panel/paradox_table.h"

namespace {

const QString kDate = QStringLiteral("날짜");
const QString kTime = QStringLiteral("시간");

// Typed dates are taken directly and text is tried format by format. A value that fits none gives
// an invalid date, which never equals a valid day, so such a row belongs to no import.
QDate dayOf(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
  if (v.metaType().id() == QMetaType::QDate) return v.toDate();
  const QString s = v.toString().trimmed();
  for (const char* f : {"yyyy.MM.dd", "yyyy-MM-dd", "yyyy/MM/dd", "yyyyMMdd"}) {
    // The text is cut to the length of the format being tried, so "2024-03-05 08:10" is read from
    // its first ten characters and "20240305" from its eight.
    const QDate d = QDate::fromString(s.left(QString::fromLatin1(f).size()), QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return {};
}

// The batch time as 24-hour "hh:mm:ss". A time kept as text may carry a
// morning or afternoon mark: 12 in the morning is 00, 12 in the afternoon 12.
QString time24(const QVariant& v) {
  QTime t;
  if (v.metaType().id() == QMetaType::QTime)
    t = v.toTime();
  else if (v.metaType().id() == QMetaType::QDateTime)
    t = v.toDateTime().time();
  else {
    // Upper case lets "pm" and "PM" match the same test.
    QString s = v.toString().trimmed().toUpper();
    const bool pm = s.contains(QStringLiteral("PM")) || s.contains(QStringLiteral("오후"));
    const bool am = s.contains(QStringLiteral("AM")) || s.contains(QStringLiteral("오전"));
    static const QRegularExpression clock(QStringLiteral("(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?"));
    const auto m = clock.match(s);
    if (m.hasMatch()) {
      int h = m.captured(1).toInt();
      // "오후 3:05" becomes 15:05:00 and "오전 12:10" becomes 00:10:00. A time without a mark is taken
      // as 24-hour time already.
      if (pm && h < 12) h += 12;
      if (am && h == 12) h = 0;
      t = QTime(h, m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    }
  }
  // Text without a clock time, or with one out of range such as 25:10, gives an empty string.
  return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

// The dBase column of a panel column: a name of at most ten bytes, unique.
std::vector<dbf::Field> dbfFields(const paradox::Table& t) {
  // ttime stands first, so panel column c is found at index c + 1; pancon relies on that shift
  // when it fills the rows.
  std::vector<dbf::Field> out{{QStringLiteral("ttime"), dbf::Type::Char, 8, 0}};
  // The name is reserved here, so a panel column of its own called "ttime" is stored as "ttime1".
  QStringList taken{QStringLiteral("TTIME")};
  for (const paradox::Column& c : t.columns) {
    // The limit counts CP949 bytes, and a Hangul syllable takes two of them, so ten bytes hold
    // five syllables.
    QString name = text::fromCp949(dbf::cp949Cut(c.name, 10));
    // A name already taken gives up its end for a number: a second "ABCDEFGHIJ" becomes
    // "ABCDEFGHI1", a third "ABCDEFGHI2". The comparison ignores case.
    for (int n = 1; taken.contains(name.toUpper()) && n < 100; ++n) {
      const QString tail = QString::number(n);
      name = text::fromCp949(dbf::cp949Cut(c.name, 10 - int(tail.size()))) + tail;
    }
    taken << name.toUpper();
    // Char 10 is the fallback that Kind::Other keeps; the reader delivers no value for such
    // columns.
    dbf::Field f{name, dbf::Type::Char, 10, 0};
    switch (c.kind) {
      // A declared width of 0 is raised to 1, and one of 255 is lowered to 254.
      case paradox::Kind::Text: f.width = std::clamp(c.width, 1, 254); break;
      case paradox::Kind::Date:
        f.type = dbf::Type::Date;
        f.width = 8;
        break;
      case paradox::Kind::Time: f.width = 8; break;
      case paradox::Kind::Timestamp: f.width = 19; break;
      case paradox::Kind::Integer:
        f.type = dbf::Type::Numeric;
        // Eleven places hold the longest 32-bit number, "-2147483648".
        f.width = 11;
        break;
      case paradox::Kind::Number:
        f.type = dbf::Type::Numeric;
        // With 4 decimals and the point, 13 places remain for the sign and the whole digits.
        f.width = 18;
        f.decimals = 4;
        break;
      case paradox::Kind::Logical:
        f.type = dbf::Type::Logical;
        f.width = 1;
        break;
      case paradox::Kind::Other: break;
    }
    out.push_back(f);
  }
  return out;
}

// The text forms must fit the widths chosen in dbfFields: 8 characters for a time, 19 for a
// timestamp. Nulls stay null, so an empty logical does not turn into false.
QVariant dbfValue(const QVariant& v, paradox::Kind kind) {
  switch (kind) {
    case paradox::Kind::Time:
      return v.isNull() ? QVariant() : QVariant(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    case paradox::Kind::Timestamp:
      return v.isNull() ? QVariant() : QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case paradox::Kind::Logical: return v.isNull() ? QVariant() : QVariant(v.toLongLong() != 0);
    default: return v;
  }
}

// Used only when the station has no totals table yet. The date is a text column because pancon
// stores the output of dates::text there, and readers parse it back.
std::vector<dbf::Field> totalFields() {
  std::vector<dbf::Field> f{{QStringLiteral("date"), dbf::Type::Char, 10, 0},
                            {QStringLiteral("bno"), dbf::Type::Numeric, 6, 0},
                            {QStringLiteral("m3"), dbf::Type::Numeric, 12, 2}};
  for (const QString& m : 판넬일계::자재열()) f.push_back({m, dbf::Type::Numeric, 14, 2});
  return f;
}

}  // namespace

// The list has 4 × 4 + 6 = 22 names, and its positions are the indexes of 합계::자재. A change in the
// number of names needs the same change in that array's size.
const QStringList& 판넬일계::자재열() {
  static const QStringList c = [] {
    QStringList out;
    for (const char* base : {"골재", "모래", "시멘", "물"})
      for (int i = 1; i <= 4; ++i) out << QString::fromUtf8(base) + QString::number(i);
    for (int i = 1; i <= 6; ++i) out << QStringLiteral("약품") + QString::number(i);
    return out;
  }();
  return c;
}

판넬일계::판넬일계(const WorkFolder& folder, CursorStore& cursors, DialogService& dialogs, const Clock& clock,
                   TrafficLog* log)
    : folder_(folder),
      cursors_(cursors),
      dialogs_(dialogs),
      clock_(clock),
      log_(log),
      drives_(DriveLetters::fromSettings(folder)) {}

QString 판넬일계::월(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM")); }

// The log takes the first line of the message plus the detail, and is skipped when no log was
// given. The returned report starts fresh, so 행수 is 0 and 백업 is empty even if the rows were
// already counted or copied.
판넬일계::보고 판넬일계::fail(결과 kind, const QString& title, const QString& text, const QString& detail) {
  // The operator reads a short message; what the system saw goes to the log.
  if (log_) log_->editlog(QStringLiteral("pancon: ") + text.section(u'\n', 0, 0) + QStringLiteral(" ") + detail);
  dialogs_.show({text, title, DialogService::Icon::Stop, DialogService::Buttons::Ok});
  보고 r;
  r.kind = kind;
  r.제목 = title;
  r.문구 = text;
  return r;
}

// Running the same day again rewrites jun.dbf and adds another backup, but the totals row is left
// alone and the outcome is 이미있음, which counts as ok().
판넬일계::보고 판넬일계::pancon(const QDate& day) {
  const QString connTitle = QStringLiteral(" gnhandle  ");
  const QString readTitle = QStringLiteral(" cchk ");
  if (!day.isValid()) return fail(결과::연결실패, connTitle, QStringLiteral("가져올 날짜가 올바르지 않습니다."), {});

  // 1-2: the panel's data folder.
  QString why;
  // The folder is tested before the month table, so a lost connection is reported as 연결실패 and not
  // as a missing month.
  const QString panelFolder = drives_.resolve(QStringLiteral("L:\\DATA"), &why);
  if (panelFolder.isEmpty() || !QFileInfo(panelFolder).isDir())
    return fail(결과::연결실패, connTitle,
                QStringLiteral("판넬 자료 폴더(L:\\DATA\\)에 연결할 수 없습니다.\n판넬 PC와의 연결을 확인하세요."),
                panelFolder.isEmpty() ? why : panelFolder + QStringLiteral(": no folder"));

  // 3: every row of the month's table.
  const QString table = 월표(day);
  const QString path = drives_.resolve(QStringLiteral("L:\\DATA\\") + table, &why);
  paradox::Failure failure = paradox::Failure::None;
  paradox::Soundness sound;
  // A damaged table also comes back empty. Damage is therefore tested ahead of the general case,
  // where the counts in sound can still go into the message.
  const std::optional<paradox::Table> month = paradox::read(path, &failure, &why, &sound);
  // A month cut short would import as a short day and its total would stand
  // for good (the first import of a day is the one kept).
  if (failure == paradox::Failure::Damaged)
    return fail(결과::읽기실패, readTitle,
                QStringLiteral("판넬 자료가 손상되었습니다 (%1/%2 건)").arg(sound.present).arg(sound.promised),
                path + QStringLiteral(": ") + why);
  if (!month) {
    const QString reason = failure == paradox::Failure::Missing ? QStringLiteral("판넬의 월 자료가 없습니다.")
                           : failure == paradox::Failure::Locked ? QStringLiteral("판넬 프로그램이 사용하고 있습니다.")
                                                                 : QStringLiteral("읽을 수 없는 자료입니다.");
    return fail(결과::읽기실패, readTitle,
                QStringLiteral("판넬 자료 [") + 월(day) + QStringLiteral("-Baser]를 읽을 수 없습니다.\n") + reason,
                path + QStringLiteral(": ") + why);
  }
  const int dateColumn = month->columnIndex(kDate);
  const int timeColumn = month->columnIndex(kTime);
  // The date picks the rows and the time fills ttime, so the import cannot go on without either
  // column.
  if (dateColumn < 0 || timeColumn < 0)
    return fail(결과::읽기실패, readTitle,
                QStringLiteral("판넬 자료 [") + 월(day) + QStringLiteral("-Baser]에 날짜나 시간이 없습니다."), path);

  // 4: the day's rows as `전표`.
  QStringList names;
  for (const paradox::Column& c : month->columns) names << c.name;
  Cursor work(names);
  // These point into month->rows, which stays unchanged until the function returns.
  std::vector<const std::vector<QVariant>*> dayRows;
  for (const auto& row : month->rows)
    if (dayOf(row[size_t(dateColumn)]) == day) {
      dayRows.push_back(&row);
      work.appendRow(QVariantList(row.begin(), row.end()));
    }
  work.goTop();
  // A day without rows still puts an empty 전표 here, so the rows of an earlier import do not remain
  // on view.
  cursors_.put(kWorkTable, work);

  // The totals table is checked before anything is written: a damaged one
  // would take the day's row at a wrong place.
  const QString totalPath = folder_.path(kTotal);
  // A missing totals table is no failure, since step 8 creates it.
  if (QFileInfo::exists(totalPath)) {
    const dbf::Soundness total = dbf::checkFile(totalPath);
    if (!total.sound)
      return fail(결과::쓰기실패, readTitle,
                  QStringLiteral("TOTAL.dbf가 손상되었습니다 (%1/%2 건)").arg(total.present).arg(total.promised),
                  totalPath + QStringLiteral(": ") + total.why);
  }

  // 5: `jun`, the day's rows behind their 24-hour time.
  const std::vector<dbf::Field> fields = dbfFields(*month);
  std::vector<QVariantMap> junRows;
  junRows.reserve(dayRows.size());
  for (const auto* row : dayRows) {
    // A row whose time cannot be read is kept, with an empty ttime.
    QVariantMap m{{QStringLiteral("ttime"), time24((*row)[size_t(timeColumn)])}};
    for (size_t c = 0; c < month->columns.size(); ++c)
      m.insert(fields[c + 1].name, dbfValue((*row)[c], month->columns[c].kind));
    junRows.push_back(std::move(m));
  }
  folder_.ensureFolder(QStringLiteral("dbfDown"));
  const QString junPath = folder_.path(kJun);
  {
    std::optional<dbf::Table> jun = dbf::Table::create(junPath, fields, &why);
    if (!jun || !jun->appendAll(junRows, &why))
      return fail(결과::쓰기실패, readTitle, QStringLiteral("dbfDown\\jun.dbf 를 쓸 수 없습니다."), why);
    // The table is closed before the backup step copies it by its path, so that the copy is taken
    // from a finished file.
    jun->close();
  }

  // 6: its backup copy, named by the day and the clock.
  보고 report;
  report.행수 = int(dayRows.size());
  folder_.ensureFolder(kBackupFolder);
  const QString stem = folder_.path(kBackupFolder) + QStringLiteral("/") + day.toString(QStringLiteral("yyMMdd")) +
                       QStringLiteral("_") + clock_.now().toString(QStringLiteral("HHmmss"));
  // Copies accumulate; two imports within one second keep both.
  QString backup = stem + QStringLiteral(".dbf");
  // A second import in the same second gets "240305_081500_1.dbf" beside "240305_081500.dbf".
  for (int n = 1; QFileInfo::exists(backup) && n < 100; ++n) backup = stem + QStringLiteral("_%1.dbf").arg(n);
  // QFile::copy does not overwrite. If the numbers up to 99 are used up, it fails and the import
  // stops here with the older copies intact.
  if (!QFile::copy(junPath, backup))
    return fail(결과::쓰기실패, readTitle, QStringLiteral("판넬백업에 사본을 쓸 수 없습니다."), backup);
  report.백업 = backup;

  // 7: the day's sums.
  합계 sum;
  // A column the panel table lacks has index -1 and leaves its sum at zero; it does not stop the
  // import.
  const int batchColumn = month->columnIndex(QStringLiteral("daybatch"));
  const int m3Column = month->columnIndex(QStringLiteral("m3"));
  std::vector<int> materialColumns;
  for (const QString& m : 자재열()) materialColumns.push_back(month->columnIndex(m));
  for (const auto* row : dayRows) {
    // The day's number is the highest daybatch, not the count of rows: batches 1, 2 and 5 give 5.
    if (batchColumn >= 0) sum.bno = std::max(sum.bno, (*row)[size_t(batchColumn)].toInt());
    if (m3Column >= 0) sum.m3 += (*row)[size_t(m3Column)].toDouble();
    for (size_t i = 0; i < materialColumns.size(); ++i)
      if (materialColumns[i] >= 0) sum.자재[i] += (*row)[size_t(materialColumns[i])].toDouble();
  }

  // 8: the day's row of the totals, once.
  folder_.ensureFolder(QStringLiteral("panBack"));
  std::optional<dbf::Table> total = QFileInfo::exists(totalPath)
                                        ? dbf::Table::open(totalPath, dbf::Table::Mode::ReadWrite, &why)
                                        : dbf::Table::create(totalPath, totalFields(), &why);
  if (!total) return fail(결과::쓰기실패, readTitle, QStringLiteral("panBack\\TOTAL 을 열 수 없습니다."), why);
  // Dates are compared as days, so a row written as "2024-03-05" also blocks a second
  // "2024.03.05". This comes before the test for an empty day: a day already recorded reports 이미있음
  // even when the panel no longer has rows for it.
  for (const QVariantMap& r : total->records())
    if (dayOf(r.value(QStringLiteral("date"))) == day) {
      report.kind = 결과::이미있음;
      return report;
    }
  if (dayRows.empty()) {
    report.kind = 결과::자료없음;
    dialogs_.inform(dates::text(day) + QStringLiteral(" 일자 판넬 자료가 없어 일계를 기록하지 않았습니다."));
    return report;
  }
  QVariantMap row{
      {QStringLiteral("date"), dates::text(day)}, {QStringLiteral("bno"), sum.bno}, {QStringLiteral("m3"), sum.m3}};
  // List position i names the column and picks the sum, which works because the sums were gathered
  // in the same order.
  for (int i = 0; i < 자재열().size(); ++i) row.insert(자재열().at(i), sum.자재[size_t(i)]);
  // A result of 0 is taken as a failed append, and the reason is then in why.
  if (total->append(row, &why) == 0)
    return fail(결과::쓰기실패, readTitle, QStringLiteral("panBack\\TOTAL 에 일계를 쓸 수 없습니다."), why);
  total->close();
  report.kind = 결과::가져옴;
  return report;
}
