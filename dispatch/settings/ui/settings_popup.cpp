/*
 * Runs the settings popup and the one-row grid of station settings that opens from it. The popup
 * builds its boxes and buttons from lists, and the boxes read and write the record by themselves.
 * It holds back the console's poll from construction until closing(), which the close event and
 * the destructor both call and which works once. The grid writes a cell as soon as it is edited,
 * puts the stored text back when the write is refused, and calls 닫기 on its table when it ends.
 */
#include "dispatch/settings/ui/settings_popup.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/core/text.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "dispatch/settings/ui/ticket_settings_pages.h"

// ---------------------------------------------------------- station table

StationTableDialog::StationTableDialog(Station& station, QWidget* parent)
    : QDialog(parent), s_(station), table_(station.local) {
  setWindowTitle(QStringLiteral("etc"));
  setObjectName(QStringLiteral("etc"));
  const std::vector<역설정표::칸> cells = 역설정표::칸들();
  grid_ = new QTableWidget(1, int(cells.size()), this);
  grid_->setObjectName(QStringLiteral("etcGrid"));
  QString why;
  const QVariantMap record = table_.읽기(&why);
  filling_ = true;
  for (int c = 0; c < int(cells.size()); ++c) {
    grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(cells[size_t(c)].field));
    auto* item = new QTableWidgetItem(record.value(cells[size_t(c)].field).toString());
    // The field name travels with the cell, and cellEdited reads it from here instead of working
    // it out from the column.
    item->setData(Qt::UserRole, cells[size_t(c)].field);
    if (!cells[size_t(c)].editable) {
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      item->setBackground(QColor(224, 224, 224));
      item->setToolTip(QStringLiteral("이 설정은 설치 설정에서만 바꿀 수 있습니다"));
    }
    grid_->setItem(0, c, item);
  }
  filling_ = false;
  if (!why.isEmpty()) s_.dialogs.stop(QStringLiteral("madbf\\etc: ") + why);
  // Connected after the row is filled, and quiet while filling_ is set, so text set by the program
  // is not taken for an edit.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) guardedAction(QStringLiteral("etc"), [this, item] { cellEdited(item); });
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  resize(900, 120);
}

void StationTableDialog::cellEdited(QTableWidgetItem* item) {
  const QString field = item->data(Qt::UserRole).toString();
  QString why;
  const bool viewOnly = s_.g.viewOnly();
  if (viewOnly) s_.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
  // On a view-only station the test stops before 쓰기, so nothing is written and why stays empty:
  // the user gets the first message and not the second as well. Both refusals then go on to
  // restore the cell.
  if (viewOnly || !table_.쓰기(field, item->text(), &why)) {
    if (!why.isEmpty()) s_.dialogs.stop(QStringLiteral("설정을 저장하지 못했습니다.\n") + why);
    // setText raises itemChanged again. Without the flag the restored text would come back into
    // cellEdited as a new edit.
    filling_ = true;
    item->setText(table_.읽기(&why).value(field).toString());
    filling_ = false;
  }
}

// Accepting, rejecting and closing a QDialog all end in done, so 닫기 runs whichever way the grid is
// left. A failure there is logged and the dialog still closes.
void StationTableDialog::done(int r) {
  guardedAction(QStringLiteral("etc"), [this] {
    QString why;
    if (!table_.닫기(s_.g, &why)) s_.log.editlog(QStringLiteral("madbf\\etc: ") + why);
  });
  QDialog::done(r);
}

// ------------------------------------------------------------------ popup

