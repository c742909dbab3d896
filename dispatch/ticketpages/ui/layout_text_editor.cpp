/*
 * Shows a layout file in a modal editor and replaces it only when the edited text parses as a
 * layout, keeping the dialog open with the reason otherwise.
 */
#include "dispatch/ticketpages/ui/layout_text_editor.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "app/print/layout.h"

bool editLayoutFile(const QString& path, QWidget* parent) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray original = in.readAll();
  in.close();

  QDialog dialog(parent);
  dialog.setWindowTitle(QFileInfo(path).fileName());
  dialog.resize(760, 620);
  auto* text = new QPlainTextEdit(QString::fromUtf8(original), &dialog);
  text->setObjectName(QStringLiteral("layoutText"));
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* problem = new QLabel(&dialog);
  problem->setStyleSheet(QStringLiteral("color: red"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text, 1);
  layout->addWidget(problem);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const QByteArray bytes = text->toPlainText().toUtf8();
    LayoutError error;
    // The very bytes to be written are parsed. A refusal returns without closing, so the
    // operator's text stays for another try.
    if (!layoutfile::parse(bytes, QFileInfo(path).fileName(), &error)) {
      problem->setText(QStringLiteral("저장하지 않았습니다: ") + error.message());
      return;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short
    // write leaves the old layout whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      problem->setText(QStringLiteral("저장하지 못했습니다: ") + out.errorString());
      return;
    }
    dialog.accept();
  });
  dialog.exec();
  // True means the file could be read and was shown; cancelling gives true as well.
  return true;
}
