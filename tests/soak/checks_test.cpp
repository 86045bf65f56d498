// The rules the soak checks on every look, tried on dumps written by the
// programs' own dump procedures.
#include "tools/soak/checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "editor/state_dump.h"
#include "game/game.h"
#include "menu/menu_procedures.h"

namespace {

// The grid is a flat list of 16 rows of 12 cells counted from 0, while CellIndex takes column and
// row from 1: column 2, row 3 is read from grid[25]. Field cells outside that range stay 0.
level_file::Field FieldOf(const soak::Grid& grid) {
  level_file::Field field{};
  for (int r = 1; r <= 16; ++r)
    for (int c = 1; c <= 12; ++c) field[level_file::CellIndex(c, r)] = static_cast<int16_t>(grid[(r - 1) * 12 + c - 1]);
  return field;
}

// Each test gets a fresh Checks with the levels loaded from the game folder. It carries memory
// from look to look, such as the last score, the lives and how long a ball has stood, so the order
// of looks within a test matters.
class SoakChecks : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(soak::LoadLevels(checks, std::getenv("VOLTRANE_TEST_GAME_DIR"), error)) << error;
  }

  // The rules broken at a look taken after `frame` frame ticks.
  std::vector<std::string> Look(const game::GameState& g, long frame = 0) {
    std::ostringstream out;
    game::WriteStateDump(g, 43200.0f, out);
    return soak::CheckLook(checks, soak::ReadLook(out.str()), frame);
  }

  // Level 3 some way in: a few bricks hit, score 120, 4 lives.
  game::GameState MidGame() {
    // The order counts: BeginProgram makes the next look a first one, held to the rules for a new
    // game. Only after it can firstLook be cleared and the last score and lives be set to match
    // the state below.
    soak::BeginProgram(checks, "voltrane");
    checks.firstLook = false;
    checks.score = 120;
    checks.lives = 4;
    game::GameState g;
    g.level = 3;
    g.lives = 4;
    g.score = 120;
    g.ballLaunched = 1;
    g.ballX = 100;
    g.ballY = 120;
    g.brickField = FieldOf(checks.levels[3]);
    // Bricks of kinds 2 to 6 go down by one, as after a hit, while 1 and 7 stay; the field must
    // still pass as level 3.
    for (int16_t& v : g.brickField)
      if (v >= 2 && v <= 6) --v;
    return g;
  }

  soak::Checks checks;
};

std::string Joined(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& s : list) text += s + "; ";
  return text;
}

