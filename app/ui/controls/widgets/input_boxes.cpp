/*
 * Gives line edits their entry rules: input-method hints, replacing a whole value, length limits,
 * a focus colour and lookup keys. Event filters and validators are created as children of their
 * box and go with it. The lookup boxes take Enter before ordinary key handling and run their
 * search through guardedAction; in the name box that search brings the list, the grid and the
 * remembered record number to the same row.
 */
#include "app/ui/controls/widgets/input_boxes.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QValidator>
#include <utility>

#include "app/core/text.h"
#include "app/db/schema.h"
#include "app/ui/controls/logic/pickers.h"
#include "app/ui/start/action_guard.h"

// Switching windows or opening a popup takes the focus only for a while, so neither counts as
// leaving.
bool leavesTheBox(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void 코드칸(QLineEdit* box) { box->setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhNoPredictiveText); }
void 이름칸(QLineEdit* box) { box->setInputMethodHints(Qt::ImhNone); }

namespace {

// Watches one box for 값바꿈칸.
class WholeValueEntry final : public QObject {
 public:
  explicit WholeValueEntry(QLineEdit* box) : QObject(box), box_(box) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_) return false;
    switch (e->type()) {
      case QEvent::FocusIn: {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        // The click's own press and release place the cursor; the selection
        // comes after them.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MouseFocusReason)
          QMetaObject::invokeMethod(box_, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
      }
      case QEvent::MouseButtonPress:
        if (!box_->hasFocus()) enteringClick_ = true;
        break;
      case QEvent::MouseButtonRelease:
        if (std::exchange(enteringClick_, false))
          QMetaObject::invokeMethod(box_, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
      case QEvent::KeyPress: {
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        const bool startsValue = typed.size() == 1 && (typed[0].isDigit() || typed[0] == u'.' || typed[0] == u'-');
        // With "120" in the box and the cursor in front of it, typing 5 gives "5" instead of
        // "5120". Only the old text is removed here; the key itself goes on to the box, which
        // inserts it.
        if (startsValue && !box_->isReadOnly() && !box_->hasSelectedText() && box_->cursorPosition() == 0 &&
            !box_->text().isEmpty())
          box_->clear();
        break;
      }
      default:
        break;
    }
    // False lets the box handle the event as usual; the filter only adds to its behaviour.
    return false;
  }

 private:
  QLineEdit* box_;
  bool enteringClick_ = false;
};

// Accepts texts of at most a number of code page 949 bytes.
class Cp949WidthValidator final : public QValidator {
 public:
  Cp949WidthValidator(int bytes, QObject* parent) : QValidator(parent), bytes_(bytes) {}
  State validate(QString& input, int&) const override {
    // Invalid makes the line edit refuse the change. With a limit of 5, two Korean syllables take
    // 4 bytes and fit, while a third would make 6. The leading :: names the text namespace, not a
    // class of that name.
    return ::text::toCp949(input).size() <= bytes_ ? Acceptable : Invalid;
  }

 private:
  int bytes_;
};

}  // namespace

void 값바꿈칸(QLineEdit* box) {
  // The property marks a box already served, so a second call does not install a second filter.
  if (!box || box->property("wholeValueEntry").toBool()) return;
  box->setProperty("wholeValueEntry", true);
  box->installEventFilter(new WholeValueEntry(box));
}

void 열폭제한(QLineEdit* box, const QString& table, const QString& column) {
  const TableDef* t = schema::findServerTable(table);
  // An unknown table or column leaves the box as it is. The limit is only ever lowered: widths 20
  // and 12 end at 12 in either order.
  const ColumnDef* c = t ? t->column(column) : nullptr;
  // A box whose value goes to several columns takes the narrowest.
  if (box && c && c->type == ColType::Text && c->width > 0 && c->width < box->maxLength())
    box->setMaxLength(c->width);
}

void 바이트폭제한(QLineEdit* box, int bytes) {
  // A limit of 0 or less sets no validator; a later call with another limit replaces the earlier
  // one.
  if (box && bytes > 0) box->setValidator(new Cp949WidthValidator(bytes, box));
}

