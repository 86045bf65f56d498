#include "tools/soak/follower.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/types.h"

namespace soak {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// The ball's left x between the side walls (the field is x 6 to 198, the
// ball 5 wide), and its top when its lowest row meets the paddle's top row.
constexpr double kBallMinX = 6, kBallMaxX = 194, kPaddleContactY = 175;
constexpr int kCells = 192;
constexpr double kFramesPerMs = 0.14;  // the game's 140 a second

// The paddle's bounce: a ball d pixels right of paddleX + middle leaves at
// 270 + d * factor degrees.
struct Bounce {
  double middle, factor;
};

Bounce BounceOf(const Look& look) {
  if (look.IntOr("shortPaddle", 0) == 1) return {10, 85.0 / 11};
  if (look.IntOr("longPaddle", 0) == 1) return {17, 4.25};
  return {13, 85.0 / 18};
}

double FoldBetweenWalls(double x) {
  constexpr double kSpan = kBallMaxX - kBallMinX;
  double u = std::fmod(x - kBallMinX, 2 * kSpan);
  if (u < 0) u += 2 * kSpan;
  return kBallMinX + (u > kSpan ? 2 * kSpan - u : u);
}

struct Landing {
  double frames;  // from the look until the ball meets the paddle's row
  double x;       // its left x there
};

// Where and when each falling ball comes down, if nothing turns it first.
std::vector<Landing> Landings(const Look& look) {
  std::vector<Landing> landings;
  const double speed = look.RealOr("ballSpeed", 0.5);
  const auto add = [&](double x, double y, double angle) {
    const double down = std::sin(angle * kDegree), across = std::cos(angle * kDegree);
    if (down < 0.05 || !(speed > 0)) return;
    const double frames = std::max(0.0, (kPaddleContactY - y) / (speed * down));
    landings.push_back({frames, FoldBetweenWalls(x + frames * speed * across)});
  };
  if (look.IntOr("multiball", 0) == 1) {
    for (int k = 1; k <= 5; ++k) {
      const std::string s = std::to_string(k);
      if (look.IntOr("ballSlotActive" + s, 0) == 1)
        add(look.RealOr("ballSlotX" + s, 95), look.RealOr("ballSlotY" + s, 175), look.RealOr("ballSlotAngle" + s, 270));
    }
  } else {
    add(look.RealOr("ballX", 95), look.RealOr("ballY", 175), look.RealOr("ballAngle", 270));
  }
  return landings;
}

// The middle of the brick the follower sends the ball to: the one it chose
// before while that stands, else one of those left. Now and then it takes
// another, as one behind others or grey bricks may never be reached. False
// when no brick is left.
bool AimPoint(Tester& t, const Look& look, double& x, double& y) {
  std::vector<int> bricks;
  if (!look.Ints("bricks", bricks) || bricks.size() != kCells) return false;
  const auto breakable = [&](int i) { return i >= 0 && i < kCells && bricks[i] >= 1 && bricks[i] <= 6; };
  if (!breakable(t.aimCell) || t.random.Chance(0.03)) {
    const auto left = static_cast<int>(std::count_if(bricks.begin(), bricks.end(), [](int v) { return v >= 1 && v <= 6; }));
    if (left == 0) return false;
    for (int i = 0, n = t.random.Int(0, left - 1); i < kCells; ++i)
      if (breakable(i) && n-- == 0) t.aimCell = i;
  }
  const int column = t.aimCell % 12 + 1, row = t.aimCell / 12 + 1;
  x = 16.0 * column - 10 + 8 - 2.5;  // the ball's left x with its middle at the brick's
  y = 8.0 * row - 2 + 4;
  return true;
}

// The paddleX that sends a ball coming down at landingX towards the aim.
double PaddleToAim(const Bounce& bounce, double landingX, double aimX, double aimY) {
  double angle = std::atan2(aimY - kPaddleContactY, aimX - landingX) / kDegree;
  if (angle < 0) angle += 360;
  angle = std::clamp(angle, 205.0, 335.0);  // never flat along the paddle
  const double off = std::clamp((angle - 270) / bounce.factor, -(bounce.middle - 3), bounce.middle - 3);
  return landingX - bounce.middle - off;
}

// The paddleX that catches the lowest falling letter (the full-size paddle
// catches, whatever size is drawn), and the frames until it is low enough.
bool LowestLetter(const Look& look, double& paddleX, double& frames) {
  long lowest = -1;
  for (int i = 0; i <= 3; ++i) {
    const std::string s = std::to_string(i);
    const long y = look.IntOr("capsuleY" + s, 999);
    if (look.IntOr("capsuleKind" + s, 0) == 0 || y > 180 || y <= lowest) continue;
    lowest = y;
    paddleX = static_cast<double>(look.IntOr("capsuleX" + s, 95)) + 4 - 15;
  }
  frames = std::max(0.0, 173.0 - static_cast<double>(lowest));
  return lowest >= 0;
}

}  // namespace

void PlayGameFollowing(Tester& t, const Look& look, int now) {
  auto at = [&] { return now + t.random.Int(0, kChunkMs - 1); };
  const bool mirrored = look.IntOr("invertMouse", 0) == 1;
  const auto moveTo = [&](int ms, double paddleX) {
    const int x = static_cast<int>(std::lround(paddleX)) + t.random.Int(-1, 1);
    Mouse(t, ms, mirrored ? 174 - x : x, 180);
  };
  double aimX = 95, aimY = 40;
  AimPoint(t, look, aimX, aimY);
  const Bounce bounce = BounceOf(look);

  if (look.IntOr("ballLaunched", 1) == 0) {
    // Under the aim, then off soon.
    moveTo(now, aimX - bounce.middle);
    if (t.random.Chance(0.3)) Press(t, "button left", at(), t.random.Int(20, 120));
  } else if (!t.random.Chance(0.02)) {  // a slip now and then
    const std::vector<Landing> landings = Landings(look);
    double letterX = 0, letterFrames = 0;
    const bool letter = LowestLetter(look, letterX, letterFrames);
    // Four times a chunk, under the next ball still to come down; a ball
    // that came down before then has been turned, and is seen at the next look.
    // A letter is fetched while the next ball is more than a chunk away
    // from coming down after the letter reached the paddle.
    constexpr std::array<int, 4> kSteps = {0, 25, 50, 75};
    constexpr double kChunkFrames = kChunkMs * kFramesPerMs;
    for (const int ms : kSteps) {
      const double frame = ms * kFramesPerMs;
      const Landing* next = nullptr;
      for (const Landing& l : landings)
        if (l.frames >= frame - 1 && (next == nullptr || l.frames < next->frames)) next = &l;
      if (letter && (next == nullptr || next->frames > letterFrames + kChunkFrames + 2)) {
        moveTo(now + ms, letterX);
      } else if (next != nullptr) {
        moveTo(now + ms, PaddleToAim(bounce, next->x, aimX, aimY));
      }
    }
  }
  if (look.RealOr("laserStart", 0) > 0) Press(t, "button right", now + 5, 85);
  if (t.random.Chance(0.0005)) Press(t, "key " + std::to_string(kit::kScP), at(), t.random.Int(20, 200));
  if (t.random.Chance(0.00005)) Press(t, "key " + std::to_string(kit::kScEscape), at(), t.random.Int(20, 200));
}

}  // namespace soak
