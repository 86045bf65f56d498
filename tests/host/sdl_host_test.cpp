// The real window host, on SDL's offscreen video and dummy audio drivers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"
#include "platform/launch/launcher.h"
#include "platform/hosts/sdl/sdl_host.h"

#include <SDL.h>

namespace {

void PaintAndTick(kit::Kit& kit) {
  if (kit.KitStart(2, 1, 0) != 0) kit.FatalKitError();
  if (kit.StartSound(true, 2, 22050, 0x220, -1, -1) != 0) kit.FatalKitError();
  kit.EnterGraphicsMode();
  kit.SetPaletteEntry(1, 63, 63, 0);
  kit.FillBox(0, 0, 0, 159, 99, 1);
  kit.InstallFrameTimer(140);
  for (int i = 0; i < 28; ++i) kit.WaitFrameTick();
  kit.LeaveGraphicsMode();
  kit.TextPrint("done");
  kit.WaitRetrace(2);
  kit.KitStop();
  kit.EndProgram(4);
}

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

TEST_F(SdlHostTest, RunsAProgramAtTheTimersPace) {
  const kit::ProgramEntry programs[] = {{"paint", PaintAndTick}};
  kit::SdlSettings settings;
  settings.scale = 2;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  const auto start = std::chrono::steady_clock::now();
  testing::internal::CaptureStdout();
  const int status = kit::RunPrograms(host, "paint", programs);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "done\n");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(status, 4);
  // 28 ticks at 140 Hz: a fifth of a second, slept rather than skipped.
  EXPECT_GE(seconds, 0.18);
  EXPECT_LT(seconds, 2.0);
}

// The audio device of each program in turn: the one open and playing, or
// paused, or 0 when none is open.
SDL_AudioDeviceID OpenDevice(SDL_AudioStatus& status) {
  for (SDL_AudioDeviceID id = 1; id < 16; ++id) {
    status = SDL_GetAudioDeviceStatus(id);
    if (status != SDL_AUDIO_STOPPED) return id;
  }
  status = SDL_AUDIO_STOPPED;
  return 0;
}

struct AudioSeen {
  SDL_AudioDeviceID device = 0;
  SDL_AudioStatus status = SDL_AUDIO_STOPPED;
};
AudioSeen audioSeen[3];

void WithSound(kit::Kit& kit, int index, bool sound, const char* next) {
  kit.KitStart(1, 1, 0);
  if (sound && kit.StartSound(true, 2, 22050, 0x220, -1, -1) != 0) kit.FatalKitError();
  kit.WaitRetrace(2);
  audioSeen[index].device = OpenDevice(audioSeen[index].status);
  kit.KitStop();
  if (next != nullptr) kit.StartProgram(next);
  kit.EndProgram(0);
}

TEST_F(SdlHostTest, TheAudioDeviceStaysOpenAcrossProgramsAndIsSilentBetween) {
  const kit::ProgramEntry programs[] = {
      {"first", [](kit::Kit& kit) { WithSound(kit, 0, true, "ROUTINES\\quiet.exe"); }},
      {"quiet", [](kit::Kit& kit) { WithSound(kit, 1, false, "ROUTINES\\again.exe"); }},
      {"again", [](kit::Kit& kit) { WithSound(kit, 2, true, nullptr); }},
  };
  struct Everything : kit::SdlHost {
    using SdlHost::SdlHost;
    bool ProgramExists(std::string_view) override { return true; }
  } host(kit::SdlSettings{});
  ASSERT_EQ(host.StartError(), "");
  ASSERT_EQ(kit::RunPrograms(host, "first", programs), 0);
  EXPECT_NE(audioSeen[0].device, 0u);
  EXPECT_EQ(audioSeen[0].status, SDL_AUDIO_PLAYING);
  // The program without sound finds the device still open, and paused.
  EXPECT_EQ(audioSeen[1].device, audioSeen[0].device);
  EXPECT_EQ(audioSeen[1].status, SDL_AUDIO_PAUSED);
  EXPECT_EQ(audioSeen[2].device, audioSeen[0].device);
  EXPECT_EQ(audioSeen[2].status, SDL_AUDIO_PLAYING);
}

