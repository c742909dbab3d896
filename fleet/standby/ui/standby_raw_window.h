#pragma once
// The raw table windows of the standby side: every work-day row (from the
// standby panel) or every registered truck (from the management list), with
// their editable fields. Offered only where the station may write; the edits
// are saved together, in one transaction, after a question.

#include <QDialog>
#include <vector>

#include "fleet/standby/ui/standby_context.h"

class QTableWidget;
class QPushButton;

class StandbyRawWindow : public QDialog {
  Q_OBJECT
 public:
  enum class Kind { WorkRows, Cars };
  static inline const QString kAsk = QStringLiteral("수정한 내용을 저장 합니까?");

  StandbyRawWindow(대기환경& env, QWidget* parent = nullptr, Kind kind = Kind::WorkRows);

  // Reads the rows; false (with the reason logged) when they cannot be read.
  bool load();
  // Asks, then saves the changed rows; false when nothing was saved.
  bool save();

  QTableWidget* table() const { return table_; }
  QPushButton* saveButton() const { return save_; }

 private:
  대기환경& env_;
  Kind kind_;
  QTableWidget* table_;
  QPushButton* save_;
  std::vector<대기작업행> work_;
  std::vector<대기차량> cars_;
};
