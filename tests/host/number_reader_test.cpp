// The one reader of numbers in settings: what it takes and what it refuses.
#include "platform/host/number_reader.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Both limits belong to the range: with 0 to 100, "100" is taken and "101" refused. The row
// 4294967308 is 2^32 + 12, so a reader that kept only 32 bits would see 12 and let it into 0 to
// 23.
TEST(NumberReader, WholeNumbersWithinTheirRangeAndNothingElse) {
  const struct {
    const char* text;
    int64_t least, most;
    bool ok;
    // Compared only where ok is true.
    int64_t value;
  } cases[] = {
      {"0", 0, 100, true, 0},
      {"100", 0, 100, true, 100},
      {"101", 0, 100, false, 0},
      // Leading zeros, however many, never change a number or its range.
      {"0000000001", 0, UINT32_MAX, true, 1},
      {"00000000001", 0, UINT32_MAX, true, 1},
      {"000000000000000000000000000042", 0, 100, true, 42},
      {"4294967295", 0, UINT32_MAX, true, 4294967295},
      {"4294967296", 0, UINT32_MAX, false, 0},
      // Far past 64 bits: refused, not wrapped.
      {"4294967308", 0, 23, false, 0},
      {"99999999999999999999999", 0, INT64_MAX, false, 0},
      {"9223372036854775807", 0, INT64_MAX, true, INT64_MAX},
      {"9223372036854775808", 0, INT64_MAX, false, 0},
      // A sign only where the range goes below zero; "-0" is not zero there.
      {"-0", 0, 59, false, 0},
      {"-1", 0, 59, false, 0},
      {"+1", 0, 59, false, 0},
      {"-5", -10, 10, true, -5},
      {"-11", -10, 10, false, 0},
      {"-9223372036854775808", INT64_MIN, 0, true, INT64_MIN},
      {"", 0, 100, false, 0},
      {"-", -10, 10, false, 0},
      {" 7", 0, 100, false, 0},
      {"7 ", 0, 100, false, 0},
      {"7x", 0, 100, false, 0},
      {"0x10", 0, 100, false, 0},
      {"1e2", 0, 1000, false, 0},
      {"3.0", 0, 100, false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -77, so finding it afterwards shows that the reader left the output alone.
    int64_t value = -77;
    EXPECT_EQ(kit::ReadWholeNumber(c.text, c.least, c.most, value), c.ok) << "'" << c.text << "'";
    EXPECT_EQ(value, c.ok ? c.value : -77) << "'" << c.text << "': a refused text sets nothing";
  }
}

// Digits on one side of the point are enough, as in ".5" and "2.", but a lone point, a sign, a
// space or a comma makes the whole text refused.
TEST(NumberReader, DecimalsAreDigitsWithOnePointAndNoExponent) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"1", true, 1},   {"0.5", true, 0.5}, {".5", true, 0.5},  {"2.", true, 2},
      {"100", true, 100}, {"007.25", true, 7.25}, {"1.25", true, 1.25},
      {"0.30000000000000000000000000001", true, 0.3},
      {"0", false, 0},  // above 0 only
      {"0.0", false, 0}, {"100.01", false, 0}, {"1e1", false, 0}, {"-1", false, 0},
      {"+1", false, 0}, {"nan", false, 0},   {"inf", false, 0},  {"1..2", false, 0},
      {".", false, 0},  {"", false, 0},      {" 1", false, 0},   {"1,5", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    double value = -7;
    // The false leaves the lower limit out of the range while the upper one stays in, so "0" is
    // refused and "100" taken.
    EXPECT_EQ(kit::ReadDecimalNumber(c.text, 0, false, 100, value), c.ok) << "'" << c.text << "'";
    EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -7) << c.text;
  }
  double value = 0;
  EXPECT_TRUE(kit::ReadDecimalNumber("0", 0, true, 1, value)) << "a range that takes its least";
}

// Hours run to 23, minutes and seconds to 59, and the result counts seconds from midnight: "8:5:0"
// gives 8 * 3600 + 5 * 60 = 29100. A part may have a single digit or extra leading zeros, but all
// three must be there with nothing before or after them.
TEST(NumberReader, TimesOfDayAreThreeBoundedParts) {
  const struct {
    const char* text;
    int seconds;  // -1: refused
  } cases[] = {
      {"12:00:00", 43200}, {"00:00:00", 0}, {"23:59:59", 86399}, {"8:5:0", 29100},
      {"0008:00:00", 28800},
      // sscanf's %d wrapped the first one to 12:00:00 and took the second.
      {"4294967308:00:00", -1}, {"-0:-0:-0", -1}, {"24:00:00", -1}, {"12:60:00", -1},
      {"12:00:60", -1}, {"12:00", -1}, {"12:00:00:00", -1}, {"12:00:00 ", -1},
      {" 12:00:00", -1}, {"12::00", -1}, {"", -1}, {"+1:00:00", -1},
  };
  for (const auto& c : cases) {
    int seconds = -1;
    EXPECT_EQ(kit::ReadTimeOfDay(c.text, seconds), c.seconds >= 0) << c.text;
    // For a refused time only the return value is checked, not what is left in seconds.
    if (c.seconds >= 0) {
      EXPECT_EQ(seconds, c.seconds) << c.text;
    }
  }
}

}  // namespace
