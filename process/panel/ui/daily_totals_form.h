#pragma once
// The form `일계조회` ("일계조회"): two date boxes ("부터", "까지"; today when the
// form opens, the second following the first when it is confirmed), the
// button "일계조회" that writes the report of the panel's daily totals of the
// range and shows it in a text editor window, and "닫기".

#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <functional>

#include "app/station.h"

class DailyTotalsForm : public QDialog {
  Q_OBJECT
 public:
  // ownTotals: the report reads the station's own "panBack\TOTAL.dbf" (the
  // shipping PC, whose import writes it), not the share "L:\TOTAL.dbf".
  explicit DailyTotalsForm(Station& station, QWidget* parent = nullptr, bool ownTotals = false);
  QDateEdit* from() const { return from_; }
  QDateEdit* to() const { return to_; }
  QPushButton* runButton() const { return run_; }
  void runReport();
  // Shows the written report; the text editor window unless set.
  std::function<void(const QString& path)> showReport;

 private:
  Station& s_;
  bool ownTotals_;
  QDateEdit *from_, *to_;
  QPushButton *run_, *close_;
};

QWidget* createDailyTotalsForm(Station& station, QWidget* parent);

class StartProgram;
// Registers the form by its name "일계조회".
void registerDailyTotalsForm(StartProgram& program);
