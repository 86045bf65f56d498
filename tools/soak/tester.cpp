#include "tools/soak/tester.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/types.h"
#include "tools/soak/follower.h"

namespace soak {

namespace {

using kit::kScEnter, kit::kScEscape, kit::kScP, kit::kScSpace;
constexpr int kArrows[] = {kit::kScUp, kit::kScLeft, kit::kScRight, kit::kScDown};
constexpr int kScX = 45, kScQ = 16;
// A run that is to end in the editor gets this long to save before it is cut.
constexpr int kSaveMs = 5000;

std::string Key(int scancode) { return "key " + std::to_string(scancode); }

// Drops every plan and lets go of everything held, at ms.
void ReleaseAll(Tester& t, int ms) {
  t.planned.clear();
  for (const auto& [device, until] : t.held) Plan(t, ms, device + " up");
  t.held.clear();
}

struct Ball {
  double x, y, angle;
};

// Where the ball that matters most (the lowest falling one) crosses the
// paddle line, folded between the side walls.
double BallLandingX(const Look& look) {
  std::vector<Ball> balls;
  if (look.IntOr("multiball", 0) == 1 && look.IntOr("ballLaunched", 0) == 1) {
    for (int k = 1; k <= 5; ++k) {
      const std::string s = std::to_string(k);
      if (look.IntOr("ballSlotActive" + s, 0) == 1)
        balls.push_back({look.RealOr("ballSlotX" + s, 95), look.RealOr("ballSlotY" + s, 175),
                         look.RealOr("ballSlotAngle" + s, 270)});
    }
  }
  if (balls.empty())
    balls.push_back({look.RealOr("ballX", 95), look.RealOr("ballY", 175), look.RealOr("ballAngle", 270)});
  const Ball* pick = &balls[0];
  bool pickFalling = false;
  for (const Ball& b : balls) {
    const bool falling = std::sin(b.angle * std::numbers::pi / 180) > 0.05;
    if ((falling && !pickFalling) || (falling == pickFalling && b.y > pick->y)) {
      pick = &b;
      pickFalling = falling;
    }
  }
  double x = pick->x;
  const double s = std::sin(pick->angle * std::numbers::pi / 180), c = std::cos(pick->angle * std::numbers::pi / 180);
  if (pickFalling && pick->y < 176) x += (176 - pick->y) * c / s;
  constexpr double kLeftWall = 6, kRightWall = 193, kSpan = kRightWall - kLeftWall;
  double u = std::fmod(x - kLeftWall, 2 * kSpan);
  if (u < 0) u += 2 * kSpan;
  if (u > kSpan) u = 2 * kSpan - u;
  return kLeftWall + u;
}

// The paddle's x for this look: under the ball, under a falling letter, or
// anywhere.
void MovePaddle(Tester& t, const Look& look, int now) {
  const int at = now + t.random.Int(0, kChunkMs - 1);
  const double r = t.random.Uniform();
  if (r < t.skill) {
    double target = BallLandingX(look) + 2.5 - 16;
    // A letter low in the field while the ball is high or rising is worth a try.
    const bool ballAway = look.RealOr("ballY", 175) < 110 || look.IntOr("ballRising", 1) == 1;
    for (int i = 0; i <= 3 && ballAway; ++i) {
      const std::string s = std::to_string(i);
      if (look.IntOr("capsuleKind" + s, 0) != 0 && look.IntOr("capsuleY" + s, 0) > 120) {
        target = static_cast<double>(look.IntOr("capsuleX" + s, 0)) + 4 - 16;
        break;
      }
    }
    Mouse(t, at, static_cast<int>(std::lround(target)) + t.random.Int(-12, 12), 180);
  } else if (r < t.skill + 0.05) {
    Mouse(t, at, t.random.Int(0, 200), 180);
  } else if (r < t.skill + 0.15) {
    Plan(t, at, "move " + std::to_string(t.random.Int(-30, 30)) + " 0");
  }
}

void PlayGame(Tester& t, const Look& look, int now) {
  auto at = [&] { return now + t.random.Int(0, kChunkMs - 1); };
  MovePaddle(t, look, now);
  if (look.IntOr("ballLaunched", 1) == 0 && t.random.Chance(0.2)) {
    if (t.random.Chance(0.6)) {
      Press(t, "button left", at(), t.random.Int(20, 120));
    } else {
      Press(t, Key(kScSpace), at(), t.random.Int(20, 120));
    }
  }
  if (t.random.Chance(0.01)) Press(t, "button left", at(), t.random.Int(20, 200));
  if (t.random.Chance(0.015)) Press(t, "button right", at(), t.random.Int(50, 3000));
  if (t.random.Chance(0.002)) Press(t, Key(kScP), at(), t.random.Int(20, 200));
  if (t.random.Chance(0.005)) Press(t, Key(kArrows[t.random.Int(0, 3)]), at(), t.random.Int(20, 500));
  if (t.random.Chance(0.004)) Press(t, Key(kScSpace), at(), t.random.Int(20, 300));
  if (t.random.Chance(0.0002)) Press(t, Key(kScEscape), at(), t.random.Int(20, 200));
}

// The menu's items are 20 pixels apart from y 50; each answers from 5 above
// its top to 9 below, between x 100 and 215.
void PlayMenu(Tester& t, int now) {
  auto at = [&] { return now + t.random.Int(0, kChunkMs - 1); };
  if (t.random.Chance(0.12)) {
    const int pick = t.random.Int(1, 100);
    const int ms = at();
    int x = 0, y = 0;
    bool click = true;
    if (pick <= 78) {
      // NEW GAME most often; INSTRUCTION, INTRO, CREDITS now and then; QUIT rarely.
      const int item = pick <= 50 ? 1 : pick <= 60 ? 2 : pick <= 66 ? 3 : pick <= 76 ? 4 : 5;
      x = t.random.Int(100, 215);
      y = 50 + 20 * (item - 1) + t.random.Int(-5, 9);
    } else if (pick <= 90) {  // a click on no item: beside the items or between two
      if (t.random.Chance(0.5)) {
        x = t.random.Chance(0.5) ? t.random.Int(0, 99) : t.random.Int(216, 319);
        y = t.random.Int(0, 199);
      } else {
        x = t.random.Int(100, 215);
        y = 60 + 20 * t.random.Int(0, 3) + t.random.Int(0, 4);
      }
    } else {  // only a move, over anything
      x = t.random.Int(0, 319);
      y = t.random.Int(0, 199);
      click = false;
    }
    Mouse(t, ms, x, y);
    if (click) Press(t, "button left", ms + t.random.Int(40, 400), t.random.Int(20, 150));
  }
  // Keys close the credits and turn the instruction pages; Escape also ends
  // the menu.
  if (t.random.Chance(0.02)) {
    constexpr int kKeys[] = {kScSpace, kScEnter, kScX, kit::kScUp, kit::kScDown, kScQ};
    Press(t, Key(kKeys[t.random.Int(0, 5)]), at(), t.random.Int(20, 150));
  }
  if (t.random.Chance(0.003)) Press(t, Key(kScEscape), at(), t.random.Int(20, 150));
}

void PlayIntro(Tester& t, int now) {
  if (!t.random.Chance(0.07)) return;
  const int ms = now + t.random.Int(0, kChunkMs - 1);
  const int pick = t.random.Int(1, 10);
  if (pick <= 4) {
    constexpr const char* kTexts[] = {"x", "a", "7", "Y"};
    Plan(t, ms, std::string("type ") + kTexts[t.random.Int(0, 3)]);
  } else if (pick <= 8) {
    Press(t, Key(pick <= 6 ? kScSpace : kScEnter), ms, t.random.Int(20, 150));
  } else {
    Press(t, Key(kit::kScLeftShift), ms, t.random.Int(20, 150));  // Shift alone is no key for the prompt
  }
}

void PlayEditor(Tester& t, int now, int endMs) {
  auto at = [&] { return now + t.random.Int(0, kChunkMs - 1); };
  switch (t.editorPhase) {
    case EditorPhase::kPrompt: {
      if (!t.random.Chance(0.3)) return;
      if (t.random.Chance(0.15)) {  // any other key asks again
        constexpr const char* kOthers[] = {"q", "z", "3", "X"};
        Plan(t, at(), std::string("type ") + kOthers[t.random.Int(0, 3)]);
        return;
      }
      t.loadAnswered = t.levelFileExists && t.random.Chance(0.75);
      std::string answer = t.loadAnswered ? "y" : "n";
      if (t.random.Chance(0.3)) answer = t.loadAnswered ? "Y" : "N";
      Plan(t, at(), "type " + answer);
      t.editorPhase = EditorPhase::kSettle;
      return;
    }
    case EditorPhase::kSettle:
      t.editorPhase = EditorPhase::kEdit;
      return;
    case EditorPhase::kEdit:
      break;
    case EditorPhase::kLeaving:
      return;
  }
  if (now >= endMs) {
    ReleaseAll(t, now);
    Press(t, Key(kScEscape), now, 100);
    t.editorPhase = EditorPhase::kLeaving;
    return;
  }
  if (!t.random.Chance(0.5)) return;
  const int pick = t.random.Int(1, 100);
  if (pick <= 40) {  // held arrows move a cell every pass
    Press(t, Key(kArrows[t.random.Int(0, 3)]), at(), t.random.Int(20, 400));
  } else if (pick <= 48) {  // two at once move diagonally
    const int ms = at(), hold = t.random.Int(20, 300);
    Press(t, Key(kArrows[t.random.Int(0, 1) * 3]), ms, hold);
    Press(t, Key(kArrows[t.random.Int(1, 2)]), ms, hold);
  } else if (pick <= 73) {
    Press(t, Key(kScSpace), at(), t.random.Int(20, 200));
  } else if (pick <= 83) {
    Press(t, Key(kScEnter), at(), t.random.Int(20, 150));
  } else if (pick <= 88) {
    Press(t, Key(t.random.Chance(0.5) ? kScX : kScP), at(), t.random.Int(20, 150));
  }
}

// The planned commands before chunkEnd as script lines with the waits
// between them, ending at chunkEnd.
std::string Emit(Tester& t, int now, int chunkEnd) {
  std::stable_sort(t.planned.begin(), t.planned.end(),
                   [](const Tester::Event& a, const Tester::Event& b) { return a.ms < b.ms; });
  std::string text;
  int cursor = now;
  size_t used = 0;
  for (; used < t.planned.size() && t.planned[used].ms < chunkEnd; ++used) {
    const Tester::Event& e = t.planned[used];
    if (e.ms > cursor) {
      text += "wait " + std::to_string(e.ms - cursor) + "ms\n";
      cursor = e.ms;
    }
    text += e.line + '\n';
    if (e.line.ends_with(" up")) {
      const std::string device = e.line.substr(0, e.line.size() - 3);
      if (auto it = t.held.find(device); it != t.held.end() && it->second == e.ms) t.held.erase(it);
    }
  }
  t.planned.erase(t.planned.begin(), t.planned.begin() + static_cast<long>(used));
  text += "wait " + std::to_string(chunkEnd - cursor) + "ms\n";
  return text;
}

}  // namespace

void Plan(Tester& t, int ms, std::string line) { t.planned.push_back({ms, std::move(line)}); }

void Press(Tester& t, const std::string& device, int ms, int holdMs) {
  if (auto it = t.held.find(device); it != t.held.end() && it->second >= ms) return;
  Plan(t, ms, device + " down");
  Plan(t, ms + holdMs, device + " up");
  t.held[device] = ms + holdMs;
}

void Mouse(Tester& t, int ms, int x, int y) {
  Plan(t, ms, "mouse " + std::to_string(x) + " " + std::to_string(y));
}

Tester MakeTester(uint64_t seed) {
  Tester t;
  t.random = Random(seed);
  // Some testers keep the ball in play for long, some lose it at once.
  t.skill = 0.3 + 0.68 * t.random.Uniform();
  t.player = t.random.Chance(0.5) ? Player::kFollower : Player::kRandom;
  return t;
}

std::string PlanChunk(Tester& t, std::string_view program, const Look& look, int nowMs, int endMs) {
  if (program == "voledit") {
    PlayEditor(t, nowMs, endMs);
    // An editor that has not been told to save by now, or has not ended
    // after it, is cut off; the run then counts as broken.
    const bool late = t.editorPhase == EditorPhase::kLeaving ? nowMs >= endMs + kSaveMs : nowMs >= endMs;
    if (late) return "quit\n";
  } else {
    if (nowMs >= endMs) return "quit\n";
    if (program == "voltrane") {
      if (t.player == Player::kFollower) {
        PlayGameFollowing(t, look, nowMs);
      } else {
        PlayGame(t, look, nowMs);
      }
    }
    if (program == "menu") PlayMenu(t, nowMs);
    if (program == "start") PlayIntro(t, nowMs);
  }
  return Emit(t, nowMs, nowMs + kChunkMs);
}

}  // namespace soak
