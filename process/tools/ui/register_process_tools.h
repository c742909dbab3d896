#pragma once
// The tools around process control, opened by name: "login", "READ_DAY", "van_song",
// "mixbrow2" (also "MIXBROW2") and "동하중전송". READ_DAY and van_song work over
// the running process-control form and say so when none is open.

class StartProgram;
class FormRegistry;
struct Station;
class VantoForm;

void registerProcessTools(FormRegistry& forms, Station& station);
// The process-control form that is open now, or nullptr.
VantoForm* runningVantoForm();
