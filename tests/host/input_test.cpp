#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "platform/host/input_events.h"
#include "platform/kit/kit_access.h"

namespace {

using host_test::KitOnHeadless;

class Keyboard : public KitOnHeadless {};

TEST_F(Keyboard, KeyDownOnlyAfterTheHandlerIsInstalled) {
  Script("key 1 down\nkey 72 down");
  kit.IdleWait();
  EXPECT_EQ(kit.KeyDown(1), 0);
  kit.InstallKeyHandler();
  EXPECT_EQ(kit.KeyDown(1), -1);
  EXPECT_EQ(kit.KeyDown(72), -1);
  EXPECT_EQ(kit.KeyDown(75), 0);
  for (int bad : {-1, 128, 1000}) EXPECT_EQ(kit.KeyDown(bad), 0) << bad;
}

TEST_F(Keyboard, ReadKeyCharWaitsForTheReleaseAndGivesTheCharacter) {
  struct Case {
    const char* press;
    int expected;
  } cases[] = {
      {"key 30 down", 'a'},                // a letter, lower case
      {"key 42 down\nkey 30 down", 'A'},   // with Shift held: upper case
      {"key 1 down", 27},                  // Escape
      {"key 28 down", 13},                 // Enter
      {"key 57 down", ' '},                // Space
      {"key 29 down", 0},                  // Ctrl alone: no character, still waits
      {"key 59 down", 0},                  // F1
  };
  for (const Case& c : cases) {
    Script(std::string(c.press));
    kit.IdleWait();
    const double pressed = host.Now();
    Script("wait 100ms\nkey 30 up\nkey 1 up\nkey 28 up\nkey 57 up\nkey 29 up\nkey 59 up");
    EXPECT_EQ(kit.ReadKeyChar(), c.expected) << c.press;
    EXPECT_GE(host.Now(), pressed + 0.1 - 1e-9) << c.press;
    Script("key 42 up");
    kit.IdleWait();
  }
}

TEST_F(Keyboard, ReadKeyCharIgnoresShiftAndReturnsAtOnceWithNothingHeld) {
  EXPECT_EQ(kit.ReadKeyChar(), 0);
  Script("key 42 down\nkey 54 down");
  kit.IdleWait();
  const double before = host.Now();
  EXPECT_EQ(kit.ReadKeyChar(), 0);
  EXPECT_EQ(host.Now(), before);
}

TEST_F(Keyboard, TypedKeysQueueUpAndWaitTypedKeySleepsUntilOne) {
  EXPECT_FALSE(kit.TypedKeyAvailable());
  Script("wait 250ms\ntype yN\nkey 42 down\nkey 42 up\nkey 58 down\nkey 29 down\nkey 72 down");
  EXPECT_EQ(kit.WaitTypedKey(), 'y');
  EXPECT_NEAR(host.Now(), 0.25, 1e-9);
  EXPECT_EQ(kit.WaitTypedKey(), 'N');
  // Shift, Caps Lock and Ctrl alone type nothing; an arrow is a key without
  // a character.
  EXPECT_TRUE(kit.TypedKeyAvailable());
  EXPECT_EQ(kit::KitAccess::Machine(kit).input.typedKeys.front().scancode, 72);
  EXPECT_EQ(kit.WaitTypedKey(), 0);
  EXPECT_FALSE(kit.TypedKeyAvailable());
  // The typed keys are down until the next wait; keys the script holds stay.
  kit.InstallKeyHandler();
  EXPECT_EQ(kit.KeyDown(21), -1);
  kit.IdleWait();
  EXPECT_EQ(kit.KeyDown(21), 0);
  EXPECT_EQ(kit.KeyDown(72), -1);
}

// Each typed character is also a press and release of its key on a US
// keyboard, with Shift for capitals and shifted symbols: down from the wait
// that runs the command until the program's next wait, as a quick tap on the
// window host. A key the script holds itself stays held.
TEST(TypedKeys, PressAndReleaseTheirKeys) {
  struct Case {
    const char* script;
    std::vector<int> down;  // after the wait that ran the script
    std::vector<int> held;  // after the next wait
    const char* typed;
  } cases[] = {
      {"type x", {45}, {}, "x"},
      {"type X", {45, 42}, {}, "X"},
      {"type ?", {53, 42}, {}, "?"},
      {"type a 1", {30, 57, 2}, {}, "a 1"},
      {"key 42 down\ntype A", {30, 42}, {42}, "A"},
      {"key 45 down\ntype x", {45}, {45}, "xx"},  // a key press types too
      {"type x\nkey 45 down", {45}, {45}, "xx"},
      {"type x\nkey 45 up", {}, {}, "x"},
  };
  for (const Case& c : cases) {
    kit::HeadlessHost host(host_test::Options(c.script));
    kit::Kit kit(host);
    ASSERT_EQ(kit.KitStart(10, 12, 0), 0);
    kit.InstallKeyHandler();
    const auto keysDown = [&] {
      std::vector<int> down;
      for (int sc = 1; sc < 128; ++sc)
        if (kit.KeyDown(sc) == -1) down.push_back(sc);
      return down;
    };
    const auto sorted = [](std::vector<int> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    kit.IdleWait();
    EXPECT_EQ(keysDown(), sorted(c.down)) << c.script;
    std::string typed;
    while (kit.TypedKeyAvailable()) typed += static_cast<char>(kit.WaitTypedKey());
    EXPECT_EQ(typed, c.typed) << c.script;
    kit.IdleWait();
    EXPECT_EQ(keysDown(), sorted(c.held)) << c.script;
  }
}

TEST_F(Keyboard, TypedKeyBufferIsBounded) {
  Script(std::string("type ") + std::string(40, 'x'));
  kit.IdleWait();
  EXPECT_EQ(kit::KitAccess::Machine(kit).input.typedKeys.size(), kit::kTypedKeyCapacity);
}

TEST(CharacterTable, EveryTypedCharacterMapsBack) {
  for (int c = 32; c < 127; ++c) {
    bool shift = false;
    const int sc = kit::CharacterScancode(c, shift);
    ASSERT_NE(sc, 0) << static_cast<char>(c);
    EXPECT_EQ(kit::ScancodeCharacter(sc, shift), c) << static_cast<char>(c);
  }
  EXPECT_EQ(kit::ScancodeCharacter(-5, false), 0);
  EXPECT_EQ(kit::ScancodeCharacter(500, true), 0);
}

class Mouse : public KitOnHeadless {};

TEST_F(Mouse, PresentAndClampedToItsRange) {
  EXPECT_EQ(kit.MousePresent(), -1);
  struct Case {
    int x1, y1, x2, y2;  // range
    int setX, setY;
    int x, y;  // where the pointer ends up
  } cases[] = {
      {0, 0, 319, 199, 150, 100, 150, 100},
      {6, 175, 168, 185, 80, 180, 80, 180},
      {6, 175, 168, 185, 0, 0, 6, 175},
      {6, 175, 168, 185, 300, 199, 168, 185},
      {168, 185, 6, 175, 300, 199, 168, 185},  // corners given the other way round
      {-50, -50, 999, 999, 999, -5, 319, 0},   // a range beyond the screen is cut to it
  };
  for (const Case& c : cases) {
    kit.SetMouseRange(0, 0, 319, 199);
    kit.SetMouseRange(c.x1, c.y1, c.x2, c.y2);
    kit.SetMousePosition(c.setX, c.setY);
    EXPECT_EQ(kit.MouseX(), c.x) << c.setX;
    EXPECT_EQ(kit.MouseY(), c.y) << c.setY;
  }
}

TEST_F(Mouse, NarrowingTheRangeMovesThePointerIntoIt) {
  kit.SetMousePosition(300, 20);
  kit.SetMouseRange(6, 175, 178, 185);
  EXPECT_EQ(kit.MouseX(), 178);
  EXPECT_EQ(kit.MouseY(), 175);
}

TEST_F(Mouse, ScriptMotionAndButtons) {
  kit.SetMousePosition(100, 100);
  Script("move 10 -20\nbutton left down");
  kit.IdleWait();
  EXPECT_EQ(kit.MouseX(), 110);
  EXPECT_EQ(kit.MouseY(), 80);
  EXPECT_EQ(kit.LeftButton(), -1);
  EXPECT_EQ(kit.RightButton(), 0);
  Script("mouse 500 -3\nbutton left up\nbutton right down");
  kit.IdleWait();
  EXPECT_EQ(kit.MouseX(), 319);
  EXPECT_EQ(kit.MouseY(), 0);
  EXPECT_EQ(kit.LeftButton(), 0);
  EXPECT_EQ(kit.RightButton(), -1);
}

TEST(MouseMotion, FractionsAreCarriedBetweenEvents) {
  kit::InputState m;
  kit::PlaceMouse(m, 100, 100);
  for (int i = 0; i < 4; ++i) kit::MoveMouseBy(m, 0.5, -0.25);
  EXPECT_EQ(m.mouseX, 102);
  EXPECT_EQ(m.mouseY, 99);
  kit::MoveMouseBy(m, 1e12, -1e12);  // absurd motion is clamped, never overflows
  EXPECT_EQ(m.mouseX, 319);
  EXPECT_EQ(m.mouseY, 0);
}

}  // namespace
