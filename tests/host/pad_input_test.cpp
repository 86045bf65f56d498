// Pads into the kit's input record: each button's key and mouse button, held
// by several pads and beside the keyboard and mouse, quick taps, a pad
// pulled out, the triggers and the sticks.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/input_events.h"
#include "platform/host/pad_input.h"

namespace {

using kit::DeviceTaps;
using kit::InputState;
using kit::PadButton;
using kit::PadInput;

// Checks how pad buttons and sticks end up as keys, mouse buttons and pointer speed, by calling
// the input functions directly with no real device. The three members of Pads are the state that
// the calls share, and a test reads the outcome from the input record. Buttons go through Press
// and Release, with Wait standing for the program's next look at its input. Sticks take another
// path: their tilt is kept with the pads and read back as a velocity.
constexpr int kScTab = 15;

struct Pads {
  PadInput pads;
  DeviceTaps taps;
  InputState input;
  // Slots 0 and 1 both hold a pad from the start, so a test can press on either without plugging
  // it in.
  Pads() {
    kit::PadAdded(pads, 0);
    kit::PadAdded(pads, 1);
  }
  void Press(int slot, PadButton b) { kit::PadButtonChange(pads, taps, input, slot, b, true); }
  void Release(int slot, PadButton b) { kit::PadButtonChange(pads, taps, input, slot, b, false); }
  // A button pressed and released between two Waits stays down until the second, so a test that
  // expects a release to show at once must Wait after the press.
  void Wait() { kit::BeginDeviceWait(taps, input); }
  bool Key(int scancode) const { return input.keyTable[scancode]; }
};

TEST(PadInput, EachButtonPressesItsKeyOrMouseButtonAndTypesIt) {
  const struct {
    PadButton button;
    int scancode;
    bool left, right;
    int typed;
  } cases[] = {
      {PadButton::kSouth, kit::kScSpace, true, false, ' '},
      {PadButton::kEast, kScTab, false, true, 9},
      {PadButton::kWest, kit::kScEnter, false, false, 13},
      {PadButton::kStart, kit::kScP, false, false, 'p'},
      {PadButton::kBack, kit::kScEscape, false, false, 27},
      {PadButton::kUp, kit::kScUp, false, false, 0},
      {PadButton::kDown, kit::kScDown, false, false, 0},
      {PadButton::kLeft, kit::kScLeft, false, false, 0},
      {PadButton::kRight, kit::kScRight, false, false, 0},
      {PadButton::kNorth, kScTab, false, false, 9},
      {PadButton::kLeftShoulder, kScTab, false, false, 9},
      {PadButton::kRightTrigger, kScTab, false, false, 9},
      {PadButton::kGuide, kScTab, false, false, 9},
      {PadButton::kOther, kScTab, false, false, 9},
  };
  for (const auto& c : cases) {
    // A fresh record for each row, so the count of typed keys below starts from none.
    Pads p;
    p.Wait();
    p.Press(0, c.button);
    p.Wait();
    EXPECT_TRUE(p.Key(c.scancode)) << static_cast<int>(c.button);
    EXPECT_EQ(p.input.leftButton, c.left) << static_cast<int>(c.button);
    EXPECT_EQ(p.input.rightButton, c.right) << static_cast<int>(c.button);
    // One entry is expected even for the arrows, which type character 0 and are told apart by
    // scancode. The assertion stops the test here because front() on an empty list is undefined.
    ASSERT_EQ(p.input.typedKeys.size(), 1u) << static_cast<int>(c.button);
    EXPECT_EQ(p.input.typedKeys.front().character, c.typed);
    EXPECT_EQ(p.input.typedKeys.front().scancode, c.scancode);
    p.Release(0, c.button);
    EXPECT_FALSE(p.Key(c.scancode)) << static_cast<int>(c.button);
    EXPECT_FALSE(p.input.leftButton || p.input.rightButton);
  }
}

TEST(PadInput, AKeyGoesUpWhenTheLastPadButtonOrDeviceHoldingItLetsGo) {
  Pads p;
  // Two pads' A.
  p.Press(0, PadButton::kSouth);
  p.Press(1, PadButton::kSouth);
  p.Wait();
  p.Release(0, PadButton::kSouth);
  EXPECT_TRUE(p.Key(kit::kScSpace));
  EXPECT_TRUE(p.input.leftButton);
  p.Release(1, PadButton::kSouth);
  EXPECT_FALSE(p.Key(kit::kScSpace));
  EXPECT_FALSE(p.input.leftButton);
  // Two buttons of one key: B and Y are both Tab.
  p.Press(0, PadButton::kEast);
  p.Press(0, PadButton::kNorth);
  p.Wait();
  p.Release(0, PadButton::kEast);
  EXPECT_TRUE(p.Key(kScTab));
  // Tab stays down through Y, but only B also holds the right mouse button, so that one goes up.
  EXPECT_FALSE(p.input.rightButton);
  p.Release(0, PadButton::kNorth);
  EXPECT_FALSE(p.Key(kScTab));
  // The keyboard's Space and the mouse's left button beside A.
  kit::DeviceKeyDown(p.taps, p.input, kit::kScSpace, 0);
  kit::DeviceButton(p.taps, p.input, kit::MouseButton::kLeft, true);
  p.Press(0, PadButton::kSouth);
  p.Wait();
  p.Release(0, PadButton::kSouth);
  EXPECT_TRUE(p.Key(kit::kScSpace));
  EXPECT_TRUE(p.input.leftButton);
  kit::DeviceKeyUp(p.taps, p.input, kit::kScSpace);
  kit::DeviceButton(p.taps, p.input, kit::MouseButton::kLeft, false);
  EXPECT_FALSE(p.Key(kit::kScSpace));
  EXPECT_FALSE(p.input.leftButton);
  // And the other way round: the pad holds on after the keyboard lets go.
  p.Press(1, PadButton::kStart);
  kit::DeviceKeyDown(p.taps, p.input, kit::kScP, 'p');
  p.Wait();
  kit::DeviceKeyUp(p.taps, p.input, kit::kScP);
  EXPECT_TRUE(p.Key(kit::kScP));
  p.Release(1, PadButton::kStart);
  EXPECT_FALSE(p.Key(kit::kScP));
}

TEST(PadInput, AQuickPressIsSeenByTheNextLookAndARepeatedStateChangesNothing) {
  Pads p;
  p.Wait();
  p.Press(0, PadButton::kStart);
  p.Release(0, PadButton::kStart);
  EXPECT_TRUE(p.Key(kit::kScP));
  p.Wait();
  EXPECT_FALSE(p.Key(kit::kScP));
  // A host that reports the same state twice presses once.
  EXPECT_TRUE(kit::PadButtonChange(p.pads, p.taps, p.input, 0, PadButton::kWest, true));
  EXPECT_FALSE(kit::PadButtonChange(p.pads, p.taps, p.input, 0, PadButton::kWest, true));
  // One entry is Start's 'p' and the other is X's Enter. The Waits did not clear the list, and the
  // repeated press added nothing.
  EXPECT_EQ(p.input.typedKeys.size(), 2u);
  // Slots outside the table change nothing.
  const InputState before = p.input;
  EXPECT_FALSE(kit::PadButtonChange(p.pads, p.taps, p.input, -1, PadButton::kSouth, true));
  // kMostPads is one past the last slot, as -1 is one before the first.
  EXPECT_FALSE(
      kit::PadButtonChange(p.pads, p.taps, p.input, kit::kMostPads, PadButton::kSouth, true));
  kit::PadStickChange(p.pads, kit::kMostPads, 1, 1);
  EXPECT_EQ(p.input, before);
}

TEST(PadInput, APadPulledOutLetsGoOfWhatItHeldAndItsStickStops) {
  Pads p;
  p.Press(0, PadButton::kSouth);
  p.Press(0, PadButton::kRight);
  p.Press(1, PadButton::kRight);
  kit::PadStickChange(p.pads, 0, 1, 0);
  EXPECT_GT(kit::StickVelocity(p.pads, kit::PadOptions{}).x, 0);
  // Without this look the presses would still count as unseen, and the keys would not go up as
  // soon as the pad is removed.
  p.Wait();
  kit::PadRemoved(p.pads, p.taps, p.input, 0);
  EXPECT_FALSE(p.Key(kit::kScSpace));
  EXPECT_FALSE(p.input.leftButton);
  EXPECT_TRUE(p.Key(kit::kScRight));  // the other pad still holds it
  EXPECT_EQ(kit::StickVelocity(p.pads, kit::PadOptions{}).x, 0);
  EXPECT_TRUE(kit::AnyPad(p.pads));
  kit::PadRemoved(p.pads, p.taps, p.input, 1);
  EXPECT_FALSE(p.Key(kit::kScRight));
  EXPECT_FALSE(kit::AnyPad(p.pads));
  // Plugged in again in the same slot, it starts with nothing held.
  kit::PadAdded(p.pads, 0);
  // If the slot still remembered A as held, this press would count as a repeat and the left button
  // would stay up.
  p.Press(0, PadButton::kSouth);
  EXPECT_TRUE(p.input.leftButton);
}

TEST(PadInput, ATriggerPressesPastHalfAndLetsGoBelowAQuarter) {
  Pads p;
  const struct {
    double pull;
    bool down;
  } pulls[] = {{0.4, false}, {0.5, true},   {0.3, true}, {0.9, true},
               {0.2, false}, {0.45, false}, {1.0, true}, {NAN, false}};
  for (const auto& pull : pulls) {
    // The answer depends on the trigger's earlier state as well as the pull: 0.3 stays down after
    // 0.5, while 0.45 stays up after 0.2. A NAN pull counts as let go, even straight after a full
    // one.
    const bool down = kit::TriggerDown(p.pads, 0, PadButton::kLeftTrigger, pull.pull);
    kit::PadButtonChange(p.pads, p.taps, p.input, 0, PadButton::kLeftTrigger, down);
    p.Wait();
    EXPECT_EQ(p.Key(kScTab), pull.down) << pull.pull;
  }
}

TEST(PadInput, TheSticksOfSeveralPadsAddUpToOneFullTiltAtMost) {
  Pads p;
  const kit::PadOptions options;
  kit::PadStickChange(p.pads, 0, 0.6, 0);
  const double one = kit::StickVelocity(p.pads, options).x;
  kit::PadStickChange(p.pads, 1, 0.6, 0);
  // The speeds are added, not the tilts: the response is curved, so a single tilt of 1.2 would
  // give more than twice the speed of 0.6.
  EXPECT_DOUBLE_EQ(kit::StickVelocity(p.pads, options).x, 2 * one);
  kit::PadStickChange(p.pads, 0, 1, -1);
  kit::PadStickChange(p.pads, 1, 1, -1);
  const kit::PointerVelocity both = kit::StickVelocity(p.pads, options);
  // The limit applies to each axis by itself, so with both pads pushed into a corner x and y each
  // reach full speed.
  EXPECT_DOUBLE_EQ(both.x, kit::kFullTiltSpeed);
  EXPECT_DOUBLE_EQ(both.y, -kit::kFullTiltSpeed);
  // A slot with no pad in it moves nothing.
  PadInput empty;
  kit::PadStickChange(empty, 3, 1, 0);
  EXPECT_EQ(kit::StickVelocity(empty, options).x, 0);
}

}  // namespace
