/*
 * Lists the working date's credits and saves the credit of the selected truck. listSetup reads the
 * work-day rows, takes the month sums from 가탕목록, writes both to the local working copy and fills
 * the table from the records it reads back. Table rows, copy_ and recnos_ share one index, which
 * rowChanged and save depend on, so none of them may be sorted or shortened alone. After a save
 * only the affected row is adjusted; the list is not read again.
 */
#include "fleet/standby/ui/credited_trips_form.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "fleet/standby/standby_views.h"

namespace {

const QString kBusyCaption = QStringLiteral("차량 가탕 정리중...");
const QString kIdleCaption = QStringLiteral("레미콘 출하 관리");

LocalField c(const char* name, int width) { return {QString::fromUtf8(name), LocalType::Char, width, 0}; }
LocalField n(const char* name, int width) { return {QString::fromUtf8(name), LocalType::Numeric, width, 0}; }

// Clearing the editable flag leaves the credit box as the one place to type, so a change has to
// pass through save.
QTableWidgetItem* readOnly(const QString& text, bool right = false) {
  auto* i = new QTableWidgetItem(text);
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  if (right) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return i;
}

}  // namespace

// The column names are also the keys of the maps that listSetup fills and that rowChanged and save
// read, so a renamed column must change in all of them. The definition is built once, on the first
// call.
const LocalTableDef& CreditedTripsForm::copyDefinition() {
  static const LocalTableDef def{
      kCopy,
      {c("carno", 4), c("drivername", 20), c("plandate", 10), c("carstatus", 2), n("standbyorder", 3), n("daytotal", 3),
       n("dayreal", 3), n("dayadjust", 3), n("monthtotal", 4), n("yeartotal", 5), n("monthadjus", 4)},
      0};
  return def;
}

CreditedTripsForm::CreditedTripsForm(대기환경& env, QWidget* parent) : QDialog(parent), env_(env) {
  setObjectName(QStringLiteral("adjust"));
  setWindowTitle(QStringLiteral("가탕 현황"));
  setModal(true);
  setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                 ~Qt::WindowCloseButtonHint);
  // The destructor enables the host again, so the host stays disabled for as long as this object
  // exists, not just while it is visible. A caller that keeps a closed form alive keeps the host
  // locked.
  if (env_.host) env_.host->setHostEnabled(false);
  auto* heading = new QLabel(QStringLiteral("가탕 현황"), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  heading->setFont(f);
  list_ = new QTableWidget(0, 4, this);
  list_->setHorizontalHeaderLabels(
      {QStringLiteral("차번"), QStringLiteral("이름"), QStringLiteral("일계"), QStringLiteral("월계")});
  list_->verticalHeader()->hide();
  const int widths[] = {60, 90, 52, 52};
  for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  car_ = new QLineEdit(this);
  car_->setEnabled(false);
  name_ = new QLineEdit(this);
  name_->setEnabled(false);
  credit_ = new QLineEdit(this);
  // Takes nothing or up to three digits, which fits the three-digit dayadjust column; a minus sign
  // cannot be typed.
  credit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), credit_));
  month_ = new QLineEdit(this);
  month_->setEnabled(false);
  save_ = new QPushButton(QStringLiteral("수정저장"), this);
  auto* quit = new QPushButton(QStringLiteral("끝"), this);
  quit->setToolTip(QStringLiteral("출하관리 프로그램을 끝냄니다."));
  auto* boxes = new QGridLayout;
  const QStringList labels{QStringLiteral("차번호"), QStringLiteral("이  름"), QStringLiteral("가 탕"),
                           QStringLiteral("월 계")};
  const QList<QLineEdit*> edits{car_, name_, credit_, month_};
  for (int i = 0; i < 4; ++i) {
    boxes->addWidget(new QLabel(labels.at(i), this), i, 0);
    boxes->addWidget(edits.at(i), i, 1);
  }
  boxes->addWidget(save_, 4, 1);
  boxes->setRowStretch(5, 1);
  boxes->addWidget(quit, 6, 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(list_, 2);
  middle->addLayout(boxes, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(middle);
  resize(600, 460);
  connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { rowChanged(row); });
  connect(save_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("adjust.수정저장"), [&] { save(); }); });
  connect(quit, &QPushButton::clicked, this, &QDialog::accept);
  // 0 means that no row is selected yet; rowChanged stores the row number counted from 1.
  env_.station.g.WA_RECNO = 0;
  // Runs last because it fills the list and the boxes created above.
  guardedAction(QStringLiteral("adjust.목록"), [&] { listSetup(); });
}

CreditedTripsForm::~CreditedTripsForm() {
  if (env_.host) env_.host->setHostEnabled(true);
}

