/*
 * The common window of the report forms: period boxes, totals, grid and button bar around one 일보틀,
 * which does the reading, printing and exporting. The constructor loads the frame and builds the
 * controls but reads no figures; Init() does that with the two dates and then calls showResult(),
 * and the end-date box can trigger it again. Selecting a grid row moves the frame to the same row.
 * User actions run through act(), which passes them to guardedAction under a name.
 */
#include "reports/ui/report_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "app/print/layout_folder.h"
#include "app/print/value_format.h"
#include "app/station.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/start/action_guard.h"
#include "reports/ui/approval_dialog.h"

namespace {

QLineEdit* totalBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignRight);
  box->setMinimumWidth(110);
  return box;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setMinimumHeight(34);
  return b;
}

}  // namespace

ReportForm::ReportForm(ReportEnvironment& env, std::unique_ptr<일보> report, Options options, QWidget* parent)
    : QWidget(parent, Qt::Window),
      env_(env),
      source_(env.makeSource()),
      report_(std::move(report)),
      options_(std::move(options)) {
  // The frame is given references to the source and the report, so both must be in place before it
  // is made and outlive its use.
  frame_ = std::make_unique<일보틀>(env_.station(), *source_, *report_);
  setObjectName(report_->양식명());
  setWindowTitle(QStringLiteral("일보인쇄"));
  setWindowModality(Qt::ApplicationModal);
  // Without the close box the title bar keeps only the title and the minimize button; closeEvent()
  // refuses the other ways of closing.
  if (!options_.closeBox)
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
  // Room for the widest grids (fourteen columns with their totals row), as
  // far as the screen goes.
  resize(QSize(1500, 900).boundedTo(screen()->availableGeometry().size() - QSize(20, 60)));
  // 1. Load: the console is switched off by the opener; the working date.
  frame_->Load();
  // 2. The controls; the build (3.) follows when the form is complete.
  build();
}

ReportForm::~ReportForm() = default;

void ReportForm::act(const QString& what, const std::function<void()>& body) { guardedAction(what, body); }

// With this policy Qt sends a signal in place of a context menu, so a right-click runs the body
// and leaves the button's clicked action alone.
void ReportForm::onRightClick(QWidget* w, const std::function<void()>& body) {
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(w, &QWidget::customContextMenuRequested, this, [this, body] { act(QStringLiteral("일보인쇄"), body); });
}

