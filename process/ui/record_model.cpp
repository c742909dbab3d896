/*
 * Feeds grids from tables through a small row-source interface, with one source for the local
 * store and one for DBF files. The model keeps rows as pairs of record number and fields, and the
 * record number, not the grid row, identifies a row when writing, deleting and sorting. An edit
 * runs from setData to store, which converts, validates, lets a page's handler or the source
 * write, rereads the row and then signals. RecordGrid adds the keys that append and delete rows.
 * Both classes run operator input inside guardedAction.
 */
#include "process/ui/record_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>

#include "app/dbf/dbf_table.h"
#include "app/ui/start/action_guard.h"

namespace {

// The exact name is tried first because it is a direct lookup; the scan that ignores case covers
// tables whose field names differ in case. An unknown field gives an empty value.
QVariant byName(const QVariantMap& row, const QString& field) {
  auto it = row.constFind(field);
  if (it != row.constEnd()) return it.value();
  for (auto i = row.begin(); i != row.end(); ++i)
    if (i.key().compare(field, Qt::CaseInsensitive) == 0) return i.value();
  return {};
}

// Keeps a reference to the store, which must outlive this source, and fetches the table anew for
// each operation.
class LocalRows final : public RowSource {
 public:
  LocalRows(LocalStore& store, QString path) : store_(store), path_(std::move(path)) {}
  std::vector<std::pair<int, QVariantMap>> load(QString* error) override {
    std::vector<std::pair<int, QVariantMap>> out;
    LocalTable t = store_.table(path_);
    if (!t.valid()) {
      if (error) *error = path_ + QStringLiteral(" 테이블이 없습니다");
      return out;
    }
    for (int r : t.recnos()) out.emplace_back(r, t.record(r));
    return out;
  }
  bool write(int recno, const QVariantMap& values, QString* error) override {
    return store_.table(path_).update(recno, values, error);
  }
  int append(QString* error) override { return store_.table(path_).append({}, error); }
  // Sets the record's deletion mark; it does not take the record out of the table.
  bool remove(int recno, QString* error) override { return store_.table(path_).setDeleted(recno, true, error); }

 private:
  LocalStore& store_;
  QString path_;
};

// Opens the file for one operation at a time and holds no handle in between, so pages can open the
// same file themselves.
class DbfRows final : public RowSource {
 public:
  explicit DbfRows(QString path) : path_(std::move(path)) {}
  std::vector<std::pair<int, QVariantMap>> load(QString* error) override {
    std::vector<std::pair<int, QVariantMap>> out;
    auto t = dbf::Table::open(path_, dbf::Table::Mode::ReadOnly, error);
    if (!t) return out;
    const QStringList order = t->fieldNames();
    for (int r : t->recnos()) {
      QVariantMap rec = t->record(r);
      // The map sorts its keys by name and so loses the field order of the file; this extra entry
      // keeps it for columns that find their field by position.
      rec.insert(QStringLiteral("_order"), order);
      out.emplace_back(r, std::move(rec));
    }
    return out;
  }
  bool write(int recno, const QVariantMap& values, QString* error) override {
    auto t = dbf::Table::open(path_, dbf::Table::Mode::ReadWrite, error);
    return t && t->update(recno, values, error);
  }
  int append(QString* error) override {
    auto t = dbf::Table::open(path_, dbf::Table::Mode::ReadWrite, error);
    // 0 stands for failure here, and appendRow tests for it.
    return t ? t->append({}, error) : 0;
  }
  bool remove(int recno, QString* error) override {
    auto t = dbf::Table::open(path_, dbf::Table::Mode::ReadWrite, error);
    return t && t->setDeleted(recno, true, error);
  }

 private:
  QString path_;
};

}  // namespace

std::unique_ptr<RowSource> localRows(LocalStore& store, const QString& legacyPath) {
  return std::make_unique<LocalRows>(store, legacyPath);
}
std::unique_ptr<RowSource> dbfRows(const QString& path) { return std::make_unique<DbfRows>(path); }

