#pragma once
// The browse window of `mixbrow1` (" >  배합재료량 조회   [종료=ESC키 ]  < "): the
// mix set of `mmsx` (a digit, or three digits "00d"), every quantity cell
// editable, Esc closes. Closing saves the buffered edits together; a save that
// cannot be made (another station saving, a row changed elsewhere, a refused
// statement) is told, and the operator may try again or leave without saving.

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include "app/station.h"
#include "masters/mixbrowse/mix_browse.h"

class MixQuantityModel final : public QAbstractTableModel {
 public:
  MixQuantityModel(배합재료량조회& browse, bool editable, QObject* parent = nullptr)
      : QAbstractTableModel(parent), browse_(browse), editable_(editable) {}
  void reset() {
    beginResetModel();
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override;
  int columnCount(const QModelIndex& p = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  배합재료량조회& browse_;
  bool editable_;
};

class MixBrowseWindow : public QWidget {
  Q_OBJECT
 public:
  MixBrowseWindow(Station& station, const QString& series, QWidget* parent = nullptr);
  QTableView* grid() const { return grid_; }
  배합재료량조회& browse() { return browse_; }
  MixQuantityModel& quantities() { return *model_; }

  // Saves on the way out; false when the operator chose to stay.
  bool leave();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  Station& s_;
  배합재료량조회 browse_;
  MixQuantityModel* model_;
  QTableView* grid_;
  bool left_ = false;
};

class StartProgram;
class FormRegistry;
// Registers the browser as "mixbrow1" (the consoles' mix-set lists) and
// "MIXBROW1" (process control); both open the set of `mmsx`.
void registerMixBrowseForms(StartProgram& program);
void registerMixBrowseForms(FormRegistry& forms, Station& station);
