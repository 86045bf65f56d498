// Capsules: the release rule, the fall and the catch by the full-size paddle.
#include <gtest/gtest.h>

#include <array>

#include "living_fixture.h"

namespace living_test {
namespace {

// The leftmost ink column of a letter among the glyph rows that lie over the
// paddle rows 180..184 when the letter is drawn at y.
int LeftInkOverPaddle(kit::Kit& kit, std::string_view letter, int y) {
  kit.ClearLayer(kScratch);
  kit.DrawText(kScratch, letter, 0, y, 1, kit::kTextCurrentStyle);
  for (int x = 0; x < 16; ++x)
    for (int row = 180; row <= 184; ++row)
      if (kit.GetPixel(kScratch, x, row) != 0) return x;
  return -1;
}

struct CatchCase {
  const char* name;
  int shortPaddle, longPaddle;
  int inkAt;  // x of the letter's leftmost ink, relative to paddleX
  bool caught;
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.name; }

class CapsuleCatchTest : public LivingTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CapsuleCatchTest, FullSizePaddleDecides) {
  const CatchCase& c = GetParam();
  g.paddleX = 60;
  g.shortPaddle = static_cast<int16_t>(c.shortPaddle);
  g.longPaddle = static_cast<int16_t>(c.longPaddle);
  const int y = 177;
  const int left = LeftInkOverPaddle(kit, "L", y);
  ASSERT_GE(left, 0) << "the font's L has no ink over the paddle rows";
  g.capsuleKind[1] = game::kLaser;  // an "L"
  g.capsulePos[1] = {static_cast<int16_t>(g.paddleX + c.inkAt - left), static_cast<int16_t>(y)};

  game::StepCapsules(kit, g);

