#pragma once
// Registers the mix masters with a station: `규격` (the menu's
// "규격명정보관리", a window of its own beside the running console), the mix
// picker `bhap`, and the four material code forms (`gol`, `siment`, `FLY`,
// `honhwa`).
//
// Openers of `bhap` set HEAD (1 pick, 5 schedule entry panel, 10 management),
// isediting and moltal1 first; to take the pick they pass an onClosed to
// openRegisteredForm and read Globals::RETVAL there ("code name", or "" for
// none). In context 5 on a dispatch station the opener sets Globals::yej_input1
// before opening, and the picker hands it the code and the name.

class StartProgram;

void registerMixForms(StartProgram& program);
