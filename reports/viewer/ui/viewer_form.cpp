/*
 * Builds the viewer window and ties its widgets to 일반일보틀, which does the reading, summing and
 * output. The constructor loads the opening days and lays out the widgets; Init has to follow,
 * since the first read happens there. Leaving the end box recomputes the totals and the opening
 * kind, while a kind button rebuilds only the rows over the last period. Both paths end in
 * showResult, which sets grid, chart and totals row from the frame's current view. The current
 * record lives in the station's now_recno: the frame writes it, and each move made here is
 * followed by highlightMoved.
 */
#include "reports/viewer/ui/viewer_form.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <cmath>

#include "app/print/layout_folder.h"
#include "app/print/value_format.h"
#include "app/station.h"
#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/controls/widgets/period_boxes.h"
#include "app/ui/start/action_guard.h"
#include "reports/forms/truck_detail_report.h"
#include "reports/frame/chart_settings.h"
#include "reports/ui/approval_dialog.h"
#include "reports/ui/grid_totals_row.h"
#include "reports/ui/report_grid_model.h"
#include "reports/ui/volume_chart.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
const QString kBoxMask = QStringLiteral("#,##0.00");
const QString kTripChart = QStringLiteral("GRDBF\\GRAPH1");
const QString kMixChart = QStringLiteral("GRDBF\\GRAPH2");

// NoFocus also means that a click on a total cannot take the focus from the end box and set off a
// recompute.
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
  b->setMinimumHeight(32);
  return b;
}

// A total group: "총합계:", "사급:", "관급:" with "㎥", and "물차:".
QGroupBox* group(const QString& title, QLineEdit* all, QLineEdit* priv, QLineEdit* pub, QLineEdit* water,
                 QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  auto* grid = new QGridLayout(box);
  int row = 0;
  for (auto [label, edit] : {std::pair{S("총합계:"), all}, std::pair{S("사급:"), priv}, std::pair{S("관급:"), pub}}) {
    grid->addWidget(new QLabel(label, box), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(S("㎥"), box), row, 2);
    ++row;
  }
  grid->addWidget(new QLabel(S("물차:"), box), row, 0);
  grid->addWidget(water, row, 1);
  return box;
}

// The larger chart window of a double-click.
void showLargeChart(const QString& text, const 차트설정& look, QWidget* parent) {
  // The dialog is shown without blocking and nobody keeps its pointer, so it deletes itself on
  // closing.
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(look.제목.isEmpty() ? S("차트") : look.제목);
  auto* layout = new QVBoxLayout(dialog);
  auto* chart = new VolumeChartView(dialog);
  chart->setData(text, look);
  layout->addWidget(chart);
  dialog->resize(1000, 640);
  dialog->show();
}

}  // namespace

ViewerForm::ViewerForm(ReportEnvironment& env, QWidget* parent)
    : QWidget(parent, Qt::Window), env_(env), source_(env.makeSource()) {
  // The frame holds a reference to *source_, so the source is made first; being declared first as
  // well, it is destroyed after the frame.
  frame_ = std::make_unique<일반일보틀>(env_.station(), *source_);
  setObjectName(일반일보틀::kFormName);
  setWindowTitle(S("일보인쇄"));
  setWindowModality(Qt::ApplicationModal);
  resize(1240, 800);
  openLargeChart = [this](const QString& text, const 차트설정& look) { showLargeChart(text, look, this); };
  // Load comes before build, which fills the date boxes from the frame's days.
  frame_->Load();
  build();
}

ViewerForm::~ViewerForm() = default;

void ViewerForm::act(const QString& what, const std::function<void()>& body) { guardedAction(what, body); }

void ViewerForm::onRightClick(QWidget* w, const std::function<void()>& body) {
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(w, &QWidget::customContextMenuRequested, this, [this, body] { act(S("rview"), body); });
}

