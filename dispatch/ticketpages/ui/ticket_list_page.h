#pragma once
// The console's page "송장관리": the working date's tickets in a grid whose
// headers sort it, two filters (cancelled tickets, the selected schedule),
// the ticket keys and buttons that reach the console's `del_input`, and a row
// of boxes under the grid from which the selected ticket is corrected ("수정")
// with the lookups of customer, site, mix, truck and driver. The hidden
// "영업 데이타전송" sends the day to the sales system.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>

#include "app/ui/controls/widgets/cursor_list.h"
#include "dispatch/console/console_model.h"
#include "dispatch/ticketpages/ticket_correction.h"

class Console;
class PickList;

class TicketListPage : public QWidget {
 public:
  TicketListPage(ConsoleModel& model, Console& console, PickList& picks, std::function<void(int)> del_input,
                 QWidget* parent = nullptr);

  CursorList* grid() const { return grid_; }
  QPushButton* button(const QString& caption) const;
  // The edit box of a name of the page ("송장번호", "차번", ...).
  QLineEdit* box(const QString& name) const;
  QCheckBox* deletedFilter() const { return deleted_; }
  // A button of the console's own beside the page's buttons.
  void addButton(QPushButton* b);
  QCheckBox* scheduleFilter() const { return schedule_; }
  // The ticket-number column (keys act only there).
  static constexpr int kConoColumn = 1;
  // A key pressed while the restore button has the focus goes here, as its
  // action key code (every status action and capital M).
  std::function<void(int)> restoreButtonKeys;

  // "수정": the boxes written over the selected ticket.
  void correct();
  // Enter in a box of the page.
  void lookup(const QString& boxName);
  // The keys of the ticket-number column and the buttons: refused on a
  // view-only station where they would change a ticket.
  void ticketKey(int nkey);

  // The fixed sort of a header caption; empty for a header that does not sort.
  static QString sortKeyOf(const QString& caption);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void fillBoxes(int row);
  송장수정입력 boxesNow() const;

  ConsoleModel& model_;
  Console& console_;
  PickList& picks_;
  std::function<void(int)> del_input_;
  CursorList* grid_;
  QCheckBox* deleted_;
  QCheckBox* schedule_;
  QList<QPushButton*> buttons_;
  QHBoxLayout* buttonRow_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
};
