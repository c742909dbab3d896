#pragma once
// The form `wator` ("물차 현황"): the work date's water-truck trips of the view
// `chul_wator`, sorted by truck and time, re-sorted by any header (the current
// trip stays current). The time and truck cells take corrections, which are
// written to the trip at once; "삭제" deletes the current trip after asking.
// Closing reads the view again, so the console sees the changes.

#include <QAbstractTableModel>
#include <QDialog>
#include <QPushButton>
#include <QTableView>

#include "app/station.h"
#include "fleet/water/water_trips.h"

class WaterTripListModel final : public QAbstractTableModel {
 public:
  explicit WaterTripListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setRows(Cursor rows);
  const Cursor& rows() const { return rows_; }
  void setHighlight(int row);
  int highlight() const { return highlight_; }
  // A correction typed into a cell: the trip's number, the column and the text.
  std::function<bool(int row, const QString& field, const QString& text)> onEdit;

  static const QStringList& fields();    // cono, wTime, cno, name, saho, hyun
  static const QStringList& headings();  // "코드", "시간", "차번", "기사명", "거래처명", "현장명"

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  Cursor rows_;
  int highlight_ = -1;
};

class WaterListForm : public QDialog {
  Q_OBJECT
 public:
  explicit WaterListForm(Station& station, QWidget* parent = nullptr);

  QTableView* grid() const { return grid_; }
  WaterTripListModel& trips() { return *model_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* closeButton() const { return close_; }

  // Reads the view again, in the order of `sortField`, with trip `cono` current.
  void reload(int cono);
  void sortBy(int column);
  void deleteCurrent();
  // A correction of the time ("시간") or the truck ("차번") of a row.
  bool correct(int row, const QString& field, const QString& text);
  int currentCono() const;

  static inline const QString kAsk = QStringLiteral("물차정보를 지우시겠습니까?");

 protected:
  void reject() override;

 private:
  QDate workDate() const;
  void finish();

  Station& s_;
  물차기록 store_;
  WaterTripListModel* model_;
  QTableView* grid_;
  QPushButton *delete_, *close_;
  QString sortField_ = QStringLiteral("cno");
};
