#pragma once
// `delay_time`: waits the given seconds. Timers and the serial ports stay
// served meanwhile, but no user input is handled: a key or click made during
// the wait is held back and delivered once the wait is over, so no other
// operator action runs in the middle of the one that waits. The wait is
// measured on the clock's monotonic reading, which does not go back at
// midnight.

class Clock;

// Returns after `seconds` (fractions allowed) have passed on the clock.
void delay_time(double seconds, const Clock& clock);
