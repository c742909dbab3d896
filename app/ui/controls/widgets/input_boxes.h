#pragma once
// Base form, label and text box of the report and master forms, the input
// hints of code and name boxes, the lookup box that calls a picker on Enter,
// F2, F5 or a double-click, and the name search boxes `현장명`/`거래처명`.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include "app/core/globals.h"
#include "app/ui/controls/logic/pick_list.h"

class QAbstractItemView;

// Whether a box that lost the focus was left: a pick list, message box or
// calendar popping up over the form takes the focus without leaving the box.
bool leavesTheBox(Qt::FocusReason reason);

// Code, number, date and time boxes ask the input method for Latin input;
// Korean name boxes leave the input method as the operator set it.
void 코드칸(QLineEdit* box);
void 이름칸(QLineEdit* box);

// A box whose shown value is replaced, not edited, when the operator types:
// entering it (Tab, Shift+Tab, a click, the program moving the focus there)
// selects its whole text, and a digit typed in front of the shown value starts
// a new value instead of joining it ("200" typed before "0.00" is 200, never
// 2000.00). Entering the box again after a window over the form closed keeps
// what the operator had typed.
void 값바꿈칸(QLineEdit* box);

// Limits a box to what its column holds: the column's width in characters
// (the server tables count characters). Called for several columns, the box
// takes the narrowest.
void 열폭제한(QLineEdit* box, const QString& table, const QString& column);
// Limits a box to a width in code page 949 bytes (a Hangul syllable counts
// two), for fields that a peer reads byte by byte.
void 바이트폭제한(QLineEdit* box, int bytes);

namespace gi_form {

// `기초폼`: modal, a child window of the main window, caption "Form1", no help button.
class 기초폼 : public QDialog {
 public:
  explicit 기초폼(QWidget* mainWindow = nullptr);
};

// `label1`: the base label, caption "Label1".
class label1 : public QLabel {
 public:
  explicit label1(QWidget* parent = nullptr) : QLabel(QStringLiteral("Label1"), parent) {}
};

// `text`: the base text box; bright green while it has the focus, white after.
class text : public QLineEdit {
 public:
  explicit text(QWidget* parent = nullptr);
  static QColor focusColour() { return QColor(0, 255, 0); }

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void paint(const QColor& c);
};

}  // namespace gi_form

// A box that calls a picker: Enter searches by the typed text (blanks
// stripped), F2 and F5 (and a double-click, as F2) search with an empty text.
// Other keys are ordinary typing.
class LookupBox : public gi_form::text {
 public:
  using Handler = std::function<void(const QString& text, int key)>;
  explicit LookupBox(QWidget* parent = nullptr) : gi_form::text(parent) {}
  void setHandler(Handler h) { handler_ = std::move(h); }
  // Where the box stands on its form in text cells (places the pick list).
  칸 cell() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  Handler handler_;
};

namespace gi_form2 {

// `현장명` / `거래처명`: Enter with a name finds the row in the host's list
// (`IM_hyun` / `IM_GER`) through `serch`, focuses the neighbouring grid and
// stores the list's record number in `ger_recno`.
class 이름상자 : public QLineEdit {
 public:
  enum class 종류 { 현장명, 거래처명 };
  이름상자(종류 kind, Cursor& list, PickList& pick, Globals& g, QWidget* parent = nullptr);

  QAbstractItemView* grid1 = nullptr;  // the host's neighbouring grid
  std::function<void()> refresh;       // refreshes the box's parent

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void search();

  종류 kind_;
  Cursor& list_;
  PickList& pick_;
  Globals& g_;
};

}  // namespace gi_form2
