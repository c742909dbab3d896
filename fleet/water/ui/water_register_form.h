#pragma once
// The form `o_chul` ("물차 확인 및 입력"): the station's older register of water
// trucks, one row per truck and driver with a trip count and a kind. Headers
// order it by truck or driver; "찾는번호" finds a truck by the end of its number,
// "찾는이름" a driver by the beginning of the name. "추가" adds a row stamped
// with today's date (the truck cell's right-click and Insert add one without a
// date); "삭제" and Del delete after asking; "차 등록" registers the truck
// picked in the older truck form once per driver; "감추기" stamps every row
// with today's date and is the one way out.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>

#include "app/station.h"
#include "fleet/water/water_register.h"

class WaterRegisterForm : public QWidget {
  Q_OBJECT
 public:
  explicit WaterRegisterForm(Station& station, QWidget* parent = nullptr);

  QTableWidget* grid() const { return grid_; }
  QLineEdit* numberBox() const { return number_; }
  QLineEdit* nameBox() const { return name_; }
  QPushButton* button(const QString& caption) const;

  void fill(물차대장::순서 order, int keepRecno);
  void add(bool dated);
  void deleteCurrent(bool fromKey);
  void findNumber();
  void findName();
  void registerTruck();
  void putAway();
  int currentRecno() const;
  const std::vector<물차대장::행>& rows() const { return rows_; }

  // The older truck form's pick: "cno name" or empty. Opens the registered
  // truck form and waits for it unless set (tests answer here).
  std::function<QString(const QString& cno, const QString& name)> pickTruck;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool writable();
  void cellEdited(QTableWidgetItem* item);
  QString defaultPick(const QString& cno, const QString& name);

  Station& s_;
  물차대장 register_;
  QTableWidget* grid_;
  QLineEdit *today_, *number_, *name_;
  std::vector<QPushButton*> buttons_;
  std::vector<물차대장::행> rows_;
  물차대장::순서 order_ = 물차대장::순서::기록;
  bool filling_ = false;
  bool leaving_ = false;
};
