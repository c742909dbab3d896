/*
 * Offers the file kinds as radio buttons and passes the chosen one, with the shared globals, to
 * maintenance::chooseKind. The main window is disabled on construction and given back only when
 * the button is pressed without a successful pick.
 */
#include "app/ui/browser/program_edit_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/maintenance/project_files.h"
#include "app/ui/start/action_guard.h"

ProgramEditForm::ProgramEditForm(Globals& g, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent), g_(g), main_(mainWindow) {
  setWindowTitle(QStringLiteral("Program Edit."));
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  kinds_ = new QButtonGroup(this);
  auto* row = new QHBoxLayout;
  // Button ids are indexes into fileKinds(), counted from 0; onEdit() uses them to find the kind
  // again, so both must follow the same order.
  int id = 0;
  for (const auto& k : maintenance::fileKinds()) {
    auto* b = new QRadioButton(k.caption, this);
    b->setEnabled(k.available);
    kinds_->addButton(b, id++);
    row->addWidget(b);
  }
  edit_ = new QPushButton(QStringLiteral("수정"), this);
  edit_->setToolTip(QStringLiteral("기초자료 관리 나가기!!!"));
  connect(edit_, &QPushButton::clicked, this, [this] { guardedAction(QStringLiteral("EDIT0.수정"), [this] { onEdit(); }); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("확장자 선택"), this));
  layout->addLayout(row);
  layout->addWidget(edit_);
  if (main_) main_->setEnabled(false);
}

void ProgramEditForm::onEdit() {
  const int id = kinds_->checkedId();
  const auto& all = maintenance::fileKinds();
  // checkedId() is -1 when no button is checked, which leaves the pointer null; chooseKind() is
  // called even then.
  const maintenance::FileKind* chosen = id >= 0 && id < int(all.size()) ? &all[size_t(id)].kind : nullptr;
  const bool picked = maintenance::chooseKind(g_, chosen);
  // After a pick the main window stays disabled, and whoever receives kindChosen() takes over from
  // there.
  if (main_) main_->setEnabled(!picked);
  if (picked) emit kindChosen();
  close();
}
