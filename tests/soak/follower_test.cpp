// The follower plays the real game on the shipped levels under the soak's
// host: it keeps the ball in play and catches letters, so that a soak game
// gets to the states only a long game reaches.
#include "tools/soak/follower.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "apps/programs.h"
#include "tools/soak/soak_host.h"

namespace {

namespace fs = std::filesystem;

TEST(SoakFollower, KeepsTheBallInPlayAndCatchesLetters) {
  const fs::path gameDir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  soak::Checks checks;
  std::string error;
  ASSERT_TRUE(soak::LoadLevels(checks, gameDir, error)) << error;
  for (const uint64_t seed : {1, 2}) {
    soak::Tester tester = soak::MakeTester(seed);
    tester.player = soak::Player::kFollower;
    soak::Stats stats;
    std::ostringstream script, dumps;
    soak::SoakRun run;
    run.tester = &tester;
    run.checks = &checks;
    run.stats = &stats;
    run.scriptFile = &script;
    run.dumpsFile = &dumps;
    run.endMs = 3 * 60000;
    kit::HeadlessOptions options;
    options.root = gameDir.string();
    options.seed = static_cast<uint32_t>(seed);
    soak::SoakHost host(options, run);
    EXPECT_EQ(kit::RunPrograms(host, "voltrane", ChainPrograms()), 0);
    host.Finish();
    const std::string what = "seed " + std::to_string(seed);
    ASSERT_TRUE(run.broken.empty()) << what << ": " << run.broken.front();
    EXPECT_TRUE(run.quit) << what << ": played to the end of its three minutes";
    EXPECT_GE(checks.lives, 4) << what << ": at most one ball lost in three minutes";
    EXPECT_GE(stats.msInPlay["follower"], 2 * 60000) << what << ": a ball in flight most of the time";
    // The letters caught leave their effects in the log: the catch sounds
    // (slots 1 to 4 on voice 1).
    int caught = 0;
    for (const std::string& line : host.Result().log)
      for (const char* sound : {" sound 1 1", " sound 2 1", " sound 3 1", " sound 4 1"})
        caught += line.ends_with(sound);
    EXPECT_GE(caught, 3) << what << ": letters caught";
  }
}

}  // namespace
