#pragma once
// Registers the ticket forms on a station under the names their openers use:
// "sujung" (the office's " 송장확인"), "zelk_song" (the office's " 송장발행"
// and every corrected issue), "car_disp1" (the per-truck panel's truck box),
// and "sujung1" and "hoycar", which only the demo host opens.
//
// Before opening: "zelk_song" reads `수정발행` / `임의발행` and the print buffer
// `song3_prt` (the corrected issue's opener has copied the ticket there);
// "car_disp1" shows the truck in focus `ccno`; "sujung1" the schedule `ccode`;
// "hoycar" the ticket `ccono` of the working date.

#include "tickets/ui/ticket_form_kit.h"

class FormRegistry;
class StartProgram;
struct Station;

void registerTicketForms(StartProgram& program);
// The same on any registry, with the seams a test or tool gives.
void registerTicketForms(FormRegistry& forms, Station& station, TicketFormSeams seams);