RecordModel::RecordModel(std::unique_ptr<RowSource> source, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(std::move(source)), columns_(std::move(columns)) {
  reload();
}

// Without a handler the message is dropped; the calling method still reports failure through its
// result.
void RecordModel::fail(const QString& message) const {
  if (refused) refused(message);
}

// The old order lists record numbers of the previous table, which would mean other rows in the new
// one.
void RecordModel::setSource(std::unique_ptr<RowSource> source) {
  source_ = std::move(source);
  order_.clear();
  reload();
}

void RecordModel::setColumns(std::vector<GridColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

// The rows are cleared before loading, so a source that cannot be opened leaves an empty grid
// instead of outdated rows.
void RecordModel::reload() {
  beginResetModel();
  rows_.clear();
  if (source_) {
    QString why;
    rows_ = source_->load(&why);
    if (!why.isEmpty()) fail(why);
  }
  // Puts the kept order back on fresh rows. With order 7, 2, 5 and loaded records 2, 5, 7, 9 the
  // result is 7, 2, 5, 9: records outside the order follow at the end, and ordered numbers that
  // are gone are skipped. The taken flags stop a number listed twice from showing its row twice.
  if (!order_.empty()) {
    std::vector<std::pair<int, QVariantMap>> sorted;
    std::vector<bool> taken(rows_.size(), false);
    for (int recno : order_)
      for (size_t i = 0; i < rows_.size(); ++i)
        if (!taken[i] && rows_[i].first == recno) {
          sorted.push_back(rows_[i]);
          taken[i] = true;
          break;
        }
    for (size_t i = 0; i < rows_.size(); ++i)
      if (!taken[i]) sorted.push_back(rows_[i]);
    rows_ = std::move(sorted);
  }
  endResetModel();
}

void RecordModel::setOrder(const std::vector<int>& recnos) {
  order_ = recnos;
  reload();
}

// The limit shortens what the view shows; recnoAt, rowOf and records still work on all loaded
// rows.
int RecordModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int n = int(rows_.size());
  return limit_ > 0 ? std::min(n, limit_) : n;
}
int RecordModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

// 0 means no such row, so a caller may pass the -1 of an invalid index.
int RecordModel::recnoAt(int row) const { return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].first : 0; }
int RecordModel::rowOf(int recno) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].first == recno) return int(i);
  return -1;
}
QVariantMap RecordModel::record(int row) const {
  return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].second : QVariantMap();
}
std::vector<QVariantMap> RecordModel::records() const {
  std::vector<QVariantMap> out;
  for (const auto& r : rows_) out.push_back(r.second);
  return out;
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const GridColumn& c = columns_[size_t(index.column())];
  const QVariantMap& rec = rows_[size_t(index.row())].second;
  if (role == Qt::BackgroundRole && index.column() == marked_) return QBrush(Qt::yellow);
  if (role == Qt::FontRole && index.column() == marked_) {
    QFont f;
    f.setBold(true);
    return f;
  }
  // Numbers and the record-number column align right, text left.
  if (role == Qt::TextAlignmentRole)
    return c.decimals >= 0 || c.field.isEmpty() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  if (c.field.isEmpty()) return rows_[size_t(index.row())].first;
  const QVariant v = valueOf ? valueOf(rec, c) : byName(rec, c.field);
  // The editor gets the unrounded number, the display the rounded one: 12.346 with two decimals
  // shows as 12.35 but is edited as 12.346. Grouping turns 1234.5 with one decimal into "1,234.5".
  if (c.decimals >= 0) {
    if (role == Qt::EditRole) return v.toDouble();
    if (c.grouped) return QLocale(QLocale::English).toString(v.toDouble(), 'f', c.decimals);
    return QString::number(v.toDouble(), 'f', c.decimals);
  }
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
  return v.toString();
}

QVariant RecordModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  if (section < 0 || section >= int(columns_.size())) return {};
  if (role == Qt::DisplayRole) return columns_[size_t(section)].caption;
  if (section == marked_ && role == Qt::ForegroundRole) return QBrush(Qt::red);
  if (section == marked_ && role == Qt::FontRole) {
    QFont f;
    f.setBold(true);
    return f;
  }
  return {};
}

Qt::ItemFlags RecordModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (!index.isValid()) return f;
  const GridColumn& c = columns_[size_t(index.column())];
  if (!readOnly_ && c.editable && !c.field.isEmpty()) f |= Qt::ItemIsEditable;
  return f;
}

bool RecordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // A typed value is an operator's action: an error inside it ends here, reported.
  bool stored = false;
  guardedAction(QStringLiteral("grid"), [&] { stored = store(index, value, role); });
  return stored;
}

