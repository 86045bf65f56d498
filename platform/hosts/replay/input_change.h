// What a host changed of the kit's input during one wait, as a demo keeps
// it: only the fields that changed, each with its new value.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/input_state.h"

namespace kit {

struct InputChange {
  struct Key {
    uint8_t scancode = 0;
    bool down = false;
    bool operator==(const Key&) const = default;
  };
  std::array<Key, 128> keys{};  // in scancode order
  int keyCount = 0;

  bool typedChanged = false;
  TypedKeyBuffer typedKeys;  // the whole buffer after the wait

  bool moved = false;
  int mouseX = 0, mouseY = 0;
  bool fractionChanged = false;
  double mouseSubX = 0, mouseSubY = 0;

  // -1 unchanged, else the new state.
  int left = -1, right = -1;

  bool rangeChanged = false;
  int mouseMinX = 0, mouseMinY = 0, mouseMaxX = 0, mouseMaxY = 0;

  bool operator==(const InputChange&) const = default;
  bool empty() const { return *this == InputChange{}; }
};

InputChange InputDifference(const InputState& before, const InputState& after);

// The keys and buttons down, as a program finds them when it starts.
InputChange HeldInput(const InputState& input);

// Sets what changed. The pointer stays inside its range whatever the change
// says, so a damaged demo cannot put it where no host could.
void ApplyInputChange(const InputChange& change, InputState& input);

}  // namespace kit
