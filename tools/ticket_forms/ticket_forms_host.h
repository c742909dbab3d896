#pragma once
// The console of the ticket forms' demo host: the working date's schedules and
// tickets, and one button per ticket form. Each button puts what its form
// reads into the shared values (the chosen schedule `ccode`, the chosen
// ticket `ccono`, its truck `ccno`, the editor's mode flags and print buffer)
// and opens the form by its registered name, as the stations' openers do.

#include <QWidget>
#include <map>

#include "app/core/console.h"

class CursorList;
class QPushButton;
struct Station;

class TicketFormsHost final : public QWidget, public Console {
  Q_OBJECT
 public:
  TicketFormsHost(Station& station, QWidget* parent = nullptr);

  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void tot_yejung() override;
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override;
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

  CursorList* schedules() const { return schedules_; }
  CursorList* tickets() const { return tickets_; }
  // "sujung", "zelk_song" (manual issue), "zelk_song 수정" (corrected issue
  // of the chosen ticket), "car_disp1", "sujung1", "hoycar".
  QPushButton* button(const QString& form) const;
  // What the button does; the opened form, or null.
  QWidget* open(const QString& form);
  // The corrected issue asks its question first (not for a picture).
  bool ask = true;

 private:
  Station& s_;
  CursorList* schedules_;
  CursorList* tickets_;
  std::map<QString, QPushButton*> buttons_;
  bool poll_ = true;
  OrderEntry entry_;
};