void ReportForm::build() {
  Station& s = env_.station();
  auto* layout = new QVBoxLayout(this);
  label1 = new QLabel(options_.title, this);
  label1->setObjectName(QStringLiteral("label1"));
  label1->setAlignment(Qt::AlignCenter);
  QFont tf = label1->font();
  tf.setPointSizeF(tf.pointSizeF() * 1.8);
  tf.setBold(true);
  label1->setFont(tf);
  layout->addWidget(label1);

  auto* top = new QHBoxLayout;
  layout->addLayout(top);
  auto* period = new QGridLayout;
  top->addLayout(period);
  시작일자1 = new gi_form::시작일자(s.g, s.clock, this);
  // The end-date box is handed Init() as its callback, so the report is rebuilt from there; the
  // start-date box gets none.
  끝일자1 = new gi_form::끝일자(
      s.g, [this] { act(QStringLiteral("끝일자"), [this] { Init(); }); }, s.clock, this);
  period->addWidget(new QLabel(QStringLiteral("시작일자"), this), 0, 0);
  period->addWidget(시작일자1, 0, 1);
  period->addWidget(new QLabel(QStringLiteral("종료일자"), this), 1, 0);
  period->addWidget(끝일자1, 1, 1);
  extras_ = new QHBoxLayout;
  top->addLayout(extras_);
  // The stretch keeps the period and extras_, which is left empty here, at the left and pushes the
  // totals to the right edge.
  top->addStretch(1);

  auto* totals = new QGridLayout;
  top->addLayout(totals);
  const QStringList heads{QStringLiteral("관수"), QStringLiteral("민수"), QStringLiteral("총계")};
  for (int c = 0; c < 3; ++c) {
    auto* h = new QLabel(heads.at(c), this);
    h->setAlignment(Qt::AlignCenter);
    totals->addWidget(h, 0, c + 1);
  }
  totals->addWidget(new QLabel(QStringLiteral("총출하량"), this), 1, 0);
  totals->addWidget(new QLabel(QStringLiteral("당월출하량"), this), 2, 0);
  관수_총출하량 = totalBox(QStringLiteral("관수_총출하량"), this);
  민수_총출하량 = totalBox(QStringLiteral("민수_총출하량"), this);
  총계_총출하량 = totalBox(QStringLiteral("총계_총출하량"), this);
  관수_금월출하량 = totalBox(QStringLiteral("관수_금월출하량"), this);
  민수_금월출하량 = totalBox(QStringLiteral("민수_금월출하량"), this);
  총계_금월출하량 = totalBox(QStringLiteral("총계_금월출하량"), this);
  totals->addWidget(관수_총출하량, 1, 1);
  totals->addWidget(민수_총출하량, 1, 2);
  totals->addWidget(총계_총출하량, 1, 3);
  totals->addWidget(관수_금월출하량, 2, 1);
  totals->addWidget(민수_금월출하량, 2, 2);
  totals->addWidget(총계_금월출하량, 2, 3);

  grid1 = new QTableView(this);
  grid1->setObjectName(QStringLiteral("grid1"));
  model_ = new ReportGridModel(s.g.now_recno, grid1);
  if (options_.bold) {
    QFont bold = grid1->font();
    bold.setBold(true);
    grid1->setFont(bold);
    grid1->horizontalHeader()->setFont(bold);
  }
  grid1->setModel(model_);
  grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  grid1->verticalHeader()->setDefaultSectionSize(grid1->fontMetrics().height() + 6);
  grid1->installEventFilter(this);
  gridRow_ = new QHBoxLayout;
  gridRow_->addWidget(grid1, 1);
  auto* gridColumn = new QVBoxLayout;
  gridColumn->addLayout(gridRow_, 1);
  belowGrid_ = new QVBoxLayout;
  gridColumn->addLayout(belowGrid_);
  layout->addLayout(gridColumn, 1);

  auto* bar = new QHBoxLayout;
  layout->addLayout(bar);
  인쇄 = button(QStringLiteral("인쇄"), QStringLiteral("인쇄"), this);
  결재난 = button(QStringLiteral("결재난"), QStringLiteral("결재난"), this);
  엑셀출력 = button(QStringLiteral("엑셀출력"), QStringLiteral("엑셀출력"), this);
  인쇄설정 = button(QStringLiteral("인쇄설정"), QStringLiteral("인쇄설정"), this);
  인쇄설정->setToolTip(QStringLiteral("인쇄작업을 합니다"));
  chk미리보기 = new QCheckBox(QStringLiteral("미리보기"), this);
  chk미리보기->setObjectName(QStringLiteral("chk미리보기"));
  // Preview is on from the start, so "인쇄" opens the preview until the operator clears the box.
  chk미리보기->setChecked(true);
  종료 = button(QStringLiteral("종료"), QString(), this);
  종료->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  종료->setIconSize(QSize(24, 24));
  종료->setToolTip(QStringLiteral("출하관리 프로그램을 끝냄니다."));
  for (QWidget* w : std::initializer_list<QWidget*>{인쇄, chk미리보기, 결재난, 엑셀출력, 인쇄설정}) bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(종료);

  // This connection has to follow setModel(), which gives the view a new selection model. The
  // frame moves first and the highlight is redrawn after it. An invalid index, as when the grid
  // loses its current cell, is passed over.
  connect(grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (!i.isValid()) return;
    act(QStringLiteral("grid1"), [this, i] {
      frame_->행이동(i.row());
      model_->highlightMoved();
    });
  });
  connect(인쇄, &QPushButton::clicked, this, [this] {
    act(QStringLiteral("인쇄"), [this] {
      ReportEnvironment::Output out(env_, this);
      frame_->인쇄(chk미리보기->isChecked(), out);
    });
  });
  onRightClick(인쇄, [this] { env_.editLayout(frame_->양식파일()); });
  connect(결재난, &QPushButton::clicked, this, [this] {
    act(QStringLiteral("결재난"), [this] {
      // FINAME is set to this report's key before the dialog is made, because the dialog edits the
      // row of the current key and its right-click looks up the layout file by FINAME.
      env_.station().g.FINAME = frame_->보고().키();
      ApprovalDialog dialog(frame_->결재(), env_.station().dialogs, this);
      dialog.onRightClick = [this] {
        env_.editLayout(LayoutFolder(env_.station().folder).fileOf(env_.station().g.FINAME));
      };
      if (dialog.ready()) dialog.exec();
    });
  });
  onRightClick(결재난, [this] { frame_->결재난우클릭(); });
  connect(엑셀출력, &QPushButton::clicked, this,
          [this] { act(QStringLiteral("엑셀출력"), [this] { frame_->엑셀출력(env_.fileOpener()); }); });
  connect(인쇄설정, &QPushButton::clicked, this,
          [this] { act(QStringLiteral("인쇄설정"), [this] { env_.pageSetup(this); }); });
  connect(종료, &QPushButton::clicked, this, [this] { act(QStringLiteral("종료"), [this] { quit(); }); });
}

