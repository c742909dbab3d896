/*
 * Shows the work date's water trips in a table whose time and truck cells can be corrected in
 * place. reload() is the hub: it refreshes the view, sorts a copy of the rows, gives it to the
 * model and picks the current trip. An edit runs from setData() through onEdit to correct(), and
 * the model takes the new text only after the store has accepted it. The current trip is the
 * model's highlight, not a selection; sorting and deleting both start from it. Both ways out
 * refresh the view once more.
 */
#include "fleet/water/ui/water_list_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "app/core/dates.h"
#include "app/local/local_views.h"
#include "app/ui/start/action_guard.h"

// ------------------------------------------------------------------ model

const QStringList& WaterTripListModel::fields() {
  // The position in this list is the column number. The headings, the column widths, the alignment
  // and the editable columns 1 and 2 depend on this order.
  static const QStringList f{"cono", "wTime", "cno", "name", "saho", "hyun"};
  return f;
}

const QStringList& WaterTripListModel::headings() {
  static const QStringList h{"코드", "시간", "차번", "기사명", "거래처명", "현장명"};
  return h;
}

void WaterTripListModel::setRows(Cursor rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // A row number means nothing once the rows are replaced, so the highlight is dropped here, and a
  // caller has to set it after setRows(), not before.
  highlight_ = -1;
  endResetModel();
}

// The old and the new row are both repainted, the old one to lose its colour. The number is stored
// without a range check, so readers of highlight() test it against the row count themselves.
void WaterTripListModel::setHighlight(int row) {
  const int before = highlight_;
  highlight_ = row;
  for (int r : {before, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, columnCount() - 1), {Qt::BackgroundRole});
}

// A table has no child rows, hence 0 for a valid parent.
int WaterTripListModel::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : rows_.rowCount(); }
int WaterTripListModel::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(fields().size()); }

QVariant WaterTripListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const QString f = fields().at(index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const QVariant v = rows_.value(index.row(), f);
      // The trip number is shown as an integer, so "007" appears as 7 and a value that is no
      // number as 0. The other fields lose their padding blanks.
      return f == QLatin1String("cono") ? QVariant(v.toInt()) : QVariant(v.toString().trimmed());
    }
    case Qt::BackgroundRole: return index.row() == highlight_ ? QColor(0, 255, 255) : QColor(Qt::white);
    case Qt::TextAlignmentRole:
      return index.column() <= 2 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant WaterTripListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headings().size())
    return headings().at(section);
  return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags WaterTripListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Only the time and the truck take corrections.
  if (index.column() == 1 || index.column() == 2) f |= Qt::ItemIsEditable;
  return f;
}

// Returning false makes the view keep the old text. Text that differs from the stored value only
// in outer blanks counts as unchanged and causes no write.
bool WaterTripListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const QString f = fields().at(index.column());
  const QString text = value.toString().trimmed();
  if (text == rows_.value(index.row(), f).toString().trimmed()) return false;
  // The handler runs before the row changes, so it still finds the old values there, and a refused
  // correction needs no undoing. Without a handler the text is taken as it is.
  if (onEdit && !onEdit(index.row(), f, text)) return false;
  rows_.setValue(index.row(), f, text);
  emit dataChanged(index, index);
  return true;
}

// ------------------------------------------------------------------- form

