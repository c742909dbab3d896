/*
 * Lets the operator pick a printer and page and stores them in the station's print settings. The
 * dialog works on its own copy of the settings: the paper button changes the page in that copy,
 * the printer is read from the box at the end, and the caller's settings are replaced only on OK.
 * Saving happens after that, so a cancelled dialog leaves the stored settings untouched.
 */
#include "app/ui/start/page_setup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "app/ui/start/action_guard.h"

bool runPageSetup(const WorkFolder& folder, DialogService& dialogs, const PageSetupChooser& choose, QWidget* parent) {
  PrintSettings s = PrintSettings::load(folder);
  if (!choose || !choose(s, parent)) return false;
  QString why;
  if (s.save(folder, &why)) return true;
  dialogs.stop(why, QStringLiteral("Page Setup"));
  return false;
}

PageSetupDialog::PageSetupDialog(const PrintSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), printers_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Page Setup"));
  printers_->setObjectName(QStringLiteral("printer"));
  printers_->addItem(QStringLiteral("(기본 프린터)"), QString());
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers_->addItem(name, name);
  // A saved printer that is not installed gives -1, and the box stays on its first entry, the
  // default printer. Accepting the dialog then stores the empty name.
  const int at = printers_->findData(settings_.printerName);
  if (at >= 0) printers_->setCurrentIndex(at);
  auto* paper = new QPushButton(QStringLiteral("용지 설정..."), this);
  paper->setObjectName(QStringLiteral("paper"));
  connect(paper, &QPushButton::clicked, this, [this] { guardedAction(QStringLiteral("Page Setup.paper"), [this] { paperSetup(); }); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("프린터"), printers_);
  form->addRow(QStringLiteral("용지"), paper);
  form->addRow(buttons);
}

void PageSetupDialog::paperSetup() {
  QPrinter printer;
  const QString name = printers_->currentData().toString();
  // An empty name keeps the system's default printer, which QPrinter starts with.
  if (!name.isEmpty()) printer.setPrinterName(name);
  if (settings_.page.chosen()) {
    PrintSettings::Page& c = settings_.page;
    // The settings keep the paper as a key such as "A4", so the ids are searched for the one with
    // that key. An unknown key matches nothing and leaves the printer's own paper.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
      if (QPageSize::key(QPageSize::PageSizeId(id)) == c.paper) printer.setPageSize(QPageSize(QPageSize::PageSizeId(id)));
    printer.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(c.marginLeft, c.marginTop, c.marginRight, c.marginBottom), QPageLayout::Millimeter);
  }
  QPageSetupDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QPageLayout l = printer.pageLayout();
  // Read in millimetres, the unit the margins are applied in above, so a stored margin of 10 comes
  // back as 10.
  const QMarginsF m = l.margins(QPageLayout::Millimeter);
  // This changes only the dialog's copy; cancelling the outer dialog still discards it.
  settings_.page.paper = l.pageSize().key();
  settings_.page.landscape = l.orientation() == QPageLayout::Landscape;
  settings_.page.marginLeft = m.left();
  settings_.page.marginTop = m.top();
  settings_.page.marginRight = m.right();
  settings_.page.marginBottom = m.bottom();
}

PrintSettings PageSetupDialog::chosen() const {
  PrintSettings s = settings_;
  s.printerName = printers_->currentData().toString();
  return s;
}

bool PageSetupDialog::choose(PrintSettings& settings, QWidget* parent) {
  PageSetupDialog d(settings, parent);
  if (d.exec() != QDialog::Accepted) return false;
  settings = d.chosen();
  return true;
}
