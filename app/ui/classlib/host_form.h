#pragma once
// The hosting form as the class-library components see it: they ask it for
// optional members by name (boxes, labels, buttons, lists) and skip each step
// whose member the form lacks. Members of a contained component are named
// "<component>.<member>" ("배합.배합코드").

#include <QString>
#include <QStringList>

class 호스트폼 {
 public:
  virtual ~호스트폼() = default;
  virtual QString formName() const = 0;
  virtual bool has(const QString& member) const = 0;
  virtual QString value(const QString& member) const = 0;
  virtual void setValue(const QString& member, const QString& v) = 0;
  // Runs the member's own validation (the form applies what depends on it).
  virtual void validate(const QString& member) = 0;
  // Presses a button of the form.
  virtual void press(const QString& member) = 0;
  // Names of the members whose name contains part.
  virtual QStringList membersContaining(const QString& part) const = 0;
  virtual void refresh() {}
  virtual void initGrid(const QString& grid) { (void)grid; }
  virtual void focus(const QString& member) { (void)member; }
  virtual void closeForm() {}
};
