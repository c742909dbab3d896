#pragma once
// The standby-truck management form `CAR대기_DISP` (" 대기 차량 관리"): the
// registered trucks with base position, priority, card and the status of a
// chosen date; the selected truck's day, month and year figures, its sums per
// month of a year and per day of a month; clock-in, the day editor, the
// rotation, adding and deleting trucks, the unregistered cards and the year's
// totals recomputation. While it is open the marker "CARDISP.$$$" holds "Ye_R".

#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "fleet/standby/start_truck_read.h"
#include "fleet/standby/ui/standby_context.h"

class DayRecordEditor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

class StandbyManagementForm : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kMarker = QStringLiteral("CARDISP.$$$");
  static inline const QByteArray kMarkerText = QByteArrayLiteral("Ye_R");
  enum Column { ColCar, ColName, ColIndex, ColPrior, ColStatus, ColCard };

  StandbyManagementForm(대기환경& env, const QString& carno, QWidget* parent = nullptr);
  ~StandbyManagementForm() override;

  void buildList();          // reads the trucks and sets up the list
  void rowChanged(int row);  // the selected truck's figures on the chosen date
  void headerClick(int column);
  // An edited base position, priority or card number is stored at once.
  void cellEdited(int row, int column);
  void comboClick(int row, int p);  // p: the item's position minus 2
  void clockIn();                   // "출근확인"
  void recompute();                 // "집계 정리"
  void rotate();                    // "시작차량정렬"
  void addTruck();                  // "추가"
  void deleteTruck();               // "삭제"
  void toggleCards();               // "미등록카드 보기"
  void openRawWindow();
  void stampChange();
  void showEditor();       // "수정"
  void dayListsChanged();  // the month list recomputes the day sums at once

  QString chosenDate() const;
  QString selectedCar() const;
  int rowOf(const QString& carno) const;

  QTableWidget* list() const { return list_; }
  QTableWidget* cards() const { return cards_; }
  QComboBox* statusCell(int row) const;
  QComboBox* yearList() const { return year_; }
  QComboBox* monthList() const { return month_; }
  QComboBox* dayList() const { return day_; }
  QLineEdit* countBox() const { return count_; }
  QLineEdit* startBox() const { return start_; }
  QLineEdit* text100() const { return text100_; }
  const std::array<QLineEdit*, 4>& statusBoxes() const { return status_; }
  const std::array<QLineEdit*, 12>& monthBoxes() const { return months_; }
  QLineEdit* yearBox() const { return yearTotal_; }
  const std::array<QLineEdit*, 31>& dayBoxes() const { return days_; }
  QPushButton* editButton() const { return edit_; }
  QPushButton* clockInButton() const { return clockIn_; }
  QPushButton* cardsButton() const { return cardsButton_; }
  QPushButton* button(const QString& text) const;
  DayRecordEditor* editor() const { return editor_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void readRows();
  void fillList();
  void readStartTruck();
  void release();
  void refreshStandbyPanel();

  대기환경& env_;
  std::vector<대기차량> cars_;
  std::vector<대기작업행> rows_;
  int sortColumn_ = ColCar;
  bool released_ = false;
  QTableWidget* list_;
  QTableWidget* cards_;
  QLineEdit *count_, *start_, *text100_, *yearTotal_;
  QComboBox *year_, *month_, *day_;
  std::array<QLineEdit*, 4> status_{};
  std::array<QLineEdit*, 12> months_{};
  std::array<QLineEdit*, 31> days_{};
  QPushButton *edit_, *clockIn_, *cardsButton_;
  DayRecordEditor* editor_;
  std::unique_ptr<시작차량읽기> reader_;
  QTimer* retry_;
};
