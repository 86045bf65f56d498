// LEVEL UP and LEVEL DOWN through the end of the frame: the level that
// follows, the finish sound left out, and the final screen after level 20.
#include <gtest/gtest.h>

#include "living_fixture.h"

namespace living_test {
namespace {

using game::kLevelDown;
using game::kLevelUp;

struct LevelCase {
  const char* name;
  int level;
  int kind;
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
  EXPECT_EQ(Sounds(game::kSoundFinish, 2), 0);  // no finish sound after a capsule
}

INSTANTIATE_TEST_SUITE_P(
    Capsules, LevelChangeTest,
    ::testing::Values(LevelCase{"LevelUp", 4, kLevelUp, false, 5},
                      LevelCase{"LevelUpWithTheLastBrick", 4, kLevelUp, true, 5},
                      LevelCase{"LevelDown", 3, kLevelDown, false, 2},
                      LevelCase{"LevelUpOnLevelOne", 1, kLevelUp, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, LevelUpOnLevelTwentyShowsTheFinalScreen) {
  g.level = 20;
  SetField({{4, 4, 3}});
  game::ApplyCapsuleEffect(kit, g, kLevelUp);
  const double before = Now();
  try {
    game::EndOfFrame(kit, g);
    FAIL() << "the game went on after level 20";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.nextProgram, "ROUTINES\\menu.exe");
  }
  EXPECT_EQ(g.level, 21);
  EXPECT_GT(Now() - before, 8.0);  // the congratulation scrolls, then stays 8 s
  EXPECT_EQ(Sounds(game::kSoundFinish, 2), 0);
}

// A level change and a lost ball in the same frame: the life is lost and the
// level stays what it was, for both capsules (LEVEL DOWN has already lowered
// the level by two when the ball goes).
TEST_F(LivingTest, LevelChangeCaughtAsTheBallIsLostIsDropped) {
  for (const int kind : {kLevelUp, kLevelDown}) {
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

// Two level capsules caught in one frame move the level by one step, the way
// the later one says; with the ball lost in that frame both are dropped. In
// every case the level number is that of the bricks in play.
struct TwoCapsules {
  const char* name;
  int first, second;
  bool ballLost;
  int levelAfter;
};

void PrintTo(const TwoCapsules& c, std::ostream* os) { *os << c.name; }

class TwoLevelCapsulesTest : public LivingTest, public ::testing::WithParamInterface<TwoCapsules> {};

TEST_P(TwoLevelCapsulesTest, MoveTheLevelOnceAndKeepItsBricks) {
  const TwoCapsules& c = GetParam();
  g.level = 5;
  g.lives = 3;
  SetField({{4, 4, 3}});
  game::ApplyCapsuleEffect(kit, g, c.first);
  game::ApplyCapsuleEffect(kit, g, c.second);
  if (c.ballLost) {
    game::LoseLife(kit, g);
  } else {
    game::EndOfFrame(kit, g);
  }
  EXPECT_EQ(g.level, c.levelAfter);
  EXPECT_EQ(g.levelUpPending + g.levelDownPending, 0);
  if (c.ballLost) {
    EXPECT_EQ(game::BricksLeft(g), 3) << "the same bricks";
  } else {
    game::GameState fromFile = g;
    game::ReadLevelFile(kit, fromFile);
    EXPECT_EQ(g.brickField, fromFile.brickField) << "the bricks of level " << g.level;
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneFrame, TwoLevelCapsulesTest,
    ::testing::Values(TwoCapsules{"DownThenUp", kLevelDown, kLevelUp, false, 6},
                      TwoCapsules{"UpThenDown", kLevelUp, kLevelDown, false, 4},
                      TwoCapsules{"DownThenUpBallLost", kLevelDown, kLevelUp, true, 5},
                      TwoCapsules{"UpThenDownBallLost", kLevelUp, kLevelDown, true, 5},
                      TwoCapsules{"DownTwice", kLevelDown, kLevelDown, false, 4},
                      TwoCapsules{"DownTwiceBallLost", kLevelDown, kLevelDown, true, 5},
                      TwoCapsules{"UpTwice", kLevelUp, kLevelUp, false, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace living_test