void ViewerForm::build() {
  Station& s = env_.station();
  auto* layout = new QVBoxLayout(this);
  label1 = new QLabel(this);
  label1->setObjectName(S("label1"));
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
  시작일자 = new gi_form::날짜상자(s.clock, true, this);
  시작일자->setObjectName(S("시작일자"));
  종료일자 = new gi_form::날짜상자(s.clock, true, this);
  종료일자->setObjectName(S("종료일자"));
  시작일자->setValue(frame_->시작일());
  종료일자->setValue(frame_->끝일());
  // Leaving the end box recomputes; the start box alone changes nothing.
  종료일자->onFocusLost = [this] { act(S("종료일자"), [this] { recompute(); }); };
  period->addWidget(new QLabel(S("시작일자"), this), 0, 0);
  period->addWidget(시작일자, 0, 1);
  period->addWidget(new QLabel(S("종료일자"), this), 1, 0);
  period->addWidget(종료일자, 1, 1);
  period->addWidget(new QLabel(S("차번호"), this), 2, 0);
  검색차번호 = new QLineEdit(this);
  검색차번호->setObjectName(S("검색차번호"));
  검색차번호->setMaximumWidth(90);
  검색차번호->installEventFilter(this);
  period->addWidget(검색차번호, 2, 1);
  top->addStretch(1);

  총합계 = totalBox(S("총합계"), this);
  사급 = totalBox(S("사급"), this);
  관급 = totalBox(S("관급"), this);
  물차 = totalBox(S("물차"), this);
  월총합계 = totalBox(S("월총합계"), this);
  월사급 = totalBox(S("월사급"), this);
  월관급 = totalBox(S("월관급"), this);
  월물차 = totalBox(S("월물차"), this);
  top->addWidget(group({}, 총합계, 사급, 관급, 물차, this));
  top->addWidget(group(S("월계"), 월총합계, 월사급, 월관급, 월물차, this));

  auto* kinds = new QHBoxLayout;
  layout->addLayout(kinds);
  // A kind without a caption gets no button, so kindButton returns null for it.
  for (const 보기종류::정의& k : 보기종류::전부()) {
    if (k.단추.isEmpty()) continue;
    QPushButton* b = button(QStringLiteral("kind%1").arg(k.번호), k.단추, this);
    buttons_[k.번호] = b;
    kinds->addWidget(b);
    const int kind = k.번호;
    connect(b, &QPushButton::clicked, this, [this, kind] { act(S("rview.kind"), [this, kind] { showKind(kind); }); });
  }

  Grid1 = new QTableView(this);
  Grid1->setObjectName(S("Grid1"));
  model_ = new ReportGridModel(s.g.now_recno, Grid1);
  Grid1->setModel(model_);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 6);
  Grid1->installEventFilter(this);
  auto* gridRow = new QHBoxLayout;
  gridRow_ = gridRow;
  gridRow->addWidget(Grid1, 1);
  규격차트 = new VolumeChartView(this);
  규격차트->setObjectName(S("규격차트"));
  차량차트 = new VolumeChartView(this);
  차량차트->setObjectName(S("차량차트"));
  차량차트->setValueTitle(S("회"));
  for (VolumeChartView* c : {규격차트, 차량차트}) {
    c->setVisible(false);
    // A graphics view gets its mouse events on the viewport, so a filter on the chart itself would
    // miss the double-click.
    c->viewport()->installEventFilter(this);
    gridRow->addWidget(c, 1);
  }
  layout->addLayout(gridRow, 1);
  합계행 = new GridTotalsRow(Grid1, this);
  합계행->setObjectName(S("합계행"));
  합계행->setVisible(false);
  layout->addWidget(합계행);

  auto* bar = new QHBoxLayout;
  layout->addLayout(bar);
  인쇄 = button(S("인쇄"), S("인쇄"), this);
  chk미리보기 = new QCheckBox(S("미리보기"), this);
  chk미리보기->setObjectName(S("chk미리보기"));
  chk미리보기->setChecked(true);
  결재난 = button(S("결재난"), S("결재난 수정"), this);
  엑셀출력 = button(S("엑셀출력"), S("엑셀출력"), this);
  종료 = button(S("종료"), QString(), this);
  종료->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  종료->setIconSize(QSize(24, 24));
  종료->setToolTip(S("출하관리 프로그램을 끝냄니다."));
  bar->addWidget(인쇄);
  bar->addWidget(chk미리보기);
  bar->addWidget(결재난);
  bar->addWidget(엑셀출력);
  bar->addWidget(new QLabel(S("엑셀출력은 우선 해당작업을 먼저 클릭한후 하세요"), this));
  bar->addStretch(1);
  bar->addWidget(종료);

  // Connected after setModel, because setting a model gives the view a new selection model and
  // would drop this connection. An invalid index means that no cell is current any more; that
  // moves no record.
  connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (!i.isValid()) return;
    act(S("Grid1"), [this, i] {
      frame_->행이동(i.row());
      model_->highlightMoved();
    });
  });
  connect(인쇄, &QPushButton::clicked, this, [this] {
    act(S("인쇄"), [this] {
      ReportEnvironment::Output out(env_, this);
      frame_->인쇄(chk미리보기->isChecked(), out);
    });
  });
  onRightClick(인쇄, [this] { env_.editLayout(frame_->양식파일()); });
  connect(결재난, &QPushButton::clicked, this, [this] {
    act(S("결재난"), [this] {
      Station& st = env_.station();
      // The key of the kind on screen is set first. The dialog's right-click reads FINAME again at
      // that moment, so it follows any change made while the dialog is open.
      if (const auto* k = 보기종류::찾기(frame_->종류())) st.g.FINAME = k->키;
      ApprovalDialog dialog(frame_->결재(), st.dialogs, this);
      dialog.onRightClick = [this] {
        env_.editLayout(LayoutFolder(env_.station().folder).fileOf(env_.station().g.FINAME));
      };
      if (dialog.ready()) dialog.exec();
    });
  });
  onRightClick(결재난, [this] { frame_->결재난우클릭(); });
  connect(엑셀출력, &QPushButton::clicked, this, [this] { act(S("엑셀출력"), [this] { frame_->엑셀출력(); }); });
  onRightClick(엑셀출력, [this] { frame_->엑셀열기(env_.fileOpener()); });
  connect(종료, &QPushButton::clicked, this, [this] { act(S("종료"), [this] { quit(); }); });

  // Both looks are read once, here, so settings changed later show only in a newly opened window.
  // trips is handed in for the truck chart where the mix chart hands in 규격별기본.
  QString why;
  차트설정표::읽기(s.local, kMixChart, 차트설정표::규격별기본(), &mixLook_, &why);
  차트설정 trips;
  trips.제목 = S("차량별 회전수");
  trips.색 = QColor(21, 101, 192);
  차트설정표::읽기(s.local, kTripChart, trips, &tripLook_, &why);
}

