/*
 * Adds two form factories to the program's registry, each building its form on the program's
 * station.
 */
#include "office/legacy/ui/register_legacy_forms.h"

#include "app/ui/start/start_program.h"
#include "office/legacy/ui/backup_transfer_form.h"
#include "office/legacy/ui/past_review_form.h"

void registerLegacyForms(StartProgram& program) {
  // The factories run later, so they capture this pointer by value; the station must outlive them.
  Station* s = &program.station();
  program.forms().add(QStringLiteral("이전작업"), FormRegistry::Kind::Master,
                      [s](QWidget* parent) { return new BackupTransferForm(*s, parent); });
  // Modeless over either console, which stays usable.
  program.forms().add(QStringLiteral("o_zelk"), FormRegistry::Kind::Master,
                      [s](QWidget* parent) { return new PastReviewForm(*s, parent); });
}