TEST_F(SoakChecks, GameRules) {
  const float nan = std::nanf("");
  // The cases near the walls rest on rounding to a whole pixel: 195.4 counts as 195 and passes,
  // 195.6 as 196 and is reported, and 4.4 as 4, which is too far left. The picture of a ball at
  // 195 ends at 199, the last column of the field.
  struct Case {
    const char* what;
    std::function<void(game::GameState&, soak::Checks&)> change;
    const char* broken;  // a part of the one report expected; "" for none
  } cases[] = {
      {"a sound game", [](auto&, auto&) {}, ""},
      {"glued ball left of the field", [](auto& g, auto&) { g.ballLaunched = 0, g.ballX = -88; },
       "ballX -88 outside 0..315"},
      {"resting ball right of the screen", [](auto& g, auto&) { g.ballLaunched = 0, g.ballX = 329; },
       "ballX 329 outside"},
      {"ball below the screen", [](auto& g, auto&) { g.ballY = 201; }, "ballY 201 outside 0..195"},
      {"speed not a number", [&](auto& g, auto&) { g.ballSpeed = nan; }, "ballSpeed is not a finite number"},
      {"ball nowhere", [&](auto& g, auto&) { g.ballX = nan; }, "ballX is not a finite number"},
      {"enemy at infinity", [](auto& g, auto&) { g.enemyState[1][0] = INFINITY; }, "enemyX1 is not a finite"},
      {"score fell", [](auto& g, auto&) { g.score = 100; }, "score fell from 120 to 100"},
      {"two lives at once", [](auto& g, auto&) { g.lives = 2; }, "lives went from 4 to 2"},
      {"lives below 0", [](auto& g, auto& c) { c.lives = 0, g.lives = -1; }, "lives -1 below 0"},
      {"level 0", [](auto& g, auto&) { g.level = 0; }, "level 0 outside 1..21"},
      {"level 0 between LEVEL DOWN and the frame's end",
       [](auto& g, auto&) { g.level = 0, g.levelDownPending = 1; }, ""},
      {"level 22", [](auto& g, auto&) { g.level = 22; }, "level 22 outside"},
      {"final screen", [](auto& g, auto&) { g.level = 21; }, ""},
      {"a grey brick the level has not", [](auto& g, auto& c) {
         for (int i = 0; i < 192; ++i) {
           if (c.levels[3][i] == 0) {
             // Index i counts cells from 0, row by row, so i = 13 is column 2, row 2. One brick in
             // the first empty cell is enough, since hits cannot put a brick where the level has
             // none.
             g.brickField[level_file::CellIndex(i % 12 + 1, i / 12 + 1)] = 7;
             break;
           }
         }
       }, "bricks do not belong to level 3"},
      {"a level's number over another level's bricks", [](auto& g, auto& c) {
         g.level = 3, g.brickField = FieldOf(c.levels[5]);
       }, "bricks do not belong to level 3"},
      {"bricks while the next level is loaded",
       [](auto& g, auto&) { g.level = 4, g.levelUpPending = 1; }, ""},
      {"multiball ball beside the field", [](auto& g, auto&) {
         g.multiball = 1;
         for (int k = 1; k <= 3; ++k) g.ballSlotActive[k] = 1, g.ballSlots[k] = {100, 100, 45};
         g.ballSlots[2][0] = 400;
       }, "ballSlotX2 400 outside"},
      {"a free multiball slot is not looked at", [](auto& g, auto&) {
         g.multiball = 1;
         g.ballSlotActive[1] = g.ballSlotActive[2] = 1;
         g.ballSlots[1] = g.ballSlots[2] = {100, 100, 45};
         g.ballSlots[4] = {-50, 300, 0};
       }, ""},
      {"capsule of no kind", [](auto& g, auto&) { g.capsuleKind[2] = 14; }, "capsuleKind2 14 outside 0..13"},
      // A ball in flight lies in the field: its picture from x 5 to 199, from y 4.
      {"ball stuck in the right wall", [](auto& g, auto&) { g.ballX = 198.516174f, g.ballY = 174; },
       "the ball at 198.516174, 174 lies outside the field"},
      {"ball on the right wall's line", [](auto& g, auto&) { g.ballX = 195.4f, g.ballY = 182; }, ""},
      {"ball a pixel into it", [](auto& g, auto&) { g.ballX = 195.6f; }, "lies outside the field"},
      {"ball on the left wall's line", [](auto& g, auto&) { g.ballX = 4.6f; }, ""},
      {"ball in the left wall", [](auto& g, auto&) { g.ballX = 4.4f; }, "lies outside the field"},
      {"ball into the top wall", [](auto& g, auto&) { g.ballY = 3.4f; }, "lies outside the field"},
      {"ball below the paddle, lost in this frame", [](auto& g, auto&) { g.ballX = 197, g.ballY = 185.5f; }, ""},
      {"resting ball over the wall (drawn there, not in flight)",
       [](auto& g, auto&) { g.ballLaunched = 0, g.ballX = 196, g.ballY = 175; }, ""},
      {"multiball ball in the wall", [](auto& g, auto&) {
         g.multiball = 1;
         // Slot 2 stays free between the two, so the report has to name the ball by its slot
         // number, not by its rank among the active ones.
         g.ballSlotActive[1] = g.ballSlotActive[3] = 1;
         g.ballSlots[1] = {100, 100, 45};
         g.ballSlots[3] = {201, 178, 10};
       }, "the ball of slot 3 at 201, 178 lies outside the field"},
  };
  for (const Case& c : cases) {
    // Each case starts over from MidGame, which also resets the memory in checks, so no case sees
    // what an earlier one changed.
    game::GameState g = MidGame();
    // Runs after MidGame so that a case can set the memory too: "lives below 0" first puts the
    // last count at 0, so that going to -1 is a loss of one and breaks only the rule it is after.
    c.change(g, checks);
    const std::vector<std::string> broken = Look(g);
    if (std::string(c.broken).empty()) {
      EXPECT_TRUE(broken.empty()) << c.what << ": " << Joined(broken);
    } else {
      // A change that breaks a second rule fails here as well, and broken[0] below is sure to
      // exist.
      ASSERT_EQ(broken.size(), 1u) << c.what << ": " << Joined(broken);
      EXPECT_NE(broken[0].find(c.broken), std::string::npos) << c.what << ": " << broken[0];
    }
  }
}

// Frames are the program's frame ticks: a pause, which waits for none,
// holds the count; a ball that moves, is lost or rests starts it again.
TEST_F(SoakChecks, ALaunchedBallNeverStandsStillFor2000Frames) {
  game::GameState g = MidGame();
  EXPECT_TRUE(Look(g, 100).empty());
  // The count starts with the look at 100, so 2099 is 1999 frames later, one short of the limit.
  EXPECT_TRUE(Look(g, 2099).empty());
  EXPECT_TRUE(Look(g, 2099).empty()) << "paused: no frame passed";
  std::vector<std::string> broken = Look(g, 2100);
  ASSERT_EQ(broken.size(), 1u) << Joined(broken);
  EXPECT_EQ(broken[0], "the ball at 100, 120 has stood still for 2000 frames");

  // A quarter of a pixel is enough to count as movement, and the count starts again at 2101.
  g.ballX = 100.25f;  // moved
  EXPECT_TRUE(Look(g, 2101).empty());
  EXPECT_TRUE(Look(g, 4000).empty());
  g.ballLaunched = 0;  // resting on the paddle, where it may stay
  EXPECT_TRUE(Look(g, 4200).empty());
  g.ballLaunched = 1;
  // 6199 is 1999 frames after the resting look at 4200; counted from 2101 it would be far beyond
  // the limit.
  EXPECT_TRUE(Look(g, 6199).empty()) << "launched again at 4200";

  // Each multiball slot on its own; the single-ball fields are a workspace.
  g.multiball = 1;
  for (int k = 1; k <= 3; ++k) g.ballSlotActive[k] = 1, g.ballSlots[k] = {50.0f * k, 100, 45};
  EXPECT_TRUE(Look(g, 7000).empty());
  // Slots 1 and 3 move and start again at 8999; slot 2, unmoved since 7000, reaches 2000 frames at
  // 9000 and is the only one reported.
  g.ballSlots[1][0] += 1;
  g.ballSlots[3][0] += 1;
  EXPECT_TRUE(Look(g, 8999).empty());
  broken = Look(g, 9000);
  ASSERT_EQ(broken.size(), 1u) << Joined(broken);
  EXPECT_EQ(broken[0], "the ball of slot 2 at 100, 100 has stood still for 2000 frames");
  soak::BeginProgram(checks, "voltrane");
  // The state is at level 3, which a first look would refuse as a new game, so the memory is set
  // by hand as in MidGame. Without the new start, slot 2 would now stand at 2001 frames.
  checks.firstLook = false, checks.score = 120, checks.lives = 4;
  EXPECT_TRUE(Look(g, 9001).empty()) << "a new run of the program counts afresh";
}

