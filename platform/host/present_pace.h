// When a window presents: at the start of each period of the display's
// refresh (a fixed grid from host time 0), at most once a period, and only
// where drawing cannot make the program's next deadline late. A present the
// host would have to draw just before a deadline is left to the kit's next
// look, just after it, which then shows the newer frame.
#pragma once

namespace kit {

class PresentPace {
 public:
  void SetRefreshRate(int perSecond);
  double Period() const { return period_; }
  // The first grid point after t.
  double NextPeriod(double t) const;

  // Whether a picture may be drawn at now. atOnce: the host woke for it, or
  // it must show before a wait of the host's own, so its place in the
  // period does not matter. Too far into a period that had no present, the
  // next period is waited for instead.
  bool MayPresentAt(double now, bool atOnce);
  // Whether a sleep until deadline should wake at Next() to present.
  bool WakeFor(double deadline) const;
  // A present drawn from start to end.
  void Presented(double start, double end);
  // The next present may come at once (the window lost its contents).
  void Restart() { next_ = 0; }
  double Next() const { return next_; }

 private:
  double period_ = 1.0 / 60;
  double next_ = 0;  // no present before this grid point
  double cost_ = 0;  // how long the last present took
};

}  // namespace kit
