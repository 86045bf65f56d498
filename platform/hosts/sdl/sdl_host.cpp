#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/host/device_input.h"
#include "platform/host/input_events.h"
#include "platform/kit/kit.h"
#include "platform/host/present_pace.h"
#include "platform/host/screen_scaler.h"
#include "platform/host/shown_picture.h"
#include "platform/hosts/sdl/event_wait.h"
#include "platform/hosts/sdl/sdl_keymap.h"
#include "platform/hosts/sdl/window_mode.h"
#include "platform/sound/mixer.h"

namespace kit {

namespace {

constexpr int kAudioBufferFrames = 512;
constexpr uint32_t kTextGrey = 0xAAAAAA;  // the VGA's light grey
// Long waits wake now and then; events end any wait early anyway.
constexpr double kLongestSleep = 1.0;

double LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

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

struct SdlHost::State {
  SdlSettings settings;
  TimingTrace* trace = nullptr;
  std::string startError;
  SDL_Window* window = nullptr;
  bool visible = false;  // a driver that shows the window to someone
  WindowMode mode;
  int realWidth = 0, realHeight = 0;  // what shows of the window, whatever SDL believes
  double startTime = 0;  // monotonic seconds at host time 0
  double startTimeOfDay = 0;
  EventWait wait;

  // What the kit asked to show, and what the window shows now: presents on
  // the display's refresh grid, each drawing only the rows that changed.
  const Layer* screen = nullptr;
  const Palette* palette = nullptr;
  const TextScreen* text = nullptr;
  bool pending = false;      // something may have changed since the last look
  bool redrawAll = true;     // window resized or exposed: draw even if unchanged
  PresentPace pace;
  ShownPicture shown;
  std::array<uint32_t, 256> colours{};
  // Sized with the host, so that no present has to allocate it.
  std::vector<uint8_t> textPixels =
      std::vector<uint8_t>(static_cast<size_t>(kTextPixelsWide) * kTextPixelsHigh);
  Scaler scaler;
  std::array<ScreenRect, kScreenHeight> bands{};
  std::array<SDL_Rect, kScreenHeight> updateRects{};

  DeviceTaps taps;
  bool captured = false;

  // The device stays open from the first program that plays sound to the
  // end of the run; each program's kit lends it its mixer, or leaves it
  // paused and silent.
  SDL_AudioDeviceID audio = 0;
  int audioRate = 0;
  Mixer* mixer = nullptr;  // guarded by the device's lock

  double Now() const { return MonotonicSeconds() - startTime; }

  static void AudioCallback(void* user, Uint8* stream, int bytes) {
    Mixer* mixer = static_cast<State*>(user)->mixer;
    if (mixer != nullptr) {
      mixer->Mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
    } else {
      std::memset(stream, 0, static_cast<size_t>(bytes));
    }
  }

  void LendAudio(Mixer* lent) {
    SDL_LockAudioDevice(audio);
    mixer = lent;
    SDL_UnlockAudioDevice(audio);
    SDL_PauseAudioDevice(audio, lent == nullptr ? 1 : 0);
  }

  void SetCapture(bool on) {
    if (on == captured || (on && !settings.captureMouse)) return;
    captured = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  }

  void UpdateRefresh() {
    SDL_DisplayMode mode;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    const bool known = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0;
    pace.SetRefreshRate(known ? mode.refresh_rate : 0);
  }

  // What the kit shows from now on; the references stay valid until the next.
  void Offer(const Layer* newScreen, const Palette* newPalette, const TextScreen* newText) {
    screen = newScreen;
    palette = newPalette;
    text = newText;
    pending = true;
  }

