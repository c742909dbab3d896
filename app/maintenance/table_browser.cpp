/*
 * Keeps the rows of one table in view_ and works on them by position, writing to the store before
 * the cached rows follow. _exe_ini opens a table once the folder lock is held, resets the sort
 * keys and calls reload, which queries the rows, orders them and looks for the current record
 * again. Sorting, adding and changing the deleted filter end in reload, while Pack, Zap and append
 * go back through _exe_ini. Editing a cell or a deletion mark patches the cached row instead. exit
 * empties this state and gives the lock back, so the next open has to acquire it again.
 */
#include "app/maintenance/table_browser.h"

#include <QDir>
#include <QDirIterator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

#include "app/core/text.h"
#include "app/startup/run_error.h"

namespace maintenance {

namespace {

// SQL cannot bind a table or field name as a parameter, so names are put in double quotes with
// inner quotes doubled: A"B becomes "A""B".
QString quoted(const QString& id) { return u'"' + QString(id).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString typeName(LocalType t) {
  switch (t) {
    case LocalType::Char: return QStringLiteral("Character");
    case LocalType::Numeric: return QStringLiteral("Numeric");
    case LocalType::Integer: return QStringLiteral("Integer");
    case LocalType::Date: return QStringLiteral("Date");
    case LocalType::Logical: return QStringLiteral("Logical");
    case LocalType::Memo: return QStringLiteral("Memo");
  }
  return {};
}

}  // namespace

// Finds each database file beneath the root, attaches its folder and reads the table names from
// its _fields table.
QStringList localTablePaths(LocalStore& store) {
  QStringList out;
  const QString root = store.folder().root();
  QDirIterator it(root, {QStringLiteral("local.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    QString folder = QDir(root).relativeFilePath(QFileInfo(file).absolutePath());
    // A database directly in the root gives the relative path "." and is left out.
    if (folder == QLatin1String(".")) continue;
    QString schema, error;
    // A folder that cannot be attached, or whose _fields cannot be read, is passed over so that
    // the other folders are still listed.
    if (!store.attach(folder, false, &schema, &error)) continue;
    QSqlQuery q(store.db());
    if (!q.exec(QStringLiteral("SELECT DISTINCT tbl FROM ") + quoted(schema) + QStringLiteral("._fields"))) continue;
    // Qt's relative path has forward slashes, so A/B with table T1 has to be turned into
    // A\B\T1.DBF.
    folder.replace(u'/', u'\\');
    while (q.next()) out << folder + u'\\' + q.value(0).toString() + QStringLiteral(".DBF");
  }
  out.sort(Qt::CaseInsensitive);
  return out;
}

// The search is for the first stop, not the last: "TDBF\T1.dbf" is taken, but "A.B\T1.DBF" is
// refused because "B\T1.DBF" follows the stop.
bool TableBrowser::acceptedPath(const QString& path) {
  const qsizetype dot = path.indexOf(u'.');
  return dot >= 0 && path.mid(dot + 1).compare(QLatin1String("DBF"), Qt::CaseInsensitive) == 0;
}

// A field 8 wide named CODE gets 7 × 9 + 3 = 66; with a name of 12 characters it gets 7 × 12 + 3 =
// 87. A name exactly as long as the width takes the field branch and so gains the extra character.
int TableBrowser::columnWidth(const LocalField& f) {
  const int w = f.type == LocalType::Date ? 10 : f.width;
  const int n = int(f.name.size());
  return n > w ? 7 * n + 3 : 7 * (w + 1) + 3;
}

// Acquires the lock only when it is not yet held, so opening a second table keeps the existing
// lock. The reason is written to error only on failure.
bool TableBrowser::holdFolder(QString* error) {
  if (!holding_) holding_ = folderLock_.acquire();
  if (!holding_ && error) *error = stationRunning();
  return holding_;
}

bool TableBrowser::chooseTable(TableChooser& chooser) {
  QString running;
  if (!holdFolder(&running)) {  // said before a table is chosen
    dialogs_.show({running, QStringLiteral("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  const QString path = chooser.chooseTable();
  // A cancelled or refused choice ends without a message and leaves the open table as it was.
  if (path.isEmpty() || !acceptedPath(path)) return false;
  QString error;
  if (!_exe_ini(path, &error)) {
    dialogs_.show({error, QStringLiteral("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  return true;
}

bool TableBrowser::_exe_ini(const QString& path, QString* error) {
  if (!holdFolder(error)) return false;
  // The new table is tested in a local variable before any member changes, so a failed open keeps
  // the previous table, its rows and its position.
  LocalTable t = store_.table(path);
  if (!t.valid()) {
    if (error) *error = QStringLiteral("테이블을 열 수 없습니다: ") + path;
    return false;
  }
  table_ = t;
  fileName_ = path;
  fields_ = t.fields();
  sortKeys_ = {none(), none(), none()};
  if (areas_) areas_->open({kArea, QStringLiteral("dbf_FNAME"), WorkAreas::Kind::Table, path, true});
  reload();
  // reload looks for the record number that was current before, which may come from another table,
  // so the position is set to the first row afterwards.
  position_ = view_.empty() ? 0 : 1;
  return true;
}

QStringList TableBrowser::sortChoices() const {
  QStringList out{none()};
  for (const auto& f : fields_) out << f.name;
  return out;
}

int TableBrowser::totalCount() const { return isOpen() ? table_.count(true) : 0; }

std::vector<int> TableBrowser::myResult1() const {
  std::vector<int> out;
  out.reserve(view_.size());
  for (const auto& r : view_) out.push_back(r.recno);
  return out;
}

// Turns a value into text whose byte order serves as the sort order. Right alignment puts 5 before
// 12, because the blank in front of the 5 sorts below the digit 1.
QString TableBrowser::sortKey(const BrowserRow& r, int field) const {
  const LocalField& f = fields_[size_t(field)];
  const QVariant& v = r.values[field];
  switch (f.type) {
    case LocalType::Numeric:
    case LocalType::Integer:
      // A number as right-aligned text of 10 characters without decimals.
      return QStringLiteral("%1").arg(QString::number(std::llround(v.toDouble())), 10);
    // Year, month and day in this order make text order equal date order. Eight blanks for an
    // invalid date keep the length and sort before any digit.
    case LocalType::Date: {
      const QDate d = v.toDate();
      return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
    }
    case LocalType::Logical: return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case LocalType::Char:
    case LocalType::Memo: return v.toString();
  }
  return v.toString();
}

void TableBrowser::reload() {
  // Has to be read before view_ is cleared, because no_recno takes the number from the current
  // row.
  const int keep = no_recno();
  view_.clear();
  if (!isOpen()) {
    position_ = 0;
    return;
  }
  QStringList cols{QStringLiteral("_recno"), QStringLiteral("_deleted")};
  for (const auto& f : fields_) cols << quoted(f.name);
  QSqlQuery q(store_.db());
  q.setForwardOnly(true);
  const QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      table_.qualified() + (showDeleted_ ? QString() : QStringLiteral(" WHERE _deleted = 0")) +
                      QStringLiteral(" ORDER BY _recno");
  // An unreadable table is not shown as an empty one.
  if (!q.exec(sql)) RAISE_RUN_ERROR(0, fileName_ + QStringLiteral(": ") + q.lastError().text(), sql);
  while (q.next()) {
    BrowserRow r;
    r.recno = q.value(0).toInt();
    r.deleted = q.value(1).toInt() != 0;
    // _recno and _deleted fill the first two result columns, so field i is found in column i + 2.
    for (int i = 0; i < int(fields_.size()); ++i) r.values << table_.normalised(fields_[size_t(i)].name, q.value(i + 2));
    view_.push_back(std::move(r));
  }
  // Holds field indexes in the order of the sort keys, the first key weighing most. "(NONE)" adds
  // nothing, and with no key left the rows stay in record order.
  std::vector<int> keyFields;
  for (const QString& k : sortKeys_)
    for (int i = 0; i < int(fields_.size()); ++i)
      if (k != none() && fields_[size_t(i)].name == k) keyFields.push_back(i);
  if (!keyFields.empty()) {
    // Keys compare as the index did: code page 949 bytes, text padded to its width.
    std::vector<std::pair<QByteArray, size_t>> keyed;
    keyed.reserve(view_.size());
    for (size_t i = 0; i < view_.size(); ++i) {
      QByteArray key;
      for (int f : keyFields) {
        const LocalField& fd = fields_[size_t(f)];
        QString part = sortKey(view_[i], f);
        // Padding a text to its field width makes the next key start at the same byte in each row.
        // Unpadded, "AB" followed by a second key would be compared against the third letter of
        // "ABC".
        if (fd.type == LocalType::Char) {
          key += text::fixedCp949(part, fd.width);
        } else {
          key += text::toCp949(part);
        }
      }
      keyed.emplace_back(std::move(key), i);
    }
    // Only the key bytes are compared, and the stable sort leaves rows with equal keys in the
    // record order of the query.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BrowserRow> sorted;
    sorted.reserve(view_.size());
    // The stored indexes refer to the unsorted view_, so it is replaced only after all rows have
    // been moved out.
    for (const auto& k : keyed) sorted.push_back(std::move(view_[k.second]));
    view_ = std::move(sorted);
  }
  // Follows the record rather than the position: if record 7 moves from row 2 to row 5, row 5
  // becomes current. A record no longer in the view gives way to the first row, and an empty view
  // leaves 0.
  position_ = 0;
  for (int i = 0; i < int(view_.size()); ++i)
    if (view_[size_t(i)].recno == keep) position_ = i + 1;
  if (position_ == 0 && !view_.empty()) position_ = 1;
}

// Out-of-range requests are ignored, not clamped. In an empty view no position passes, so it stays
// 0.
void TableBrowser::goPosition(int position) {
  if (position >= 1 && position <= viewCount()) position_ = position;
}

// Moves by a full page or not at all: from row 19 to row 1, but from row 18 the result would be 0
// and the row stays.
void TableBrowser::pageUp() {
  if (position_ - kPage >= 1) position_ -= kPage;
}

// With 40 rows, row 5 goes to 23; the next step would be 41, so 23 stays.
void TableBrowser::pageDown() {
  if (position_ + kPage <= viewCount()) position_ += kPage;
}

// position counts from 1 and field from 0. The row keeps its place even when a sort key field is
// edited, until the next reload.
bool TableBrowser::setValue(int position, int field, const QVariant& value) {
  if (!isOpen() || position < 1 || position > viewCount() || field < 0 || field >= int(fields_.size())) return false;
  QString error;
  BrowserRow& r = view_[size_t(position - 1)];
  if (!table_.update(r.recno, {{fields_[size_t(field)].name, value}}, &error)) {
    dialogs_.show({QStringLiteral("저장하지 못했습니다: ") + error, QStringLiteral("확인"),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // The cell is read back from the table, so the view shows what was stored rather than what was
  // passed in.
  r.values[field] = table_.record(r.recno).value(fields_[size_t(field)].name);
  return true;
}

bool TableBrowser::setDeleted(int position, bool deleted) {
  if (!isOpen() || position < 1 || position > viewCount()) return false;
  BrowserRow& r = view_[size_t(position - 1)];
  QString error;
  if (!table_.setDeleted(r.recno, deleted, &error)) return false;
  // Set before reload, which rebuilds view_ and leaves the reference r dangling.
  r.deleted = deleted;
  // With marked rows hidden, the row just marked has to leave the view. Otherwise the cached flag
  // is enough.
  if (!showDeleted_ && deleted) reload();
  return true;
}

void TableBrowser::setShowDeleted(bool show) {
  showDeleted_ = show;
  reload();
}

bool TableBrowser::add() {
  if (!isOpen()) return false;
  if (!dialogs_.yes(QStringLiteral("자료 추가 합니까?"), QStringLiteral("자료추가"))) return false;
  QString error;
  // An empty map appends a record without given values. The result is its record number, and 0
  // means failure.
  const int recno = table_.append({}, &error);
  if (recno == 0) {
    dialogs_.show({error, QStringLiteral("자료추가"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  reload();
  position_ = viewCount();  // the last row of the current order
  return true;
}

bool TableBrowser::pack() {
  if (!isOpen()) return false;
  if (!dialogs_.yesDeleting(QStringLiteral("자료 정리 합니까?"), QStringLiteral("자료정리"))) return false;
  QString error;
  // Only a negative result is a failure; 0 goes on to reopen the table.
  if (table_.pack(&error) < 0) {
    dialogs_.show({error, QStringLiteral("자료정리"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // The cached rows no longer describe the packed table, so it is opened afresh. This also sets
  // the sort keys back to "(NONE)" and goes to the first row.
  return _exe_ini(fileName_);
}

bool TableBrowser::zap() {
  if (!isOpen()) return false;
  if (!dialogs_.yesDeleting(QStringLiteral("자료를 전부 삭제 합니까?"), QStringLiteral("자료삭제"))) return false;
  QString error;
  if (!table_.zap(&error)) {
    dialogs_.show({error, QStringLiteral("자료삭제"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  return _exe_ini(fileName_);
}

void TableBrowser::sort(const QString& key1, const QString& key2, const QString& key3) {
  if (!isOpen()) return;
  sortKeys_ = {key1, key2, key3};
  // A key that names no field of this table counts as "(NONE)", so the remaining keys still sort.
  for (QString& k : sortKeys_)
    if (!sortChoices().contains(k)) k = none();
  reload();
}

// Copies the rows of the view, in its order: a sorted view is appended in sorted order, and marked
// rows are included only while they are shown.
bool TableBrowser::copy(TableChooser& chooser) {
  if (!isOpen()) return false;
  const QString target = chooser.chooseCopyTarget(fileName_);
  auto done = [&](const QString& text) {
    dialogs_.show({text, QStringLiteral("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
  };
  if (target.isEmpty()) {
    done(QString());
    return false;
  }
  if (store_.tableExists(target)) {
    // Never over an existing table: a copy must not cost its rows.
    done(QStringLiteral("이미 있는 테이블입니다: ") + target);
    return false;
  }
  QString error, folder, name, schema;
  // A folder is attached before the transaction: SQLite cannot attach inside one.
  LocalStore::split(target, &folder, &name);
  if (!store_.attach(folder, true, &schema, &error)) {
    done(QStringLiteral("복사하지 못했습니다: ") + error);
    return false;
  }
  LocalTransaction tx(store_);
  bool ok = store_.create({target, fields_, 0}, &error);
  LocalTable out = ok ? store_.table(target) : LocalTable();
  // ok is part of the loop condition, so the first failing row ends the copy with its reason still
  // in error, and the commit is not reached.
  for (size_t i = 0; ok && i < view_.size(); ++i) {
    QVariantMap values;
    for (size_t f = 0; f < fields_.size(); ++f) values.insert(fields_[f].name, view_[i].values[int(f)]);
    const int recno = out.append(values, &error);
    // append receives field values only, so the deletion mark is carried over by a second call.
    ok = recno != 0 && (!view_[i].deleted || out.setDeleted(recno, true, &error));
  }
  ok = ok && tx.commit(&error);
  done(ok ? target : QStringLiteral("복사하지 못했습니다: ") + error);
  return ok;
}

// Takes over the values of fields whose names match, ignoring case. Source fields unknown to this
// table are dropped, and its own fields missing from the source are left out of the map.
bool TableBrowser::append(TableChooser& chooser) {
  if (!isOpen()) return false;
  const QString source = chooser.chooseTable();
  if (source.isEmpty() || !acceptedPath(source)) return false;
  LocalTable from = store_.table(source);
  if (!from.valid()) {
    dialogs_.show({QStringLiteral("테이블을 열 수 없습니다: ") + source, QStringLiteral("확인"),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  QString error;
  // One transaction spans all rows, and the commit is reached only when each of them was appended.
  LocalTransaction tx(store_);
  bool ok = true;
  for (const QVariantMap& r : from.records()) {
    QVariantMap values;
    for (const auto& f : fields_)
      for (auto it = r.begin(); it != r.end(); ++it)
        if (it.key().compare(f.name, Qt::CaseInsensitive) == 0) values.insert(f.name, it.value());
    if (table_.append(values, &error) == 0) {
      ok = false;
      break;
    }
  }
  ok = ok && tx.commit(&error);
  if (!ok) {
    dialogs_.show({QStringLiteral("옮겨오지 못했습니다: ") + error, QStringLiteral("확인"),
                   DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  }
  _exe_ini(fileName_);
  return ok;
}

void TableBrowser::exit() {
  g_.look_code.clear();
  table_ = LocalTable();
  fileName_.clear();
  fields_.clear();
  view_.clear();
  position_ = 0;
  if (areas_) areas_->closeAll();
  // Released after the table and the work areas are closed, because a station can start as soon as
  // the folder is free.
  folderLock_.release();
  holding_ = false;
}

QStringList TableBrowser::structure() const {
  QStringList out;
  for (const auto& f : fields_)
    out << QStringLiteral("%1  %2  %3  %4").arg(f.name, typeName(f.type)).arg(f.width).arg(f.decimals);
  return out;
}

// A field CODE with a column width of 66 gives "CODE______: 66". Names longer than 10 characters
// are not cut.
QString TableBrowser::columnWidthsText() const {
  QStringList lines;
  for (const auto& f : fields_)
    lines << f.name.leftJustified(10, u'_') + u':' + QStringLiteral("%1").arg(columnWidth(f), 3);
  return lines.join(u'\n');
}

}  // namespace maintenance
