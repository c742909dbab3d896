#pragma once
// `zelk_song` ("임의송장발행", form name `송장발행`): the modeless ticket editor
// over its own copy of the print buffer, in the mode `수정발행` gave it when it
// opened (the label shows "수정발행" or "임의발행"). Enter in a code box runs
// its look-up; "송장 인쇄" prints (and stores a corrected issue); a right
// click on it opens the layout upkeep; Esc asks " 종료하시겠습니까?". Closing
// sets both mode flags back to 0.

#include <QWidget>
#include <map>

#include "app/print/layout_folder.h"
#include "tickets/manage/layout_upkeep.h"
#include "tickets/manage/ticket_editor.h"
#include "tickets/ui/ticket_form_kit.h"

class QLabel;
class QLineEdit;
class QPushButton;

class ZelkSongForm final : public QWidget {
  Q_OBJECT
 public:
  ZelkSongForm(Station& station, const TicketFormSeams& seams, QWidget* parent = nullptr);
  ~ZelkSongForm() override;

  송장편집& logic() { return editor_; }
  // A box by the buffer field it edits ("date", "code", ..., "출하자").
  QLineEdit* box(const QString& field) const;
  QLabel* modeLabel() const { return mode_; }
  QLabel* formKindLabel() const { return formKind_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* quitButton() const { return quit_; }

  // The boxes show the copy again.
  void refresh();
  // The right click on "송장 인쇄".
  void layoutUpkeep();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void build();
  void syncBoxes();
  void onEnter(const QString& field);
  void print();

  Station& s_;
  TicketFormKit kit_;
  송장편집 editor_;
  LayoutFolder layouts_;
  송장양식수정 upkeep_;
  std::map<QString, QLineEdit*> boxes_;
  QLabel* mode_ = nullptr;
  QLabel* formKind_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* quit_ = nullptr;
  bool closed_ = false;
  bool placed_ = false;
};
