// A wait's input change, kept as only the fields that changed, gives back
// the whole input record; a damaged one cannot put the pointer out of range.
#include <gtest/gtest.h>

#include <functional>

#include "platform/host/input_events.h"
#include "platform/hosts/replay/input_change.h"

namespace {

using kit::InputState;

// Each case edits a copy of one start state, takes the difference and applies it to a second copy,
// which must then equal the edited one.
TEST(InputChange, GivesBackWhatTheHostChanged) {
  InputState start;
  start.keyTable[1] = true;  // Escape held from the last program
  start.mouseMinX = 6;
  start.mouseMaxX = 280;
  start.mouseX = 100;
  // One key already waits, so the cases cover both adding behind it and taking it away.
  start.typedKeys.push_back({'x', 45});
  const struct {
    const char* what;
    std::function<void(InputState&)> change;
  } cases[] = {
      {"nothing", [](InputState&) {}},
      {"a press and a release", [](InputState& m) {
         kit::PressKey(m, kit::kScSpace);
         kit::ReleaseKey(m, kit::kScEscape);
       }},
      {"typed keys added", [](InputState& m) {
         kit::PressKey(m, kit::kScP);
         kit::PushTypedKey(m, 'q', 16);
       }},
      {"the buffer taken and refilled", [](InputState& m) {
         // One key goes and one comes, so the buffer's length alone would not show this change.
         m.typedKeys.pop_front();
         kit::PushTypedKey(m, 'y', 21);
       }},
      {"a fractional move", [](InputState& m) { kit::MoveMouseBy(m, 2.75, -1.25); }},
      {"a move to the range's edge", [](InputState& m) { kit::MoveMouseBy(m, 999, 999); }},
      {"both buttons", [](InputState& m) { m.leftButton = m.rightButton = true; }},
      {"another range", [](InputState& m) {
         // Equal limits leave a single row, so clamping puts the pointer at y 180.
         m.mouseMinY = 180;
         m.mouseMaxY = 180;
         kit::ClampMouse(m);
       }},
  };
  for (const auto& c : cases) {
    InputState after = start;
    c.change(after);
    const kit::InputChange change = kit::InputDifference(start, after);
    // This checks both ways: no change must give an empty record, and a real change must not.
    EXPECT_EQ(change.empty(), after == start) << c.what;
    InputState replayed = start;
    kit::ApplyInputChange(change, replayed);
    EXPECT_TRUE(replayed == after) << c.what;
  }
}

TEST(InputChange, HeldInputIsTheKeysAndButtonsDown) {
  InputState m;
  m.keyTable[1] = m.keyTable[57] = true;
  m.rightButton = true;
  m.mouseX = 50;
  const kit::InputChange held = kit::HeldInput(m);
  // The count is asserted first because the next lines read two entries.
  ASSERT_EQ(held.keyCount, 2);
  EXPECT_EQ(held.keys[0].scancode, 1);
  EXPECT_EQ(held.keys[1].scancode, 57);
  // A button that is up gives -1, not 0.
  EXPECT_EQ(held.left, -1);
  EXPECT_EQ(held.right, 1);
  // The pointer stands at x 50, yet held input leaves its place out.
  EXPECT_FALSE(held.moved);
}

TEST(InputChange, ADamagedPointerStaysInItsRange) {
  InputState m;
  m.mouseMinX = 6;
  m.mouseMaxX = 280;
  kit::InputChange change;
  change.moved = true;
  change.mouseX = 99999;
  change.mouseY = -5;
  kit::ApplyInputChange(change, m);
  EXPECT_EQ(m.mouseX, 280);
  EXPECT_EQ(m.mouseY, 0);
  // A range beyond the screen, corners swapped, is the screen's part of it.
  change = {};
  change.rangeChanged = true;
  change.mouseMinX = 5000;
  change.mouseMaxX = -10;
  change.mouseMinY = 10;
  change.mouseMaxY = 20;
  kit::ApplyInputChange(change, m);
  EXPECT_EQ(m.mouseMinX, 0);
  EXPECT_EQ(m.mouseMaxX, kit::kScreenWidth - 1);
  // This change moves no pointer: y was still 0 from the first one, and the new range of 10 to 20
  // lifts it to 10.
  EXPECT_EQ(m.mouseY, 10);
}

}  // namespace
