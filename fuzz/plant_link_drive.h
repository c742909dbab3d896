#pragma once
// Drives both plant links with a script read from fuzz bytes: registrations,
// panel messages and line noise, timer ticks, removals and hand issues with
// the dispatcher's answers, link switches, lines that fail and come back, and
// ticket stores that fail. After every step it checks what must always hold:
// row 12 blank, issued flags that match the stored marks, no load issued
// twice, no ticket from a reply unless the panel reported that load's first
// batch, and no load shifted out by a reply unless the panel worked on it at
// the head (and a load without a stored ticket only with a durable record).

#include <cstddef>
#include <cstdint>

namespace fuzzdrive {

void drive(const uint8_t* data, size_t size);

}  // namespace fuzzdrive
