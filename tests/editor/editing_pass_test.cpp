// One pass of the editing loop with keys held as it starts: which keys act in
// that pass, and in what order.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "common/level_file.h"
#include "editor/editing_loop.h"
#include "editor/editor_state.h"
#include "platform/host/null_host.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace editor_test {
namespace {

// A clock that jumps to each deadline; Space and Enter, the keys the pass
// waits on, are let go at the first sleep, the others stay held.
class ReleasingHost : public kit::NullHost {
 public:
  double Now() override { return now_; }
  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override {
    now_ = std::max(now_, request.deadline);
    input.keyTable[kit::kScSpace] = false;
    input.keyTable[kit::kScEnter] = false;
    return now_;
  }

 private:
  double now_ = 0;
};

struct PassCase {
  const char* name;
  int paletteMode;
  std::initializer_list<int> held;
  int column, row, kind, mode;  // after the pass
  int cell11, cell21;           // cells (1, 1) and (2, 1) after the pass
};

TEST(EditingPass, KeysActInTheirOrderWithinOnePass) {
  using namespace kit;
  const PassCase cases[] = {
      // The cursor moves before Space acts, so the brick lands on the new cell.
      {"right then space", 0, {kScRight, kScSpace}, 2, 1, 1, 0, 0, 1},
      // Enter switches to the palette and its keys are read in the same pass.
      {"enter then palette keys", 0, {kScDown, kScEnter}, 1, 2, 2, 1, 0, 0},
      // At the grid's corner the arrows do nothing; no wrap-around.
      {"corner", 0, {kScLeft, kScUp}, 1, 1, 1, 0, 0, 0},
      // Left and right together: left first, blocked at column 1, then right.
      {"left and right", 0, {kScLeft, kScRight}, 2, 1, 1, 0, 0, 0},
      // In the palette the grid keys are not read, even after Enter leaves it.
      {"palette then enter", 1, {kScDown, kScRight, kScSpace, kScEnter}, 1, 1, 2, 0, 0, 0},
  };
  for (const PassCase& c : cases) {
    ReleasingHost host;
    Kit kit(host);
    ASSERT_EQ(kit.KitStart(20, 20, 0), 0);
    kit.EnterGraphicsMode();
    kit.InstallKeyHandler();
    editor::EditorState s;
    s.paletteMode = static_cast<int16_t>(c.paletteMode);
    for (const int key : c.held) kit::KitAccess::Machine(kit).input.keyTable[key] = true;
    EXPECT_FALSE(editor::EditingPass(kit, s)) << c.name;
    EXPECT_EQ(s.cursorColumn, c.column) << c.name;
    EXPECT_EQ(s.cursorRow, c.row) << c.name;
    EXPECT_EQ(s.selectedKind, c.kind) << c.name;
    EXPECT_EQ(s.paletteMode, c.mode) << c.name;
    EXPECT_EQ(s.brickField[level_file::CellIndex(1, 1)], c.cell11) << c.name;
    EXPECT_EQ(s.brickField[level_file::CellIndex(2, 1)], c.cell21) << c.name;
    kit.KitStop();
  }
}

}  // namespace
}  // namespace editor_test