// To be called once after construction: until then the total boxes are blank and the grid has no
// table.
void ViewerForm::Init() {
  frame_->합계계산(시작일자->value(), 종료일자->value());
  showTotals();
  showResult();
}

// The screen is refreshed whatever 합계계산 returns: after a failed read the frame holds zeros and an
// empty result, and these must replace the old figures.
void ViewerForm::recompute() {
  frame_->합계계산(시작일자->value(), 종료일자->value());
  showTotals();
  showResult();
}

// The truck number is handed over first because dis_grid passes it to the kind builder. The period
// is that of the last totals, not what the date boxes hold now.
void ViewerForm::showKind(int kind) {
  frame_->set검색차번호(검색차번호->text());
  frame_->dis_grid(kind);
  showResult();
}

void ViewerForm::showTotals() {
  const 보기합계& t = frame_->합계();
  auto show = [](QLineEdit* box, double v) { box->setText(valueformat::applyNumber(v, kBoxMask)); };
  show(총합계, t.기간총계());
  show(사급, t.기간사급);
  show(관급, t.기간관급);
  show(월총합계, t.월총계());
  show(월사급, t.월사급);
  show(월관급, t.월관급);
  물차->setText(QString::number(t.기간물차));
  월물차->setText(QString::number(t.월물차));
}