// No sound card, still a game: every program's sound starts as usual, and
// the run says once, on standard error, that it plays without sound.
TEST_F(SdlHostTest, WithoutAnAudioDeviceTheProgramsPlaySilentlyAndSaySoOnce) {
  const struct {
    const char* what;
    const char* driver;
    const char* diskFile;  // SDL_DISKAUDIOFILE, for the disk driver
  } cases[] = {
      {"a driver that is not there", "no_such_driver", nullptr},
      {"a device that cannot open", "disk", "/nonexistent/folder/audio.raw"},
  };
  for (const auto& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    if (c.diskFile != nullptr) setenv("SDL_DISKAUDIOFILE", c.diskFile, 1);
    const kit::ProgramEntry programs[] = {
        {"first", [](kit::Kit& kit) { WithSound(kit, 0, true, "ROUTINES\\paint.exe"); }},
        {"paint", PaintAndTick},
    };
    struct Everything : kit::SdlHost {
      using SdlHost::SdlHost;
      bool ProgramExists(std::string_view) override { return true; }
    } host(kit::SdlSettings{});
    ASSERT_EQ(host.StartError(), "");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = kit::RunPrograms(host, "first", programs);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_EQ(status, 4) << c.what << ": " << err;
    EXPECT_EQ(out, "done\n") << c.what;
    EXPECT_EQ(err.find("No audio device: "), 0u) << c.what << ": " << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << c.what << ": one line, got " << err;
    EXPECT_NE(err.find("; playing without sound\n"), std::string::npos) << c.what << ": " << err;
  }
}

}  // namespace