bool CreditedTripsForm::listSetup() {
  QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
  if (main) main->setWindowTitle(kBusyCaption);
  // Puts the title back on every way out, the early returns included. It does so only while the
  // busy caption is still showing, so a title set by someone else in the meantime survives.
  auto restore = qScopeGuard([main] {
    if (main && main->windowTitle() == kBusyCaption) main->setWindowTitle(kIdleCaption);
  });
  QString why;
  // Reads every date, not just the working date, because the month sums need the earlier days of
  // the month.
  const auto rows = env_.store.작업행(&why);
  if (!rows) {
    env_.station.log.editlog(QStringLiteral("adjust: ") + why);
    return false;
  }
  std::vector<QVariantMap> copy;
  for (const 대기보기::가탕행& line : 대기보기::가탕목록(*rows, env_.planDate())) {
    const 대기작업행& r = line.row;
    copy.push_back({{"carno", r.carno},
                    {"drivername", r.drivername},
                    {"plandate", r.plandate},
                    {"carstatus", r.carstatus},
                    {"standbyorder", r.standbyorder},
                    {"daytotal", r.daytotal},
                    {"dayreal", r.dayreal},
                    {"dayadjust", r.dayadjust},
                    {"monthtotal", r.monthtotal},
                    {"yeartotal", r.yeartotal},
                    {"monthadjus", line.monthadjus}});
  }
  LocalStore& local = env_.station.local;
  if (!local.create(copyDefinition(), &why)) {
    env_.station.log.editlog(QStringLiteral("adjust CarWork0: ") + why);
    return false;
  }
  LocalTable t = local.table(kCopy, &why);
  if (!t.valid() || !t.replaceAll(copy, &why)) {
    env_.station.log.editlog(QStringLiteral("adjust CarWork0: ") + why);
    return false;
  }
  // recnos_[i] must name the stored record of copy_[i]: save uses it to write a changed row back.
  recnos_ = t.recnos();
  copy_ = t.records();
  // Holds back currentCellChanged until the function returns, so rowChanged does not run while the
  // table is half filled. The selection of the first row is silent too, which is why rowChanged(0)
  // is called directly below.
  const QSignalBlocker block(list_);
  list_->setRowCount(int(copy_.size()));
  for (int i = 0; i < int(copy_.size()); ++i) {
    const QVariantMap& m = copy_[size_t(i)];
    list_->setItem(i, 0, readOnly(m.value("carno").toString().trimmed()));
    list_->setItem(i, 1, readOnly(m.value("drivername").toString().trimmed()));
    list_->setItem(i, 2, readOnly(QString::number(m.value("dayadjust").toInt()), true));
    list_->setItem(i, 3, readOnly(QString::number(m.value("monthadjus").toInt()), true));
  }
  if (!copy_.empty()) {
    list_->setCurrentCell(0, 0);
    rowChanged(0);
  }
  return true;
}

void CreditedTripsForm::rowChanged(int row) {
  // Qt reports row -1 when the table loses its current cell; the boxes then keep their last
  // contents.
  if (row < 0 || row >= int(copy_.size())) return;
  env_.station.g.WA_RECNO = row + 1;
  const QVariantMap& m = copy_[size_t(row)];
  car_->setText(m.value("carno").toString().trimmed());
  name_->setText(m.value("drivername").toString().trimmed());
  credit_->setText(QString::number(m.value("dayadjust").toInt()));
  month_->setText(QString::number(m.value("monthadjus").toInt()));
  list_->setFocus();
}

// Writes the database first and then brings the copy, the table and the month box in line with it.
// When the store finds nothing to change or report returns false, the displayed values stay as
// they were.
bool CreditedTripsForm::save() {
  if (env_.refuseViewOnly()) return false;
  const int row = list_->currentRow();
  // An empty box counts as a credit of 0.
  const int credit = credit_->text().toInt();
  const 차량대기자료::결과 r = env_.store.가탕저장(car_->text(), env_.planDate(), credit);
  if (r.kind == 차량대기자료::결과::종류::Nothing) {
    env_.station.dialogs.show({r.message, QString(), DialogService::Icon::None});
    return false;
  }
  if (!env_.report(r, objectName())) return false;
  if (row >= 0 && row < int(copy_.size())) {
    QVariantMap& m = copy_[size_t(row)];
    // The month sum moves by the change, not by the new credit. Raising a credit from 1 to 3 gives
    // a delta of 2, so a month sum of 5 becomes 7; with 4 real trips the day total becomes 4 + 3 =
    // 7.
    m["monthadjus"] = m.value("monthadjus").toInt() + r.delta;
    m["dayadjust"] = credit;
    m["daytotal"] = m.value("dayreal").toInt() + credit;
    QString why;
    // The database already holds the new credit at this point, so a failure of the local copy is
    // only logged and the save still counts as done.
    LocalTable t = env_.station.local.table(kCopy, &why);
    if (!t.valid() || !t.update(recnos_[size_t(row)], m, &why))
      env_.station.log.editlog(QStringLiteral("adjust CarWork0: ") + why);
    list_->item(row, 2)->setText(QString::number(credit));
    list_->item(row, 3)->setText(QString::number(m.value("monthadjus").toInt()));
    month_->setText(QString::number(m.value("monthadjus").toInt()));
  }
  env_.station.dialogs.show(
      {QStringLiteral("수정 저장되었습니다."), QStringLiteral("확인"), DialogService::Icon::None});
  return true;
}
