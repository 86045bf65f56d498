// The window's pads: SDL's game controllers (the community's mapping
// database that SDL carries names each pad's buttons), opened as they are
// plugged in and closed as they go, into the shared pad rules (pad_input.h).
#include <algorithm>
#include <string>

#include "platform/hosts/sdl/sdl_host_state.h"

namespace kit {

namespace {

// The largest Sint16, so a stick pushed fully right or down gives exactly 1.0.
constexpr double kStickFull = 32767.0;

// SDL's letters become places on the pad, which holds because OpenPads turns label order off.
// Buttons without a case, such as paddles, all become kOther.
PadButton ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::kSouth;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::kEast;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::kWest;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::kNorth;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::kGuide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::kLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::kRightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::kRight;
    default: return PadButton::kOther;
  }
}

// A Sint16 reaches one further below zero than above: -32768 / 32767 is just under -1, so the low
// end alone needs the clamp.
double StickValue(Sint16 value) { return std::max(-1.0, value / kStickFull); }

// SDL gives null for a controller it has no name for. The result is a copy, so it outlives the
// controller.
std::string PadName(SDL_GameController* controller) {
  const char* name = SDL_GameControllerName(controller);
  return name != nullptr && *name != 0 ? name : "a pad without a name";
}

}  // namespace

// Starts SDL's controller subsystem but opens no pad: SDL reports those already plugged in as
// added events too, and HandlePad passes them to AddPad. A failure costs a line on standard error,
// not the run.
void SdlHost::State::OpenPads() {
  if (!settings.player.pad.pads || !settings.playerInput) return;
  // A is the button at the bottom on every pad, whatever its label says
  // (Nintendo's pads put their A on the right).
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    owner->WriteError(std::string("No pads: ") + SDL_GetError() +
                      "; the keyboard and the mouse still play\n");
}

// The reference lets each slot be emptied in place, so a second call finds nothing to close.
void SdlHost::State::ClosePads() {
  for (SDL_GameController*& controller : controllers) {
    if (controller != nullptr) SDL_GameControllerClose(controller);
    controller = nullptr;
  }
}

// Looks for SDL's instance id, which stays with a pad while it is connected, unlike the device
// index that AddPad is given.
int SdlHost::State::PadSlot(SDL_JoystickID id) const {
  for (int slot = 0; slot < kMostPads; ++slot)
    if (controllers[slot] != nullptr &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers[slot])) == id)
      return slot;
  return -1;
}

void SdlHost::State::AddPad(int deviceIndex) {
  // A pad already open keeps its slot; a second report of it must not take another.
  if (PadSlot(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
  int slot = 0;
  while (slot < kMostPads && controllers[slot] != nullptr) ++slot;
  // With every slot taken the pad stays unopened, so PadSlot gives -1 for its events and they are
  // dropped.
  if (slot == kMostPads) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    owner->WriteError(std::string("A pad could not be opened: ") + SDL_GetError() + "\n");
    return;
  }
  controllers[slot] = controller;
  PadAdded(pads, slot);
  // SDL tells of the stick's motion from now on; where it stands already is asked.
  PadStickChange(pads, slot,
                 StickValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX)),
                 StickValue(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)));
  owner->WriteError("Pad added: " + PadName(controller) + "\n");
}

bool SdlHost::State::RemovePad(SDL_JoystickID id, InputState& input) {
  const int slot = PadSlot(id);
  if (slot < 0) return false;
  // The pad rules hear of it first, with the input record at hand, while the slot still holds the
  // controller.
  PadRemoved(pads, taps, input, slot);
  // The name is asked before the close, after which the controller may no longer be used.
  owner->WriteError("Pad removed: " + PadName(controllers[slot]) + "\n");
  SDL_GameControllerClose(controllers[slot]);
  // An empty slot is skipped by PadSlot and free for the next AddPad.
  controllers[slot] = nullptr;
  return true;
}

bool SdlHost::State::PadPress(InputState& input, int slot, PadButton button, bool down) {
  // Callers hand over PadSlot's answer unchecked; -1 must stop here, before it indexes the pads.
  if (slot < 0) return false;
  // While the clock is held a press only starts it again (ProgramClock).
  const bool news = pads.pads[slot].down[static_cast<int>(button)] != down;
  // The hold is asked about real changes only, so a repeated report of the same state does not
  // count as a press. A press stopped here is not recorded as down, so its later release is no
  // news either.
  if (news && !Passes(down ? DeviceEvent::kButtonDown : DeviceEvent::kButtonUp, 0)) return false;
  return PadButtonChange(pads, taps, input, slot, button, down);
}

bool SdlHost::State::HandlePad(const SDL_Event& e, InputState& input) {
  switch (e.type) {
    // In an added event "which" is a device index; in the removed, button and axis events it is an
    // instance id.
    case SDL_CONTROLLERDEVICEADDED: AddPad(e.cdevice.which); return false;
    case SDL_CONTROLLERDEVICEREMOVED: return RemovePad(e.cdevice.which, input);
    // SDL sends this for mapped pads too, beside their controller event, so those pass without a
    // word.
    case SDL_JOYDEVICEADDED:
      // A joystick the database does not know as a pad is said, with the way out.
      if (!SDL_IsGameController(e.jdevice.which)) {
        const char* name = SDL_JoystickNameForIndex(e.jdevice.which);
        owner->WriteError(std::string("Not used as a pad: ") + (name ? name : "a joystick") +
                          " (SDL knows no mapping of its buttons; SDL_GAMECONTROLLERCONFIG "
                          "can give one)\n");
      }
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return PadPress(input, PadSlot(e.cbutton.which), ButtonOf(e.cbutton.button),
                      e.type == SDL_CONTROLLERBUTTONDOWN);
    case SDL_CONTROLLERAXISMOTION: {
      const int slot = PadSlot(e.caxis.which);
      if (slot < 0) return false;
      const PadInput::Pad& pad = pads.pads[slot];
      const double value = StickValue(e.caxis.value);
      switch (e.caxis.axis) {
        // An event carries one axis, so the other is taken from the record: with the stick at
        // (0.5, 0), a full push down gives (0.5, 1). The answer is false because the pointer moves
        // later, in StepPointer.
        case SDL_CONTROLLER_AXIS_LEFTX: PadStickChange(pads, slot, value, pad.stickY); return false;
        case SDL_CONTROLLER_AXIS_LEFTY: PadStickChange(pads, slot, pad.stickX, value); return false;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
          const PadButton trigger = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                        ? PadButton::kLeftTrigger
                                        : PadButton::kRightTrigger;
          // One pull sends many axis values; TriggerDown makes each a pressed or released state,
          // and PadPress sees news only when that flips.
          return PadPress(input, slot, trigger, TriggerDown(pads, slot, trigger, value));
        }
        // The right stick's axes end here, unused.
        default: return false;
      }
    }
    default: return false;
  }
}

// A stick held still sends no more events, so the motion comes from calling this again as time
// passes, with the recorded stick positions turned into a velocity.
bool SdlHost::State::StepPointer(InputState& input, double now) {
  const PadOptions& options = settings.player.pad;
  return DrivePointer(drive, options, StickVelocity(pads, options), input, now);
}

}  // namespace kit
