// A pad of SDL's own (a virtual joystick laid out as a game controller,
// which SDL maps as any other), plugged into this process's window host,
// and a player who works it: steps of "do this, then wait until the program
// shows that", each looked at as the program's waits begin.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/hosts/replay/forwarding_host.h"
#include "platform/kit/kit.h"

namespace virtual_pad {

class Pad {
 public:
  Pad() = default;
  Pad(const Pad&) = delete;
  Pad& operator=(const Pad&) = delete;
  ~Pad() { Unplug(); }

  // SDL finds it at its next look at the devices: the host's next wait.
  bool PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return false;
    joystick_ = SDL_JoystickOpen(index);
    return joystick_ != nullptr;
  }

  void Unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

  void Button(SDL_GameControllerButton button, bool down) {
    if (joystick_ != nullptr) SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  // The left stick, each way -1 to 1 (left and up below 0).
  void Stick(double x, double y) {
    if (joystick_ == nullptr) return;
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Axis(x));
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Axis(y));
  }

 private:
  static Sint16 Axis(double v) { return static_cast<Sint16>(v < 0 ? v * 32768 : v * 32767); }

  SDL_Joystick* joystick_ = nullptr;
};

// A key of the window's keyboard, as SDL hands it over.
inline void PushKey(SDL_Scancode key, SDL_Keycode sym, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = sym;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// What the player sees as a wait of the program begins.
struct Seen {
  std::string program;
  kit::WaitKind kind = kit::WaitKind::kDelay;
  std::map<std::string, std::string> dump;  // the program's state, "name value"
  double since = 0;                         // seconds since the step's action
  int frameTicks = 0;                       // waits for a frame tick since then

  int Int(const std::string& name) const {
    const auto found = dump.find(name);
    return found == dump.end() ? -99999 : std::stoi(found->second);
  }
  bool Has(const std::string& name) const { return dump.contains(name); }
};

struct Step {
  std::string what;
  std::function<void()> act;               // done once, as the step begins
  std::function<bool(const Seen&)> until;  // looked at from the next wait on
  double most = 10;                        // seconds, or the step fails
};

// What each step took.
struct Done {
  std::string what;
  double seconds = 0;
  int frameTicks = 0;
  Seen last;  // what ended it
};

// Over the window host: plays the steps, then ends the run as a closed
// window does. A step that does not come about in time ends it too.
class Player : public kit::ForwardingHost {
 public:
  Player(kit::Host& inner, std::vector<Step> steps)
      : ForwardingHost(inner), steps_(std::move(steps)) {}

  void BeginProgram(std::string_view name) override {
    program_ = name;
    Inner().BeginProgram(name);
  }

  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override {
    Look(request);
    return Inner().SleepUntil(request, input);
  }

  const std::vector<Done>& Steps() const { return done_; }
  bool Finished() const { return done_.size() == steps_.size(); }
  // The step that did not come about, and what the player saw last.
  std::string Failure() const {
    if (Finished()) return "";
    std::string text = "step '" + steps_[done_.size()].what + "' did not come about; last seen:";
    text += " program " + seen_.program;
    for (const auto& [name, value] : seen_.dump)
      if (name.rfind("row", 0) != 0 && name != "bricks") text += " " + name + "=" + value;
    return text;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Look(const kit::WaitRequest& request) {
    seen_.program = program_;
    seen_.kind = request.kind;
    seen_.dump.clear();
    if (request.stateDump != nullptr && *request.stateDump) {
      std::ostringstream out;
      (*request.stateDump)(0, out);
      std::istringstream lines(out.str());
      for (std::string name, value; lines >> name && std::getline(lines >> std::ws, value);)
        seen_.dump[name] = value;
    }
    for (;;) {
      if (Finished()) throw kit::ProgramExit{"", 0};
      const Step& step = steps_[done_.size()];
      if (!acted_) {
        if (step.act) step.act();
        acted_ = true;
        began_ = Clock::now();
        seen_.frameTicks = 0;
        return;
      }
      seen_.since = std::chrono::duration<double>(Clock::now() - began_).count();
      if (request.kind == kit::WaitKind::kFrameTick) ++seen_.frameTicks;
      if (!step.until || step.until(seen_)) {
        done_.push_back({step.what, seen_.since, seen_.frameTicks, seen_});
        acted_ = false;
        continue;
      }
      if (seen_.since > step.most) throw kit::ProgramExit{"", 0};
      return;
    }
  }

  std::vector<Step> steps_;
  std::vector<Done> done_;
  std::string program_;
  Seen seen_;
  bool acted_ = false;
  Clock::time_point began_;
};

}  // namespace virtual_pad
