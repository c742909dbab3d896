/*
 * Lays an editable grid over the time bands in the local table PP, with two lines of group
 * headings above it. A typed value passes the model's validation and is then written straight to
 * the table; a refusal comes back as a dialog with the band rule added. The order in which the
 * columns are pushed fixes their numbers, and both the heading spans and the header click rely on
 * those numbers.
 */
#include "process/ui/bands_page.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "process/control/bands.h"
#include "process/control/process_tables.h"
#include "process/ui/group_header.h"
#include "process/ui/record_model.h"

BandsPage::BandsPage(process::ProcessSession& session) : s_(session) {
  std::vector<GridColumn> c{{QStringLiteral("이후"), QStringLiteral("time"), -1, true, 4}};
  auto n = [&](const char* caption, const QString& field, int dec = 2) {
    c.push_back({QString::fromLatin1(caption), field, dec, true, 5});
  };
  n("G1", QStringLiteral("smg1"));
  n("G2", QStringLiteral("smg2"));
  // The Latin-1 temporary lives until the end of the call, which is long enough because n copies
  // the caption into a QString.
  for (int s = 1; s <= 3; ++s) n(QStringLiteral("S%1").arg(s).toLatin1().constData(), QStringLiteral("sms%1").arg(s));
  // The outer loop is the group: columns 6 to 8 are ejg1s1 to ejg1s3 and 9 to 11 are ejg2s1 to
  // ejg2s3. Swapping the loops would put values under the wrong heading.
  for (int g = 1; g <= 2; ++g)
    for (int s = 1; s <= 3; ++s)
      n(QStringLiteral("S%1").arg(s).toLatin1().constData(), QStringLiteral("ejg%1s%2").arg(g).arg(s));
  // Here the groups are pairs, ejs1g1 and ejs1g2 in columns 12 and 13, up to ejs3g2 in 17.
  for (int s = 1; s <= 3; ++s)
    for (int g = 1; g <= 2; ++g)
      n(QStringLiteral("G%1").arg(g).toLatin1().constData(), QStringLiteral("ejs%1g%2").arg(s).arg(g));
  n("W1", QStringLiteral("hoy1"));
  n("W2", QStringLiteral("hoy2"));
  n("W1", QStringLiteral("lq1"), 0);
  n("W2", QStringLiteral("lq2"), 0);

  model_ = new RecordModel(localRows(s_.station().local, s_.plant().table(process::tables::PP)), c, this);
  model_->setReadOnly(s_.g().viewOnly());
  model_->refused = [this](const QString& m) {
    s_.dialogs().stop(m + QStringLiteral("\n") + process::bands::kRule, QStringLiteral("표면수/입도율입력"));
  };
  // Returns the refusal text, empty to accept. Both bounds are inclusive: 99.99 passes and 100 is
  // refused, except in the lq fields, which go up to 999. An emptied number cell arrives here as 0
  // and passes.
  model_->validate = [this](int row, const QString& field, const QVariant& v) -> QString {
    if (field != QLatin1String("time")) {
      const double d = v.toDouble();
      const double top = field.startsWith(QLatin1String("lq")) ? 999 : 99.99;
      return d < 0 || d > top ? QStringLiteral("값은 0에서 %1 사이로 입력하세요").arg(top) : QString();
    }
    return s_.checkBandTime(row, v.toString().trimmed());
  };
  grid4_ = new RecordGrid;
  grid4_->setObjectName(QStringLiteral("Grid4"));
  grid4_->setModel(model_);
  grid4_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid4_->horizontalHeader()->setDefaultSectionSize(52);
  connect(grid4_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    guardedAction(QStringLiteral("표면수입력"), [this, col] {
      // These columns are the time, ejg2s2 and ejs1g2; a click on them ends here.
      if (col == 0 || col == 10 || col == 13) return;
      표면수입력(window(), model_->columns()[size_t(col)].field);
    });
  });

  using S = GroupHeader::Span;
  // Each span gives its caption, first column, last column and line. Inserting a column above
  // means renumbering the spans after it.
  groups_ = new GroupHeader(
      grid4_,
      {S{QStringLiteral("표면수(%) 입력"), 1, 5, 0}, S{QStringLiteral("통과율 입력(%)"), 6, 11, 0},
       S{QStringLiteral("잔류율 입력(%)"), 12, 17, 0}, S{QStringLiteral("회수수"), 18, 19, 0},
       S{QStringLiteral("물비"), 20, 21, 0}, S{QStringLiteral("골 재"), 1, 2, 1}, S{QStringLiteral("모  래"), 3, 5, 1},
       S{QStringLiteral("G1속"), 6, 8, 1}, S{QStringLiteral("G2속"), 9, 11, 1}, S{QStringLiteral("S1속"), 12, 13, 1},
       S{QStringLiteral("S2속"), 14, 15, 1}, S{QStringLiteral("S3속"), 16, 17, 1}, S{QStringLiteral("W"), 18, 19, 1},
       S{QStringLiteral("W1 : W2"), 20, 21, 1}, S{QStringLiteral("적용"), 0, 0, 1}},
      2);
  auto* read = new QPushButton(QStringLiteral("표면수읽기"));  // the older form's button had no action either
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(QStringLiteral("첫시간은 0000시로 시작하고 마지막 시간은 2400로 해야 됩니다")));
  lay->addWidget(groups_);
  lay->addWidget(grid4_, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(
      new QLabel(QStringLiteral("표면수,잔류율,통과율의 각각 종류표시를 클릭하면 값을 신규로 생성 합니다 ")));
  foot->addStretch();
  foot->addWidget(read);
  lay->addLayout(foot);
}

// Rereading resets the model, so the grid loses its current cell and selection.
void BandsPage::refresh() { model_->reload(); }
