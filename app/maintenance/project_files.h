#pragma once
// Project-file access: the choice of `EDIT0` and the opener `edit0`. The table
// kind opens the table browser `DBF_확인`; any other file is handed to the
// desktop's handler for its kind. The development platform's designers (forms,
// programs, report layouts, class libraries) are not part of this build, so
// those kinds are offered disabled.

#include <QString>
#include <functional>
#include <vector>

#include "app/core/dialogs.h"
#include "app/core/globals.h"

namespace maintenance {

enum class FileKind { Form, Program, Table, Report, Any, ClassLibrary };

struct FileKindInfo {
  FileKind kind;
  QString caption;    // the option button's caption: the kind's extension, "ETC" for any file
  QString lookCode;   // what `EDIT0` leaves in `look_code`
  bool available;     // this build can open the kind
};
// The six kinds in the order of the option buttons.
const std::vector<FileKindInfo>& fileKinds();

// The file-open dialog (label "화일이름(N)", button "확인"); empty when cancelled.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual QString choose(const QString& lookCode) = 0;
};

// Opens a file with the desktop's handler for its kind.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;
  virtual bool open(const QString& path) = 0;
};

// `EDIT0`'s button "수정": with a kind chosen, `look_code` gets its code and the
// result is true (the caller closes the form and runs `edit0`); with none (or an
// unavailable kind) nothing changes and the result is false.
bool chooseKind(Globals& g, const FileKind* chosen);

class Edit0 {
 public:
  enum class Action { Browser, Opened, Cancelled, Failed };

  Edit0(Globals& g, DialogService& dialogs, FileChooser& chooser, DesktopOpener& opener,
        std::function<void()> openBrowser)
      : g_(g), dialogs_(dialogs), chooser_(chooser), opener_(opener), openBrowser_(std::move(openBrowser)) {}

  // `edit0`: acts on `look_code` (the form kind when empty).
  Action edit0();

 private:
  Globals& g_;
  DialogService& dialogs_;
  FileChooser& chooser_;
  DesktopOpener& opener_;
  std::function<void()> openBrowser_;
};

}  // namespace maintenance