  if (c.caught) {
    EXPECT_EQ(g.capsuleKind[1], 0);
    EXPECT_GT(g.laserStart, 0.0f);
    EXPECT_EQ(Sounds(game::kSoundTake2, 1), 1);
  } else {
    EXPECT_EQ(g.capsuleKind[1], game::kLaser);
    EXPECT_EQ(g.capsulePos[1][1], y + 1);
    EXPECT_EQ(g.laserStart, 0.0f);
    EXPECT_EQ(AllSounds(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PaddleSizes, CapsuleCatchTest,
    ::testing::Values(CatchCase{"ShortPaddleCatchesBeyondItsPicture", 1, 0, 24, true},
                      CatchCase{"NormalPaddle", 0, 0, 24, true},
                      CatchCase{"LongPaddlesLastEightMiss", 0, 1, 33, false},
                      CatchCase{"RightOfThePaddle", 0, 0, 40, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivingTest, CatchSoundFollowsTheKind) {
  using namespace game;
  const std::array<int, kCapsuleKinds + 1> sound = {
      0,           kSoundTake1, kSoundTake3, kSoundTake1, kSoundTake1, kSoundTake3, kSoundTake2,
      kSoundTake2, kSoundTake2, kSoundTake2, kSoundLevel, kSoundLevel, kSoundLevel, kSoundLevel};
  for (int kind = 1; kind <= kCapsuleKinds; ++kind) {
    ClearEvents();
    g.level = 5;
    g.paddleX = 60;
    g.capsuleKind = {};
    g.capsuleKind[0] = static_cast<int16_t>(kind);
    g.capsulePos[0] = {70, 178};
    game::StepCapsules(kit, g);
    EXPECT_EQ(g.capsuleKind[0], 0) << kind;
    EXPECT_EQ(Sounds(sound[kind], 1), 1) << kind;
    g.levelUpPending = g.levelDownPending = 0;
  }
}

TEST_F(LivingTest, CapsuleFallsOnePixelAndIsLostBelow185) {
  g.paddleX = 6;
  g.capsuleKind = {game::kSpeedUp, 0, game::kLengthen, game::kManyBalls};
  g.capsulePos[0] = {150, 100};
  g.capsulePos[2] = {150, 184};
  g.capsulePos[3] = {150, 185};
  kit.CopyLayer(game::kBackgroundLayer, game::kFrameLayer);

  game::StepCapsules(kit, g);

  EXPECT_EQ(g.capsulePos[0][1], 101);
  EXPECT_EQ(g.capsuleKind[2], game::kLengthen);
  EXPECT_EQ(g.capsulePos[2][1], 185);
  EXPECT_EQ(g.capsuleKind[3], 0);
  // The letter is drawn where it was before the step, in its own colour.
  kit.CopyLayer(game::kBackgroundLayer, kScratch);
  kit.DrawText(kScratch, "S", 150, 100, 51, kit::kTextCurrentStyle);
  EXPECT_EQ(Area(game::kFrameLayer, 150, 100, 160, 108), Area(kScratch, 150, 100, 160, 108));
  EXPECT_EQ(AllSounds(), 0);
}

// Two letters over the paddle and one beside it in the same frame: a caught
// letter must not linger in the catch picture for the slots after it, and
// the catches are applied in slot order (the last one's message stays).
TEST_F(LivingTest, SeveralCatchesInOneFrameInSlotOrder) {
  g.level = 5;
  g.paddleX = 60;
  g.ballSpeed = 0.8f;
  g.capsuleKind = {game::kSlowDown, game::kSpeedUp, game::kBarrier, 0};
  g.capsulePos[0] = {70, 178};
  g.capsulePos[1] = {150, 178};  // same rows, right of the paddle
  g.capsulePos[2] = {70, 178};

  game::StepCapsules(kit, g);

  EXPECT_EQ(g.capsuleKind, (std::array<int16_t, 4>{0, game::kSpeedUp, 0, 0}));
  EXPECT_EQ(g.capsulePos[1][1], 179);
  EXPECT_FLOAT_EQ(g.ballSpeed, 0.8f - 0.1f);
  EXPECT_GT(g.barrierStart, 0.0f);
  EXPECT_EQ(Sounds(game::kSoundTake2, 1), 1);
  EXPECT_EQ(Sounds(game::kSoundLevel, 1), 1);
  EXPECT_EQ(Sounds(game::kSoundTake1, 1), 0);
  EXPECT_EQ(MessageBox(game::kBackgroundLayer), MessageText("BAR", 57));
  // Nothing is left behind for the next frame's tests.
  EXPECT_EQ(Area(game::kCatchLayer, 0, 0, 319, 199), TextArea("", 0, 0, 0, 0, 0, 319, 199));
}

TEST_F(LivingTest, ReleaseTakesAFreeSlotAtTheBricksPlace) {
  g.level = 5;
  int released = 0;
  for (int i = 0; i < 200; ++i) {
    g.capsuleKind = {};
    game::ReleaseCapsule(kit, g, 3, 4, false);
    for (int s = 0; s < 4; ++s) {
      if (g.capsuleKind[s] == 0) continue;
      ++released;
      EXPECT_GE(g.capsuleKind[s], 1);
      EXPECT_LE(g.capsuleKind[s], game::kCapsuleKinds);
      EXPECT_EQ(g.capsulePos[s][0], 42);  // inside cell (3, 4), whose corner is (38, 30)
      EXPECT_EQ(g.capsulePos[s][1], 31);
    }
  }
  EXPECT_GT(released, 100);
}

TEST_F(LivingTest, NoReleaseWhenAllSlotsFall) {
  const std::array<int16_t, 4> falling = {game::kSpeedUp, game::kExtraPoints, game::kGlue,
                                          game::kSlowDown};
  g.capsuleKind = falling;
  for (int i = 0; i < 100; ++i) game::ReleaseCapsule(kit, g, 1, 1, false);
  EXPECT_EQ(g.capsuleKind, falling);
}

struct ReleaseCase {
  const char* name;
  int level, multiball;
  bool byLaser;
  bool levelDownPossible;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class CapsuleReleaseTest : public LivingTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Counts of each kind over many releases into empty slots.
TEST_P(CapsuleReleaseTest, KindsAfterAdjustment) {
  const ReleaseCase& c = GetParam();
  g.level = static_cast<int16_t>(c.level);
  g.multiball = static_cast<int16_t>(c.multiball);
  std::array<int, game::kCapsuleKinds + 1> count{};
  int total = 0;
  for (int i = 0; i < 6000; ++i) {
    g.capsuleKind = {};
    game::ReleaseCapsule(kit, g, 6, 6, c.byLaser);
    for (int kind : g.capsuleKind) {
      if (kind == 0) continue;
      ASSERT_LE(kind, game::kCapsuleKinds);
      ++count[kind];
      ++total;
    }
  }
  ASSERT_GT(total, 4000);
  if (c.levelDownPossible) {
    EXPECT_GT(count[game::kLevelDown], 0);
    EXPECT_LT(count[game::kLevelDown], total / game::kCapsuleKinds);  // one in three survives
  } else {
    EXPECT_EQ(count[game::kLevelDown], 0);
  }
  // Extra lives and level skips come only from the re-roll 0..6: rare.
  for (int kind : {game::kExtraLife, game::kLevelUp}) {
    EXPECT_GT(count[kind], total / 100) << kind;
    EXPECT_LT(count[kind], total / 20) << kind;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, CapsuleReleaseTest,
    ::testing::Values(ReleaseCase{"BallOnLevelFive", 5, 0, false, true},
                      ReleaseCase{"BallOnLevelOne", 1, 0, false, false},
                      ReleaseCase{"LaserOnLevelFive", 5, 0, true, false},
                      ReleaseCase{"BallDuringMultiball", 5, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace living_test
