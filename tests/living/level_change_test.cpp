// LEVEL UP and LEVEL DOWN through the end of the frame: the level that
// follows, the finish sound left out, and the final screen after level 20.
#include <gtest/gtest.h>

#include "living_fixture.h"

namespace living_test {
namespace {

struct LevelCase {
  const char* name;
  int level;
  int kind;  // 2 LevelUp, 5 LevelDown
  bool lastBrickGone;
  int levelAfter;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelChangeTest : public LivingTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChangeTest, NextFrameIsOnTheNewLevel) {
  const LevelCase& c = GetParam();
  g.level = static_cast<int16_t>(c.level);
  if (c.lastBrickGone) {
    SetField({});
  } else {
    SetField({{4, 4, 3}});
  }
  game::ApplyCapsuleEffect(kit, g, c.kind);
  game::EndOfFrame(kit, g);
  EXPECT_EQ(g.level, c.levelAfter);
  EXPECT_EQ(g.levelUpPending, 0);
  EXPECT_EQ(g.levelDownPending, 0);
  EXPECT_GT(game::BricksLeft(g), 0);  // the new level's file was read
  EXPECT_EQ(Sounds(12, 2), 0);        // no finish sound after a capsule
}

INSTANTIATE_TEST_SUITE_P(
    Capsules, LevelChangeTest,
    ::testing::Values(LevelCase{"LevelUp", 4, 2, false, 5},
                      LevelCase{"LevelUpWithTheLastBrick", 4, 2, true, 5},
                      LevelCase{"LevelDown", 3, 5, false, 2},
                      LevelCase{"LevelUpOnLevelOne", 1, 2, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, LevelUpOnLevelTwentyShowsTheFinalScreen) {
  g.level = 20;
  SetField({{4, 4, 3}});
  game::ApplyCapsuleEffect(kit, g, 2);
  const double before = Now();
  try {
    game::EndOfFrame(kit, g);
    FAIL() << "the game went on after level 20";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.nextProgram, "ROUTINES\\menu.exe");
  }
  EXPECT_EQ(g.level, 21);
  EXPECT_GT(Now() - before, 8.0);  // the congratulation scrolls, then stays 8 s
  EXPECT_EQ(Sounds(12, 2), 0);
}

// A level change and a lost ball in the same frame: the life is lost and the
// level stays what it was, for both capsules (LEVEL DOWN has already lowered
// the level by two when the ball goes).
TEST_F(LivingTest, LevelChangeCaughtAsTheBallIsLostIsDropped) {
  for (const int kind : {2, 5}) {
    g.level = 5;
    g.lives = 3;
    SetField({{4, 4, 3}});
    game::ApplyCapsuleEffect(kit, g, kind);
    game::LoseLife(kit, g);
    EXPECT_EQ(g.level, 5) << "kind " << kind;
    EXPECT_EQ(g.lives, 2) << "kind " << kind;
    EXPECT_EQ(g.levelUpPending + g.levelDownPending, 0) << "kind " << kind;
    EXPECT_EQ(game::BricksLeft(g), 3) << "kind " << kind << ": the same bricks";
  }
}

}  // namespace
}  // namespace living_test
