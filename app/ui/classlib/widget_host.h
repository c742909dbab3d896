#pragma once
// The hosting form's members as the components ask for them: the form's child
// widgets by object name (line edits, labels, combo boxes, buttons), with the
// validations and the refresh the form registers.

#include <QString>
#include <QWidget>
#include <functional>
#include <map>

#include "app/ui/classlib/host_form.h"

class WidgetHost final : public 호스트폼 {
 public:
  explicit WidgetHost(QWidget* form) : form_(form) {}
  QString formName() const override { return form_->objectName(); }
  bool has(const QString& member) const override;
  QString value(const QString& member) const override;
  void setValue(const QString& member, const QString& v) override;
  void validate(const QString& member) override;
  void press(const QString& member) override;
  QStringList membersContaining(const QString& part) const override;
  void refresh() override;
  void initGrid(const QString& grid) override;
  void focus(const QString& member) override;
  void closeForm() override;

  std::map<QString, std::function<void()>> validations;
  std::function<void()> onRefresh;
  std::function<void(const QString&)> onInitGrid;

 private:
  QWidget* find(const QString& member) const;
  QWidget* form_;
};
