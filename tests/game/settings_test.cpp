#include <gtest/gtest.h>

#include <string_view>

#include "game/game.h"

namespace game {
namespace {

float Parse(std::string_view text, bool& found) {
  return ParseSettingsNumber(
      std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), found);
}

TEST(Settings, OneNumberInFreeFormat) {
  const struct {
    std::string_view text;
    float expected;
  } cases[] = {
      {"0.3", 0.3f},        {"  \r\n 0.34\r\n", 0.34f}, {"1,2", 1.0f},  {"0.5 7", 0.5f},
      {"-2\n9", -2.0f},     {"abc", 0.0f},               {"inf", 0.0f}, {"2e-1x", 0.2f},
  };
  for (const auto& c : cases) {
    bool found = false;
    EXPECT_FLOAT_EQ(Parse(c.text, found), c.expected) << c.text;
    EXPECT_TRUE(found) << c.text;
  }
}

// A number too large for a single, or a word for one, would make every
// final-screen step wait as long as the kit waits at most: it reads as 0.
// Every finite value stays as it is, however large or small.
TEST(Settings, ValueThatIsNotFiniteReadsAsZero) {
  const struct {
    std::string_view text;
    float expected;
  } cases[] = {
      {"1e39", 0.0f},           {"-1e39", 0.0f},          {"1e39\r\n", 0.0f},
      {"inf", 0.0f},            {"nan", 0.0f},            {"3.4e38", 3.4e38f},
      {"-3.4e38", -3.4e38f},    {"1e-30", 1e-30f},        {"120", 120.0f},
  };
  for (const auto& c : cases) {
    bool found = false;
    EXPECT_EQ(Parse(c.text, found), c.expected) << c.text;
    EXPECT_TRUE(found) << c.text;
  }
}

TEST(Settings, EmptyOrBlankFileHasNoNumber) {
  for (std::string_view text : {"", "   ", "\r\n\r\n"}) {
    bool found = true;
    Parse(text, found);
    EXPECT_FALSE(found) << '"' << text << '"';
  }
}

TEST(Settings, OverlongTokenIsCutNotOverrun) {
  std::string text(500, '1');
  bool found = false;
  const float value = Parse(text, found);
  EXPECT_TRUE(found);
  EXPECT_GT(value, 1e29f);
}

}  // namespace
}  // namespace game
