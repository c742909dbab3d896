#pragma once
// The process-control form of a plant ("동하중관리(1)"): the work-date box, the
// exit button and the six pages over one ProcessSession. It opens over the
// running console (the opener switches the console off while it is open);
// Esc asks before it closes.

#include <QWidget>
#include <memory>

#include "process/control/process_session.h"

class QDateEdit;
class QTabWidget;
class QToolButton;
class WorkConditionsPage;
class BandsPage;
class TicketsPage;
class WeighedPage;
class PrintPage;
class PlantRoomPage;

class VantoForm : public QWidget {
  Q_OBJECT
 public:
  // The session must have loaded.
  VantoForm(std::unique_ptr<process::ProcessSession> session, QWidget* parent = nullptr);
  ~VantoForm() override;

  process::ProcessSession& session() { return *session_; }
  QTabWidget* pages() const { return pf_; }
  QDateEdit* workDateBox() const { return text5_; }
  QToolButton* exitButton() const { return command6_; }
  WorkConditionsPage* page1() const { return page1_; }
  BandsPage* page2() const { return page2_; }
  TicketsPage* page3() const { return page3_; }
  WeighedPage* page4() const { return page4_; }
  PrintPage* page5() const { return page5_; }
  PlantRoomPage* page6() const { return page6_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::unique_ptr<process::ProcessSession> session_;
  QTabWidget* pf_ = nullptr;
  QDateEdit* text5_ = nullptr;
  QToolButton* command6_ = nullptr;
  WorkConditionsPage* page1_ = nullptr;
  BandsPage* page2_ = nullptr;
  TicketsPage* page3_ = nullptr;
  WeighedPage* page4_ = nullptr;
  PrintPage* page5_ = nullptr;
  PlantRoomPage* page6_ = nullptr;
};

// Opens the session over the station; the form, or nullptr after the refusal
// was shown (a second copy on the plant folder, a table that cannot be opened).
QWidget* createVantoForm(Station& station, QWidget* parent);