  // Draws what changed of the kit's screen (all of it when the window needs
  // it) where the pace allows (see PresentPace::MayPresentAt); never waits
  // for the display.
  void MaybePresent(double now, bool atOnce) {
    if (!pending || now < pace.Next()) return;
    if (!pace.MayPresentAt(now, atOnce)) {
      // Only news is worth waking for at the next period.
      pending = redrawAll || shown.Differs(screen, palette, text);
      return;
    }
    pending = false;
    if (window == nullptr) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
    const ShownPicture::Kind before = shown.kind();
    if (redrawAll) shown.Forget();
    const PictureChange change = shown.Take(screen, palette, text);
    if (!change.any) return;

    const uint8_t* source = nullptr;
    int width = 0, height = 0;
    if (shown.kind() == ShownPicture::Kind::kGraphics) {
      if (change.whole) {
        const Palette& p = shown.palette();
        for (int i = 0; i < 256; ++i)
          colours[i] = SDL_MapRGB(surface->format, WidenComponent(p[i * 3]),
                                  WidenComponent(p[i * 3 + 1]), WidenComponent(p[i * 3 + 2]));
      }
      source = shown.screen().data();
      width = kScreenWidth;
      height = kScreenHeight;
    } else {
      RenderTextScreen(shown.text(), textPixels);
      colours[0] = SDL_MapRGB(surface->format, 0, 0, 0);
      colours[1] = SDL_MapRGB(surface->format, (kTextGrey >> 16) & 0xFF, (kTextGrey >> 8) & 0xFF,
                              kTextGrey & 0xFF);
      source = textPixels.data();
      width = kTextPixelsWide;
      height = kTextPixelsHigh;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    // The picture fits what shows of the window, and the surface it is drawn on.
    const ScreenRect rect =
        LetterboxRect(std::min(surface->w, realWidth), std::min(surface->h, realHeight));
    const bool border = redrawAll || shown.kind() != before;
    if (border) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const int bandCount =
        scaler.Draw(source, width, height, colours, static_cast<uint32_t*>(surface->pixels),
                    surface->pitch / 4, rect, change.whole ? nullptr : change.rows.data(), bands);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (border) {
      SDL_UpdateWindowSurface(window);
    } else {
      for (int i = 0; i < bandCount; ++i)
        updateRects[i] = SDL_Rect{bands[i].x, bands[i].y, bands[i].w, bands[i].h};
      SDL_UpdateWindowSurfaceRects(window, updateRects.data(), bandCount);
    }
    const double end = Now();
    trace->Present(end);
    redrawAll = false;
    pace.Presented(now, end);
  }

  static bool NeedsRedraw(const SDL_WindowEvent& e) {
    return e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_EXPOSED ||
           e.event == SDL_WINDOWEVENT_RESTORED;
  }

  // Resized, uncovered or restored: the whole picture again, at once.
  void WindowChanged() {
    redrawAll = pending = true;
    pace.Restart();
    UpdateRefresh();
    RealWindowSize(window, realWidth, realHeight);
  }

  // One event into the input record; true for an input event.
  bool Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
      case SDL_QUIT:
        throw ProgramExit{"", 0};
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetCapture(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            SetCapture(false);
            break;
          default:
            if (NeedsRedraw(e.window)) WindowChanged();
            break;
        }
        return false;
      case SDL_KEYDOWN: {
        if (e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
          if (!e.key.repeat) {
            ToggleFullscreen(window, mode);
            WindowChanged();
          }
          return false;
        }
        const int sc = Set1Scancode(e.key.keysym.scancode);
        if (sc == 0) return false;
        // SDL's keycodes of letters are the letters themselves.
        DeviceKeyDown(taps, input, sc, static_cast<int>(e.key.keysym.sym));
        return true;
      }
      case SDL_KEYUP: {
        const int sc = Set1Scancode(e.key.keysym.scancode);
        if (sc == 0) return false;
        DeviceKeyUp(taps, input, sc);
        return true;
      }
      case SDL_MOUSEMOTION:
        MoveMouseBy(input, e.motion.xrel * settings.mouseSpeed,
                    e.motion.yrel * settings.mouseSpeed);
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A click into the window takes the mouse even without a focus event.
        if (down) SetCapture(true);
        if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT)
          return false;
        DeviceButton(taps, input,
                     e.button.button == SDL_BUTTON_LEFT ? MouseButton::kLeft : MouseButton::kRight,
                     down);
        return true;
      }
      default:
        return false;
    }
  }
};

