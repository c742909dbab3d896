/*
 * Puts Qt's desktop handler and modal dialogs behind the maintenance interfaces. Each chooser
 * blocks in exec() and returns the choice as a string. A cancelled dialog comes back as an empty
 * string, and so does a table name left blank, so the caller has one case to test.
 */
#include "app/ui/browser/desktop_seams.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QUrl>

bool QtDesktopOpener::open(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QString QtFileChooser::choose(const QString& lookCode) {
  // The look code becomes the name filter: "PRG" gives "*.prg", while "*" stays as it is and shows
  // every file.
  QFileDialog dialog(parent_, QString(), root_,
                     lookCode == QLatin1String("*") ? QStringLiteral("*") : QStringLiteral("*.") + lookCode.toLower());
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("화일이름(N)"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("확인"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString StoreTableChooser::chooseTable() {
  QInputDialog dialog(parent_);
  dialog.setLabelText(QStringLiteral("화일이름(N)"));
  dialog.setOkButtonText(QStringLiteral("확인"));
  dialog.setComboBoxItems(maintenance::localTablePaths(store_));
  // The list can be typed over, so the result may be a path that localTablePaths() did not offer.
  dialog.setComboBoxEditable(true);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().trimmed();
}

QString StoreTableChooser::chooseCopyTarget(const QString& proposed) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(QStringLiteral("OPEN"));
  dialog.setLabelText(QStringLiteral("화일이름(N)"));
  dialog.setOkButtonText(QStringLiteral("확인"));
  dialog.setTextValue(proposed);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().trimmed();
}