SettingsPopup::SettingsPopup(Station& station, QWidget* parent) : QWidget(parent, Qt::Window), s_(station) {
  setObjectName(QStringLiteral("설정메뉴"));
  setWindowTitle(QStringLiteral("설정"));
  // The hold lives in an optional so that closing() can release it before the popup itself is
  // destroyed.
  pollHold_.emplace(s_.g.poll_hold);

  auto* items = new QGridLayout;
  int row = 0;
  for (const 송장설정기록::항목& item : 송장설정기록::송장항목()) {
    auto* box = new HochingBox(s_, item.field, this);
    if (!item.mask.isEmpty()) box->setMaximumWidth(60);
    items->addWidget(new QLabel(item.caption, this), row, 0);
    items->addWidget(box, row, 1);
    boxes_.push_back(box);
    ++row;
  }
  // The batch volumes: plant k's box only where the station has k plants.
  int plant = 1;
  for (const 송장설정기록::항목& item : 송장설정기록::배치항목()) {
    auto* caption = new QLabel(item.caption, this);
    auto* box = new HochingBox(s_, item.field, this);
    auto* unit = new QLabel(QStringLiteral("㎥"), this);
    box->setToolTip(송장설정기록::kBatchTip);
    box->setMaximumWidth(70);
    // With bpan "1" the test is 1 >= 1 for the first plant and 1 >= 2 for the second, so plant 2's
    // caption, box and unit are hidden. The hidden box still exists and box() finds it.
    const bool shown = text::leadingNumber(s_.g.bpan.trimmed()) >= plant;
    for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(box), static_cast<QWidget*>(unit)})
      w->setVisible(shown);
    // Plant 1's right button opens the station table, so the line edit's own context menu is
    // turned off and the popup filters the box's events.
    if (plant == 1) {
      box->setContextMenuPolicy(Qt::NoContextMenu);
      box->installEventFilter(this);
    }
    items->addWidget(caption, row, 0);
    auto* line = new QHBoxLayout;
    line->addWidget(box);
    line->addWidget(unit);
    line->addStretch(1);
    items->addLayout(line, row, 1);
    boxes_.push_back(box);
    ++row;
    ++plant;
  }

  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, const char*> openers[] = {
      {"임의발행", "zelk_song"}, {"일보인쇄", "rview"}, {"지정사항", ""}, {"물차현황", "wator"}};
  for (const auto& [caption, form] : openers) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(caption));
    const QString name = QString::fromUtf8(form);
    // An empty name marks the button that builds its page here, so there is no registered form to
    // look up and it stays enabled.
    if (!name.isEmpty()) b->setEnabled(formAvailable(s_.forms, name));
    connect(b, &QPushButton::clicked, this, [this, caption = QString::fromUtf8(caption), name] {
      guardedAction(QStringLiteral("설정메뉴.") + caption, [this, caption, name] {
        if (caption == QStringLiteral("임의발행")) {
          // Both flags are set before open(name), so the form finds them in place when it is
          // created.
          s_.g.임의발행 = 1;
          s_.g.수정발행 = 0;
        }
        if (name.isEmpty()) {
          // The designated items are those of the console's page "지정사항".
          auto* w = makeDesignatedItemsPage(s_, this);
          w->setWindowFlag(Qt::Window);
          w->setAttribute(Qt::WA_DeleteOnClose);
          w->setWindowTitle(QStringLiteral("지정사항"));
          w->show();
          return;
        }
        open(name);
      });
    });
    buttons->addWidget(b);
    buttons_.push_back(b);
  }
  // "임의발행" only where the station may edit and issue tickets by hand.
  if (s_.g.eedit1 != QLatin1String("Y")) button(QStringLiteral("임의발행"))->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("닫기"), this);
  close->setObjectName(QStringLiteral("닫기"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  buttons->addStretch(1);
  buttons->addWidget(close);
  buttons_.push_back(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(items);
  layout->addLayout(buttons);
}

// Covers a popup that is destroyed without a close event. After a normal close closed_ is set and
// the call does nothing.
SettingsPopup::~SettingsPopup() { closing(); }

QPushButton* SettingsPopup::button(const QString& caption) const {
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

HochingBox* SettingsPopup::box(const QString& field) const {
  for (HochingBox* b : boxes_)
    if (b->field() == field) return b;
  return nullptr;
}

void SettingsPopup::open(const QString& form) {
  if (!formAvailable(s_.forms, form)) return;
  openRegisteredForm(*s_.forms, {form, this, s_.dspch, {}});
}

void SettingsPopup::openStationTable() {
  StationTableDialog grid(s_, this);
  if (runStationTable)
    runStationTable(grid);
  else
    grid.exec();
}

bool SettingsPopup::eventFilter(QObject* o, QEvent* e) {
  // The filter is installed on plant 1's box alone. Returning true keeps the right press from the
  // line edit; other events pass through unchanged.
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    guardedAction(QStringLiteral("설정메뉴.etc"), [this] { openStationTable(); });
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void SettingsPopup::keyPressEvent(QKeyEvent* e) {
  // A plain QWidget does not close on Esc as a QDialog does, so the key is handled here and takes
  // the same path as the close button.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void SettingsPopup::closing() {
  // The close event and the destructor can both arrive here; the flag keeps the console from being
  // reloaded and enabled a second time.
  if (closed_) return;
  closed_ = true;
  pollHold_.reset();
  // The station may have no console, in which case releasing the poll hold is all there is to do.
  if (Console* c = s_.dspch) {
    c->tot_yejung();
    c->setConsoleEnabled(true);
  }
}

void SettingsPopup::closeEvent(QCloseEvent* e) {
  guardedAction(QStringLiteral("설정메뉴"), [this] { closing(); });
  QWidget::closeEvent(e);
}

QWidget* createSettingsPopup(Station& station, QWidget* parent) { return new SettingsPopup(station, parent); }
