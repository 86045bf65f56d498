// The thirteen capsule effects over the states they tell apart: the state
// afterwards, the points, and the message drawn in the box.
#include <gtest/gtest.h>

#include "living_fixture.h"

namespace living_test {
namespace {

using game::GameState;
using enum game::CapsuleKind;

// Applies one capsule effect per table row to a prepared game state and compares the outcome with
// what the row expects. The row's setup function runs first, then the status panel and an old
// message are drawn, then the effect runs. Afterwards the row's check reads the state, and the
// test compares points, elapsed time and the message box on two layers. The values here name the
// layer that must hold the message; the other must be blank, and with kNone both must be.
enum Where { kNone, kOnBackground, kOnScreen };

// Both function pointers take captureless lambdas, so a row can't carry data of its own beyond
// these fields.
struct EffectCase {
  const char* name;
  int kind;
  void (*before)(GameState&);
  void (*check)(const GameState&, const kit::Kit&, float clock);
  // Inclusive bounds. They are equal where the gain is fixed and differ only for ExtraPoints,
  // which may pay anything from 1 to 11.
  int minGain, maxGain;  // points
  // nullptr means the effect writes nothing, though an older message must still disappear.
  const char* message;
  int colour;
  Where where;
  // True where the effect itself lets about a second pass; otherwise the clock must not move at
  // all.
  bool waitsOneSecond;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

void Nothing(GameState&) {}

// Names become test name suffixes, so they must be unique and contain only letters, digits and
// underscores.
const EffectCase kCases[] = {
    {"ExtraLife", kExtraLife, [](GameState& g) { g.lives = 5; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_EQ(g.lives, 6); }, 0, 0,
     "EXTRA LIVE", 50, kOnBackground, false},
    {"LevelUp", kLevelUp, [](GameState& g) { g.level = 4; g.levelDownPending = 1; },
     [](const GameState& g, const kit::Kit&, float) {
       EXPECT_EQ(g.levelUpPending, 1);
       // The two pending flags exclude each other: taking one capsule clears the other's flag.
       EXPECT_EQ(g.levelDownPending, 0);
       EXPECT_EQ(g.level, 6);  // the pending LEVEL DOWN's two levels taken back
     },
     0, 0, "LEVEL UP", 49, kOnScreen, true},
    {"SpeedUpBelowLimit", kSpeedUp, [](GameState& g) { g.ballSpeed = 0.5f; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_FLOAT_EQ(g.ballSpeed, 0.6f); }, 0,
     0, "SPEED UP", 51, kOnBackground, false},
    {"SpeedUpLimitTestedBeforeAdding", kSpeedUp, [](GameState& g) { g.ballSpeed = 1.25f; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_FLOAT_EQ(g.ballSpeed, 1.35f); }, 0,
     0, "SPEED UP", 51, kOnBackground, false},
    {"SpeedUpAtLimit", kSpeedUp, [](GameState& g) { g.ballSpeed = 1.3f; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_FLOAT_EQ(g.ballSpeed, 1.3f); }, 5,
     5, "MAX SPEED", 51, kOnBackground, false},
    {"ExtraPoints", kExtraPoints, Nothing, [](const GameState&, const kit::Kit&, float) {}, 1, 11,
     "EXTRA POINTS", 51, kOnBackground, false},
    {"LevelDown", kLevelDown, [](GameState& g) { g.level = 3; g.levelUpPending = 1; },
     [](const GameState& g, const kit::Kit&, float) {
       // 3 - 2 = 1, and with the one added at the level end play goes on at level 2, one below the
       // start.
       EXPECT_EQ(g.level, 1);  // the level end adds one back
       EXPECT_EQ(g.levelDownPending, 1);
       EXPECT_EQ(g.levelUpPending, 0);
     },
     0, 0, "LEVEL DOWN", 52, kOnScreen, true},
    {"LevelDownOnLevelOne", kLevelDown, [](GameState& g) { g.level = 1; },
     [](const GameState& g, const kit::Kit&, float) {
       // There is no level to go down to, so nothing becomes pending and no message appears.
       EXPECT_EQ(g.level, 1);
       EXPECT_EQ(g.levelDownPending, 0);
       EXPECT_EQ(g.levelUpPending, 0);
     },
     0, 0, nullptr, 0, kNone, false},
    {"Glue", kGlue, [](GameState& g) { g.longPaddle = 1; },
     [](const GameState& g, const kit::Kit&, float clock) {
       EXPECT_FLOAT_EQ(g.glueStart, clock);
       // Glue brings the paddle back to normal size, whichever size it had.
       EXPECT_EQ(g.longPaddle, 0);
       EXPECT_EQ(g.shortPaddle, 0);
     },
     5, 5, "GLUE", 53, kOnBackground, false},
    {"GlueDuringMultiball", kGlue, [](GameState& g) { g.multiball = 1; g.shortPaddle = 1; },
     [](const GameState& g, const kit::Kit&, float) {
       // During multiball glue is refused: the timer stays at 0 (not running), the short paddle
       // stays short, and the catch pays 10 points instead of 5.
       EXPECT_EQ(g.glueStart, 0.0f);
       EXPECT_EQ(g.multiball, 1);
       EXPECT_EQ(g.shortPaddle, 1);
     },
     10, 10, "MULTIBALL ON", 59, kOnBackground, false},
    {"Laser", kLaser, [](GameState& g) { g.shortPaddle = 1; },
     [](const GameState& g, const kit::Kit&, float clock) {
       EXPECT_FLOAT_EQ(g.laserStart, clock);
       EXPECT_EQ(g.shortPaddle, 0);
     },
     5, 5, "LASER", 54, kOnBackground, false},
    {"SlowDown", kSlowDown, [](GameState& g) { g.ballSpeed = 0.5f; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_FLOAT_EQ(g.ballSpeed, 0.4f); }, 0,
     0, "SLOW DOWN", 55, kOnBackground, false},
    {"SlowDownAtLimit", kSlowDown, [](GameState& g) { g.ballSpeed = 0.4f; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_FLOAT_EQ(g.ballSpeed, 0.4f); }, 0,
     0, "MAX SLOW", 55, kOnBackground, false},
    {"LengthenShort", kLengthen, [](GameState& g) { g.shortPaddle = 1; g.glueStart = 7; },
     [](const GameState& g, const kit::Kit&, float) {
       // Size changes one step at a time, so short becomes normal, not long. The running glue ends
       // as well.
       EXPECT_EQ(g.shortPaddle, 0);
       EXPECT_EQ(g.longPaddle, 0);
       EXPECT_EQ(g.glueStart, 0.0f);
     },
     0, 0, "LENGTH", 56, kOnBackground, false},
    {"LengthenNormal", kLengthen, [](GameState& g) { g.laserStart = 7; },
     [](const GameState& g, const kit::Kit&, float) {
       EXPECT_EQ(g.longPaddle, 1);
       EXPECT_EQ(g.laserStart, 0.0f);
     },
     0, 0, "LENGTH", 56, kOnBackground, false},
    {"LengthenLong", kLengthen, [](GameState& g) { g.longPaddle = 1; },
     [](const GameState& g, const kit::Kit&, float) { EXPECT_EQ(g.longPaddle, 1); }, 5, 5,
     "MAX LENGTH", 56, kOnBackground, false},
    {"LengthenCancelsMirror", kLengthen, [](GameState& g) { g.invertMouse = 1; g.paddleX = 50; },
     [](const GameState& g, const kit::Kit& kit, float) {
       // Leaving mirrored control keeps the paddle at 50 and puts the mouse there too, so the two
       // agree.
       EXPECT_EQ(g.invertMouse, 0);
       EXPECT_EQ(g.paddleX, 50);
       EXPECT_EQ(kit.MouseX(), 50);
     },
     0, 0, "LENGTH", 56, kOnBackground, false},
    {"Barrier", kBarrier, Nothing,
     [](const GameState& g, const kit::Kit&, float clock) {
       EXPECT_FLOAT_EQ(g.barrierStart, clock);
     },
     5, 5, "BAR", 57, kOnBackground, false},
    {"ShortenLong", kShorten, [](GameState& g) { g.longPaddle = 1; g.laserStart = 7; },
     [](const GameState& g, const kit::Kit&, float) {
       // One step down from long is normal; short needs a second capsule.
       EXPECT_EQ(g.longPaddle, 0);
       EXPECT_EQ(g.shortPaddle, 0);
       EXPECT_EQ(g.laserStart, 0.0f);
     },
     5, 5, "GET SHORT", 57, kOnBackground, false},
    {"ShortenNormal", kShorten, [](GameState& g) { g.glueStart = 7; },
     [](const GameState& g, const kit::Kit&, float) {
       EXPECT_EQ(g.shortPaddle, 1);
       EXPECT_EQ(g.glueStart, 0.0f);
     },
     5, 5, "GET SHORT", 57, kOnBackground, false},
    {"ShortenShort", kShorten,
     [](GameState& g) { g.shortPaddle = 1; g.invertMouse = 1; g.paddleX = 40; },
     [](const GameState& g, const kit::Kit& kit, float) {
       // The size can't shrink further, yet mirrored control is still cancelled and the mouse is
       // set to the paddle's 40.
       EXPECT_EQ(g.shortPaddle, 1);
       EXPECT_EQ(g.invertMouse, 0);
       EXPECT_EQ(kit.MouseX(), 40);
     },
     5, 5, "MAX SHORT", 57, kOnBackground, false},
    {"ManyBalls", kManyBalls,
     [](GameState& g) { g.ballX = 100; g.ballY = 150; g.ballAngle = 300; g.glueStart = 7; },
     [](const GameState& g, const kit::Kit&, float) {
       EXPECT_EQ(g.multiball, 1);
       EXPECT_EQ(g.glueStart, 0.0f);
       // Slots 1 to 5 fan out in steps of 25 from 25 below the ball's angle: 300 gives 275, 300,
       // 325, 350, and 375 wraps to 15.
       const float angles[] = {275, 300, 325, 350, 15};
       for (int k = 1; k <= 5; ++k) {
         EXPECT_EQ(g.ballSlotActive[k], 1) << k;
         EXPECT_EQ(g.ballSlots[k][0], 100.0f);
         EXPECT_EQ(g.ballSlots[k][1], 150.0f);
         EXPECT_EQ(g.ballSlots[k][2], angles[k - 1]) << k;
       }
     },
     0, 0, "MULTIBALL", 59, kOnBackground, false},
    {"ManyBallsAngleKeepsSign", kManyBalls, [](GameState& g) { g.ballAngle = 10; },
     [](const GameState& g, const kit::Kit&, float) {
       // Only the top end wraps: 10 - 25 stays -15 and is not turned into 345.
       const float angles[] = {-15, 10, 35, 60, 85};
       for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.ballSlots[k][2], angles[k - 1]) << k;
     },
     0, 0, "MULTIBALL", 59, kOnBackground, false},
    {"ManyBallsDuringMultiball", kManyBalls,
     [](GameState& g) { g.multiball = 1; g.ballSlotActive[3] = 1; g.ballSlots[3] = {1, 2, 3}; },
     [](const GameState& g, const kit::Kit&, float) {
       EXPECT_EQ(g.multiball, 1);
       // A second capsule must not refill the slots: the empty slot 1 stays empty and slot 3 keeps
       // its position.
       EXPECT_EQ(g.ballSlotActive[1], 0);
       EXPECT_EQ(g.ballSlots[3][0], 1.0f);
     },
     5, 5, "MULTIBALL ON", 59, kOnBackground, false},
    {"InvertOn", kInvert, [](GameState& g) { g.paddleX = 30; g.longPaddle = 1; },
     [](const GameState& g, const kit::Kit& kit, float) {
       // The position is mirrored as 174 - x, here 174 - 30 = 144. The next row fits the same sum
       // with a short paddle, so the old size plays no part.
       EXPECT_EQ(g.paddleX, 144);
       EXPECT_EQ(kit.MouseX(), 144);
       EXPECT_EQ(g.invertMouse, 1);
       EXPECT_EQ(g.longPaddle, 0);
     },
     5, 5, "INVERT ON", 67, kOnBackground, false},
    {"InvertOnShortNearRight", kInvert, [](GameState& g) { g.paddleX = 10; g.shortPaddle = 1; },
     [](const GameState& g, const kit::Kit& kit, float) {
       EXPECT_EQ(g.paddleX, 164);
       // 174 - 10 = 164 for the paddle, but the mouse ends at 154, so here the two differ by ten.
       EXPECT_EQ(kit.MouseX(), 154);
       EXPECT_EQ(g.shortPaddle, 0);
     },
     5, 5, "INVERT ON", 67, kOnBackground, false},
    {"InvertOff", kInvert,
     [](GameState& g) { g.paddleX = 60; g.invertMouse = 1; g.shortPaddle = 1; },
     [](const GameState& g, const kit::Kit& kit, float) {
       // Switching the mirror off does not reflect the position again; only the mouse is moved to
       // match it.
       EXPECT_EQ(g.paddleX, 60);
       EXPECT_EQ(kit.MouseX(), 60);
       EXPECT_EQ(g.invertMouse, 0);
       EXPECT_EQ(g.shortPaddle, 0);
     },
     5, 5, "INVERT OFF", 67, kOnBackground, false},
};

class CapsuleEffectTest : public LivingTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(CapsuleEffectTest, StateScoreAndMessage) {
  const EffectCase& c = GetParam();
  // A non-zero start, so the gain is checked as a difference and not as an absolute score.
  g.score = 100;
  c.before(g);
  // Drawn after the row's setup, so the panel starts from the state the effect will see.
  game::DrawStatusPanel(kit, g);
  // A previous message is erased by the next catch.
  for (const int layer : {game::kBackgroundLayer, game::kScreen}) {
    // Colour 60 is used by no row, and the text goes on both layers, so a leftover shows up
    // wherever a blank box is expected.
    kit.DrawText(layer, "OLD", game::kMessageX, game::kMessageY, 60, kit::kTextCurrentStyle);
  }
  // Set as if a catch had just happened; otherwise the later test for 0 would prove nothing.
  g.caughtCapsule = static_cast<int16_t>(c.kind);
  const double before = Now();

