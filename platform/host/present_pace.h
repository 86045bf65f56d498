// When a window presents: a changed picture goes out at once, in the same
// wake-up as the tick that drew it, so input reaches the screen one tick and
// one drawing after it came. Our presents never wait for the display, so no
// grid of our own delays them; only a fast-forward (a demo at full pace)
// could offer more pictures than a display can show, and there presents are
// kept a quarter of a refresh period apart.
#pragma once

namespace kit {

class PresentPace {
 public:
  void SetRefreshRate(int perSecond);
  double Period() const { return period_; }

  // Whether a picture may be drawn at now.
  bool MayPresentAt(double now) const { return now >= Next(); }
  // Whether a sleep until deadline should wake at Next() to present a
  // picture held back.
  bool WakeFor(double deadline) const { return Next() < deadline; }
  // A present drawn from start.
  void Presented(double start) { last_ = start; }
  // The next present may come at once (the window lost its contents).
  void Restart();
  // The earliest time of the next present.
  double Next() const { return last_ + period_ * kSpacing; }

 private:
  static constexpr double kSpacing = 0.25;  // of a period, between two presents
  double period_ = 1.0 / 60;
  double last_ = -1e9;  // host time of the last present
};

}  // namespace kit
