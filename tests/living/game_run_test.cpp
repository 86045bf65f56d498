// The real game program on the headless host: the first enemy wave arrives
// through the frame loop, spins and drifts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "apps/programs.h"
#include "platform/hosts/headless/headless.h"

namespace living_test {
namespace {

// "name value" lines of a dump.
std::string Value(const std::string& dump, const std::string& name) {
  std::istringstream in(dump);
  std::string key, value;
  while (in >> key >> value)
    if (key == name) return value;
  return {};
}

TEST(GameRun, FirstEnemyArrivesAfterFifteenSecondsAndDrifts) {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  if (dir == nullptr || !std::filesystem::exists(std::filesystem::path(dir) / "DATA"))
    GTEST_SKIP() << "VOLTRANE_TEST_GAME_DIR does not name a built game folder";
  kit::HeadlessOptions options;
  options.root = dir;
  // The ball rests on the paddle all along; only the enemies move.
  options.script =
      "wait 14s\n"
      "dump early.txt\n"
      "wait 3s\n"
      "dump first.txt\n"
      "wait 1s\n"
      "dump later.txt\n"
      "shot later.png\n"
      "quit\n";
  const kit::HeadlessResult r = kit::RunHeadless("voltrane", ChainPrograms(), options);
  ASSERT_EQ(r.dumps.count("later.txt"), 1u) << r.errorOut;

  EXPECT_EQ(Value(r.dumps.at("early.txt"), "enemyActive1"), "0");
  const std::string& first = r.dumps.at("first.txt");
  const std::string& later = r.dumps.at("later.txt");
  ASSERT_EQ(Value(first, "enemyActive1"), "1");
  EXPECT_EQ(Value(first, "enemyActive2"), "0");
  EXPECT_EQ(Value(later, "enemyActive1"), "1");
  EXPECT_NE(Value(first, "enemySpin1"), Value(later, "enemySpin1"));
  const float x0 = std::stof(Value(first, "enemyX1")), y0 = std::stof(Value(first, "enemyY1"));
  const float x1 = std::stof(Value(later, "enemyX1")), y1 = std::stof(Value(later, "enemyY1"));
  // One enemy makes one 0.05 step a frame, at most 140 a second.
  EXPECT_LE(std::abs(x1 - x0), 7.1f);
  EXPECT_LE(std::abs(y1 - y0), 7.1f);

  // The enemy is on the screen: its shading colours (68..100) near its place.
  const kit::Shot& shot = r.shots.at("later.png");
  int shaded = 0;
  const int ex = static_cast<int>(x1), ey = static_cast<int>(y1);
  for (int y = ey - 1; y <= ey + 17; ++y)
    for (int x = ex - 1; x <= ex + 17; ++x) {
      if (x < 0 || y < 0 || x >= kit::kScreenWidth || y >= kit::kScreenHeight) continue;
      const int c = shot.pixels[y * kit::kScreenWidth + x];
      shaded += c >= 68 && c <= 100;
    }
  EXPECT_GT(shaded, 20);
}

}  // namespace
}  // namespace living_test