SdlHost::SdlHost(const SdlSettings& settings) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.settings = settings;
  s.trace = &Trace();
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window's class is the desktop entry's name, whichever program opened
  // it, so a desktop groups it under the game's icon. This SDL reads the class
  // only from the environment; a class the player set is kept.
  setenv("SDL_VIDEO_X11_WMCLASS", "voltrane", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "voltrane", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    s.startError = NoDisplay(SDL_GetError());
    return;
  }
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
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int width = kScreenWidth * settings.scale, height = kScreenHeight * 6 / 5 * settings.scale;
  s.window = SDL_CreateWindow("Voltrane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
  if (s.window == nullptr) {
    s.startError = std::string("Cannot open the window: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(s.window, kScreenWidth, kScreenHeight * 6 / 5);
  StartWindowMode(s.window, s.mode, width, height, settings.fullscreen);
  RealWindowSize(s.window, s.realWidth, s.realHeight);
  // Keys are read by scancode; no text input or input method is needed.
  SDL_StopTextInput();
  s.UpdateRefresh();
  s.wait.Attach(s.window);
}

SdlHost::~SdlHost() {
  // Closing waits for the callback, so no mixer is used afterwards.
  if (state_->audio != 0) SDL_CloseAudioDevice(state_->audio);
  if (state_->window) SDL_DestroyWindow(state_->window);
  SDL_Quit();
}

const std::string& SdlHost::StartError() const { return state_->startError; }

void SdlHost::BeginProgram(std::string_view name) {
  State& s = *state_;
  s.screen = nullptr;
  s.palette = nullptr;
  s.text = nullptr;
  if (s.window) SDL_SetWindowTitle(s.window, std::string(name).c_str());
  Trace().Program(name, s.Now());
}

double SdlHost::Now() { return state_->Now(); }
double SdlHost::StartTimeOfDay() { return state_->startTimeOfDay; }
uint32_t SdlHost::Seed() { return state_->settings.seed; }

double SdlHost::SleepUntil(const WaitRequest& request, InputState& in) {
  State& s = *state_;
  TraceSleep(request, s.Now());
  bool input = BeginDeviceWait(s.taps, in);
  bool forPresent = false;  // this sleep ends where a refresh period begins
  for (;;) {
    double now = s.Now();
    // At the deadline the kit goes first: a present now would make it late,
    // and its next look presents a newer frame anyway. Events are read after
    // a present, which may take some from the connection while it waits.
    if (now < request.deadline) s.MaybePresent(now, forPresent);
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = s.Handle(event, in) || input;
    if ((input && request.wakeOnInput) || now >= request.deadline) {
      TraceWake(request, now);
      return now;
    }
    input = false;
    now = s.Now();
    double until = std::min(request.deadline, now + kLongestSleep);
    forPresent = s.pending && s.pace.Next() < until && s.pace.WakeFor(request.deadline);
    if (forPresent) until = s.pace.Next();
    s.wait.Until(s.startTime + until);
  }
}

void SdlHost::Present(const Layer& screen, const Palette& palette) {
  State& s = *state_;
  s.Offer(&screen, &palette, nullptr);
  s.MaybePresent(s.Now(), false);
}

void SdlHost::PresentText(const TextScreen& text) {
  State& s = *state_;
  s.Offer(nullptr, nullptr, &text);
  s.MaybePresent(s.Now(), false);
}

void SdlHost::KeepMessageShown(const TextScreen& text) {
  State& s = *state_;
  // Nobody could read it on a driver that shows nothing.
  if (s.window == nullptr || !s.visible) return;
  s.SetCapture(false);  // the program is over: the pointer is the player's again
  s.WindowChanged();
  s.Offer(nullptr, nullptr, &text);
  s.MaybePresent(s.Now(), true);  // shown at once
  // Keys and clicks from before the message was there do not answer it.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_Event e;
  while (SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT || e.type == SDL_MOUSEBUTTONDOWN) return;
    if (e.type == SDL_KEYDOWN && !e.key.repeat) return;
    if (e.type == SDL_WINDOWEVENT && State::NeedsRedraw(e.window)) s.WindowChanged();
    s.MaybePresent(s.Now(), true);
  }
}

int SdlHost::OpenAudio(Mixer& mixer, int rate, std::string& reason) {
  State& s = *state_;
  if (s.audio != 0 && s.audioRate == rate) {
    s.LendAudio(&mixer);
    return 0;
  }
  if (s.audio != 0) SDL_CloseAudioDevice(s.audio);
  s.audio = 0;
  const char* hint = " (to run without sound, set SDL_AUDIODRIVER=dummy)";
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = std::string("No audio device: ") + SDL_GetError() + hint;
    return kErrDspReset;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kAudioBufferFrames;
  want.callback = State::AudioCallback;
  want.userdata = &s;
  SDL_AudioSpec have{};
  s.mixer = nullptr;
  s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.audio == 0) {
    reason = std::string("No audio device: ") + SDL_GetError() + hint;
    return kErrDspReset;
  }
  s.audioRate = rate;
  s.LendAudio(&mixer);
  return 0;
}

void SdlHost::CloseAudio() {
  State& s = *state_;
  // Closing the device would cost the next program tens of milliseconds to
  // open it again: it only stops pulling from this mixer, now.
  if (s.audio != 0) s.LendAudio(nullptr);
}

void SdlHost::LogEvent(std::string_view, std::string_view) {}

}  // namespace kit
