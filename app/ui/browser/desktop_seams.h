#pragma once
// The real dialogs and the desktop opener behind the maintenance seams.

#include "app/maintenance/project_files.h"
#include "app/maintenance/table_browser.h"

class QWidget;

// Opens a file with the desktop's handler (QDesktopServices).
class QtDesktopOpener final : public maintenance::DesktopOpener {
 public:
  bool open(const QString& path) override;
};

// A file-open dialog in the working folder for a kind ("*" any file).
class QtFileChooser final : public maintenance::FileChooser {
 public:
  QtFileChooser(QString root, QWidget* parent) : root_(std::move(root)), parent_(parent) {}
  QString choose(const QString& lookCode) override;

 private:
  QString root_;
  QWidget* parent_;
};

// Picks a table of the local store from a list (label "화일이름(N)", button
// "확인"); the copy target is typed as a path.
class StoreTableChooser final : public maintenance::TableChooser {
 public:
  StoreTableChooser(LocalStore& store, QWidget* parent) : store_(store), parent_(parent) {}
  QString chooseTable() override;
  QString chooseCopyTarget(const QString& proposed) override;

 private:
  LocalStore& store_;
  QWidget* parent_;
};
