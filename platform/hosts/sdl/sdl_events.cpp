// The window's events into the kit's input record: keys by PC scancode
// (sdl_keymap.h), the relative mouse, Alt+Enter, focus, the player going
// away (the clock held, program_clock.h) and the window's closing.
#include "platform/host/input_events.h"
#include "platform/kit/kit.h"
#include "platform/hosts/sdl/sdl_host_state.h"
#include "platform/hosts/sdl/sdl_keymap.h"

namespace kit {

void SdlHost::State::SetCapture(bool on) {
  if (on == captured || (on && !settings.captureMouse)) return;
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

bool SdlHost::State::Handle(const SDL_Event& e, InputState& input) {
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
      // A click into the window takes the mouse even without a focus event.
      if (down) SetCapture(true);
      if (!Passes(down ? DeviceEvent::kButtonDown : DeviceEvent::kButtonUp, 0)) return false;
      if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
      DeviceButton(taps, input,
                   e.button.button == SDL_BUTTON_LEFT ? MouseButton::kLeft : MouseButton::kRight,
                   down);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kit
