/*
 * Checks the kit's text screen by printing through the kit and reading the rows back from its
 * machine state. Each print ends by moving the cursor to the next line, which is what scrolls a
 * full screen. The headless host keeps the printed text and a log for comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "host_fixture.h"
#include "platform/kit/kit_access.h"

namespace {

using host_test::KitOnHeadless;

class TextScreen80x25 : public KitOnHeadless {
 protected:
  std::string Row(int row) const {
    const auto& r = kit::KitAccess::Machine(kit).text[row - 1];
    std::string s(r.begin(), r.end());
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

TEST_F(TextScreen80x25, PrintsAtTheCursorAndGoesToStdoutAndTheLog) {
  kit.TextClear();
  kit.TextLocate(5, 5);
  kit.TextPrint("Would you like to load previous work? [y/n]");
  kit.TextPrint("next");
  EXPECT_EQ(Row(5), "    Would you like to load previous work? [y/n]");
  EXPECT_EQ(Row(6), "next");
  EXPECT_EQ(host.Result().textOut, "Would you like to load previous work? [y/n]\nnext\n");
  ASSERT_EQ(host.Result().log.size(), 2u);
  EXPECT_EQ(host.Result().log[0], "0 text Would you like to load previous work? [y/n]");
}

TEST_F(TextScreen80x25, ScrollsAtTheBottomAndWrapsLongLines) {
  kit.TextClear();
  for (int i = 1; i <= 26; ++i) kit.TextPrint("line " + std::to_string(i));
  EXPECT_EQ(Row(1), "line 3");
  EXPECT_EQ(Row(24), "line 26");
  EXPECT_EQ(Row(25), "");
  kit.TextClear();
  kit.TextPrint(std::string(85, 'x'));
  EXPECT_EQ(Row(1), std::string(80, 'x'));
  EXPECT_EQ(Row(2), "xxxxx");
  // A cursor placed off the screen stays on it; the line printed on the last
  // row scrolls up with the move to the next line.
  kit.TextLocate(99, -4);
  kit.TextPrint("edge");
  EXPECT_EQ(Row(24), "edge");
  EXPECT_EQ(Row(25), "");
}

}  // namespace
