#pragma once
// The forms that the main menu opens, by the name the menu knows them under. A
// subsystem registers its form's factory when it is built in; the menu offers
// an entry enabled only when its form is there.

#include <QString>
#include <functional>
#include <map>

class QWidget;

class FormRegistry {
 public:
  enum class Kind {
    Master,   // leaves the console enabled
    Report,   // disables the console; runs the menu program again on close
    Process,  // disables the console
  };
  struct Entry {
    Kind kind = Kind::Master;
    std::function<QWidget*(QWidget* parent)> create;
  };

  void add(const QString& name, Kind kind, std::function<QWidget*(QWidget*)> create) {
    entries_[name] = {kind, std::move(create)};
  }
  const Entry* find(const QString& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<QString, Entry> entries_;
};
