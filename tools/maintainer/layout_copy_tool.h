#pragma once
// The tools `송장인쇄파일_1호기` and `송장인쇄파일_2호기` ("Form1"): opening one
// copies the master ticket layout onto the plant's layout (the old one is
// kept); its button "파일정리" re-points the copy's fields to the plant's print
// buffer and lists what it read and what it changed.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/print/ticket_layout_copy.h"

class TicketLayoutCopyTool : public QDialog {
  Q_OBJECT
 public:
  TicketLayoutCopyTool(const LayoutFolder& folder, int plant, QWidget* parent = nullptr);
  QPlainTextEdit* fields() const { return fields_; }
  QPlainTextEdit* changed() const { return changed_; }
  void tidy();
  // What the opening's copy reported (empty when it went well).
  const QString& copyError() const { return copyError_; }

 private:
  송장양식복사 tool_;
  int plant_;
  QPlainTextEdit *fields_, *changed_;
  QPushButton* tidy_;
  QString copyError_;
};
