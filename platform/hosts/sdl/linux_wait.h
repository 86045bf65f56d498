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

struct _XDisplay;  // Xlib's Display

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
  // Returns false only when the time ran out with nothing come from the
  // display: then SDL's event pump would find nothing new there. True
  // after a wait that did not watch: the caller looks.
  // watch false: a short wait that needs no early wake for the display
  // sleeps on the clock alone (SDL's pump sees a signal at its next errand).
  bool Until(double deadline, bool polled = false, bool watch = true);

  // Whether SDL's event pump would find something from the display now: on
  // the connection (a look that does not wait) or read already into Xlib's
  // queue. Always true where there is no connection to look at.
  bool Readable() const;
  // Only what Xlib has read already (by a round trip of its own); no system
  // call. Always true where there is no connection to look at.
  bool Queued() const;

 private:
  int connection_ = -1;  // the X server's socket, -1 for none
  _XDisplay* display_ = nullptr;
  long oldSlack_ = -1;
};

}  // namespace kit
