#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/hosts/sdl/first_window.h"
#include "platform/hosts/sdl/sdl_host_state.h"
#include "platform/kit/kit.h"

namespace kit {

namespace {

// Long waits wake now and then; events end any wait early anyway.
constexpr double kLongestSleep = 1.0;
// How often SDL's pump runs at the least, for what it does besides reading
// the display.
constexpr double kErrandPeriod = 0.1;
// The longest wait that may sleep on the clock alone: beyond one frame of
// the slowest frame timer (50 a second), a closed window or a lost focus
// is answered at once.
constexpr double kShortWait = 0.025;

bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// SDL_VIDEODRIVER may name several drivers, separated by commas.
bool AskedFor(const std::string& driver) {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string asked = hint ? hint : "";
  for (size_t start = 0; start <= asked.size();) {
    const size_t comma = std::min(asked.find(',', start), asked.size());
    if (SDL_strcasecmp(asked.substr(start, comma - start).c_str(), driver.c_str()) == 0)
      return true;
    start = comma + 1;
  }
  return false;
}

std::string NoDisplay(const std::string& why) {
  return "No display: " + why + " (to run without one, set VOLTRANE_HOST=headless)";
}

}  // namespace

SdlHost::SdlHost(const SdlSettings& settings) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.settings = settings;
  s.owner = this;
  s.trace = &Trace();
  s.clock = ProgramClock(settings.player.speed / 100.0, settings.player.pauseWhenAway);
  s.audio.SetVolume(settings.player.volume);
  s.picture.SetSafeBrickColours(settings.player.safeBrickColours);
  RenderHeldNotice(s.notice);
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The close button is a window event of its own, apart from Ctrl+C, so
  // that a program that saves on Escape can be given that key.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The window's class is the desktop entry's name, whichever program opened
  // it, so a desktop groups it under the game's icon. This SDL reads the class
  // only from the environment; a class the player set is kept.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "voltrane", 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "voltrane", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    s.startError = NoDisplay(SDL_GetError());
    return;
  }
  // The programs' thread wakes for every tick: ahead of the machine's other
  // work where the system lets an unprivileged process ask (a lower nice
  // value, or RealtimeKit); where it does not, it runs as it was.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH);
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // With no display SDL falls back to a driver that shows nothing, and a
  // player would wait on a window nobody sees: only SDL_VIDEODRIVER may ask
  // for one (the tests do).
  if (ShowsNothing(driver) && !AskedFor(driver)) {
    s.startError = NoDisplay("no X or Wayland display to open a window on");
    return;
  }
  s.visible = !ShowsNothing(driver);
  // Where the driver has a framebuffer of its own (X11 shared memory), use it
  // rather than a GL texture: no GL context, quicker to start and smaller.
  // Other drivers (Wayland) need the texture path and keep it.
  if (driver == "x11" || driver == "offscreen" || driver == "dummy")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  s.startTime = MonotonicSeconds();
  s.startTimeOfDay = LocalTimeOfDay();
  // On a high-density display the picture is drawn in the display's own
  // pixels, not scaled up from a window of points.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const FirstWindow plan = PlanFirstWindow(settings.scale);
  s.window = SDL_CreateWindow(WindowTitle(s.program, settings.setName).c_str(), plan.place.x, plan.place.y, plan.place.w,
                              plan.place.h, flags);
  if (s.window == nullptr) {
    s.startError = std::string("Cannot open the window: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(s.window, kScreenWidth, kScreenHeight * 6 / 5);
  int width = plan.place.w, height = plan.place.h;
  if (!settings.fullscreen) FitFrame(s.window, plan, width, height);
  StartWindowMode(s.window, s.mode, width, height, settings.fullscreen);
  RealWindowSize(s.window, s.realWidth, s.realHeight);
  // Keys are read by scancode; no text input or input method is needed.
  SDL_StopTextInput();
  s.UpdateRefresh();
  s.wait.Attach(s.window);
  if (driver == "x11") s.framebuffer.Attach(s.window);
  s.OpenPads();
}

SdlHost::~SdlHost() {
  SDL_Window* window = state_->window;
  state_->ClosePads();
  state_.reset();  // the audio device first: its callback may be using a mixer
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

const std::string& SdlHost::StartError() const { return state_->startError; }
bool SdlHost::SharesPicture() const { return state_->framebuffer.Attached(); }

void SdlHost::BeginProgram(std::string_view name) {
  State& s = *state_;
  s.picture.Withdraw();
  s.program = WindowFor(name);
  if (s.window) SDL_SetWindowTitle(s.window, WindowTitle(s.program, s.settings.setName).c_str());
  // Each program starts with the pointer free; a click in the window takes it.
  s.SetCapture(false);
  s.inputWaitSince = -1;
  Trace().Program(name, s.Now());
}

double SdlHost::Now() { return state_->Now(); }
double SdlHost::StartTimeOfDay() { return state_->startTimeOfDay; }
uint32_t SdlHost::Seed() { return state_->settings.seed; }

double SdlHost::SleepUntil(const WaitRequest& request, InputState& in) {
  State& s = *state_;
  TraceSleep(request, s.Now());
  s.FollowWait(request, s.RealNow());
  bool input = BeginDeviceWait(s.taps, in);
  // SDL's pump reads the display's connection again and again though
  // nothing came (some ten system calls): it runs only when the wait saw
  // something come, Xlib holds events already, the pads are to be read, or
  // now and then for SDL's own errands (pads plugged in, the screen saver).
  bool look = false;
  bool waited = false;
  for (;;) {
    // Presents keep to real time, the kit's deadline to the programs'.
    const double real = s.RealNow();
    const double now = s.clock.At(real);
    if (s.closeBy >= 0 && real >= s.closeBy) throw ProgramExit{"", 0};
    // At the deadline the kit goes first: its next look presents a newer
    // frame anyway. Events are read after a present, which may take some
    // from the connection while it waits.
    if (s.clock.Held() || now < request.deadline) s.MaybePresent(real);
    // The pointer's motion so far goes by the sticks as they were until now.
    input = s.StepPointer(in, now) || input;
    // One look at the display a wake-up: SDL_PollEvent would read the
    // connection again for every event it hands out.
    if (look) look = s.wait.Readable();
    const bool readPads = AnyPad(s.pads);
    if (look || readPads || s.wait.Queued() || real - s.lastPump >= kErrandPeriod) {
      SDL_PumpEvents();
      s.lastPump = real;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
      input = s.Handle(event, in) || input;
    // While held no wait returns; once started again, from where it stood.
    const double reached = s.clock.At(real);
    if (!s.clock.Held() && ((input && request.wakeOnInput) || reached >= request.deadline)) {
      // Returning without a wait: what came while the program worked first.
      if (!waited && !look && s.wait.Readable()) {
        look = true;
        continue;
      }
      TraceWake(request, reached);
      return reached;
    }
    input = false;
    const double realNow = s.RealNow();
    double until = std::min(s.clock.RealAt(request.deadline), realNow + kLongestSleep);
    if (s.closeBy >= 0) until = std::min(until, s.closeBy);
    // SDL reads pads only when asked, not on the display's connection.
    if (readPads) until = std::min(until, realNow + kPadReadPeriod);
    // A picture held back (presents came too fast) goes out when it may.
    if (s.pending && s.pace.WakeFor(until)) until = std::max(realNow, s.pace.Next());
    // A program's frame wait is short and reads its input at its end: the
    // display need not wake it before. Only a wait for input, a long one,
    // or the held clock wakes for what comes.
    const bool watch = request.wakeOnInput || s.clock.Held() || until - realNow > kShortWait;
    look = s.wait.Until(s.startTime + until, readPads, watch);
    waited = true;
  }
}

void SdlHost::Present(const Layer& screen, const Palette& palette) {
  State& s = *state_;
  s.picture.OfferScreen(screen, palette);
  s.pending = true;
  s.MaybePresent(s.RealNow());
}

void SdlHost::PresentText(const TextScreen& text) {
  State& s = *state_;
  s.picture.OfferText(text);
  s.pending = true;
  s.MaybePresent(s.RealNow());
}

void SdlHost::KeepMessageShown(const TextScreen& text) {
  State& s = *state_;
  // Nobody could read it on a driver that shows nothing.
  if (s.window == nullptr || !s.visible) return;
  s.SetCapture(false);  // the program is over: the pointer is the player's again
  s.WindowChanged();
  s.picture.OfferText(text);
  s.MaybePresent(s.RealNow());  // shown at once
  // Keys and clicks from before the message was there do not answer it.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
  for (;;) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      if (e.type == SDL_QUIT || e.type == SDL_MOUSEBUTTONDOWN) return;
      if (e.type == SDL_KEYDOWN && !e.key.repeat) return;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) return;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return;
      if (e.type == SDL_WINDOWEVENT && State::NeedsRedraw(e.window)) s.WindowChanged();
      if (e.type == SDL_CONTROLLERDEVICEADDED) s.AddPad(e.cdevice.which);
      s.MaybePresent(s.RealNow());
    }
    // Pads are read only when asked, the window's events wake the wait.
    const bool readPads = AnyPad(s.pads);
    s.wait.Until(MonotonicSeconds() + (readPads ? kPadReadPeriod : kLongestSleep), readPads);
  }
}

// Without an audio device the game plays silently, saying so once: the
// programs see their sound start as usual, and the mixer is simply not
// pulled.
int SdlHost::OpenAudio(Mixer& mixer, int rate, std::string& /*reason*/) {
  State& s = *state_;
  if (s.silent) return 0;
  std::string why;
  if (s.audio.Open(mixer, rate, why) == 0) return 0;
  s.silent = true;
  WriteError(why + "; playing without sound\n");
  return 0;
}

void SdlHost::CloseAudio() { state_->audio.Close(); }

void SdlHost::LogEvent(std::string_view, std::string_view) {}

}  // namespace kit
