// The tester: plays whatever program runs, a tenth of a second at a time,
// from a look at its state. It plays the game in one of two ways: the random
// player follows the ball or a falling letter as well as its skill lets it,
// launches, fires, pauses, presses keys that do nothing there and now and
// then leaves with Escape; the follower (follower.h) keeps the balls in play
// and goes for every letter. Either plays the menu (every item, clicks beside
// them, NEW GAME again), the intro's key prompt and the editor (moves,
// toggles, the palette, the load prompt, and Escape, which saves).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/soak/look.h"
#include "tools/soak/random.h"

namespace soak {

constexpr int kChunkMs = 100;  // the tester looks and plans this often

enum class EditorPhase {
  kPrompt,   // "Would you like to load previous work? [y/n]"
  kSettle,   // answered; the grid is loaded (or empty) by the next look
  kEdit,
  kLeaving,  // Escape is down: the level is being saved
};

enum class Player { kRandom, kFollower };

struct Tester {
  Random random{1};
  Player player = Player::kRandom;  // in the game
  double skill = 0.8;  // share of looks after which the paddle goes where it should
  int aimCell = -1;    // the follower's: the brick it sends the ball to (0..191, row by row)

  struct Event {
    int ms = 0;
    std::string line;  // a script command
  };
  std::vector<Event> planned;    // in time order
  std::map<std::string, int> held;  // "key 57", "button left" -> when it is let go (ms)

  // The editor.
  EditorPhase editorPhase = EditorPhase::kPrompt;
  bool levelFileExists = false;  // level.dat is there to be loaded
  bool loadAnswered = false;     // Y was the answer
};

Tester MakeTester(uint64_t seed);

// Plans for the tester: a script line at ms; device ("key 57", "button left")
// pressed at ms and let go holdMs later, unless it is held then already; the
// pointer put at x, y.
void Plan(Tester& t, int ms, std::string line);
void Press(Tester& t, const std::string& device, int ms, int holdMs);
void Mouse(Tester& t, int ms, int x, int y);

// The script of [nowMs, nowMs + kChunkMs) for program, after a look at it;
// at endMs the tester ends the run (quit, or Escape in the editor).
std::string PlanChunk(Tester& tester, std::string_view program, const Look& look, int nowMs, int endMs);

}  // namespace soak
