// The kit's input: the key table, the typed-key buffer, the pointer and the
// two buttons. It is all a host may change of the kit, and only while the
// kit waits; a plain value, so that it can be copied and compared whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace kit {

// One key from the operating system's typed-key buffer.
struct TypedKey {
  int character = 0;  // 0 for a key without a character
  int scancode = 0;
  bool operator==(const TypedKey&) const = default;
};

// The BIOS keyboard buffer held 15 keys; further keys were dropped.
constexpr size_t kTypedKeyCapacity = 15;

// The typed keys waiting, oldest first. Slots past the last key stay zero,
// so two buffers holding the same keys compare equal.
class TypedKeyBuffer {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  const TypedKey& front() const { return keys_[0]; }
  // A key beyond the capacity is dropped.
  void push_back(const TypedKey& key) {
    if (count_ < kTypedKeyCapacity) keys_[count_++] = key;
  }
  void pop_front() {
    if (count_ == 0) return;
    for (size_t i = 1; i < count_; ++i) keys_[i - 1] = keys_[i];
    keys_[--count_] = {};
  }
  bool operator==(const TypedKeyBuffer&) const = default;

 private:
  std::array<TypedKey, kTypedKeyCapacity> keys_{};
  size_t count_ = 0;
};

struct InputState {
  std::array<bool, 128> keyTable{};  // by PC set-1 scancode
  TypedKeyBuffer typedKeys;

  int mouseX = 0, mouseY = 0;
  // The range the program set; the pointer never leaves it.
  int mouseMinX = 0, mouseMinY = 0, mouseMaxX = kScreenWidth - 1, mouseMaxY = kScreenHeight - 1;
  double mouseSubX = 0, mouseSubY = 0;  // fractional motion carried between events
  bool leftButton = false, rightButton = false;

  bool operator==(const InputState&) const = default;
};

}  // namespace kit
