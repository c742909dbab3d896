#pragma once
// Message boxes as the logic layer sees them. The widget implementation shows a
// QMessageBox; tests answer through a scripted double, never by timing.

#include <QString>
#include <QStringList>

class DialogService {
 public:
  enum class Icon { None, Information, Question, Exclamation, Stop };
  enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
  enum class Answer { Ok, Yes, No, Cancel };

  struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter takes; Ok means the first button of the set.
    Answer defaultButton = Answer::Ok;
  };

  virtual ~DialogService() = default;
  virtual Answer show(const Message& m) = 0;

  void inform(const QString& text, const QString& title = {}, Icon icon = Icon::Information) {
    show({text, title, icon, Buttons::Ok});
  }
  void stop(const QString& text, const QString& title = {}) {
    show({text, title, Icon::Stop, Buttons::Ok});
  }
  bool yes(const QString& text, const QString& title = {}, Icon icon = Icon::Question) {
    return show({text, title, icon, Buttons::YesNo}) == Answer::Yes;
  }
  // A question whose Yes deletes stored rows or replaces them wholesale (a
  // copy, a transfer, a rebuilt file): Enter answers 아니오, so that a second
  // Enter pressed too soon destroys nothing.
  bool yesDeleting(const QString& text, const QString& title = {}, Icon icon = Icon::Question) {
    return show({text, title, icon, Buttons::YesNo, Answer::No}) == Answer::Yes;
  }
};

// A failure's message with its reason on the next line, so the operator sees
// why (a value too long for its column, a key taken) and not only the log.
inline QString 실패글(const QString& message, const QString& why) {
  return why.trimmed().isEmpty() ? message : message + QStringLiteral("\n") + why.trimmed();
}

// For programs without an operator (the demo seeder, batch tools): every
// question takes its default answer and the texts are kept for a report.
class HeadlessDialogs final : public DialogService {
 public:
  Answer show(const Message& m) override {
    texts_ << m.text;
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  const QStringList& texts() const { return texts_; }

 private:
  QStringList texts_;
};
