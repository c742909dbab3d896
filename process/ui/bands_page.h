#pragma once
// Page 2 "표면수/입도율입력": the time bands of PP with their surface
// moisture, passing and retention rates, recycled water and water ratio,
// under their group headings. Every cell is written at once; a band time is
// checked when it is entered.

#include <QWidget>

#include "process/control/process_session.h"

class RecordGrid;
class RecordModel;
class GroupHeader;
class QPushButton;

class BandsPage : public QWidget {
  Q_OBJECT
 public:
  explicit BandsPage(process::ProcessSession& session);
  RecordGrid* grid() const { return grid4_; }
  RecordModel* model() const { return model_; }
  GroupHeader* groups() const { return groups_; }
  void refresh();

  // The header click's program: it takes the form and a field and changes nothing.
  static void 표면수입력(QWidget* form, const QString& field) { (void)form, (void)field; }

 private:
  process::ProcessSession& s_;
  RecordGrid* grid4_ = nullptr;
  RecordModel* model_ = nullptr;
  GroupHeader* groups_ = nullptr;
};
