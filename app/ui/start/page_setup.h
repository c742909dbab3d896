#pragma once
// "Page Setup..." of the main menu: the printer and the page (paper,
// orientation, margins) that this station's printed output uses, kept in its
// print settings "print.ini".

#include <QDialog>
#include <functional>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/print/print_settings.h"

class QComboBox;

// Chooses printer and page over the given settings; false when cancelled.
using PageSetupChooser = std::function<bool(PrintSettings& settings, QWidget* parent)>;

// The station's print settings, the choice, and the settings stored again.
// False when cancelled, or when they could not be stored (then said).
bool runPageSetup(const WorkFolder& folder, DialogService& dialogs, const PageSetupChooser& choose, QWidget* parent);

// The dialog: the printer (the system's default or a named one) and, through
// the platform's page setup for that printer, the page.
class PageSetupDialog : public QDialog {
  Q_OBJECT
 public:
  PageSetupDialog(const PrintSettings& settings, QWidget* parent = nullptr);
  // The settings with the choice applied.
  PrintSettings chosen() const;

  static bool choose(PrintSettings& settings, QWidget* parent);

 private:
  void paperSetup();

  PrintSettings settings_;
  QComboBox* printers_;
};