// beforeBuild() runs before the dates are read from their boxes, so whatever it changes there
// still counts for this build.
void ReportForm::Init() {
  beforeBuild();
  frame_->Init(시작일자1->Dpk1->value(), 끝일자1->Dpk1->value());
  showResult();
}

// Fills the window from the frame's latest result. The model gets its table before the widths are
// worked out, since they are measured on the model's own cells, and afterResult() comes last, when
// totals, grid and current row are in place.
void ReportForm::showResult() {
  const 송장집계결과& t = frame_->집계();
  auto show = [](QLineEdit* box, double v) { box->setText(valueformat::applyNumber(v, QStringLiteral("#,##0.00"))); };
  show(관수_총출하량, t.기간합계.관수량);
  show(민수_총출하량, t.기간합계.민수량);
  show(총계_총출하량, t.기간합계.총계());
  show(관수_금월출하량, t.당월합계.관수량);
  show(민수_금월출하량, t.당월합계.민수량);
  show(총계_금월출하량, t.당월합계.총계());
  model_->setTable(frame_->결과(), frame_->보고().격자());
  const QFontMetrics fm = grid1->fontMetrics();
  const auto cols = model_->columns();
  for (size_t c = 0; c < cols.size(); ++c) {
    // A column of 폭 10 with a "0" 8 pixels wide starts at 10 * 8 + 12 = 92. If the text of its
    // largest figure measures 90, the column becomes 90 + 16 = 106; a text of 70 would leave it at
    // 92.
    int width = cols[c].폭 * fm.horizontalAdvance(QLatin1Char('0')) + 12;
    // A figure is never cut: its column widens to the largest value's text.
    if (!cols[c].숫자.isEmpty()) {
      // The row is chosen by size without sign, so -12,000 wins over 9,000, and its displayed
      // text, sign included, is then measured. Starting from -1 lets a column of zeros pick its
      // first row, while an empty table picks none.
      int widest = -1;
      double most = 0;
      for (int r = 0; r < model_->rowCount(); ++r) {
        const double v = std::abs(model_->index(r, int(c)).data(Qt::EditRole).toDouble());
        if (widest < 0 || v > most) widest = r, most = v;
      }
      if (widest >= 0)
        width = std::max(width, fm.horizontalAdvance(model_->index(widest, int(c)).data().toString()) + 16);
    }
    grid1->setColumnWidth(int(c), width);
  }
  // After each build the first row is current.
  if (model_->rowCount() > 0) grid1->setCurrentIndex(model_->index(0, 0));
  // The frame is moved outright and not only through the selection signal, so it is told row 0
  // even when the table is empty and no cell became current.
  frame_->행이동(0);
  model_->highlightMoved();
  afterResult();
}

void ReportForm::quit() {
  if (!frame_->종료확인()) return;
  // The flag must be set before close(), which calls closeEvent() at once; without it a form with
  // no close box would refuse its own quit button.
  quitting_ = true;
  close();
}

// For a form without a close box this also stops closing from the keyboard or the window system. A
// form with one closes from there without passing through 종료확인(), which only quit() asks.
void ReportForm::closeEvent(QCloseEvent* e) {
  // Without a close box the form leaves only through the quit button.
  if (!options_.closeBox && !quitting_) {
    e->ignore();
    return;
  }
  QWidget::closeEvent(e);
}

bool ReportForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Ctrl+P opens the column-width tool only while the current cell is in the first column. With
    // no current cell the column is -1, so the key goes on to the grid as usual. Returning true
    // keeps a handled key from reaching the grid as well.
    if (k->key() == Qt::Key_P && (k->modifiers() & Qt::ControlModifier) && grid1->currentIndex().column() == 0) {
      act(QStringLiteral("grid_width"), [this] {
        grid_width(model_->columnCount(), QStringLiteral("1"), grid1, env_.station().folder, env_.station().dialogs);
      });
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}
