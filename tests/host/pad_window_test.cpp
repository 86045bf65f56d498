// Pads in the window host, on an X server of the test's own, with a pad of
// SDL's own: the editor's cursor, bricks and palette from the D-pad, A and
// X (the arrow keys still one cell a step); the intro's prompt answered by
// B; the laser fired by B once it is picked up.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "apps/programs.h"
#include "game/game.h"
#include "platform/files/posix_game_files.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "tests/host/own_x_server.h"
#include "tests/host/virtual_pad.h"

namespace {

namespace fs = std::filesystem;
using virtual_pad::Seen;
using virtual_pad::Step;

fs::path BuiltGame() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path();
}

class PadWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (gameDir_.empty() || !fs::exists(gameDir_ / "DATA"))
      GTEST_SKIP() << "VOLTRANE_TEST_GAME_DIR does not name a built game folder";
    if (server_.Display().empty()) GTEST_SKIP() << "no X server could start (Xvfb)";
    // SDL hands on a pad's presses only to a window with the focus, which a
    // window manager gives it.
    server_.StartWindowManager();
    setenv("DISPLAY", server_.Display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
  }

  static kit::SdlSettings Settings() {
    kit::SdlSettings settings;
    settings.scale = 2;
    return settings;
  }

  // The steps played on the programs from first on; what they took.
  std::vector<virtual_pad::Done> Play(std::string_view first,
                                      std::span<const kit::ProgramEntry> programs,
                                      std::vector<Step> steps) {
    kit::SdlHost window(Settings());
    EXPECT_EQ(window.StartError(), "");
    // The editor saves nowhere: the run ends before its Escape.
    kit::PosixGameFiles files(gameDir_.string());
    virtual_pad::Player player(window, std::move(steps));
    testing::internal::CaptureStderr();
    kit::RunPrograms(player, files, first, programs);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(player.Finished()) << player.Failure();
    return player.Steps();
  }

  const fs::path gameDir_ = BuiltGame();
  own_x::Server server_{1280, 1024};
  virtual_pad::Pad pad_;
};

auto After(double seconds) {
  return [seconds](const Seen& s) { return s.since >= seconds; };
}

TEST_F(PadWindow, TheDpadAThenXEditALevelAndTheArrowKeysStillMoveOneCellAStep) {
  using B = SDL_GameControllerButton;
  virtual_pad::Pad& pad = pad_;
  const auto press = [&pad](B b) { return [&pad, b] { pad.Button(b, true); }; };
  const auto release = [&pad](B b) { return [&pad, b] { pad.Button(b, false); }; };
  const auto editing = [](const Seen& s) { return s.kind == kit::WaitKind::kRetrace; };
  const std::vector<virtual_pad::Done> done =
      Play("voledit", EditorPrograms(),
           {
               {"the prompt, the pad plugged in", [&pad] { ASSERT_TRUE(pad.PlugIn()); },
                [](const Seen& s) { return s.kind == kit::WaitKind::kInput; }},
               {"N answers it",
                [] {
                  virtual_pad::PushKey(SDL_SCANCODE_N, SDLK_n, true);
                  virtual_pad::PushKey(SDL_SCANCODE_N, SDLK_n, false);
                },
                editing},
               {"the D-pad's right", press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), After(0)},
               {"let go", release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), After(0.2)},
               {"the right arrow tapped",
                [] {
                  virtual_pad::PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, true);
                  virtual_pad::PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT, false);
                },
                After(0.2)},
               {"the D-pad's down", press(SDL_CONTROLLER_BUTTON_DPAD_DOWN), After(0)},
               {"let go again", release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), After(0.2)},
               {"A places a brick", press(SDL_CONTROLLER_BUTTON_A),
                [](const Seen& s) { return s.dump.at("row2") != "0 0 0 0 0 0 0 0 0 0 0 0"; }},
               {"A let go", release(SDL_CONTROLLER_BUTTON_A), After(0.1)},
               {"X opens the palette", press(SDL_CONTROLLER_BUTTON_X),
                [](const Seen& s) { return s.Int("paletteMode") == 1; }},
               {"X let go", release(SDL_CONTROLLER_BUTTON_X), After(0.1)},
               {"the D-pad's down picks the next brick", press(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                After(0)},
               {"D-pad let go", release(SDL_CONTROLLER_BUTTON_DPAD_DOWN), After(0.2)},
               {"X goes back to the grid", press(SDL_CONTROLLER_BUTTON_X),
                [](const Seen& s) { return s.Int("paletteMode") == 0; }},
               {"X let go at last", release(SDL_CONTROLLER_BUTTON_X), After(0.1)},
           });
  ASSERT_EQ(done.size(), 15u);
  EXPECT_EQ(done[3].last.Int("cursorColumn"), 2);  // one cell for one press
  EXPECT_EQ(done[4].last.Int("cursorColumn"), 3);  // and for one tap of the arrow
  EXPECT_EQ(done[6].last.Int("cursorRow"), 2);
  EXPECT_EQ(done[8].last.dump.at("row2"), "0 0 1 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(done[12].last.Int("selectedKind"), 2);
  EXPECT_EQ(done[14].last.Int("cursorColumn"), 3);
}

