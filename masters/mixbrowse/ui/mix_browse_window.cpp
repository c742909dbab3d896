/*
 * Shows the buffer of 배합재료량조회 in a table and ties its save to closing the window. The model keeps
 * no values of its own: data reads the buffer and setData writes into it, so nothing reaches the
 * database while cells are edited. Esc and the close box both end in closeEvent, which calls
 * leave; that saves, asks the operator if needed and publishes the rows. The flag left_ records
 * that this has been done, so it is not repeated.
 */
#include "masters/mixbrowse/ui/mix_browse_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_registry.h"
#include "app/ui/start/start_program.h"

// ------------------------------------------------------------------ model

int MixQuantityModel::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : browse_.rows().rowCount(); }
// A valid parent is a cell, and the cells of a table have no children.
int MixQuantityModel::columnCount(const QModelIndex& p) const {
  return p.isValid() ? 0 : int(배합재료량조회::열들().size());
}

QVariant MixQuantityModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& c = 배합재료량조회::열들()[size_t(index.column())];
  const QVariant v = browse_.rows().value(index.row(), c.field);
  switch (role) {
    case Qt::DisplayRole:
      if (c.text) return v.toString().trimmed();
      // The code is shown as a whole number. The quantities below use up to ten significant digits
      // without trailing zeros, so 12.50 appears as 12.5.
      if (c.field == QLatin1String("code")) return QString::number(v.toLongLong());
      return QString::number(v.toDouble(), 'g', 10);
    case Qt::EditRole:
      // The editor starts with the same rounded text that is shown. Leaving it untouched can
      // therefore write a slightly different number, which counts as unchanged only within the
      // tolerance of 같음.
      return c.text ? QVariant(v.toString().trimmed()) : QVariant(QString::number(v.toDouble(), 'g', 10));
    case Qt::TextAlignmentRole: return c.text ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant MixQuantityModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
    return 배합재료량조회::열들()[size_t(section)].heading;
  return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags MixQuantityModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Key columns stay read-only even on a station that may edit, because they identify the row to
  // be saved.
  if (editable_ && index.isValid() && !배합재료량조회::열들()[size_t(index.column())].key) f |= Qt::ItemIsEditable;
  return f;
}

bool MixQuantityModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  // A refused value leaves the buffer as it was and sends no signal, so the view goes on showing
  // the old number.
  if (!browse_.바꾸기(index.row(), 배합재료량조회::열들()[size_t(index.column())].field, value.toString()))
    return false;
  emit dataChanged(index, index);
  return true;
}

// ----------------------------------------------------------------- window

MixBrowseWindow::MixBrowseWindow(Station& station, const QString& series, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(station), browse_(station.router, station.g) {
  setObjectName(QStringLiteral("mixbrow1"));
  setWindowTitle(배합재료량조회::kTitle);
  setWindowModality(Qt::ApplicationModal);
  QString why;
  // After a failed read the window still opens with an empty table; with no rows there is nothing
  // to save on closing.
  if (!browse_.열기(series, &why)) {
    s_.log.editlog(QStringLiteral("mixbrow1: ") + why);
    s_.dialogs.stop(QStringLiteral("배합재료량을 읽지 못했습니다."));
  }
  // A view-only station browses without editing.
  model_ = new MixQuantityModel(browse_, !s_.g.viewOnly(), this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("mdesign1"));
  grid_->setModel(model_);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->horizontalHeader()->setDefaultSectionSize(52);
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  // Column 2 is the first one after the two keys, so typing can start in an editable cell.
  if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 2));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(grid_);
  resize(1200, 420);
}

// Each pass of the loop is one attempt to save. It ends when the save succeeded or was not needed,
// when the edits were given up, or when the operator cancels.
bool MixBrowseWindow::leave() {
  for (;;) {
    const 배합재료량조회::저장결과 r = browse_.저장();
    using K = 배합재료량조회::결과;
    if (r.kind == K::없음 || r.kind == K::저장) break;
    QString text;
    switch (r.kind) {
      case K::조회용: text = QStringLiteral("여기서는 조회만 됩니다"); break;
      case K::잠김: text = QStringLiteral("다른 곳에서 배합재료량을 저장하고 있어 저장하지 못했습니다."); break;
      case K::충돌:
        // For a conflict the error text holds just the code of the mix, which is put into the
        // message.
        text = QStringLiteral("코드 %1 배합이 이 창을 연 뒤에 다른 곳에서 바뀌어 저장하지 않았습니다.").arg(r.오류);
        break;
      default: text = QStringLiteral("배합재료량을 저장하지 못했습니다.\n") + r.오류; break;
    }
    s_.log.editlog(QStringLiteral("mixbrow1 ") + browse_.series() + QStringLiteral(": ") + text + u' ' + r.오류);
    // Trying again cannot help here: the station stays view-only, and a conflict is measured
    // against the same rows as read. The edits are therefore dropped without a question.
    if (r.kind == K::조회용 || r.kind == K::충돌) {
      s_.dialogs.stop(text + QStringLiteral("\n고친 값은 저장되지 않았습니다."));
      browse_.되돌리기();
      break;
    }
    const auto answer = s_.dialogs.show(
        {text + QStringLiteral("\n다시 저장하시겠습니까? (아니오: 저장하지 않고 닫습니다)"),
         QStringLiteral("저장 확인"), DialogService::Icon::Question, DialogService::Buttons::YesNoCancel});
    // A lock held elsewhere or a failed statement may pass, so the same buffer is saved again with
    // nothing retyped.
    if (answer == DialogService::Answer::Yes) continue;
    if (answer == DialogService::Answer::No) {
      browse_.되돌리기();
      break;
    }
    // The buffer keeps its edits and left_ stays false, so the next attempt to close saves again.
    return false;  // Cancel: back to the browse
  }
  const QModelIndex current = grid_->currentIndex();
  // Reached only with a saved, unchanged or reverted buffer, so the published rows hold no unsaved
  // edits. Without a current cell the first row is handed over.
  browse_.닫기(current.isValid() ? current.row() : 0);
  left_ = true;
  return true;
}

void MixBrowseWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Goes through closeEvent, so Esc saves in the same way as the close box.
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void MixBrowseWindow::closeEvent(QCloseEvent* e) {
  // When leave was already called directly and succeeded, closing does not save or publish a
  // second time.
  if (!left_) {
    bool stay = false;
    guardedAction(QStringLiteral("mixbrow1"), [this, &stay] { stay = !leave(); });
    if (stay) {
      // Ignoring the event keeps the window open with the edits in place.
      e->ignore();
      return;
    }
  }
  QWidget::closeEvent(e);
}

void registerMixBrowseForms(FormRegistry& forms, Station& station) {
  Station* s = &station;
  // The set is read from mmsx when the window is created, not at registration, so each opening
  // shows the set chosen at that moment. The station is held by pointer and must outlive the
  // registry.
  auto create = [s](QWidget* parent) -> QWidget* { return new MixBrowseWindow(*s, s->g.mmsx, parent); };
  forms.add(QStringLiteral("mixbrow1"), FormRegistry::Kind::Master, create);
  forms.add(QStringLiteral("MIXBROW1"), FormRegistry::Kind::Master, create);
}

void registerMixBrowseForms(StartProgram& program) { registerMixBrowseForms(program.forms(), program.station()); }
