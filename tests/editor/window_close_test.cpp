// The editor in the real window host (SDL's offscreen driver): closing its
// window saves the level as Escape does, and a close where Escape saves
// nothing (the load prompt) still ends the run soon after.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "apps/programs.h"
#include "common/level_file.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/launch/launcher.h"
#include "scenario.h"

namespace {

// What the player does, at a time of the host's clock.
struct Step {
  double at;
  enum { kKeyDown, kKeyUp, kClose } what;
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode letter = 0;
};

// The window host, with the steps pushed as SDL's events when their time comes.
class PlayedHost : public kit::SdlHost {
 public:
  PlayedHost(std::vector<Step> steps) : SdlHost(kit::SdlSettings{}), steps_(std::move(steps)) {}

  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override {
    while (next_ < steps_.size() && steps_[next_].at <= Now()) Push(steps_[next_++]);
    return SdlHost::SleepUntil(request, input);
  }

 private:
  static void Push(const Step& step) {
    SDL_Event e{};
    if (step.what == Step::kClose) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
    } else {
      e.type = step.what == Step::kKeyDown ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = step.what == Step::kKeyDown ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = step.key;
      e.key.keysym.sym = step.letter;
    }
    SDL_PushEvent(&e);
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
};

// A key pressed and let go within one wait: the program sees it once (an
// arrow held longer moves the cursor at every pass).
void Tap(std::vector<Step>& steps, double at, SDL_Scancode key, SDL_Keycode letter = 0) {
  steps.push_back({at, Step::kKeyDown, key, letter});
  steps.push_back({at, Step::kKeyUp, key, letter});
}

class EditorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // The editor's run to its end: the status, and the seconds it took.
  int Run(std::vector<Step> steps, double& seconds) {
    PlayedHost host(std::move(steps));
    EXPECT_EQ(host.StartError(), "");
    host.SetFolders({game.Root().string(), ""});
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStdout();
    const int status = kit::RunPrograms(host, "voledit", EditorPrograms());
    testing::internal::GetCapturedStdout();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status;
  }

  editor_test::GameFolder game;
};

TEST_F(EditorWindow, ClosingTheWindowSavesTheLevelAsEscapeDoes) {
  std::vector<Step> steps;
  Tap(steps, 0.3, SDL_SCANCODE_N, SDLK_n);  // no previous work
  Tap(steps, 0.8, SDL_SCANCODE_SPACE);      // a brick under the cursor, at 1,1
  Tap(steps, 1.2, SDL_SCANCODE_RIGHT);
  Tap(steps, 1.6, SDL_SCANCODE_SPACE);      // and one beside it
  steps.push_back({2.0, Step::kClose});
  double seconds = 0;
  EXPECT_EQ(Run(steps, seconds), 0);
  level_file::Field saved{};
  ASSERT_TRUE(level_file::Decode(game.Read("level.dat"), saved)) << "no level.dat written";
  EXPECT_EQ(saved, editor_test::FieldWith({{1, 1, 1}, {2, 1, 1}}));
  EXPECT_LT(seconds, 3.5) << "the run should end as the save does, not at the grace's end";
}

TEST_F(EditorWindow, AClosedWindowEndsTheRunEvenWhereEscapeSavesNothing) {
  double seconds = 0;
  EXPECT_EQ(Run({{0.3, Step::kClose}}, seconds), 0);  // at the load prompt
  EXPECT_TRUE(game.Read("level.dat").empty());
  EXPECT_LT(seconds, 4.0);
  EXPECT_GE(seconds, 2.0) << "the program had its moment to end first";
}

}  // namespace