TEST_F(PadWindow, AnyButtonAnswersTheIntrosPrompt) {
  virtual_pad::Pad& pad = pad_;
  const std::vector<virtual_pad::Done> done = Play(
      "start", ChainPrograms(),
      {
          {"the prompt after the logo", [&pad] { ASSERT_TRUE(pad.PlugIn()); },
           [](const Seen& s) { return s.program == "start" && s.kind == kit::WaitKind::kInput; },
           30},
          // B is the right button, which a DOS program waiting for a key never saw.
          {"B answers it", [&pad] { pad.Button(SDL_CONTROLLER_BUTTON_B, true); },
           [](const Seen& s) { return s.program == "menu"; }},
      });
  EXPECT_EQ(done.size(), 2u);
}

// The game's frame on the window host, with a level of one brick above the
// paddle: B fires only once the laser's letter is caught.
TEST_F(PadWindow, BFiresTheLaserOnceItIsPickedUp) {
  kit::SdlHost window(Settings());
  ASSERT_EQ(window.StartError(), "");
  kit::PosixGameFiles files(gameDir_.string());
  kit::Kit kit(window, files);
  game::GameState g;
  testing::internal::CaptureStderr();
  ASSERT_EQ(kit.KitStart(10, 12, 0), 0);
  kit.EnterGraphicsMode();
  kit.InstallFrameTimer(140);
  game::BuildGraphics(kit, g);
  kit.InstallKeyHandler();
  kit.SetMouseRange(6, 175, 168, 185);
  game::LoadLevel(kit, g);
  kit.SetMousePosition(62, 180);
  // Column 5 of row 5, straight above the laser's cannon at x 62 + 15, and
  // one far from it, so that the level goes on once the first is gone.
  g.brickField = {};
  g.brickField[level_file::CellIndex(5, 5)] = 3;
  g.brickField[level_file::CellIndex(12, 1)] = 1;
  game::DrawBrickField(kit, g);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) game::FrameLoop(kit, g);
  };
  ASSERT_TRUE(pad_.PlugIn());
  frames(10);
  pad_.Button(SDL_CONTROLLER_BUTTON_B, true);
  frames(20);
  EXPECT_EQ(kit.RightButton(), kit::kYes);
  EXPECT_EQ(g.brickField[level_file::CellIndex(5, 5)], 3) << "fired without a laser";
  pad_.Button(SDL_CONTROLLER_BUTTON_B, false);
  frames(5);
  game::ApplyCapsuleEffect(kit, g, game::kLaser);
  const int score = g.score;
  pad_.Button(SDL_CONTROLLER_BUTTON_B, true);
  for (int i = 0; i < 50 && g.brickField[level_file::CellIndex(5, 5)] != 0; ++i) frames(1);
  EXPECT_EQ(g.brickField[level_file::CellIndex(5, 5)], 0);
  EXPECT_EQ(g.score, score + 3 + 2 + 1);
  EXPECT_EQ(g.level, 1);
  EXPECT_EQ(g.ballLaunched, 0) << "B launched the ball";
  testing::internal::GetCapturedStderr();
  kit.KitStop();
}

}  // namespace
