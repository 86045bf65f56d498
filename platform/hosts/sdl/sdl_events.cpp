// The window's events into the kit's input record: keys by PC scancode
// (sdl_keymap.h), the relative mouse, the pads (sdl_pads.cpp), Alt+Enter,
// focus, the player going away (the clock held, program_clock.h) and the
// window's closing.
#include "platform/host/input_events.h"
#include "platform/kit/kit.h"
#include "platform/hosts/sdl/sdl_host_state.h"
#include "platform/hosts/sdl/sdl_keymap.h"

namespace kit {

namespace {

// A program that waits for input this long waits for the player (a pause, a
// prompt); the short waits for a key's or button's release do not count.
constexpr double kIdleInputWait = 0.25;
// How long a program that saves on Escape has to end after its window closed.
constexpr double kCloseGrace = 2.0;

}  // namespace

void SdlHost::State::SetCapture(bool on) {
  if (on == captured || (on && !settings.playerInput)) return;
  captured = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::State::Leave() {
  const double real = RealNow();
  if (clock.Leave(real)) HoldChanged(real);
}

bool SdlHost::State::Passes(DeviceEvent event, int key) {
  const double real = RealNow();
  const bool held = clock.Held();
  const bool passes = clock.Passes(event, key, real);
  if (held && !clock.Held()) HoldChanged(real);
  return passes;
}

void SdlHost::State::FollowWait(const WaitRequest& request, double real) {
  if (request.kind != WaitKind::kInput) {
    inputWaitSince = -1;
  } else if (inputWaitSince < 0) {
    inputWaitSince = real;
  } else if (real - inputWaitSince >= kIdleInputWait) {
    SetCapture(false);
  }
}

bool SdlHost::State::Close(InputState& input) {
  if (!program.closeTypesEscape || !settings.playerInput || closeBy >= 0)
    throw ProgramExit{"", 0};
  const double real = RealNow();
  closeBy = real + kCloseGrace;
  // The program saves before it ends: its clock runs for that, away or not.
  if (clock.Held()) {
    clock.Resume(real);
    HoldChanged(real);
  }
  // Held to the end, so that no wait before the program's next look lets it go.
  DeviceKeyDown(taps, input, kScEscape, 0);
  return true;
}

bool SdlHost::State::Handle(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    case SDL_QUIT:  // Ctrl+C in the terminal, or the session ending
      throw ProgramExit{"", 0};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return Close(input);
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetCapture(false);
          Leave();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Leave();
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
      if (!Passes(DeviceEvent::kKeyDown, sc) || sc == 0) return false;
      // SDL's keycodes of letters are the letters themselves.
      DeviceKeyDown(taps, input, sc, static_cast<int>(e.key.keysym.sym));
      return true;
    }
    case SDL_KEYUP: {
      const int sc = Set1Scancode(e.key.keysym.scancode);
      if (!Passes(DeviceEvent::kKeyUp, sc) || sc == 0) return false;
      DeviceKeyUp(taps, input, sc);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (!Passes(DeviceEvent::kMotion, 0)) return false;
      MoveMouseBy(input, e.motion.xrel * settings.player.mouseSpeed,
                  e.motion.yrel * settings.player.mouseSpeed);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A click into the window takes the mouse; a program that still waits
      // for input after it (a pause it ended) gets its moment again.
      if (down) {
        SetCapture(true);
        if (inputWaitSince >= 0) inputWaitSince = RealNow();
      }
      if (!Passes(down ? DeviceEvent::kButtonDown : DeviceEvent::kButtonUp, 0)) return false;
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
      DeviceButton(taps, input,
                   e.button.button == SDL_BUTTON_LEFT ? MouseButton::kLeft : MouseButton::kRight,
                   down);
      return true;
    }
    default:
      return HandlePad(e, input);
  }
}

}  // namespace kit