TEST_F(SoakChecks, AGameStartsNewAndEveryProgramStartsAfresh) {
  game::GameState fresh;
  // Only the bricks have to be filled in: the defaults of GameState already are those of a new
  // game.
  fresh.brickField = FieldOf(checks.levels[1]);
  soak::BeginProgram(checks, "voltrane");
  EXPECT_TRUE(Look(fresh).empty());

  game::GameState later = fresh;
  later.score = 30;
  EXPECT_TRUE(Look(later).empty());
  // The next game's first look follows a new start of the program.
  soak::BeginProgram(checks, "voltrane");
  const std::vector<std::string> broken = Look(later);
  ASSERT_EQ(broken.size(), 1u) << Joined(broken);
  EXPECT_EQ(broken[0], "a new game starts at level 1 with 5 lives and score 30");
  soak::BeginProgram(checks, "voltrane");
  EXPECT_TRUE(Look(fresh).empty()) << "a lower score in the next game is no fall";
}

// The change is made to a default state, which has to keep all the rules by itself; otherwise the
// cases that expect one report would get more.
std::string MenuDump(const std::function<void(menu::MenuState&)>& change) {
  menu::MenuState m;
  change(m);
  std::ostringstream out;
  menu::DumpMenuState(m, out);
  return out.str();
}

std::string EditorDump(const std::function<void(editor::EditorState&)>& change) {
  editor::EditorState s;
  change(s);
  std::ostringstream out;
  editor::DumpState(out, s);
  return out.str();
}

TEST_F(SoakChecks, MenuAndEditorRules) {
  struct Case {
    const char* program;
    std::string dump;
    const char* broken;  // a part of the one report expected; "" for none
  } cases[] = {
      {"menu", MenuDump([](auto& m) { m.pointerX = 319, m.pointerY = 199, m.hoveredItem = 5; }), ""},
      {"menu", MenuDump([](auto& m) { m.pointerX = 320; }), "pointerX 320 outside 0..319"},
      {"menu", MenuDump([](auto& m) { m.pointerY = -1; }), "pointerY -1 outside"},
      {"menu", MenuDump([](auto& m) { m.hoveredItem = 6; }), "hoveredItem 6 outside 0..5"},
      {"voledit", EditorDump([](auto& s) {
         // The highest column, row and kind together, with the last cell filled, must pass.
         s.cursorColumn = 12, s.cursorRow = 16, s.selectedKind = 7;
         s.brickField[level_file::CellIndex(12, 16)] = 7;
       }), ""},
      {"voledit", EditorDump([](auto& s) { s.cursorColumn = 13; }), "cursorColumn 13 outside 1..12"},
      {"voledit", EditorDump([](auto& s) { s.cursorRow = 0; }), "cursorRow 0 outside 1..16"},
      {"voledit", EditorDump([](auto& s) { s.selectedKind = 8; }), "selectedKind 8 outside 1..7"},
      {"voledit", EditorDump([](auto& s) { s.paletteMode = 2; }), "paletteMode 2 outside 0..1"},
      {"voledit", EditorDump([](auto& s) { s.brickField[level_file::CellIndex(2, 3)] = 9; }),
       "editor cell column 2 row 3 holds 9"},
  };
  for (const Case& c : cases) {
    // Each case begins its own program before the look, so that a menu dump is not judged as an
    // editor's and nothing carries over from the case before.
    soak::BeginProgram(checks, c.program);
    const std::vector<std::string> broken = soak::CheckLook(checks, soak::ReadLook(c.dump), 0);
    if (std::string(c.broken).empty()) {
      EXPECT_TRUE(broken.empty()) << c.dump << Joined(broken);
    } else {
      ASSERT_EQ(broken.size(), 1u) << c.broken << ": " << Joined(broken);
      EXPECT_NE(broken[0].find(c.broken), std::string::npos) << broken[0];
    }
  }
}

}  // namespace
