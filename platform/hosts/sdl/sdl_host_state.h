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
#include "platform/host/pad_input.h"
#include "platform/host/picture_offer.h"
#include "platform/host/present_pace.h"
#include "platform/host/program_clock.h"
#include "platform/host/screen_scaler.h"
#include "platform/host/timing_trace.h"
#include "platform/hosts/sdl/linux_wait.h"
#include "platform/hosts/sdl/program_window.h"
#include "platform/hosts/sdl/sdl_audio.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/hosts/sdl/window_mode.h"
#include "platform/hosts/sdl/x11_framebuffer.h"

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
  double lastPump = -1;  // real time of SDL's last event pump

  // What the kit asked to show, and what the window shows now: each present
  // draws only the rows that changed.
  PictureOffer picture;
  bool pending = false;   // something may have changed since the last look
  bool redrawAll = true;  // window resized or exposed: draw even if unchanged
  PresentPace pace;
  X11Framebuffer framebuffer;  // where it is attached, else SDL's surface
  std::array<uint32_t, 256> colours{};
  Scaler scaler;
  std::array<ScreenRect, kScreenHeight> bands{};
  std::array<SDL_Rect, kScreenHeight> updateRects{};
  // The line across the picture while the clock is held.
  NoticePixels notice{};
  std::array<uint32_t, 256> noticeColours{};
  Scaler noticeScaler;

  DeviceTaps taps;
  ProgramWindow program;  // the running program's title and what closing does
  double closeBy = -1;    // closed while the program saves: the run ends by then
  // The pointer is taken (relative mode) by a click in the window, and let
  // go when the focus goes, a program starts, or the program has waited for
  // input a moment (paused, or a prompt): then the player can reach the
  // desktop and the window's own buttons.
  bool captured = false;
  double inputWaitSince = -1;  // when the program's waits for input began

  // The pads by their slots in the pad rules, and the pointer they and the
  // arrow keys move.
  std::array<SDL_GameController*, kMostPads> controllers{};
  PadInput pads;
  PointerDrive drive;
  Host* owner = nullptr;  // for the lines on standard error

  SdlAudio audio;
  bool silent = false;  // no audio device: the programs play on without sound

  // Real seconds since the host started, and the programs' time now.
  double RealNow() const { return MonotonicSeconds() - startTime; }
  double Now() const { return clock.At(RealNow()); }

  // ---- presents (sdl_present.cpp) ----
  // Where a present draws: the framebuffer's image or SDL's surface.
  struct Canvas {
    const X11Framebuffer* framebuffer = nullptr;
    SDL_Surface* surface = nullptr;  // null: the framebuffer's
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
    uint32_t Map(uint8_t r, uint8_t g, uint8_t b) const;
  };
  bool OpenCanvas(Canvas& canvas);
  void UpdateRefresh();
  // Draws what changed of the kit's screen (all of it when the window needs
  // it) where the pace allows (see PresentPace); never waits for the display.
  void MaybePresent(double now);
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
  // As each wait of the kit begins: lets the pointer go once the program
  // has waited for input beyond a moment.
  void FollowWait(const WaitRequest& request, double real);
  // One event into the input record; true for an input event. Throws
  // ProgramExit when the run is closed.
  bool Handle(const SDL_Event& e, InputState& input);
  // The window's close button: the end of the run, or for a program that
  // saves on Escape that key, and the end of the run soon after.
  bool Close(InputState& input);

  // ---- pads (sdl_pads.cpp) ----
  void OpenPads();
  void ClosePads();
  int PadSlot(SDL_JoystickID id) const;  // -1 for a pad not open
  void AddPad(int deviceIndex);
  bool RemovePad(SDL_JoystickID id, InputState& input);  // true when it was open
  // A pad's button pressed or let go, past the clock's hold.
  bool PadPress(InputState& input, int slot, PadButton button, bool down);
  // A pad's event into the pad rules; true for an input change.
  bool HandlePad(const SDL_Event& e, InputState& input);
  // The pointer moved by the sticks and the arrow keys up to now.
  bool StepPointer(InputState& input, double now);
};

}  // namespace kit
