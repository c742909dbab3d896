/*
 * Shows the plant room's mix file in an editable grid and runs the transfer that supplies it.
 * setUp points the model at the file and sorts the rows; it runs at the end of construction, on a
 * series choice and after a transfer. The G1 and G2 columns have no fixed field: a settings file
 * names the position of theirs, which is looked up in the field order that the row source adds to
 * the record, for display and for writing alike.
 */
#include "process/ui/plant_room_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/start/action_guard.h"
#include "process/control/day_file.h"
#include "process/ui/record_model.h"

PlantRoomPage::PlantRoomPage(process::ProcessSession& session) : s_(session) {
  series_ = new QComboBox;
  for (int i = 1; i <= 9; ++i) series_->addItem(QStringLiteral("%1 번배합").arg(i));
  transfer_ = new QPushButton(QStringLiteral("출하실 배합전송"));
  transfer_->setToolTip(QStringLiteral("배합자료"));
  auto* heading = new QLabel(QStringLiteral("출하실용 배합수정"));
  heading->setEnabled(false);
  // A field name starting with "@" is not a field of the mix file but the name of a settings field
  // holding a position, resolved by positionField below.
  std::vector<GridColumn> c{{QStringLiteral("CODE"), QStringLiteral("CODE"), 0, true, 4},
                            {QStringLiteral("골재"), QStringLiteral("GMAX"), -1, true, 2},
                            {QStringLiteral("강도"), QStringLiteral("HCGD"), 0, true, 3},
                            {QStringLiteral("슬럼프"), QStringLiteral("SLMP"), 0, true, 3},
                            {QStringLiteral("G1"), QStringLiteral("@G1"), 1, true, 6},
                            {QStringLiteral("G2"), QStringLiteral("@G2"), 1, true, 6}};
  // Caption and field number differ for the last six: AD1 is ADM, AD2 is ADM1, and AD6 is ADM5.
  const char* named[][2] = {{"S1", "SAND"},    {"S2", "SAND2"}, {"S3", "SAND3"},  {"C1", "CEMENT"}, {"C2", "CEMENT2"},
                            {"C3", "CEMENT3"}, {"W1", "WATER"}, {"W2", "WATER2"}, {"AD1", "ADM"},   {"AD2", "ADM1"},
                            {"AD3", "ADM2"},   {"AD4", "ADM3"}, {"AD5", "ADM4"},  {"AD6", "ADM5"}};
  // Captions starting with "A" get two decimals, the others one.
  for (auto& n : named)
    c.push_back({QString::fromLatin1(n[0]), QString::fromLatin1(n[1]),
                 QString::fromLatin1(n[0]).startsWith(u'A') ? 2 : 1, true, 6});
  // The model starts without a source; setUp supplies it once the callbacks below are in place, so
  // a load error reaches the dialog.
  model_ = new RecordModel(nullptr, c, this);
  model_->setReadOnly(s_.g().viewOnly());
  model_->refused = [this](const QString& m) { s_.dialogs().stop(m, QStringLiteral("출하실배합자료")); };
  // Plain names pass through. For "@G1" the first settings record is read, and a G1 of 5 gives the
  // fifth field of the mix file, order.at(4). A settings file that does not open or has no rows,
  // or a position outside the field list, gives an empty name. The file is opened at each such
  // lookup, so a changed position counts without a restart.
  auto positionField = [this](const QVariantMap& rec, const QString& field) -> QString {
    if (!field.startsWith(u'@')) return field;
    QString why;
    auto pp2 = dbf::Table::open(s_.plantRoomSettingsPath(), dbf::Table::Mode::ReadOnly, &why);
    const std::vector<int> rows = pp2 ? pp2->recnos() : std::vector<int>{};
    const int pos = rows.empty() ? 0 : pp2->value(rows.front(), field.mid(1)).toInt();
    const QStringList order = rec.value(QStringLiteral("_order")).toStringList();
    return pos >= 1 && pos <= order.size() ? order.at(pos - 1) : QString();
  };
  // An unresolved field gives an empty value, which the model shows as 0.0. The lookup is captured
  // by copy because the local lambda ends with the constructor.
  model_->valueOf = [positionField](const QVariantMap& rec, const GridColumn& col) {
    const QString f = positionField(rec, col.field);
    return f.isEmpty() ? QVariant() : process::rowValue(rec, f);
  };
  // The model's own write would look for a field called "@G1", so writing is done here under the
  // resolved name. Returning true even after a failure makes the model skip its write and reread
  // the row, which brings the stored value back into the cell.
  model_->handle = [this, positionField](int row, const QString& field, const QVariant&, const QVariant& v) {
    const QString f = positionField(model_->record(row), field);
    QString why;
    auto t = dbf::Table::open(s_.plantRoomPath(), dbf::Table::Mode::ReadWrite, &why);
    if (!f.isEmpty() && (!t || !t->update(model_->recnoAt(row), {{f, v}}, &why)))
      s_.dialogs().stop(why, QStringLiteral("출하실배합자료"));
    return true;
  };
  grid_ = new RecordGrid;
  grid_->setObjectName(QStringLiteral("mdesign2"));
  grid_->setModel(model_);
  grid_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: blue; }"));
  connect(series_, &QComboBox::activated, this,
          [this](int) { guardedAction(QStringLiteral("VANTO1"), [this] { setUp(); }); });
  connect(transfer_, &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      s_.transferPlantRoom();
      setUp();  // every series again, as the store now holds them
    });
  });
  auto* top = new QHBoxLayout;
  top->addWidget(series_);
  top->addWidget(heading);
  top->addStretch();
  top->addWidget(transfer_);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(grid_, 1);
  setUp();
}

void PlantRoomPage::setUp() {
  // A new source drops the earlier order, so the sort below starts from the order in the file.
  model_->setSource(dbfRows(s_.plantRoomPath()));
  // Ordered by series and code; the grid shows every series.
  std::vector<std::pair<int, QVariantMap>> rows;
  for (int r = 0; r < model_->rowCount(); ++r) rows.emplace_back(model_->recnoAt(r), model_->record(r));
  // Codes compare as numbers, so 900 comes before 1000, which a text comparison would reverse.
  // Rows equal in series and code keep their file order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const int sa = process::rowValue(a.second, QStringLiteral("MSX")).toInt(),
              sb = process::rowValue(b.second, QStringLiteral("MSX")).toInt();
    if (sa != sb) return sa < sb;
    return process::rowValue(a.second, QStringLiteral("CODE")).toDouble() <
           process::rowValue(b.second, QStringLiteral("CODE")).toDouble();
  });
  // The order is handed over as record numbers, since the model loads the file again and places
  // the rows by them.
  std::vector<int> order;
  for (const auto& r : rows) order.push_back(r.first);
  model_->setOrder(order);
  grid_->resizeColumnsToContents();
}
