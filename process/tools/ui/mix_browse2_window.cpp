/*
 * Shows the mixes of one series in a read-only grid and hands the chosen one back. The constructor
 * refreshes the `mdesign1` view, works out the columns from the plant 2 band table and the field
 * order of the series file, and fills the grid once. `rows_` and the grid share their row numbers,
 * which `done` relies on to find the pick. The result travels in two ways: in `pick_` and as the
 * current row of the shared view.
 */
#include "process/tools/ui/mix_browse2_window.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QFileInfo>

#include "app/dbf/dbf_table.h"
#include "app/dbf/drive_letters.h"
#include "app/local/local_views.h"
#include "app/station.h"
#include "process/control/process_tables.h"
#include "process/control/standard_mix.h"

MixBrowse2Window::MixBrowse2Window(Station& station, const QString& series, QWidget* parent)
    : QDialog(parent), st_(station) {
  setObjectName(QStringLiteral("mixbrow2"));
  setWindowTitle(process::kMixBrowse2Title);
  auto* lay = new QVBoxLayout(this);
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("Grid1"));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  lay->addWidget(grid_);

  LocalViews views(st_.router, st_.g);
  const 처리결과 r = views.refresh(QStringLiteral("mdesign1"));
  auto view = st_.cursors.get(QStringLiteral("mdesign1"));
  // A failed refresh or a missing view is reported but does not stop the constructor; without a
  // view the window opens with no rows.
  if (!r || !view) {
    st_.dialogs.stop(QStringLiteral("시방배합(mdesign1)을 읽을 수 없습니다: ") + r.오류, QStringLiteral("mixbrow2"));
  }
  // The band table of plant 2 gives the positions of the coarse aggregates,
  // counted as the print program counts them: in the series file's columns.
  const QVariantMap pp = st_.local.table(QStringLiteral("VANTO2\\SDBF\\") + process::tables::PP).first();
  if (pp.isEmpty()) st_.dialogs.inform(process::kNoPlant2Bands, QStringLiteral("mixbrow2"), DialogService::Icon::Exclamation);
  const std::vector<process::BrowseColumn> cols =
      process::mixBrowse2Columns(pp, printOrder(series), view ? view->columns() : QStringList());
  // Grid row n must stay `rows_[n]`; sorting the grid by itself would make `done` pick another
  // mix.
  if (view) rows_ = process::mixBrowse2Rows(*view, series);
  grid_->setColumnCount(int(cols.size()));
  grid_->setRowCount(int(rows_.size()));
  const int charWidth = fontMetrics().horizontalAdvance(u'0');
  for (int c = 0; c < int(cols.size()); ++c) {
    grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(cols[size_t(c)].header));
    // The wider of the set width and the heading counts, in digits, plus 12 pixels: width 6 under
    // an 8-character heading with 7-pixel digits gives 8 * 7 + 12 = 68.
    grid_->setColumnWidth(c, std::max(cols[size_t(c)].width, int(cols[size_t(c)].header.size())) * charWidth + 12);
    for (int r = 0; r < int(rows_.size()); ++r) {
      // A column without a field keeps its heading and shows blank cells.
      const QVariant v = cols[size_t(c)].field.isEmpty() ? QVariant() : rows_[size_t(r)].value(cols[size_t(c)].field);
      auto* item = new QTableWidgetItem(v.toString());
      // Text goes to the left; numbers and other types go to the right.
      item->setTextAlignment(v.typeId() == QMetaType::QString ? Qt::AlignLeft | Qt::AlignVCenter
                                                                : Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
  }
  // Preselects the first mix, so closing at once picks it. With no rows the current row stays -1
  // and `done` picks nothing.
  if (!rows_.empty()) grid_->setCurrentCell(0, 0);
  resize(1100, 500);
}

// Returns field names in file order, since positions are counted in it. A series that is not
// valid, a path that does not resolve, a missing file and one that fails to open all end in the
// standard layout, and the reason in `why` is not shown.
QStringList MixBrowse2Window::printOrder(const QString& series) const {
  // The series' file when the quality side has made it; otherwise the layout
  // every such file is made with.
  QString why;
  const QString path = process::validSeries(series.trimmed())
                           ? DriveLetters::fromSettings(st_.folder)
                                 .resolve(process::standardMixLegacyPath(st_.g.Qqc_dir, series.trimmed()), &why)
                           : QString();
  if (!path.isEmpty() && QFileInfo(path).isFile())
    if (auto t = dbf::Table::open(path, dbf::Table::Mode::ReadOnly, &why)) return t->fieldNames();
  QStringList order;
  for (const dbf::Field& f : process::standardMixLayout()) order << f.name;
  return order;
}

// QDialog comes through here for accept and reject alike, so the current row is picked whichever
// way the window closes.
void MixBrowse2Window::done(int result) {
  const int row = grid_->currentRow();
  if (row >= 0 && row < int(rows_.size())) {
    pick_ = rows_[size_t(row)];
    // The caller takes the pick from the view's current row.
    if (auto view = st_.cursors.get(QStringLiteral("mdesign1"))) {
      // The view's row is found by `msx` and `code`, not by the grid's row number. The first match
      // wins; without one the view stays where it was.
      for (int r = 0; r < view->rowCount(); ++r)
        if (view->value(r, QStringLiteral("msx")) == pick_->value(QStringLiteral("msx")) &&
            view->value(r, QStringLiteral("code")) == pick_->value(QStringLiteral("code"))) {
          view->go(r);
          break;
        }
    }
  }
  // Called last, because it emits the finished signals and the pick must be in place by then.
  QDialog::done(result);
}
