/*
 * Loads a code page 949 file into a plain text editor and writes it back in the same encoding.
 * Saving checks the encoded text first and only then touches the file. The window stays open after
 * a save, successful or not, until it is closed.
 */
#include "process/ui/text_editor_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

TextEditorDialog::TextEditorDialog(const QString& path, QWidget* parent) : QDialog(parent), path_(path) {
  setWindowTitle(QFileInfo(path).fileName());
  resize(1100, 700);
  edit_ = new QPlainTextEdit(this);
  edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(QStringLiteral("NanumGothicCoding"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSize(9);
  edit_->setFont(mono);
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) {
    QStringDecoder dec("windows-949");
    const QByteArray bytes = f.readAll();
    // A single CRLF anywhere sets the flag for the whole file. The editor hands its text back with
    // plain "\n", so "a\r\nb" is edited as "a\nb" and saved as "a\r\nb" again.
    crlf_ = bytes.contains("\r\n");
    edit_->setPlainText(dec.decode(bytes));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("저장"));
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("닫기"));
  connect(buttons->button(QDialogButtonBox::Save), &QPushButton::clicked, this, [this] {
    guardedAction(QStringLiteral("text_editor"), [this] {
      QString why;
      if (!save(&why)) QMessageBox::warning(this, windowTitle(), why);
    });
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(edit_);
  lay->addWidget(buttons);
}

bool TextEditorDialog::save(QString* error) {
  QStringEncoder enc("windows-949");
  QString text = edit_->toPlainText();
  // The printer's line ends come back as they were.
  if (crlf_) text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  // The conversion happens on assignment to the byte array, so hasError() has a meaning only after
  // this line.
  const QByteArray bytes = enc.encode(text);
  if (enc.hasError()) {
    if (error) *error = QStringLiteral("완성형(CP949)으로 쓸 수 없는 글자가 있어 저장하지 않았습니다.");
    return false;
  }
  // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed or short
  // write leaves the old report intact.
  QSaveFile f(path_);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = path_ + QStringLiteral(": ") + f.errorString();
    return false;
  }
  return true;
}
