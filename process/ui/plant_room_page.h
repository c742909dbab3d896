#pragma once
// Page 6 "출하실배합자료": the plant room's mix table (every series) and the
// transfer of series 1..9 from the standard-mix view.

#include <QWidget>

#include "process/control/process_session.h"

class QComboBox;
class QPushButton;
class RecordGrid;
class RecordModel;

class PlantRoomPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlantRoomPage(process::ProcessSession& session);
  QPushButton* transferButton() const { return transfer_; }
  RecordModel* model() const { return model_; }
  QComboBox* seriesChoice() const { return series_; }
  void setUp();

 private:
  process::ProcessSession& s_;
  QComboBox* series_ = nullptr;
  QPushButton* transfer_ = nullptr;
  RecordGrid* grid_ = nullptr;
  RecordModel* model_ = nullptr;
};
