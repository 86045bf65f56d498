#include "platform/hosts/sdl/linux_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/prctl.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace kit {

namespace {

// Well below the precision a frame needs, and still a slack the kernel may
// use to group this thread's wake-ups with others.
constexpr unsigned long kTimerSlackNanoseconds = 5000;
// SDL's wait counts whole milliseconds and may end one late: the last two
// or three milliseconds of a wait are slept on the clock instead.
constexpr double kFineSleep = 0.002;

timespec ToTimespec(double seconds) {
  timespec t;
  t.tv_sec = static_cast<time_t>(std::floor(seconds));
  t.tv_nsec = static_cast<long>((seconds - static_cast<double>(t.tv_sec)) * 1e9);
  if (t.tv_nsec >= 1000000000L) {
    ++t.tv_sec;
    t.tv_nsec -= 1000000000L;
  }
  return t;
}

}  // namespace

double MonotonicSeconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

EventWait::EventWait() {
  const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  if (slack >= 0 && prctl(PR_SET_TIMERSLACK, kTimerSlackNanoseconds, 0, 0, 0) == 0)
    oldSlack_ = slack;
}

EventWait::~EventWait() {
  if (oldSlack_ >= 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(oldSlack_), 0, 0, 0);
}

void EventWait::Attach(SDL_Window* window) {
  connection_ = -1;
  display_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
    connection_ = ConnectionNumber(display_);
  }
#else
  (void)window;
#endif
}

bool EventWait::Until(double deadline, bool polled, bool watch) {
  const double left = deadline - MonotonicSeconds();
  if (left <= 0) return true;
  if (connection_ >= 0 && !watch) {
    const timespec until = ToTimespec(deadline);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
    return true;  // whatever came meanwhile, the caller looks
  }
  if (connection_ >= 0) {
    pollfd display{connection_, POLLIN, 0};
    const timespec timeout = ToTimespec(left);
    // Interrupted by a signal (Ctrl+C): SDL's pump turns it into its event.
    return ppoll(&display, 1, &timeout, nullptr) != 0;
  }
  const int coarseMilliseconds = static_cast<int>((left - kFineSleep) * 1000.0);
  if (coarseMilliseconds >= 1 && !polled) {
    SDL_WaitEventTimeout(nullptr, coarseMilliseconds);
    return true;
  }
  const timespec until = ToTimespec(deadline);
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
  return true;
}

bool EventWait::Readable() const {
  if (connection_ < 0 || Queued()) return true;
  pollfd display{connection_, POLLIN, 0};
  return poll(&display, 1, 0) != 0;
}

bool EventWait::Queued() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  return display_ == nullptr || XQLength(display_) > 0;
#else
  return true;
#endif
}

}  // namespace kit
