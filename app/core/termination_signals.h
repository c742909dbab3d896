#pragma once
// TERM and INT (a shutdown, a service stop, Ctrl-C) end a program the way its
// own close does: the event loop is left and the program's exit steps run
// (tables and connections closed, the working folder released). A second
// signal while those steps run ends the program at once.
//
// The Firebird client library puts handlers of its own on both signals the
// first time it is called; they leave the process running unless a handler
// of the program was there before to hand on to. install() at start gives
// them that handler, and reclaim() puts it back in first place after every
// Firebird attach, whatever the client did.

namespace terminationsignals {

// From the main thread, once the application object exists.
void install();
// Puts the handlers back where a library replaced them; nothing when
// install() was never called (tests, tools without an event loop).
void reclaim();
// A signal came while the program was still starting (inside a message box
// of its start): the caller ends instead of entering its event loop.
bool requested();

}  // namespace terminationsignals
