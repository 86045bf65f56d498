// The rules of a real keyboard and mouse that the window host (and any host
// with such devices) shares: quick taps held until the next wait, letters as
// the keyboard's layout types them.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/device_input.h"
#include "platform/host/input_events.h"

namespace {

using kit::DeviceTaps;
using kit::InputState;
using kit::MouseButton;

// Events between the program's waits, one letter each: 'w' a wait begins,
// 'd'/'u' Space down/up, 'l'/'L' the left button down/up. Returns, after each
// event, whether Space and the left button are down ("S." / ".L" / "SL" / "..").
std::string Play(const std::string& events) {
  DeviceTaps taps;
  InputState input;
  std::string seen;
  for (const char e : events) {
    switch (e) {
      case 'w': kit::BeginDeviceWait(taps, input); break;
      case 'd': kit::DeviceKeyDown(taps, input, kit::kScSpace, 0); break;
      case 'u': kit::DeviceKeyUp(taps, input, kit::kScSpace); break;
      case 'l': kit::DeviceButton(taps, input, MouseButton::kLeft, true); break;
      case 'L': kit::DeviceButton(taps, input, MouseButton::kLeft, false); break;
    }
    if (!seen.empty()) seen += ' ';
    seen += input.keyTable[kit::kScSpace] ? 'S' : '.';
    seen += input.leftButton ? 'L' : '.';
  }
  return seen;
}

TEST(DeviceInput, APressLetGoWithinOneWaitLastsUntilTheNextWait) {
  const struct {
    const char* events;
    const char* seen;
  } cases[] = {
      {"wduw", ".. S. S. .."},          // a tap: seen by one look, then up
      {"wdwu", ".. S. S. .."},          // held over a wait: up at once when let go
      {"wdudw", ".. S. S. S. S."},      // pressed again before the wait: stays down
      {"wduww", ".. S. S. .. .."},      // the release happens once
      {"wlLw", ".. .L .L .."},          // a click, the same
      {"wlwL", ".. .L .L .."},
      {"wdlLuw", ".. S. SL SL SL .."},  // key and button tapped together
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Play(c.events), c.seen) << c.events;
  }
}

TEST(DeviceInput, AWaitReportsTheReleasesItMakes) {
  DeviceTaps taps;
  InputState input;
  EXPECT_FALSE(kit::BeginDeviceWait(taps, input));
  kit::DeviceKeyDown(taps, input, kit::kScEnter, 0);
  kit::DeviceKeyUp(taps, input, kit::kScEnter);
  EXPECT_TRUE(kit::BeginDeviceWait(taps, input));
  EXPECT_FALSE(kit::BeginDeviceWait(taps, input));
  kit::DeviceButton(taps, input, MouseButton::kRight, true);
  kit::DeviceButton(taps, input, MouseButton::kRight, false);
  EXPECT_TRUE(input.rightButton);
  EXPECT_TRUE(kit::BeginDeviceWait(taps, input));
  EXPECT_FALSE(input.rightButton);
}

TEST(DeviceInput, LettersFollowTheLayoutAndEverythingElseTheUsKeyboard) {
  constexpr int kY = 21, kZ = 44, kOne = 2, kMinus = 12;
  const struct {
    bool shift;
    int scancode;
    int layoutLetter;  // what the keyboard's layout puts on the key
    int typed;
  } cases[] = {
      {false, kY, 'z', 'z'},        // a German keyboard's Z, where the US one has Y
      {true, kY, 'z', 'Z'},
      {false, kZ, 'y', 'y'},
      {false, kOne, '1', '1'},      // not a letter: as on the US keyboard
      {true, kOne, '1', '!'},
      {false, kMinus, 223, '-'},    // a letter of the layout beyond a to z
      {false, kY, 0x40000000, 'y'}, // a code for a key without a character
  };
  for (const auto& c : cases) {
    DeviceTaps taps;
    InputState input;
    if (c.shift) kit::DeviceKeyDown(taps, input, kit::kScLeftShift, 0);
    kit::DeviceKeyDown(taps, input, c.scancode, c.layoutLetter);
    ASSERT_EQ(input.typedKeys.size(), 1u) << c.scancode;
    EXPECT_EQ(input.typedKeys.front().character, c.typed) << c.scancode << " " << c.layoutLetter;
    EXPECT_EQ(input.typedKeys.front().scancode, c.scancode);
    EXPECT_TRUE(input.keyTable[c.scancode]);
  }
}

TEST(DeviceInput, ScancodesOutsideTheTableAreIgnored) {
  DeviceTaps taps;
  InputState input;
  for (const int bad : {0, -1, 128, 100000}) {
    kit::DeviceKeyDown(taps, input, bad, 'a');
    kit::DeviceKeyUp(taps, input, bad);
  }
  EXPECT_EQ(input, InputState{});
}

}  // namespace
