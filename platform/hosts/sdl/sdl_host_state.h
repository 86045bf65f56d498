// What the window host keeps, shared by its files: the window and its
// presents (sdl_present.cpp), the events into the input record
// (sdl_events.cpp), the audio device (sdl_audio.h) and the wait
// (linux_wait.h). Only the host's own sources include it.
#pragma once

#include <SDL.h>

#include <array>
#include <string>

#include "platform/host/device_input.h"
#include "platform/host/held_notice.h"
#include "platform/host/picture_offer.h"
#include "platform/host/present_pace.h"
#include "platform/host/program_clock.h"
#include "platform/host/screen_scaler.h"
#include "platform/host/timing_trace.h"
#include "platform/hosts/sdl/linux_wait.h"
#include "platform/hosts/sdl/sdl_audio.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/hosts/sdl/window_mode.h"

namespace kit {

struct SdlHost::State {
  SdlSettings settings;
  TimingTrace* trace = nullptr;
  std::string startError;
  SDL_Window* window = nullptr;
  bool visible = false;  // a driver that shows the window to someone
  WindowMode mode;
  int realWidth = 0, realHeight = 0;  // what shows of the window, whatever SDL believes
  double startTime = 0;  // monotonic seconds at real time 0
  ProgramClock clock;    // the host's (the kit's) time from real time
  double startTimeOfDay = 0;
  EventWait wait;

  // What the kit asked to show, and what the window shows now: presents on
  // the display's refresh grid, each drawing only the rows that changed.
  PictureOffer picture;
  bool pending = false;   // something may have changed since the last look
  bool redrawAll = true;  // window resized or exposed: draw even if unchanged
  PresentPace pace;
  std::array<uint32_t, 256> colours{};
  Scaler scaler;
  std::array<ScreenRect, kScreenHeight> bands{};
  std::array<SDL_Rect, kScreenHeight> updateRects{};
  // The line across the picture while the clock is held.
  NoticePixels notice{};
  std::array<uint32_t, 256> noticeColours{};
  Scaler noticeScaler;

  DeviceTaps taps;
  bool captured = false;

  SdlAudio audio;

  // Real seconds since the host started, and the programs' time now.
  double RealNow() const { return MonotonicSeconds() - startTime; }
  double Now() const { return clock.At(RealNow()); }

  // ---- presents (sdl_present.cpp) ----
  void UpdateRefresh();
  // Draws what changed of the kit's screen (all of it when the window needs
  // it) where the pace allows (see PresentPace::MayPresentAt); never waits
  // for the display.
  void MaybePresent(double now, bool atOnce);
  // Resized, uncovered or restored: the whole picture again, at once.
  void WindowChanged();
  static bool NeedsRedraw(const SDL_WindowEvent& e);
  // The clock stopped or started again at real: the notice drawn or taken away.
  void HoldChanged(double real);

  // ---- events (sdl_events.cpp) ----
  void SetCapture(bool on);
  // The player went away: the clock stops, and the sound with it.
  void Leave();
  // Whether an input event goes on to the program (ProgramClock::Passes).
  bool Passes(DeviceEvent event, int key);
  // One event into the input record; true for an input event. Throws
  // ProgramExit when the window is closed.
  bool Handle(const SDL_Event& e, InputState& input);
};

}  // namespace kit