// Draws the frame's current view, whichever step produced it. The table is set first, since column
// widths, the room beside a chart and the row selection all depend on its columns and rows.
void ViewerForm::showResult() {
  const 보기종류::결과& view = frame_->보기();
  if (const auto* k = 보기종류::찾기(frame_->종류())) label1->setText(k->제목);
  model_->setTable(frame_->결과(), view.격자);
  const QFontMetrics fm = Grid1->fontMetrics();
  const auto& cols = model_->columns();
  for (size_t c = 0; c < cols.size(); ++c) {
    // The width is counted in digits plus 12 pixels: 10 digits of 8 pixels give 92. In a number
    // column a text 90 pixels wide then asks for 106 and wins; text columns keep 92.
    int width = cols[c].폭 * fm.horizontalAdvance(QLatin1Char('0')) + 12;
    // A figure is never cut: its column widens to its widest text.
    if (!cols[c].숫자.isEmpty())
      for (int r = 0; r < model_->rowCount(); ++r)
        width = std::max(width, fm.horizontalAdvance(model_->index(r, int(c)).data().toString()) + 16);
    Grid1->setColumnWidth(int(c), width);
  }
  // The charts and the totals row belong to the kinds that have them.
  setUpdatesEnabled(false);
  // Both are hidden first, so switching between chart kinds leaves just the new one on screen, as
  // visibleChart expects.
  규격차트->setVisible(false);
  차량차트->setVisible(false);
  if (view.그림 != 보기종류::차트::없음) {
    const bool mix = view.그림 == 보기종류::차트::규격;
    VolumeChartView* chart = mix ? 규격차트 : 차량차트;
    const QString text = mix ? 차트자료::자료문(view.차트항목) : 차트자료::자료문(view.차트항목, 3, 0);
    chart->setData(text, mix ? mixLook_ : tripLook_);
    chart->setVisible(true);
  }
  // Beside a chart the grid keeps the room of all its columns, so every
  // figure of the totals row below stands under its column's heading.
  const bool charted = view.그림 != 보기종류::차트::없음;
  Grid1->setMinimumWidth(charted ? columnsWidth(Grid1) : 0);
  gridRow_->setStretchFactor(Grid1, charted ? 0 : 1);
  const bool totals = !view.합계행.empty();
  합계행->setVisible(totals);
  if (totals) 합계행->setTotals(2, view.합계행);
  setUpdatesEnabled(true);
  if (model_->rowCount() > 0) {
    // Column 0 matters too: Ctrl+P in eventFilter works only there.
    Grid1->setCurrentIndex(model_->index(0, 0));
    Grid1->setFocus();
  }
  // Sets record 1 even for an empty table, where no cell becomes current and the currentChanged
  // handler does not do it.
  frame_->행이동(0);
  model_->highlightMoved();
}

// isHidden asks for the chart's own state; isVisible would be false as long as the window itself
// is not shown, as during Init.
VolumeChartView* ViewerForm::visibleChart() const {
  if (!규격차트->isHidden()) return 규격차트;
  if (!차량차트->isHidden()) return 차량차트;
  return nullptr;
}

QPushButton* ViewerForm::kindButton(int kind) const {
  auto it = buttons_.find(kind);
  return it == buttons_.end() ? nullptr : it->second;
}

void ViewerForm::lookupTruck() {
  // The pick window takes the focus from the box; that is no second leaving.
  if (looking_ || 검색차번호->text().trimmed().isEmpty()) return;
  looking_ = true;
  // Resets the flag on every way out, the failed read included; otherwise the box would never look
  // up again.
  const QScopeGuard done([this] { looking_ = false; });
  QString why;
  if (!frame_->차량목록(&why)) {
    env_.station().dialogs.show(
        {일반일보틀::kReadFailed, 일반일보틀::kTitle, DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return;
  }
  // Only the box is filled; the number reaches the frame when a kind button is pressed.
  검색차번호->setText(차량선택창::차량(env_.station().cursors, env_.pickList(), 검색차번호->text()));
}

void ViewerForm::quit() {
  if (!frame_->종료확인()) return;
  close();
}

bool ViewerForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == 검색차번호 && e->type() == QEvent::FocusOut) {
    act(S("검색차번호"), [this] { lookupTruck(); });
    // False lets the box handle its own loss of focus as well.
    return false;
  }
  if (watched == Grid1 && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // With an empty grid the current column is -1, so the key goes on to the grid as usual.
    if (k->key() == Qt::Key_P && (k->modifiers() & Qt::ControlModifier) && Grid1->currentIndex().column() == 0) {
      act(S("grid_width"), [this] {
        grid_width(std::min(model_->columnCount(), 11), S("1"), Grid1, env_.station().folder,
                   env_.station().dialogs);
      });
      return true;
    }
  }
  if (e->type() == QEvent::MouseButtonDblClick)
    for (VolumeChartView* c : {규격차트, 차량차트})
      if (watched == c->viewport()) {
        // Uses the same arguments as showResult, so the large window repeats the bars beside the
        // grid; the text is built anew from the current view.
        act(S("차트"), [this, c] {
          const bool mix = c == 규격차트;
          const auto& items = frame_->보기().차트항목;
          if (openLargeChart)
            openLargeChart(mix ? 차트자료::자료문(items) : 차트자료::자료문(items, 3, 0), mix ? mixLook_ : tripLook_);
        });
        return true;
      }
  return QWidget::eventFilter(watched, e);
}
