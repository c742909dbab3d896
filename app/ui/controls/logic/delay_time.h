#pragma once
// `delay_time`: waits the given seconds while the event loop keeps running, so
// the screen and the serial ports stay served. The wait is measured on the
// clock's monotonic reading, which does not go back at midnight.

class Clock;

// Returns after `seconds` (fractions allowed) have passed on the clock.
void delay_time(double seconds, const Clock& clock);
