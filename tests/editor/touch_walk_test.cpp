// The page's touch controls against the editor's own loop: fingers on cells
// and on-screen keys turned into key strokes (platform/hosts/web/
// editor_touch.h), taken one a wait by a host as the page's host takes them,
// while the real editing passes run. The cursor must end on the cell touched
// and the bricks where the player put them, whatever came before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/level_file.h"
#include "editor/editing_loop.h"
#include "editor/editor_state.h"
#include "platform/host/device_input.h"
#include "platform/host/null_host.h"
#include "platform/hosts/web/editor_touch.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace editor_test {
namespace {

// A clock that jumps to each deadline and, as every device host does at
// the start of a wait, lets go of the last stroke and strikes the next.
class StrokeHost : public kit::NullHost {
 public:
  double Now() override { return now_; }
  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override {
    now_ = std::max(now_, request.deadline);
    kit::BeginDeviceWait(taps, input);
    kit::NextKeyStroke(strokes, input);
    return now_;
  }
  bool Idle() const { return !strokes.busy && strokes.count == 0; }

  kit::DeviceTaps taps;
  kit::KeyStrokes strokes;

 private:
  double now_ = 0;
};

// The centre of a grid cell on the screen.
int CellCentreX(int column) { return 6 + 16 * (column - 1) + 8; }
int CellCentreY(int row) { return 6 + 8 * (row - 1) + 4; }

class TouchWalk : public ::testing::Test {
 protected:
  TouchWalk() : kit(host) {
    EXPECT_EQ(kit.KitStart(20, 20, 0), 0);
    kit.EnterGraphicsMode();
    kit.InstallKeyHandler();
  }
  ~TouchWalk() override { kit.KitStop(); }

  kit::InputState& Input() { return kit::KitAccess::Machine(kit).input; }
  // Passes until every stroke is through, and one more.
  void Settle() {
    for (int n = 0; n < 400 && !host.Idle(); ++n) EXPECT_FALSE(editor::EditingPass(kit, s));
    EXPECT_TRUE(host.Idle());
    EXPECT_FALSE(editor::EditingPass(kit, s));
  }
  void Finger(int column, int row) {
    kit::EditorFingerAt(touch, host.strokes, Input(), CellCentreX(column), CellCentreY(row));
  }
  void Pad(int scancode) { kit::EditorPadKey(touch, host.strokes, Input(), scancode); }
  int Cell(int column, int row) const { return s.brickField[level_file::CellIndex(column, row)]; }

  StrokeHost host;
  kit::Kit kit;
  editor::EditorState s;
  kit::EditorTouch touch;
};

TEST_F(TouchWalk, AFingerBringsTheCursorToTheCellUnderIt) {
  const struct {
    int column, row;
  } cells[] = {{7, 9}, {12, 16}, {1, 1}, {12, 1}, {1, 16}, {3, 14}, {3, 14}};
  for (const auto& cell : cells) {
    Finger(cell.column, cell.row);
    Settle();
    EXPECT_EQ(s.cursorColumn, cell.column);
    EXPECT_EQ(s.cursorRow, cell.row);
  }
  // Beside the grid: on its frame, the palette, below it.
  for (const auto& [x, y] : {std::pair{5, 40}, {250, 20}, {100, 134}, {198, 40}}) {
    kit::EditorFingerAt(touch, host.strokes, Input(), x, y);
    Settle();
    EXPECT_EQ(s.cursorColumn, 3) << x << "," << y;
    EXPECT_EQ(s.cursorRow, 14) << x << "," << y;
  }
}

TEST_F(TouchWalk, PadKeysAndFingersPlaceBricksInTheOrderStruck) {
  // All struck at once, before the editor has seen any of them.
  Pad(kit::kScRight);
  Pad(kit::kScRight);
  Pad(kit::kScSpace);
  Finger(5, 3);
  Pad(kit::kScSpace);
  Pad(kit::kScSpace);  // and off again
  Pad(kit::kScDown);
  Pad(kit::kScSpace);
  // The palette: Enter, two kinds down, and a finger on the grid leaves it.
  Pad(kit::kScEnter);
  Pad(kit::kScDown);
  Pad(kit::kScDown);
  Finger(10, 12);
  Pad(kit::kScSpace);
  Settle();
  std::vector<std::string> placed;
  for (int r = 1; r <= level_file::kRows; ++r)
    for (int c = 1; c <= level_file::kColumns; ++c)
      if (Cell(c, r) != 0)
        placed.push_back(std::to_string(c) + "," + std::to_string(r) + ":" +
                         std::to_string(Cell(c, r)));
  EXPECT_EQ(placed, (std::vector<std::string>{"3,1:1", "5,4:1", "10,12:3"}));
  EXPECT_EQ(s.paletteMode, 0);
  EXPECT_EQ(s.selectedKind, 3);
}

TEST_F(TouchWalk, AfterARealKeyboardsArrowsTheWalkStartsFromTheCorner) {
  // Right held for five passes, Down for three: the page cannot count them.
  for (const auto& [key, passes] : {std::pair{kit::kScRight, 5}, {kit::kScDown, 3}}) {
    kit::EditorKeyboardKey(touch, key, false);
    Input().keyTable[key] = true;
    for (int n = 0; n < passes; ++n) editor::EditingPass(kit, s);
    Input().keyTable[key] = false;
  }
  ASSERT_EQ(s.cursorColumn, 6);
  ASSERT_EQ(s.cursorRow, 4);
  Finger(2, 3);
  Settle();
  EXPECT_EQ(s.cursorColumn, 2);
  EXPECT_EQ(s.cursorRow, 3);
  // A real Enter switches as the pad's does: the palette's arrows leave
  // the cursor alone, and the next finger leaves the palette first.
  kit::EditorKeyboardKey(touch, kit::kScEnter, false);
  kit::DeviceKeyDown(host.taps, Input(), kit::kScEnter, 0);
  kit::DeviceKeyUp(host.taps, Input(), kit::kScEnter);
  editor::EditingPass(kit, s);
  ASSERT_EQ(s.paletteMode, 1);
  kit::EditorKeyboardKey(touch, kit::kScDown, false);
  Finger(4, 3);
  Settle();
  EXPECT_EQ(s.paletteMode, 0);
  EXPECT_EQ(s.cursorColumn, 4);
  EXPECT_EQ(s.cursorRow, 3);
}

TEST_F(TouchWalk, AFingerDraggedFasterThanTheCursorStillEndsWhereItStops) {
  // Every cell of a sweep queued before the editor takes one, more than
  // the strokes' queue holds: what did not fit is walked by the next touch.
  for (int c = 1; c <= 12; ++c)
    for (int r = 1; r <= 16; r += 3) Finger(c, r);
  Finger(9, 7);
  Settle();
  Finger(9, 7);
  Settle();
  EXPECT_EQ(s.cursorColumn, 9);
  EXPECT_EQ(s.cursorRow, 7);
}

}  // namespace
}  // namespace editor_test
