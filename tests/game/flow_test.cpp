// The frame loop's paddle rules, losing a ball, and the level data.
#include <gtest/gtest.h>

#include "common/brick_grid.h"
#include "common/level_file.h"
#include "platform/kit/kit_access.h"
#include "tests/game/kit_game.h"

namespace game_test {
namespace {

using level_file::CellIndex;

// Each test gets a game folder named after itself, so tests don't share files. The constructor
// only prepares that folder. The kit and the loaded level exist once the test has called
// game_.Start(), so kit() must not be used earlier, and level files have to be written before it.
class Flow : public testing::Test {
 protected:
  Flow() : game_(testing::UnitTest::GetInstance()->current_test_info()->name()) {}
  game::GameState& g() { return game_.g; }
  kit::Kit& kit() { return *game_.kit; }
  KitGame game_;
};

TEST_F(Flow, PaddleFollowsTheMouse) {
  game_.Start();
  const struct {
    int invert, longPaddle, mouse, expected;
  } cases[] = {
      {0, 0, 100, 100}, {0, 1, 168, 160}, {0, 1, 150, 150}, {1, 0, 6, 168}, {1, 0, 168, 6},
  };
  // Inverting mirrors the mouse as 174 - mouse: 6 gives 168 and 168 gives 6. A long paddle stops
  // at 160, so 168 is cut back while 150 passes unchanged. The ball has not been launched, so each
  // frame must also carry it along at paddleX + restOffset.
  for (const auto& c : cases) {
    g().invertMouse = static_cast<int16_t>(c.invert);
    g().longPaddle = static_cast<int16_t>(c.longPaddle);
    kit().SetMousePosition(c.mouse, 180);
    game::FrameLoop(kit(), g());
    EXPECT_EQ(g().paddleX, c.expected) << c.invert << c.longPaddle << " mouse " << c.mouse;
    EXPECT_EQ(g().ballLaunched, 0);
    EXPECT_FLOAT_EQ(g().ballX, static_cast<float>(g().paddleX + g().restOffset));
    EXPECT_FLOAT_EQ(g().ballY, 175.0f);
  }
}

TEST_F(Flow, BallIsLostOnlyBelow185) {
  game_.Start();
  const struct {
    float y;  // where the ball ends its step
    bool lost;
  } cases[] = {{184.5f, false}, {184.51f, true}};
  // A lost ball changes lives and ballLaunched, so every case sets the whole ball state again
  // before its single frame. The heights sit on either side of the limit: 184.5 plus the speed of
  // 0.5 is exactly 185 and keeps the ball, 184.51 plus 0.5 is 185.01 and costs a life.
  for (const auto& c : cases) {
    g().ballLaunched = 1;
    g().ballSpeed = 0.5f;
    g().ballX = 30;
    g().ballY = c.y;
    g().ballAngle = 90;
    g().lives = 3;
    game::FrameLoop(kit(), g());
    EXPECT_EQ(g().lives, c.lost ? 2 : 3) << c.y;
    EXPECT_EQ(g().ballLaunched, c.lost ? 0 : 1) << c.y;
  }
}

TEST_F(Flow, LosingTheLastSpareLifeLeavesZeroAndPlaysOn) {
  game_.Start();
  g().lives = 1;
  g().ballLaunched = 1;
  g().ballX = 30;
  g().ballY = 186;
  g().ballAngle = 90;
  g().ballSpeed = 1.0f;
  g().glueStart = 5;
  g().longPaddle = 1;
  // Called directly, without a frame around it, so the values below come from LoseLife alone.
  // Going from 1 to 0 lives still returns to play; the game ends when a ball is lost with lives
  // already at 0, as in the next test.
  game::LoseLife(kit(), g());
  EXPECT_EQ(g().lives, 0);
  EXPECT_EQ(g().ballLaunched, 0);
  EXPECT_FLOAT_EQ(g().ballSpeed, 0.5f);
  EXPECT_FLOAT_EQ(g().glueStart, 0.0f);
  EXPECT_EQ(g().longPaddle, 0);
  EXPECT_FLOAT_EQ(g().ballX, static_cast<float>(g().paddleX + g().restOffset));
  EXPECT_EQ(game_.CountSounds(game::kSoundLost, 1), 1);
  EXPECT_EQ(kit().CurrentPalette(), g().savedPalette) << "faded back in";
}

TEST_F(Flow, LosingTheBallWithNoLivesEndsTheGame) {
  game_.Start();
  g().lives = 0;
  // Queued before the call because LoseLife doesn't return here: the picture has to be taken while
  // the game-over wait is running inside it.
  ASSERT_TRUE(game_.host->AppendScript("wait 1s\nshot over.png\n"));
  // Leaving the program arrives as a ProgramExit exception, so a normal return is the failure. The
  // host outlives the exception, which lets the sounds and the picture be checked afterwards.
  try {
    game::LoseLife(kit(), g());
    FAIL() << "LoseLife returned";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.nextProgram, "ROUTINES\\menu.exe");
  }
  EXPECT_EQ(game_.CountSounds(game::kSoundLost, 1), 2) << "once for the ball, once for game over";
  // "GAME OVER" went straight to the screen in colour 50, during the wait.
  const auto& shot = game_.host->Result().shots.at("over.png");
  int count = 0;
  // Pixels are stored row by row, 320 to a row. Counting colour 50 in this box, rather than
  // comparing shapes, keeps the test independent of the font.
  for (int y = 50; y < 60; ++y) {
    for (int x = 60; x < 140; ++x) count += shot.pixels[y * 320 + x] == 50;
  }
  EXPECT_GT(count, 20);
}

// Cells are numbered row * 13 + column, so (1, 1) is 14 and (12, 16) is 220. Only the 3 and the 6
// count, which gives 9: the 7 can't be broken, and 13, 221 and 400 are not grid cells even though
// the array has room for them.
TEST(Level, BricksLeftCountsHitsInTheGridOnly) {
  game::GameState g;
  g.brickField[CellIndex(1, 1)] = 3;
  g.brickField[CellIndex(12, 16)] = 6;
  g.brickField[CellIndex(5, 5)] = 7;  // indestructible
  g.brickField[13] = 5;                // column 0 of row 1
  g.brickField[221] = 4;               // past the last cell
  g.brickField[400] = 2;
  EXPECT_EQ(CellIndex(12, 16), 220);
  EXPECT_EQ(game::BricksLeft(g), 9);
}

TEST_F(Flow, LevelValuesOutsideTheBrickRangeReadAsEmpty) {
  level_file::Field field{};
  field[CellIndex(1, 1)] = 9;
  field[CellIndex(2, 1)] = -1;
  field[CellIndex(3, 1)] = 300;
  field[CellIndex(4, 1)] = 7;
  field[CellIndex(5, 1)] = 2;
  field[13] = 99;  // outside the grid: kept, never drawn or counted
  // Has to come before Start(), which loads level 1 from the folder.
  game_.folder.WriteLevel(1, field);
  game_.Start();
  EXPECT_EQ(g().brickField[CellIndex(1, 1)], 0);
  EXPECT_EQ(g().brickField[CellIndex(2, 1)], 0);
  EXPECT_EQ(g().brickField[CellIndex(3, 1)], 0);
  EXPECT_EQ(g().brickField[CellIndex(4, 1)], 7);
  EXPECT_EQ(g().brickField[13], 99);
  // The 2 at (5, 1) is all that counts: the three bad values became 0, the 7 is indestructible and
  // index 13 is outside the grid.
  EXPECT_EQ(game::BricksLeft(g()), 2);
  EXPECT_EQ(game_.Pixel(game::kBrickLayer, 6, 6), 0);
  // A brick of value v uses image v - 1, whose outermost ring has colour 5 * (v - 1) + 1. That
  // makes 31 for value 7 and 6 for value 2.
  EXPECT_EQ(game_.Pixel(game::kBrickLayer, brick_grid::CellX(4), 6), 31) << "grey image";
  EXPECT_EQ(game_.Pixel(game::kBrickLayer, brick_grid::CellX(5), 6), 6) << "green image";
}

TEST_F(Flow, ShortOrTruncatedLevelFiles) {
  // A length larger than the data present uses what is there.
  auto bytes = level_file::Encode(FilledField(2));
  // Keeps the 7 header bytes and elements 0 to 16, 41 bytes in all, while the header still
  // declares the full length. Cells (1, 1) to (3, 1) survive with 2 hits each, hence the 6 below;
  // later cells stay 0.
  bytes.resize(7 + 2 * (CellIndex(3, 1) + 1));
  game_.folder.WriteFile("DATA/LEVELS/vol1.dat",
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  game_.Start();
  EXPECT_EQ(g().brickField[CellIndex(3, 1)], 2);
  EXPECT_EQ(g().brickField[CellIndex(4, 1)], 0);
  EXPECT_EQ(game::BricksLeft(g()), 6);
}

TEST(Level, OddByteAtTheEndOfTheDataFillsTheLowHalfOfItsElement) {
  // Data bytes are stored as they come: an odd last byte is the low byte of
  // the next element, whose high byte stays 0.
  const struct {
    int declared, present;
  } cases[] = {{29, 29}, {810, 29}, {29, 40}};
  // In each case 29 bytes are usable, the smaller of declared and present: elements 0 to 13 whole,
  // then one byte of element 14. If the third case read past its declared length, element 14 would
  // become 5 + 256 = 261 and element 15 would become 3 instead of 0.
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes(7 + c.present, 0);
    // The length sits in bytes 5 and 6, low byte first: 810 is stored as 0x2A, 0x03.
    bytes[5] = static_cast<uint8_t>(c.declared & 0xFF);
    bytes[6] = static_cast<uint8_t>(c.declared >> 8);
    for (int i = 0; i < c.present; ++i) bytes[7 + i] = static_cast<uint8_t>(i % 2 == 0 ? 3 : 0);
    bytes[7 + 28] = 5;  // low byte of element 14, column 1 of row 1
    if (c.present > 29) bytes[7 + 29] = 1;  // its high byte, beyond the declared length
    level_file::Field field{};
    ASSERT_TRUE(level_file::Decode(bytes, field));
    EXPECT_EQ(field[13], 3) << c.declared << "/" << c.present;
    EXPECT_EQ(field[CellIndex(1, 1)], 5) << c.declared << "/" << c.present;
    EXPECT_EQ(field[CellIndex(2, 1)], 0) << c.declared << "/" << c.present;
  }
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST(EndOfFrame, LevelEndsOnlyWhenClearedOrPending) {
  const struct {
    const char* name;
    bool cleared;
    int up, down;
    int startLevel, expectedLevel;
    int finishSounds;
  } cases[] = {
      {"playing", false, 0, 0, 3, 3, 0},
      {"cleared", true, 0, 0, 3, 4, 1},
      {"level_up", false, 1, 0, 3, 4, 0},
      {"cleared_and_level_up", true, 1, 0, 3, 4, 0},
      {"level_down", false, 0, 1, 1, 2, 0},  // the capsule took 2 off already
  };
  // A pending level-up wins over a cleared field: the level still rises by one only, and the
  // finish sound is left out. For level_down the 1 stands for level 3 less 2, so the usual step to
  // 2 makes a net loss of one level. Both pending flags must be 0 afterwards, or the next frame
  // would change level again.
  for (const auto& c : cases) {
    KitGame game(std::string("end_") + c.name);
    game.Start();
    // Start() loaded a level with one brick, so the cases that skip this line still have something
    // to break.
    if (c.cleared) game.g.brickField = {};
    game.g.level = static_cast<int16_t>(c.startLevel);
    game.g.levelUpPending = static_cast<int16_t>(c.up);
    game.g.levelDownPending = static_cast<int16_t>(c.down);
    game::EndOfFrame(*game.kit, game.g);
    EXPECT_EQ(game.g.level, c.expectedLevel) << c.name;
    EXPECT_EQ(game.CountSounds(game::kSoundFinish, 2), c.finishSounds) << c.name;
    EXPECT_EQ(game.g.levelUpPending, 0) << c.name;
    EXPECT_EQ(game.g.levelDownPending, 0) << c.name;
  }
}

TEST(EndOfFrame, LevelUpOnTheLastLevelShowsTheFinalScreen) {
  KitGame game("end_last_level");
  game.Start();
  game.g.level = 20;
  game.g.levelUpPending = 1;
  try {
    game::EndOfFrame(*game.kit, game.g);
    FAIL() << "EndOfFrame returned";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.nextProgram, "ROUTINES\\menu.exe");
  }
  // The level is raised before the final screen runs, so it reads 21 even though EndOfFrame left
  // through the exception.
  EXPECT_EQ(game.g.level, 21);
  EXPECT_EQ(game.CountSounds(game::kSoundFinish, 2), 0);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST(StartGame, EndsSilentlyWithoutAMouse) {
  GameFolder folder("no_mouse");
  kit::HeadlessOptions options;
  options.root = folder.RootString();
  kit::HeadlessHost host(options);
  kit::Kit kit(host);
  // StartGame does its own start-up, so this test uses a bare kit instead of KitGame, and the
  // mouse has to be taken away before the call. The program must then stop with status 0 and print
  // nothing.
  kit::KitAccess::Machine(kit).mousePresent = false;
  try {
    game::StartGame(kit);
    FAIL() << "StartGame returned";
  } catch (const kit::ProgramExit& exit) {
    EXPECT_EQ(exit.nextProgram, "");
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_TRUE(host.Result().errorOut.empty()) << host.Result().errorOut;
  EXPECT_TRUE(host.Result().textOut.empty()) << host.Result().textOut;
}

}  // namespace
}  // namespace game_test
