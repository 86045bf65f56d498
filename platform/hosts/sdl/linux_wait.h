// What the window host needs of the operating system, and only that, so that
// a port to another one replaces this file alone: the clocks, and sleeping
// to a deadline of the monotonic clock, to the microsecond, while still
// waking at once for input: on X11 the wait is on the display
// connection itself (ppoll with the time left); on other drivers SDL's
// millisecond wait takes the long part and an absolute clock_nanosleep the
// last two milliseconds. The thread's timer slack is made small meanwhile,
// so the kernel does not round the wake-up.
#pragma once

#include <SDL.h>

namespace kit {

// Seconds of CLOCK_MONOTONIC.
double MonotonicSeconds();
// Seconds since local midnight, now.
double LocalTimeOfDay();

class EventWait {
 public:
  EventWait();
  ~EventWait();
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;

  // Waits on the window's display connection from now on, where it has one.
  void Attach(SDL_Window* window);

  // Returns at deadline (MonotonicSeconds), or earlier when the display
  // sends something or a signal comes. Call with SDL's queue drained.
  // polled: the caller wakes this soon anyway to read the pads; without a
  // display connection a plain sleep then does, where SDL's own wait would
  // wake every millisecond while a pad is open.
  void Until(double deadline, bool polled = false);

 private:
  int connection_ = -1;  // the X server's socket, -1 for none
  long oldSlack_ = -1;
};

}  // namespace kit
