// A game played with a pad in the window, on an X server of the test's own:
// the stick moves the paddle, A launches, Start pauses and resumes, the pad
// pulled out and plugged in again, the arrow keys move the paddle too, Back
// goes to the menu, where the stick and A pick NEW GAME. Recorded there, the
// run replays headless to the window's own final state.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "apps/programs.h"
#include "platform/files/posix_game_files.h"
#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file_sink.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "tests/demo/demo_runs.h"
#include "tests/host/own_x_server.h"
#include "tests/host/program_run.h"
#include "tests/host/virtual_pad.h"

namespace {

namespace fs = std::filesystem;
using virtual_pad::Seen;
using virtual_pad::Step;

class PadGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(gameDir_.empty()) << "VOLTRANE_TEST_GAME_DIR not set";
    if (server_.Display().empty()) GTEST_SKIP() << "no X server could start (Xvfb)";
    // A window manager gives the window the focus, as a desktop does: SDL
    // hands on a pad's presses only to a window that has it.
    server_.StartWindowManager();
    setenv("DISPLAY", server_.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
  }

  const fs::path gameDir_ = demo_test::BuiltGame();
  demo_test::WorkFolder folder_{"pad"};
  const fs::path& work_ = folder_.Path();
  own_x::Server server_{1280, 1024};
};

bool InGame(const Seen& s) {
  return s.program == "voltrane" && s.Has("paddleX") && s.kind == kit::WaitKind::kFrameTick;
}

TEST_F(PadGame, APadGameInTheWindowPlaysAndReplaysToTheSameEnd) {
  virtual_pad::Pad pad;
  const auto press = [&pad](SDL_GameControllerButton b) {
    return [&pad, b] { pad.Button(b, true); };
  };
  const auto release = [&pad](SDL_GameControllerButton b) {
    return [&pad, b] { pad.Button(b, false); };
  };
  const auto after = [](double seconds) {
    return [seconds](const Seen& s) { return s.since >= seconds; };
  };
  const std::vector<Step> steps = {
      {"the game starts, the pad plugged in",
       [&pad] { ASSERT_TRUE(pad.PlugIn()) << SDL_GetError(); }, InGame},
      {"a full tilt right takes the paddle to the right end", [&pad] { pad.Stick(1, 0); },
       [](const Seen& s) { return s.Int("paddleX") >= 168; }},
      {"a small tilt left crawls", [&pad] { pad.Stick(-0.35, 0); },
       [](const Seen& s) { return s.Int("paddleX") <= 165; }},
      {"A launches the ball",
       [&pad] {
         pad.Stick(0, 0);
         pad.Button(SDL_CONTROLLER_BUTTON_A, true);
       },
       [](const Seen& s) { return s.Int("ballLaunched") == 1; }},
      {"A let go", release(SDL_CONTROLLER_BUTTON_A), after(0.1)},
      {"Start pauses", press(SDL_CONTROLLER_BUTTON_START),
       [](const Seen& s) { return s.kind == kit::WaitKind::kInput; }},
      {"the game stays paused", release(SDL_CONTROLLER_BUTTON_START), after(0.6)},
      {"Start again", press(SDL_CONTROLLER_BUTTON_START), after(0.1)},
      {"the game goes on", release(SDL_CONTROLLER_BUTTON_START), InGame},
      {"the pad pulled out", [&pad] { pad.Unplug(); }, after(0.3)},
      {"plugged in again, its stick moves the paddle left",
       [&pad] {
         ASSERT_TRUE(pad.PlugIn());
         pad.Stick(-1, 0);
       },
       [](const Seen& s) { return s.Int("paddleX") <= 10; }},
      {"the right arrow held takes the paddle to the right end",
       [&pad] {
         pad.Stick(0, 0);
         virtual_pad::PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
       },
       [](const Seen& s) { return s.Int("paddleX") >= 168; }},
      {"Back goes to the menu",
       [&pad] {
         virtual_pad::PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, false);
         pad.Button(SDL_CONTROLLER_BUTTON_BACK, true);
       },
       [](const Seen& s) { return s.program == "menu"; }},
      {"the stick points at NEW GAME",
       [&pad] {
         pad.Button(SDL_CONTROLLER_BUTTON_BACK, false);
         pad.Stick(0, -0.6);
       },
       [](const Seen& s) { return s.Int("hoveredItem") == 1; }},
      {"A picks it",
       [&pad] {
         pad.Stick(0, 0);
         pad.Button(SDL_CONTROLLER_BUTTON_A, true);
       },
       [](const Seen& s) { return s.program == "voltrane"; }},
      {"a new game", release(SDL_CONTROLLER_BUTTON_A), InGame},
      {"a moment of it", nullptr, after(0.3)},
  };

  kit::SdlSettings settings;
  settings.scale = 2;
  kit::SdlHost window(settings);
  ASSERT_EQ(window.StartError(), "");
  kit::PosixGameFiles files(gameDir_.string());
  virtual_pad::Player player(window, steps);
  const fs::path demo = work_ / "pad.demo", windowDump = work_ / "window.txt";
  kit::DemoFileSink recordFile;
  std::string error;
  ASSERT_TRUE(recordFile.Open(demo.string(), error)) << error;
  kit::DemoOptions options;
  options.record = &recordFile;
  options.dumpAtExit = windowDump.string();
  testing::internal::CaptureStderr();
  const int status = kit::RunDemoChain(player, files, "voltrane", ChainPrograms(), options);
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(player.Finished()) << player.Failure();
  EXPECT_EQ(status, 0);

  const auto took = [&player](const std::string& what) {
    for (const virtual_pad::Done& d : player.Steps())
      if (d.what == what) return d;
    return virtual_pad::Done{};
  };
  // From x 80: 88 pixels at 320 a second.
  const double right = took("a full tilt right takes the paddle to the right end").seconds;
  EXPECT_GT(right, 0.2);
  EXPECT_LT(right, 0.6);
  // Three pixels at a small tilt take longer than the whole way at full tilt.
  EXPECT_GT(took("a small tilt left crawls").seconds, 0.15);
  EXPECT_EQ(took("the game stays paused").frameTicks, 0);
  EXPECT_EQ(took("the game stays paused").last.Int("ballY"),
            took("Start pauses").last.Int("ballY"));
  const double keyed = took("the right arrow held takes the paddle to the right end").seconds;
  EXPECT_GT(keyed, 0.3);
  EXPECT_LT(keyed, 1.2);
  // One line each time the pad comes or goes.
  EXPECT_EQ(err, "Pad added: Test pad\nPad removed: Test pad\nPad added: Test pad\n");

  const std::string final = program_run::ReadText(windowDump);
  ASSERT_NE(final.find("paddleX "), std::string::npos) << final;
  const demo_test::HeadlessReplay headless = demo_test::ReplayHeadless(gameDir_, demo, work_);
  EXPECT_EQ(headless.run.status, 0) << headless.run.err;
  EXPECT_EQ(headless.finalDump, final);
}

}  // namespace
