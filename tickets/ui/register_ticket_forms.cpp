/*
 * Maps form names to factories for the ticket dialogs, so that an opener needs a name and no
 * form's type. Nothing is built here: the registry receives lambdas that make a new dialog on the
 * parent passed to them.
 */
#include "tickets/ui/register_ticket_forms.h"

#include "app/ui/start/form_registry.h"
#include "app/ui/start/start_program.h"
#include "tickets/ui/car_disp1_dialog.h"
#include "tickets/ui/hoycar_form.h"
#include "tickets/ui/sujung1_form.h"
#include "tickets/ui/sujung_form.h"
#include "tickets/ui/zelk_song_form.h"

// The lambdas keep the station by reference and their own copy of the seams, so the station and
// whatever the seams point to must outlive these entries.
void registerTicketForms(FormRegistry& forms, Station& s, TicketFormSeams seams) {
  using Kind = FormRegistry::Kind;
  // The modal forms switch the console off while they are open; the ticket
  // editor is modeless and leaves it on.
  forms.add(QStringLiteral("sujung"), Kind::Process,
            [&s, seams](QWidget* parent) -> QWidget* { return new SujungForm(s, seams, parent); });
  forms.add(QStringLiteral("zelk_song"), Kind::Master,
            [&s, seams](QWidget* parent) -> QWidget* { return new ZelkSongForm(s, seams, parent); });
  forms.add(QStringLiteral("car_disp1"), Kind::Process,
            [&s](QWidget* parent) -> QWidget* { return new CarDisp1Dialog(s, parent); });
  forms.add(QStringLiteral("sujung1"), Kind::Process,
            [&s, seams](QWidget* parent) -> QWidget* { return new Sujung1Form(s, seams, parent); });
  forms.add(QStringLiteral("hoycar"), Kind::Process,
            [&s, seams](QWidget* parent) -> QWidget* { return new HoycarForm(s, seams, parent); });
}

// With empty seams each form's kit falls back to its own defaults.
void registerTicketForms(StartProgram& program) { registerTicketForms(program.forms(), program.station(), {}); }