namespace {

void Push(Uint32 type, SDL_Scancode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = key;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

void PushButton(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// A tap whose press and release arrive within one wait is seen by the
// program's next look, then let go.
void WatchTap(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  kit.InstallKeyHandler();
  Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  Push(SDL_KEYUP, SDL_SCANCODE_SPACE);
  PushButton(SDL_MOUSEBUTTONDOWN);
  PushButton(SDL_MOUSEBUTTONUP);
  kit.WaitRetrace(1);
  const bool seen = kit.KeyDown(kit::kScSpace) == -1 && kit.LeftButton() == -1;
  kit.WaitRetrace(1);
  const bool released = kit.KeyDown(kit::kScSpace) == 0 && kit.LeftButton() == 0;
  const bool typed = kit.TypedKeyAvailable() && kit.WaitTypedKey() == ' ';
  kit.KitStop();
  kit.EndProgram((seen ? 1 : 0) + (released ? 2 : 0) + (typed ? 4 : 0));
}

TEST_F(SdlHostTest, AQuickTapIsSeenOnce) {
  const kit::ProgramEntry programs[] = {{"tap", WatchTap}};
  kit::SdlHost host(kit::SdlSettings{});
  ASSERT_EQ(host.StartError(), "");
  EXPECT_EQ(kit::RunPrograms(host, "tap", programs), 7);
}

}  // namespace

namespace {

// Slow mode: the programs' clock at half speed, so their ticks come half as
// often in real time, while the kit's own time still counts 140 a second.
TEST_F(SdlHostTest, SlowModeRunsTheProgramsClockSlower) {
  const kit::ProgramEntry programs[] = {{"paint", PaintAndTick}};
  kit::SdlSettings settings;
  settings.player.speed = 50;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  const auto start = std::chrono::steady_clock::now();
  testing::internal::CaptureStdout();
  EXPECT_EQ(kit::RunPrograms(host, "paint", programs), 4);
  testing::internal::GetCapturedStdout();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // 28 ticks, a fifth of a second of the programs' time: two fifths of real time.
  EXPECT_GE(seconds, 0.38);
  EXPECT_LT(seconds, 2.0);
  EXPECT_LT(host.Now(), seconds * 0.5 + 0.01);
}

void PushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

struct AwaySeen {
  double programSeconds = -1;  // the kit's time across the wait the player was away in
  double realSeconds = -1;
  bool screenKept = false;
  bool resumingKeyUnseen = false;
  SDL_AudioStatus audioAway = SDL_AUDIO_STOPPED, audioBack = SDL_AUDIO_STOPPED;
};
AwaySeen awaySeen;

std::vector<int> ScreenPixels(const kit::Kit& kit) {
  std::vector<int> pixels;
  for (int y = 0; y < kit::kScreenHeight; ++y)
    for (int x = 0; x < kit::kScreenWidth; ++x) pixels.push_back(kit.GetPixel(0, x, y));
  return pixels;
}

// The window loses the focus in the middle of a game's frame; half a second
// later Space is pressed and let go.
void PlayThroughAnAbsence(kit::Kit& kit) {
  if (kit.KitStart(2, 1, 0) != 0) kit.FatalKitError();
  if (kit.StartSound(true, 2, 22050, 0x220, -1, -1) != 0) kit.FatalKitError();
  kit.InstallKeyHandler();
  kit.EnterGraphicsMode();
  kit.SetPaletteEntry(1, 63, 0, 0);
  kit.FillBox(0, 0, 90, 319, 110, 1);
  const std::vector<int> screen = ScreenPixels(kit);
  kit.InstallFrameTimer(140);
  for (int i = 0; i < 5; ++i) kit.WaitFrameTick();
  const double before = kit::KitAccess::Machine(kit).now;
  // Found here: looking for it in the player's thread would leave SDL's
  // error text of that thread behind.
  SDL_AudioStatus playing = SDL_AUDIO_STOPPED;
  const SDL_AudioDeviceID device = OpenDevice(playing);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  std::thread player([device] {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    awaySeen.audioAway = SDL_GetAudioDeviceStatus(device);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);  // the keyboard's repeat
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Push(SDL_KEYUP, SDL_SCANCODE_SPACE);
  });
  const auto start = std::chrono::steady_clock::now();
  kit.WaitFrameTick();
  awaySeen.realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  awaySeen.programSeconds = kit::KitAccess::Machine(kit).now - before;
  OpenDevice(awaySeen.audioBack);
  // Long enough for the key to come where nothing holds the clock.
  bool unseen = true;
  for (int i = 0; i < 140; ++i) {
    kit.WaitFrameTick();
    unseen = unseen && kit.KeyDown(kit::kScSpace) == 0;
  }
  awaySeen.resumingKeyUnseen = unseen && !kit.TypedKeyAvailable();
  player.join();
  awaySeen.screenKept = ScreenPixels(kit) == screen;
  kit.KitStop();
  kit.EndProgram(0);
}

// Away, no time passes for the programs and no wait returns; the sound is
// paused; the key that brings the game back goes no further than the host.
TEST_F(SdlHostTest, AwayTheProgramsClockStandsStillUntilAKey) {
  const kit::ProgramEntry programs[] = {{"away", PlayThroughAnAbsence}};
  kit::SdlHost host(kit::SdlSettings{});
  ASSERT_EQ(host.StartError(), "");
  ASSERT_EQ(kit::RunPrograms(host, "away", programs), 0);
  EXPECT_GE(awaySeen.realSeconds, 0.5);
  EXPECT_LT(awaySeen.programSeconds, 1.5 / 140) << "one tick, however long the player was away";
  EXPECT_EQ(awaySeen.audioAway, SDL_AUDIO_PAUSED);
  EXPECT_EQ(awaySeen.audioBack, SDL_AUDIO_PLAYING);
  EXPECT_TRUE(awaySeen.resumingKeyUnseen);
  EXPECT_TRUE(awaySeen.screenKept) << "the notice is the host's, not the program's screen";
}

// With pause-when-away off the clock runs on, the key is the program's.
TEST_F(SdlHostTest, WithoutPauseWhenAwayTheClockRunsOn) {
  const kit::ProgramEntry programs[] = {{"away", PlayThroughAnAbsence}};
  kit::SdlSettings settings;
  settings.player.pauseWhenAway = false;
  kit::SdlHost host(settings);
  ASSERT_EQ(host.StartError(), "");
  awaySeen = {};
  ASSERT_EQ(kit::RunPrograms(host, "away", programs), 0);
  EXPECT_LT(awaySeen.realSeconds, 0.1);
  EXPECT_EQ(awaySeen.audioAway, SDL_AUDIO_PLAYING);
  EXPECT_FALSE(awaySeen.resumingKeyUnseen);
}

// A program that never ends by itself.
void RunsOn(kit::Kit& kit) {
  kit.KitStart(1, 1, 0);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  for (;;) kit.WaitRetrace(1);
}

// The close button ends the run where it is, with status 0: a game or the
// menu has nothing to keep.
TEST_F(SdlHostTest, ClosingTheWindowEndsTheRun) {
  const kit::ProgramEntry programs[] = {{"menu", RunsOn}};
  kit::SdlHost host(kit::SdlSettings{});
  ASSERT_EQ(host.StartError(), "");
  EXPECT_EQ(kit::RunPrograms(host, "menu", programs), 0);
}

}  // namespace