  game::ApplyCapsuleEffect(kit, g, c.kind);

  // The clock is read after the effect. Rows that compare it with a start time don't wait, so it
  // still equals the moment of the catch.
  c.check(g, kit, Clock());
  EXPECT_GE(g.score - 100, c.minGain);
  EXPECT_LE(g.score - 100, c.maxGain);
  EXPECT_EQ(g.caughtCapsule, 0);
  if (c.waitsOneSecond) {
    // The tolerance allows for a wait that ends slightly off the full second.
    EXPECT_NEAR(Now() - before, 1.0, 0.02);
  } else {
    EXPECT_EQ(Now(), before);
  }

  const auto blank = MessageText("", 0);
  // A null message becomes empty text, which makes the expected picture the same as the blank one.
  const auto written = MessageText(c.message ? c.message : "", c.colour);
  EXPECT_EQ(MessageBox(game::kBackgroundLayer), c.where == kOnBackground ? written : blank);
  // Both layers are checked for every row, so a message written to the wrong one fails twice.
  EXPECT_EQ(MessageBox(game::kScreen), c.where == kOnScreen ? written : blank);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, CapsuleEffectTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel shows the new score under the message: +5 redraws it first.
TEST_F(LivingTest, PointsAreOnThePanelBeforeTheMessage) {
  g.score = 40;
  game::ApplyCapsuleEffect(kit, g, kBarrier);
  EXPECT_EQ(g.score, 45);
  // The expected digits are drawn on an empty layer, so any remains of the old "40" under the new
  // "45" would make the areas differ.
  kit.ClearLayer(kScratch);
  kit.DrawText(kScratch, "45", 235, 30, 43, kit::kTextCurrentStyle);
  EXPECT_EQ(Area(game::kBackgroundLayer, 235, 30, 260, 37), Area(kScratch, 235, 30, 260, 37));
}

}  // namespace
}  // namespace living_test
