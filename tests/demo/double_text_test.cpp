// The demo's times as text: the printf/strtod pair the browser build uses
// writes texts <charconv> reads back exactly, and reads what <charconv>
// writes, refusing what it refuses.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "platform/hosts/replay/double_text.h"

namespace {

TEST(DoubleText, ThePrintfPairAndCharconvReadEachOthersTimesExactly) {
  const double values[] = {0,      43200,     43477.5,  1e-7,   0.1 + 0.2,   -2.5e-300,
                           1.0 / 3, 86399.99, 123456.789012, DBL_MAX, DBL_MIN, 31536000.000001};
  for (const double value : values) {
    std::string printed, shortest;
    kit::PrintfShortestDouble(printed, value);
    kit::PutShortestDouble(shortest, value);
    double back = -1;
    ASSERT_TRUE(kit::ReadWholeDouble(printed, back)) << printed;
    EXPECT_EQ(back, value) << printed;
    ASSERT_TRUE(kit::StrtodWholeDouble(shortest, back)) << shortest;
    EXPECT_EQ(back, value) << shortest;
    EXPECT_LE(printed.size(), shortest.size() + 4) << printed << " for " << shortest;
  }
}

TEST(DoubleText, ThePrintfPairRefusesWhatCharconvRefuses) {
  // "inf" and "nan" are left to the reader's bounds, which refuse them either way.
  const char* texts[] = {"", " 1", "1 ", "+1", "0x10", "1e", "--1", "1-2",
                         "1.5", "-0.25", "4.32e+04", "4.32e4", "1E-7", ".5", "5."};
  for (const char* text : texts) {
    double a = 0, b = 0;
    const bool charconv = kit::ReadWholeDouble(text, a);
    EXPECT_EQ(kit::StrtodWholeDouble(text, b), charconv) << "'" << text << "'";
    if (charconv) EXPECT_EQ(a, b) << text;
  }
}

}  // namespace
