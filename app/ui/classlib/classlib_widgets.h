#pragma once
// Widgets of the class-library components. Each is a thin shell: it builds the
// boxes and buttons under their system names and hands every event to the
// logic classes. Q_OBJECT classes keep ASCII names for moc.

#include <QDialog>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/ui/classlib/button_bars.h"
#include "app/ui/classlib/entry_containers.h"
#include "app/ui/classlib/print_dialog_logic.h"

class QPrinter;

// Base entry box: selects its text and turns light green on entry, white on
// leaving; Enter, F2, F5 and a double click ask for a lookup.
class EntryBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit EntryBox(const QString& name, bool korean, QWidget* parent = nullptr);
  std::function<void()> onEnter;  // the host's msg label is cleared here
 signals:
  void lookup(int key);  // 0 Enter, 1 F2, 2 F5
  void left();
 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// `거래처현장` on a form.
class CustomerSiteBox : public QWidget {
  Q_OBJECT
 public:
  CustomerSiteBox(컨테이너환경 env, QWidget* parent = nullptr);
  거래처현장& logic() { return logic_; }
 private:
  거래처현장 logic_;
};

// `배합` on a form.
class MixBox : public QWidget {
  Q_OBJECT
 public:
  MixBox(컨테이너환경 env, QWidget* parent = nullptr);
  배합& logic() { return logic_; }
 private:
  배합 logic_;
};

// `입력버튼`.
class InputButtonBar : public QWidget {
  Q_OBJECT
 public:
  InputButtonBar(버튼바환경 env, QWidget* parent = nullptr);
  입력버튼& logic() { return logic_; }
 private:
  입력버튼 logic_;
};

// `pic_입력버튼`.
class PicInputButtonBar : public QWidget {
  Q_OBJECT
 public:
  PicInputButtonBar(버튼바환경 env, QWidget* parent = nullptr);
  pic_입력버튼& logic() { return logic_; }
 private:
  pic_입력버튼 logic_;
};

// `인쇄대화상자`: not modal, no close box or maximize button.
class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  PrintDialog(Globals& g, const LayoutPrinter& printer, DialogService& dialogs, std::function<작업테이블*()> selected,
              QWidget* parent = nullptr);
  인쇄대화상자로직& logic() { return logic_; }
  // The preview (tests replace it); the default shows QPrintPreviewDialog.
  std::function<void(const PagePlan&)> previewer;
  // The layout editor for the right mouse button; the default opens the file
  // with the desktop's editor.
  std::function<void(const QString& file)> layoutEditor;
 protected:
  void mousePressEvent(QMouseEvent* e) override;
 private:
  인쇄대화상자로직 logic_;
};

// `인쇄범위`: writes `a_pri`, `s_page` and `e_page`.
class PrintRangeBox : public QWidget {
  Q_OBJECT
 public:
  PrintRangeBox(Globals& g, DialogService& dialogs, QWidget* parent = nullptr);
 private:
  인쇄범위로직 logic_;
};

// `표시방법`: the display and aggregation lists and the customer-code range,
// whose boxes write `start_d11code` and `end_d11code` when they are left.
class DisplayChoiceBox : public QWidget {
  Q_OBJECT
 public:
  DisplayChoiceBox(Globals& g, 조회목록& picks, QWidget* parent = nullptr);
 private:
  표시방법로직 logic_;
};
