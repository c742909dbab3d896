#pragma once
// Message boxes as the logic layer sees them. The widget implementation shows a
// QMessageBox; tests answer through ScriptedDialogs, never by timing.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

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
};

// Records every message and gives queued answers (Ok/Yes by default).
class ScriptedDialogs final : public DialogService {
 public:
  Answer show(const Message& m) override {
    shown.push_back(m);
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  QStringList texts() const {
    QStringList out;
    for (const auto& m : shown) out << m.text;
    return out;
  }
  std::vector<Message> shown;
  std::deque<Answer> answers;
};