namespace {

// The time as the trips keep it: at most five characters (four digits, or
// what the dispatcher typed); the truck: one to four digits.
bool validTime(const QString& t) { return !t.isEmpty() && t.size() <= 5; }
bool validTruck(const QString& t) {
  // The test for empty text is needed because std::all_of is true for an empty range.
  if (t.isEmpty() || t.size() > 4) return false;
  return std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

WaterListForm::WaterListForm(Station& station, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      s_(station),
      store_(station.router) {
  setObjectName(QStringLiteral("wator"));
  setWindowTitle(QStringLiteral("물차 현황"));
  setModal(true);
  model_ = new WaterTripListModel(this);
  model_->onEdit = [this](int row, const QString& f, const QString& t) {
    // Stays false unless correct() runs to its end, so an action broken off by an error counts as
    // a refused correction.
    bool ok = false;
    guardedAction(QStringLiteral("wator.grid1"), [&] { ok = correct(row, f, t); });
    return ok;
  };
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setModel(model_);
  grid_->setToolTip(QStringLiteral("헤더를 클릭하면 그 순으로 정렬됩니다."));
  // With no selection to show, the current row is visible only through the model's highlight,
  // which the connection to currentRowChanged keeps in step.
  grid_->setSelectionMode(QAbstractItemView::NoSelection);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  const int widths[] = {45, 55, 50, 80, 160, 200};
  for (int c = 0; c < 6; ++c) grid_->setColumnWidth(c, widths[c]);
  delete_ = new QPushButton(QStringLiteral("삭제"), this);
  delete_->setObjectName(QStringLiteral("cmdDelete"));
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("cmdClose"));
  close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  close_->setIconSize(QSize(24, 24));

  auto* notes = new QVBoxLayout;
  notes->addWidget(new QLabel(QStringLiteral("※ 물차시간 및 차번은"), this));
  notes->addWidget(new QLabel(QStringLiteral("   수정 가능합니다."), this));
  notes->addStretch(1);
  notes->addWidget(delete_);
  notes->addWidget(close_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(notes);
  resize(760, 420);

  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { guardedAction(QStringLiteral("wator.grid1"), [this, c] { sortBy(c); }); });
  // The selection model is created by setModel(), so this connection has to come after it. An
  // invalid index, as during a model reset, is ignored.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) model_->setHighlight(i.row());
  });
  connect(delete_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("wator.cmdDelete"), [this] { deleteCurrent(); }); });
  connect(close_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("wator.close"), [this] { finish(); }); });
  // The -1 asks for no particular trip, which makes the first row current.
  reload(-1);
  grid_->setFocus();
}

// The date typed as text goes first; ddate steps in when yydate does not parse.
QDate WaterListForm::workDate() const {
  const QDate d = dates::parse(s_.g.yydate);
  return d.isValid() ? d : s_.g.ddate;
}

// Gives -1 when no trip is current, which reload() takes as no wish.
int WaterListForm::currentCono() const {
  const int r = model_->highlight();
  return r >= 0 && r < model_->rowCount() ? model_->rows().value(r, QStringLiteral("cono")).toInt() : -1;
}

void WaterListForm::reload(int cono) {
  LocalViews views(s_.router, s_.g);
  const 처리결과 r = views.refresh(QStringLiteral("chul_wator"));
  // A failed refresh is reported but does not end the method: the list is built from the cursor at
  // hand, or is empty if there is none.
  if (!r.ok()) {
    s_.log.editlog(QStringLiteral("wator: ") + r.오류);
    s_.dialogs.stop(QStringLiteral("물차 자료를 읽지 못했습니다."));
  }
  const auto view = s_.cursors.get(QStringLiteral("chul_wator"));
  Cursor rows = view ? *view : Cursor();
  // Row numbers are sorted instead of the rows, which are then copied in that order. Trips with
  // equal keys keep the order of the view.
  std::vector<int> order(size_t(rows.rowCount()));
  std::iota(order.begin(), order.end(), 0);
  const QString f = sortField_;
  std::stable_sort(order.begin(), order.end(), [&rows, &f](int a, int b) {
    // Compared as numbers, trip 9 comes before trip 10; as text it would come after.
    if (f == QLatin1String("cono")) return rows.value(a, f).toInt() < rows.value(b, f).toInt();
    if (f == QLatin1String("cno")) {
      // The opening order: truck, then time.
      const QString x = rows.value(a, f).toString() + rows.value(a, QStringLiteral("wTime")).toString();
      const QString y = rows.value(b, f).toString() + rows.value(b, QStringLiteral("wTime")).toString();
      return x < y;
    }
    return rows.value(a, f).toString() < rows.value(b, f).toString();
  });
  Cursor sorted(rows.columns());
  int current = order.empty() ? -1 : 0;
  for (int i : order) {
    sorted.appendRow(rows.row(i));
    // The row just appended is the last one, so its index is the count less one: a wanted trip
    // that comes third gives 2. If it is gone, the first row stays current.
    if (rows.value(i, QStringLiteral("cono")).toInt() == cono) current = sorted.rowCount() - 1;
  }
  // The model must have its rows before the highlight is set, since setRows() clears it, and
  // before the index is made, since that index must refer to the new rows.
  model_->setRows(std::move(sorted));
  model_->setHighlight(current);
  if (current >= 0) grid_->setCurrentIndex(model_->index(current, 0));
}

