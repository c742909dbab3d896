#pragma once
// Drives both plant links with a script read from fuzz bytes: registrations,
// panel messages and line noise, timer ticks, removals and hand issues with
// the dispatcher's answers, link switches and ticket stores that fail. After
// every step it checks what must always hold: twelve rows with row 12 blank,
// issued flags that match the file, no load issued twice, and no load shifted
// out by a reply unless it was issued or the panel spoke while it was at the
// head (and a load without a stored ticket only with a durable record).

#include <cstddef>
#include <cstdint>

namespace fuzzdrive {

void drive(const uint8_t* data, size_t size);

}  // namespace fuzzdrive
