/*
 * Asks for a date range, has the daily-totals report written for it and shows the resulting file.
 * Both the button and outside callers go through runReport(), which reads the two date boxes at
 * that moment; only the button's route is wrapped in guardedAction().
 */
#include "process/panel/ui/daily_totals_form.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/ui/start/action_guard.h"
#include "app/ui/start/start_program.h"
#include "process/panel/daily_totals.h"
#include "process/ui/text_editor_dialog.h"

DailyTotalsForm::DailyTotalsForm(Station& station, QWidget* parent, bool ownTotals)
    : QDialog(parent), s_(station), ownTotals_(ownTotals) {
  setObjectName(QStringLiteral("일계조회"));
  setWindowTitle(QStringLiteral("일계조회"));
  setModal(true);
  auto box = [this] {
    auto* d = new QDateEdit(s_.clock.today(), this);
    d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    d->setCalendarPopup(true);
    return d;
  };
  from_ = box();
  to_ = box();
  run_ = new QPushButton(QStringLiteral("일계조회"), this);
  close_ = new QPushButton(QStringLiteral("닫기"), this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(from_);
  layout->addWidget(new QLabel(QStringLiteral("부터"), this));
  layout->addWidget(to_);
  layout->addWidget(new QLabel(QStringLiteral("까지"), this));
  layout->addWidget(run_);
  layout->addWidget(close_);
  // Confirming the first date overwrites the second even if a later day was already chosen there,
  // so a range is entered first date first.
  connect(from_, &QDateEdit::editingFinished, this, [this] { to_->setDate(from_->date()); });
  connect(run_, &QPushButton::clicked, this,
          [this] { guardedAction(QStringLiteral("일계조회"), [this] { runReport(); }); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

void DailyTotalsForm::runReport() {
  일계::조회 report(s_.folder, s_.dialogs, s_.g.testMode, ownTotals_);
  const QString path = report.실행(from_->date(), to_->date());
  // An empty path means there is no report to show, so no window opens.
  if (path.isEmpty()) return;
  // A handler set in showReport replaces the editor completely, which lets a caller take the path
  // without a modal window.
  if (showReport) {
    showReport(path);
    return;
  }
  TextEditorDialog editor(path, this);
  editor.exec();
}

QWidget* createDailyTotalsForm(Station& station, QWidget* parent) { return new DailyTotalsForm(station, parent); }

void registerDailyTotalsForm(StartProgram& program) {
  Station* s = &program.station();
  program.forms().add(QStringLiteral("일계조회"), FormRegistry::Kind::Process,
                      [s](QWidget* parent) { return createDailyTotalsForm(*s, parent); });
}