// Nothing in rows_ changes until the write or the handler is through, so a refused value leaves
// the old one showing.
bool RecordModel::store(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || readOnly_ || !source_) return false;
  const GridColumn& c = columns_[size_t(index.column())];
  const int row = index.row();
  const QVariant old = data(index, Qt::EditRole);
  QVariant v = value;
  // An emptied number cell counts as 0 and surrounding blanks are ignored, while text such as
  // "abc" is refused before the validator sees it.
  if (c.decimals >= 0) {
    bool ok = false;
    const double d = value.toString().trimmed().isEmpty() ? 0.0 : value.toString().trimmed().toDouble(&ok);
    if (!ok && !value.toString().trimmed().isEmpty()) {
      fail(QStringLiteral("%1: 숫자를 입력하세요").arg(c.caption.trimmed()));
      return false;
    }
    v = d;
  }
  if (validate) {
    const QString refusal = validate(row, c.field, v);
    if (!refusal.isEmpty()) {
      fail(refusal);
      return false;
    }
  }
  const int recno = recnoAt(row);
  // The handler gets the old value as well as the new one. When it returns true the source is not
  // written, even if the handler stored nothing.
  bool handled = handle && handle(row, c.field, old, v);
  if (!handled) {
    QString why;
    if (!source_->write(recno, {{c.field, v}}, &why)) {
      fail(why);
      return false;
    }
  }
  // The row as the table now holds it.
  QString why;
  // A handler may have changed other fields of the record, so the row is taken from the table
  // again and signalled across its full width. It keeps its place even if the sorted column was
  // edited, so it does not jump away from the operator.
  const auto fresh = source_->load(&why);
  for (const auto& [r, rec] : fresh)
    if (r == recno) {
      rows_[size_t(row)].second = rec;
      break;
    }
  emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
  emit written(row, c.field);
  return true;
}

// The sort is dropped and the rows return to table order; the last row is then taken as the new
// one, here and in rowKey.
bool RecordModel::appendRow() {
  if (readOnly_ || !source_) return false;
  QString why;
  if (source_->append(&why) == 0) {
    fail(why);
    return false;
  }
  if (!order_.empty()) order_.clear();
  reload();
  emit written(rowCount() - 1, QString());  // a new row is a change of the table too
  return true;
}

// The kept order may still name the removed record; reload passes over numbers it does not find.
bool RecordModel::removeRowAt(int row) {
  if (readOnly_ || !source_ || row < 0 || row >= int(rows_.size())) return false;
  QString why;
  if (!source_->remove(recnoAt(row), &why)) {
    fail(why);
    return false;
  }
  reload();
  return true;
}

// -1 marks no column. All headers and cells are signalled because the column that loses the mark
// must be repainted too.
void RecordModel::setMarkedColumn(int column) {
  marked_ = column;
  emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Typing on a cell starts editing at once, which is why keyPressEvent looks for the row keys
// before the base class sees them.
RecordGrid::RecordGrid(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setStyleSheet(
      QStringLiteral("QTableView { background: white; selection-background-color: rgb(185, 220, 255); "
                     "selection-color: black; }"));
  verticalHeader()->setDefaultSectionSize(22);
  horizontalHeader()->setMinimumSectionSize(28);
}

void RecordGrid::keyPressEvent(QKeyEvent* e) {
  bool handled = false;
  guardedAction(QStringLiteral("grid"), [&] { handled = rowKey(e); });
  if (!handled) QTableView::keyPressEvent(e);
}

// True means the key is used up. Down on the last row, or in an empty grid, is consumed even when
// neither appending nor belowLast applies.
bool RecordGrid::rowKey(QKeyEvent* e) {
  auto* m = qobject_cast<RecordModel*>(model());
  if (m && e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier &&
      (m->rowCount() == 0 || currentIndex().row() == m->rowCount() - 1)) {
    if (canAppend) {
      // An empty grid has column -1 as its current one, so the new row is entered at column 0.
      const int col = std::max(0, currentIndex().column());
      if (m->appendRow()) setCurrentIndex(m->index(m->rowCount() - 1, col));
    } else if (belowLast) {
      belowLast();
    }
    return true;
  }
  // While a cell is being edited, Delete must not remove the row, so that case is left to the base
  // class.
  if (m && canDelete && e->key() == Qt::Key_Delete && currentIndex().isValid() && state() != EditingState) {
    m->removeRowAt(currentIndex().row());
    return true;
  }
  return false;
}