void WaterListForm::sortBy(int column) {
  if (column < 0 || column >= WaterTripListModel::fields().size()) return;
  sortField_ = WaterTripListModel::fields().at(column);
  // The current trip's number is read before reload() replaces the rows, so the trip can be found
  // again at its new place. The chosen field also holds for later reloads, such as the one after a
  // deletion.
  reload(currentCono());
}

// The result decides whether setData() puts the text into the row, so every refusal returns false
// after telling the user.
bool WaterListForm::correct(int row, const QString& field, const QString& text) {
  if (s_.g.viewOnly()) {
    s_.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
    return false;
  }
  const bool time = field == QLatin1String("wTime");
  if (time ? !validTime(text) : !validTruck(text)) {
    s_.dialogs.inform(time ? QStringLiteral("시간을 네 자리(HHMM)로 입력하세요.")
                           : QStringLiteral("차번은 네 자리까지 숫자로 입력하세요."));
    return false;
  }
  const Cursor& rows = model_->rows();
  // The store takes time and truck together, so the one not edited comes from the row: "0915"
  // typed for truck 1201 writes "0915" and "1201".
  const QString wTime = time ? text : rows.value(row, QStringLiteral("wTime")).toString();
  const QString cno = time ? rows.value(row, QStringLiteral("cno")).toString() : text;
  const 물차기록::결과 r = store_.수정(workDate(), rows.value(row, QStringLiteral("cono")).toInt(), wTime, cno);
  if (!r.ok) {
    s_.log.editlog(QStringLiteral("wator 수정: ") + r.오류);
    s_.dialogs.stop(QStringLiteral("물차 정보를 고치지 못했습니다.\n") + r.오류);
    return false;
  }
  // No reload here: setData() is still at work on this row, and a model reset would invalidate its
  // index. The trip keeps its place until the next reload, even if the sorted field has changed.
  return true;
}

void WaterListForm::deleteCurrent() {
  const int row = model_->highlight();
  if (row < 0 || row >= model_->rowCount()) return;
  if (s_.g.viewOnly()) {
    s_.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
    return;
  }
  // Number, driver and truck are taken before the question is put, so the deletion concerns the
  // very trip that was asked about.
  const Cursor& rows = model_->rows();
  const QString cno = rows.value(row, QStringLiteral("cno")).toString().trimmed();
  const QString name = rows.value(row, QStringLiteral("name")).toString().trimmed();
  const int cono = rows.value(row, QStringLiteral("cono")).toInt();
  // "No" is the default answer, so a hasty Enter deletes nothing.
  const bool yes =
      s_.dialogs.show({cno + QStringLiteral(" 호 (") + name + QStringLiteral(")\n\n") + kAsk, QStringLiteral("삭제"),
                       DialogService::Icon::Stop, DialogService::Buttons::YesNo, DialogService::Answer::No}) ==
      DialogService::Answer::Yes;
  if (yes) {
    const 물차기록::결과 r = store_.삭제(workDate(), cono);
    if (!r.ok) {
      s_.log.editlog(QStringLiteral("wator 삭제: ") + r.오류);
      s_.dialogs.stop(QStringLiteral("물차를 삭제하지 못했습니다.\n") + r.오류);
    }
    // Runs after a failed deletion too, so the list again shows what the view holds.
    reload(-1);
  }
  grid_->setFocus();
}

// Ends in accept(), which does not pass through reject(), so each way out refreshes the view once.
void WaterListForm::finish() {
  // The view again, so that the console sees the changes at once.
  LocalViews(s_.router, s_.g).refresh(QStringLiteral("chul_wator"));
  accept();
}

void WaterListForm::reject() {
  // Esc and the window's own close leave through the close button's path.
  guardedAction(QStringLiteral("wator.close"),
                [this] { LocalViews(s_.router, s_.g).refresh(QStringLiteral("chul_wator")); });
  // Called whatever the refresh returned, so a failed read does not hold the form open.
  QDialog::reject();
}