namespace gi_form {

기초폼::기초폼(QWidget* mainWindow) : QDialog(mainWindow) {
  setModal(true);
  setWindowTitle(QStringLiteral("Form1"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setMaximumWidth(QWIDGETSIZE_MAX);
}

text::text(QWidget* parent) : QLineEdit(parent) {
  setAutoFillBackground(true);
  paint(Qt::white);
}

void text::paint(const QColor& c) {
  // Works on a copy of the current palette, so the colours other than the base stay.
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  setPalette(p);
}

void text::focusInEvent(QFocusEvent* e) {
  paint(focusColour());
  QLineEdit::focusInEvent(e);
}

void text::focusOutEvent(QFocusEvent* e) {
  paint(Qt::white);
  QLineEdit::focusOutEvent(e);
}

}  // namespace gi_form

칸 LookupBox::cell() const {
  const QWidget* form = window();
  const QPoint p = mapTo(form, QPoint(0, 0));
  return textCell(p.x(), p.y(), form->width(), form->height());
}

void LookupBox::keyPressEvent(QKeyEvent* e) {
  if (handler_) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      // QLineEdit is named explicitly because the base class is itself called text, and that name
      // hides the text() method.
      const QString typed = ::text::withoutBlanks(this->QLineEdit::text());
      guardedAction(objectName(), [&] { handler_(typed, keys::Enter); });
      // Returning without ignoring the event keeps Enter from travelling on to the parent window,
      // where it could press a default button.
      return;
    }
    if (e->key() == Qt::Key_F2 || e->key() == Qt::Key_F5) {
      const int key = e->key() == Qt::Key_F2 ? keys::F2 : keys::F5;
      // These keys pass an empty text, so the handler does not see what was typed; a double click
      // acts just like F2.
      guardedAction(objectName(), [&] { handler_(QString(), key); });
      return;
    }
  }
  gi_form::text::keyPressEvent(e);
}

void LookupBox::mouseDoubleClickEvent(QMouseEvent* e) {
  if (handler_) {
    guardedAction(objectName(), [this] { handler_(QString(), keys::F2); });
    return;
  }
  gi_form::text::mouseDoubleClickEvent(e);
}

namespace gi_form2 {

이름상자::이름상자(종류 kind, Cursor& list, PickList& pick, Globals& g, QWidget* parent)
    : QLineEdit(parent), kind_(kind), list_(list), pick_(pick), g_(g) {
  setObjectName(kind == 종류::현장명 ? QStringLiteral("현장명1") : QStringLiteral("거래처명1"));
  이름칸(this);
}

void 이름상자::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (!enter) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  guardedAction(objectName(), [this] { search(); });
}

void 이름상자::search() {
  const QString typed = ::text::withoutBlanks(text());
  // A blank entry leaves the list, the grid and the record number as they were.
  if (typed.isEmpty()) return;
  const bool sites = kind_ == 종류::현장명;
  const QWidget* form = window();
  const QPoint p = mapTo(form, QPoint(0, 0));
  const QString code = serch(typed, sites ? QStringLiteral("d16_cname") : QStringLiteral("d11_cname"), list_, pick_,
                             textCell(p.x(), p.y(), form->width(), form->height()));
  moveToCode(list_, sites ? QStringLiteral("d16_code") : QStringLiteral("d11_code"), code);
  if (grid1) {
    // The focus moves to the grid even when nothing was found; the current cell changes only if
    // the list stands on a row.
    grid1->setFocus();
    if (!list_.eof() && grid1->model()) grid1->setCurrentIndex(grid1->model()->index(list_.position(), 0));
  }
  // No row found: record number 0, so nothing stale is taken for a choice.
  g_.ger_recno = list_.eof() ? 0 : list_.position() + 1;
  // Called last, so the callback already sees the new list position and record number.
  if (refresh) refresh();
}

}  // namespace gi_form2
