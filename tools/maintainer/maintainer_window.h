#pragma once
// The maintainer tool's window over one working folder: buttons for the table
// browser, the insert tool, the share mapping, the wait screen and the
// project-file chooser.

#include <QMainWindow>
#include <memory>

#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/local/local_store.h"
#include "app/local/work_areas.h"
#include "app/ui/message_box_dialogs.h"

class QPlainTextEdit;

class MaintainerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MaintainerWindow(const QString& workFolder);
  ~MaintainerWindow() override;

 private:
  void openBrowser();
  void insertRow();
  void mapDrives();
  void showWaitScreen();
  void projectFiles();
  void ticketLayout(int plant);
  void ticketLayout1();
  void ticketLayout2();
  void note(const QString& line);

  WorkFolder folder_;
  LocalStore store_;
  WorkAreas areas_;
  Globals g_;
  MessageBoxDialogs dialogs_;
  QPlainTextEdit* log_;
};
