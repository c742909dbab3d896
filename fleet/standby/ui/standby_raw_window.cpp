/*
 * Fills a grid from one of two record sets and writes the edited cells back. load() keeps the rows
 * it read in work_ or cars_, and save() compares the grid with that copy by row index, so the grid
 * must stay in the order load() gave it. Only rows that differ go to the store, after a question,
 * and a successful write ends in a fresh load(). The constructor reads nothing, so the window
 * stays empty until load() runs.
 */
#include "fleet/standby/ui/standby_raw_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

namespace {

// The caller hands the item to setItem, where the table takes ownership and deletes the one it
// replaces on a reload.
QTableWidgetItem* item(const QString& text, bool editable) {
  auto* i = new QTableWidgetItem(text);
  if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

}  // namespace

StandbyRawWindow::StandbyRawWindow(대기환경& env, QWidget* parent, Kind kind)
    : QDialog(parent), env_(env), kind_(kind) {
  setWindowTitle(kind == Kind::WorkRows ? QStringLiteral("CarWork") : QStringLiteral("Car"));
  table_ = new QTableWidget(this);
  table_->verticalHeader()->hide();
  save_ = new QPushButton(QStringLiteral("저장"), this);
  auto* close = new QPushButton(QStringLiteral("닫기"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);
  resize(720, 480);
  connect(save_, &QPushButton::clicked, this, [this] { guardedAction(QStringLiteral("raw.저장"), [&] { save(); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool StandbyRawWindow::load() {
  QString why;
  if (kind_ == Kind::WorkRows) {
    const auto rows = env_.store.작업행(&why);
    if (!rows) {
      env_.station.log.editlog(QStringLiteral("CarWork: ") + why);
      return false;
    }
    // Reached only after a successful read, so a failed reload leaves the former copy and the grid
    // still matching each other.
    work_ = *rows;
    table_->setColumnCount(8);
    table_->setHorizontalHeaderLabels(
        {"plandate", "carno", "drivername", "carstatus", "standbyorder", "tagtime", "daytotal", "monthtotal"});
    table_->setRowCount(int(work_.size()));
    for (int i = 0; i < int(work_.size()); ++i) {
      const 대기작업행& r = work_[size_t(i)];
      table_->setItem(i, 0, item(r.plandate, false));
      table_->setItem(i, 1, item(r.carno, false));
      table_->setItem(i, 2, item(r.drivername, false));
      table_->setItem(i, 3, item(r.carstatus, true));
      table_->setItem(i, 4, item(QString::number(r.standbyorder), true));
      table_->setItem(i, 5, item(r.tagtime, true));
      table_->setItem(i, 6, item(QString::number(r.daytotal), false));
      table_->setItem(i, 7, item(QString::number(r.monthtotal), false));
    }
  } else {
    const auto cars = env_.store.차량(&why);
    if (!cars) {
      env_.station.log.editlog(QStringLiteral("Car: ") + why);
      return false;
    }
    cars_ = *cars;
    table_->setColumnCount(5);
    table_->setHorizontalHeaderLabels({"carno", "drivername", "carindex", "PriorOrder", "idcardno"});
    table_->setRowCount(int(cars_.size()));
    for (int i = 0; i < int(cars_.size()); ++i) {
      const 대기차량& c = cars_[size_t(i)];
      table_->setItem(i, 0, item(c.carno, false));
      table_->setItem(i, 1, item(c.drivername, false));
      // An absent index shows as an empty cell, which save() reads back as nullopt, so an
      // untouched row does not count as changed.
      table_->setItem(i, 2, item(c.carindex ? QString::number(*c.carindex) : QString(), true));
      table_->setItem(i, 3, item(QString::number(c.priororder), true));
      table_->setItem(i, 4, item(c.idcardno, true));
    }
  }
  return true;
}

bool StandbyRawWindow::save() {
  if (env_.refuseViewOnly()) return false;
  // A cell without an item reads as empty text, and blanks typed around a value are dropped before
  // comparing.
  auto text = [this](int r, int c) { return table_->item(r, c) ? table_->item(r, c)->text().trimmed() : QString(); };
  차량대기자료::결과 result;
  if (kind_ == Kind::WorkRows) {
    std::vector<차량대기자료::작업행편집> edits;
    for (int i = 0; i < int(work_.size()); ++i) {
      const 대기작업행& r = work_[size_t(i)];
      // The column numbers follow load(): 4 is the order, 5 the tag time, 3 the status. Moving a
      // column there means changing them here.
      const 차량대기자료::작업행편집 e{r.carno, r.plandate, text(i, 4).toInt(), text(i, 5), text(i, 3)};
      if (e.standbyorder != r.standbyorder || e.tagtime != r.tagtime || e.carstatus != r.carstatus) edits.push_back(e);
    }
    // With no edits the question is skipped; answering no leaves the typed cells in the grid.
    if (edits.empty() || !env_.station.dialogs.yes(kAsk, QStringLiteral("저장"))) return false;
    result = env_.store.작업행수정(edits);
  } else {
    std::vector<차량대기자료::차량편집> edits;
    for (int i = 0; i < int(cars_.size()); ++i) {
      const 대기차량& c = cars_[size_t(i)];
      bool ok = false;
      // ok keeps an empty cell apart from a real zero: "0" gives index 0, while "" gives nullopt.
      const int index = text(i, 2).toInt(&ok);
      const 차량대기자료::차량편집 e{c.carno, ok ? std::optional<int>(index) : std::nullopt, text(i, 3).toInt(),
                                     text(i, 4)};
      if (e.carindex != c.carindex || e.priororder != c.priororder || e.idcardno != c.idcardno) edits.push_back(e);
    }
    if (edits.empty() || !env_.station.dialogs.yes(kAsk, QStringLiteral("저장"))) return false;
    result = env_.store.차량수정(edits);
  }
  if (!env_.report(result, QStringLiteral("raw.저장"))) return false;
  // Reading again renews the copy, so the next save compares with the stored values instead of the
  // old ones.
  return load();
}
