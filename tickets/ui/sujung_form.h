#pragma once
// `sujung` ("송장관리"): the office's modal ticket management form over every
// ticket of the working date. The grid's header sorts (each reads the day
// again), its first column takes the ticket keys (F2 saves, F3 reissue, F4
// corrected issue, Del, Ins, F5 plant swap, F6 trip-count mark), the edit
// boxes below show the current ticket and "수정" saves them into it. On a
// station without the ticket-editing right the four editing buttons are
// hidden (and the status service refuses their keys). Closing clears the
// editor's mode flags and has the console reload its day.

#include <QDialog>
#include <map>

#include "tickets/manage/ticket_list.h"
#include "tickets/ui/ticket_form_kit.h"

class CursorList;
class QLineEdit;
class QPushButton;
class QToolButton;

class SujungForm final : public QDialog {
  Q_OBJECT
 public:
  SujungForm(Station& station, const TicketFormSeams& seams, QWidget* parent = nullptr);
  ~SujungForm() override;

  송장관리목록& logic() { return list_; }
  TicketFormKit& kit() { return kit_; }
  CursorList* grid() const { return grid_; }
  // The edit boxes by their names (`송장번호`, `예정번호`, ... `시멘트`).
  QLineEdit* box(const QString& name) const;
  // The buttons by their captions ("수정", "재발행(F3)", ... ; "종료" the quit button).
  QPushButton* button(const QString& caption) const;
  QToolButton* quitButton() const { return quit_; }

  // Reads the day again and makes the ticket current again (the last row
  // when it is not listed).
  void reload(int cono = 0);
  // Closing, however it comes: the editor's mode flags cleared, the console
  // on again and its day reloaded, then the form goes.
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void finish();
  void build();
  void showRow(int row);
  void act(int nkey, bool full);
  void save();
  송장관리목록::입력 boxes() const;
  void setBoxes(const 송장관리목록::입력& in);
  void search(const QString& box);

  Station& s_;
  TicketFormKit kit_;
  송장관리목록 list_;
  CursorList* grid_ = nullptr;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QString, QPushButton*> buttons_;
  QToolButton* quit_ = nullptr;
  bool closed_ = false;
};
