/*
 * Publishes the visible rows of a work table as a named cursor in the station's store, and answers
 * customer and site lookups by running the local picker over two such cursors. After a pick, each
 * work table concerned is moved to the record its cursor stands on, and the answer is read from
 * the picker's own result cursor. Mix and order-sheet lookups are passed on to another list
 * object.
 */
#include "masters/customers/work_table_lists.h"

#include "masters/customers/work_table_picks.h"

namespace {

// The last return covers a value outside the three enumerators, which a C++ enum can hold.
int keyCode(조회키 k) {
  switch (k) {
    case 조회키::Enter:
      return keys::Enter;
    case 조회키::F2:
      return keys::F2;
    case 조회키::F5:
      return keys::F5;
  }
  return keys::Enter;
}

// Gives nothing when the cursor is absent or stands past its end. Keys are put in lower case, so
// callers must look columns up that way.
std::optional<QVariantMap> currentRow(CursorStore& store, const QString& name) {
  const auto c = store.get(name);
  if (!c || c->eof()) return std::nullopt;
  QVariantMap m;
  for (const QString& col : c->columns()) m.insert(col.toLower(), c->value(col));
  return m;
}

}  // namespace

작업테이블목록::작업테이블목록(작업테이블& table, CursorStore& store, QString name)
    : table_(table), store_(store), name_(std::move(name)) {}

// Columns come from the first visible row, and the other rows are matched to them by name. With
// records 3 and 7 visible, the cursor has two rows whose "recno" is 3 and 7; with none visible,
// "recno" is its only column.
bool 작업테이블목록::새로읽기(QString*) {
  const std::vector<int> rows = table_.visible();
  QStringList columns;
  if (!rows.empty()) columns = table_.row(rows.front()).keys();
  columns << QStringLiteral("recno");
  Cursor c(columns);
  c.reserve(int(rows.size()));
  for (int r : rows) {
    const QVariantMap m = table_.row(r);
    QVariantList values;
    for (int i = 0; i < columns.size() - 1; ++i) values << m.value(columns.at(i));
    values << r;
    c.appendRow(std::move(values));
  }
  c.goTop();
  store_.put(name_, std::move(c));
  return true;
}

// Reads the table only when the store has no cursor of this name; later changes in the work table
// need 새로읽기().
Cursor& 작업테이블목록::행() {
  if (!store_.has(name_)) 새로읽기(nullptr);
  return *store_.get(name_);
}

void 작업테이블목록::현재행맞추기() {
  Cursor& c = 행();
  table_.go(c.eof() ? 0 : c.value(QStringLiteral("recno")).toInt());
}

// The picker is given the addresses of this object's own ger_ and hyun_, so the object must stay
// in place while picks run.
작업테이블조회::작업테이블조회(작업테이블& ger, 작업테이블& hyun, CursorStore& store, PickList& list, 조회목록* others)
    : ger_(ger, store, QStringLiteral("ger")),
      hyun_(hyun, store, QStringLiteral("hyun")),
      store_(store),
      picks_(store, list),
      others_(others) {
  // The customer list of the pick is the customer work table itself.
  picks_.im_ger = &ger_;
  picks_.ger = &ger_;
  picks_.hyun = &hyun_;
}

std::optional<QVariantMap> 작업테이블조회::거래처(const QString& classFilter, const QString& code,
                                                  const QString& namePart, 조회키 key) {
  picks_.look_ger(classFilter, code, namePart, keyCode(key));
  ger_.현재행맞추기();
  return currentRow(store_, QStringLiteral("Ger_Search"));
}

// Both cursors are read again first, so the picker works on the current rows of the work tables.
// Afterwards both tables follow their cursors, because a site pick concerns the customer as well.
std::optional<QVariantMap> 작업테이블조회::현장(const QString& classFilter, const QString& customerCode,
                                                const QString& siteCode, const QString& namePart, 조회키 key) {
  QString error;
  ger_.새로읽기(&error);
  hyun_.새로읽기(&error);
  picks_.look_hyun(classFilter, customerCode, siteCode, namePart, keyCode(key));
  ger_.현재행맞추기();
  hyun_.현재행맞추기();
  return currentRow(store_, QStringLiteral("Hyun_Search"));
}

std::optional<QVariantMap> 작업테이블조회::배합(const QString& code, const QString& namePart, 조회키 key) {
  return others_ ? others_->배합(code, namePart, key) : std::nullopt;
}

std::optional<QVariantMap> 작업테이블조회::관수주문서(const QString& customerCode, const QString& siteCode) {
  return others_ ? others_->관수주문서(customerCode, siteCode) : std::nullopt;
}

std::unique_ptr<조회목록> 작업테이블조회만들기(작업테이블& ger, 작업테이블& hyun, CursorStore& store, PickList& list,
                                               조회목록* others) {
  return std::make_unique<작업테이블조회>(ger, hyun, store, list, others);
}
