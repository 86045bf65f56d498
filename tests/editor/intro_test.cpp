// The intro on the headless host: sound, animation, prompt, hand-over.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario.h"

namespace editor_test {
namespace {

// Length of the logo animation in ms, from its FLI header: frames times the
// speed field, in retraces of 1/70 s.
long AnimationMs(const GameFolder& folder) {
  const std::vector<uint8_t> fli = folder.Read("DATA/logo.fli");
  // The header takes 128 bytes. The -1 for a shorter file is caught by the callers, which require
  // a length above 0.
  if (fli.size() < 128) return -1;
  const int frames = fli[6] | (fli[7] << 8);
  const int speed = fli[16] | (fli[17] << 8);
  // For example, 100 frames at speed 5 last 100 * 5 * 1000 / 70 = 7142 ms. Dividing last loses
  // less than one millisecond in all.
  return static_cast<long>(frames) * speed * 1000 / 70;
}

// The log gives the program's DOS-style name; on disk the file is ROUTINES/menu.
constexpr const char* kMenu = "ROUTINES\\menu.exe";
// Integer division gives 914, so the limit is 964 ms.
constexpr long kFadeMs = 64 * 1000 / 70 + 50;  // at most 63 steps of one retrace

TEST(Intro, SoundFirstThenAnimationThenHandOverAfterAKey) {
  GameFolder folder;
  const long anim = AnimationMs(folder);
  ASSERT_GT(anim, 0) << "no animation in the game folder";
  // Three seconds past the animation, so the prompt is already waiting when the key arrives.
  const long keyAt = anim + 3000;
  const kit::HeadlessResult r =
      folder.RunChain("start", "wait " + std::to_string(keyAt) + "ms\ntype x\nwait 3s\n");
  ASSERT_FALSE(r.log.empty()) << Transcript(r);
  EXPECT_NE(r.log.front().find("sound 1 1"), std::string::npos) << Transcript(r);
  const long started = EventTime(r, "start", kMenu);
  ASSERT_GE(started, 0) << Transcript(r);
  EXPECT_GE(started, keyAt);
  EXPECT_LE(started, keyAt + kFadeMs);
  EXPECT_EQ(Events(r, "start").front(), kMenu);
}

TEST(Intro, KeyTypedDuringTheAnimationEndsThePromptAtOnce) {
  GameFolder folder;
  const long anim = AnimationMs(folder);
  ASSERT_GT(anim, 0);
  // The key comes 50 ms in and has to stay queued until the prompt reads it. The long wait after
  // it leaves time for the animation and the fade.
  const kit::HeadlessResult r = folder.RunChain("start", "wait 50ms\ntype x\nwait 30s\n");
  const long started = EventTime(r, "start", kMenu);
  ASSERT_GE(started, 0) << Transcript(r);
  // The animation plays to its end all the same; then only the fade.
  EXPECT_GE(started, anim - 50);
  EXPECT_LE(started, anim + kFadeMs + 100);
}

TEST(Intro, PromptIsDrawnOverTheLastFrame) {
  GameFolder folder;
  const long anim = AnimationMs(folder);
  ASSERT_GT(anim, 0);
  const kit::HeadlessResult r = folder.RunChain(
      "start", "wait " + std::to_string(anim + 500) + "ms\nshot p.png\ntype x\nwait 2s\n");
  const auto it = r.shots.find("p.png");
  ASSERT_NE(it, r.shots.end()) << Transcript(r);
  // These start outside the screen on opposite sides, so if no pixel matches, maxX stays -1 and
  // the check after the loops fails.
  int minX = 320, maxX = -1;
  for (int y = 150; y < 158; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (it->second.pixels[y * 320 + x] == 100) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  }
  ASSERT_GE(maxX, 0) << "no text in colour 100 at y 150";
  EXPECT_NEAR((minX + maxX) / 2.0, 160, 8) << "text not centred";
}

TEST(Intro, ShiftCtrlAndAltAloneDoNotAnswerThePrompt) {
  GameFolder folder;
  const long anim = AnimationMs(folder);
  ASSERT_GT(anim, 0);
  const long keyAt = anim + 2000;
  std::string script = "wait " + std::to_string(anim + 500) + "ms\n";
  // Scan codes of left Shift, right Shift, Ctrl and Alt, each pressed and released on its own.
  for (int sc : {42, 54, 29, 56}) {
    script += "key " + std::to_string(sc) + " down\nwait 100ms\nkey " + std::to_string(sc) +
              " up\nwait 100ms\n";
  }
  // The four keys took 4 * 200 = 800 ms after the first wait of anim + 500. The remaining 2000 -
  // 500 - 800 = 700 ms bring x to keyAt, so a start before that time means a modifier key was
  // taken as an answer.
  script += "wait " + std::to_string(keyAt - (anim + 500) - 800) + "ms\ntype x\nwait 3s\n";
  const kit::HeadlessResult r = folder.RunChain("start", script);
  const long started = EventTime(r, "start", kMenu);
  ASSERT_GE(started, 0) << Transcript(r);
  EXPECT_GE(started, keyAt);
}

TEST(Intro, MissingMenuProgramEndsWithAMessage) {
  GameFolder folder;
  // The intro itself is complete here, so the failure comes at the hand-over and the message must
  // name the program.
  std::filesystem::remove(folder.Path("ROUTINES/menu"));
  const kit::HeadlessResult r = folder.RunChain("start", "wait 50ms\ntype x\nwait 5s\n");
  EXPECT_NE(r.status, 0) << Transcript(r);
  EXPECT_NE(r.errorOut.find("ROUTINES\\menu.exe"), std::string::npos) << Transcript(r);
}

class IntroMissingFile : public ::testing::TestWithParam<const char*> {};

TEST_P(IntroMissingFile, EndsWithTheKitErrorAndStartsNothing) {
  GameFolder folder;
  std::filesystem::remove(folder.Path(GetParam()));
  const kit::HeadlessResult r = folder.RunChain("start", "wait 30s\ntype x\nwait 2s\n");
  EXPECT_NE(r.status, 0) << Transcript(r);
  // No start event at all: the intro must end before the hand-over, although a key is typed later.
  EXPECT_TRUE(Events(r, "start").empty()) << Transcript(r);
  EXPECT_NE((r.textOut + r.errorOut).find("Unable to open file"), std::string::npos)
      << Transcript(r);
}

// One run for each file the intro needs, with only that file removed.
INSTANTIATE_TEST_SUITE_P(Files, IntroMissingFile,
                         ::testing::Values("DATA/thin2.fnt", "DATA/SFX/jingle.wav",
                                           "DATA/logo.fli"));

}  // namespace
}  // namespace editor_test
