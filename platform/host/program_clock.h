// The programs' clock on a host with a real one (the window, the page): the
// real seconds since the host started turned into the seconds the kit sees,
// at a rate (slow mode), and standing still while the player is away.
//
// When the player leaves (the window minimised, hidden or unfocused, the
// page's tab hidden) the clock stops, and no wait returns: for the programs
// the machine is suspended. Back, the first key or click only starts the
// clock again and goes no further. The kit sees only program time, so a demo
// holds nothing of the span away and replays exactly.
#pragma once

namespace kit {

// An input event as the hold sees it; key is the scancode of a key event.
enum class DeviceEvent { kKeyDown, kKeyUp, kButtonDown, kButtonUp, kMotion };

class ProgramClock {
 public:
  // rate: program seconds per real second; without pauseWhenAway the clock
  // never stops.
  explicit ProgramClock(double rate = 1.0, bool pauseWhenAway = true);

  // Program time at real time; never less than where the clock last stood.
  double At(double real) const;
  // The first real time at which At reaches program; +infinity while held.
  double RealAt(double program) const;
  bool Held() const { return held_; }

  // The player went away at real: the clock stops. True when that is news
  // (the host shows the notice and silences its sound).
  bool Leave(double real);
  // Whether an input event at real goes on to the programs. While held, a
  // press starts the clock again and goes no further, a release goes on (so
  // nothing stays down), motion is dropped. The key that ended the hold
  // takes its repeats and its release along.
  bool Passes(DeviceEvent event, int key, double real);
  // Runs on from real, as after a press (for the window's closing, which
  // the program must see through).
  void Resume(double real);

 private:
  double rate_;
  bool pauseWhenAway_;
  bool held_ = false;
  int resumingKey_ = 0;
  double realBase_ = 0, programBase_ = 0;  // At(realBase_) == programBase_
};

}  // namespace kit
