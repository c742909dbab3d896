#pragma once
// The text-editor window over a report file: the file's code page 949 bytes
// shown as text, saved back as code page 949 (a character that code page 949
// cannot hold is refused before anything is written). The caller goes on when
// the window is closed.

#include <QDialog>

class QPlainTextEdit;

class TextEditorDialog : public QDialog {
  Q_OBJECT
 public:
  TextEditorDialog(const QString& path, QWidget* parent = nullptr);
  bool save(QString* error);
  QPlainTextEdit* editor() const { return edit_; }

 private:
  QString path_;
  QPlainTextEdit* edit_;
  bool crlf_ = false;
};
