// Outside text in messages: nothing a terminal takes as a command, and a
// length that fits a screen.
#include "platform/host/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, ShowsControlBytesAndBrokenUtf8EscapedAndCutsLongText) {
  const struct {
    std::string text;
    size_t longest;
    std::string shown;
  } cases[] = {
      {"plain words, 100% / \\ \"ok\"", 60, "plain words, 100% / \\ \"ok\""},
      {"\x1b]0;TITLE\x07\x1b[2J", 60, "\\x1B]0;TITLE\\x07\\x1B[2J"},
      {std::string("a\0b\tc\nd\re\x7f", 10), 60, "a\\x00b\\x09c\\x0Ad\\x0De\\x7F"},
      // UTF-8 stays as it is; C1 controls, lone or broken sequences, overlong
      // forms and surrogates are shown byte by byte.
      {"j\xc3\xbcrgen \xe2\x82\xac \xf0\x9d\x84\x9e", 60, "j\xc3\xbcrgen \xe2\x82\xac \xf0\x9d\x84\x9e"},
      {"\xc2\x9b" "2J", 60, "\\xC2\\x9B2J"},
      {"\x9b" "2J", 60, "\\x9B2J"},
      {"\xc3", 60, "\\xC3"},
      {"\xc0\x80", 60, "\\xC0\\x80"},
      {"\xed\xa0\x80", 60, "\\xED\\xA0\\x80"},
      {"\xf4\x90\x80\x80", 60, "\\xF4\\x90\\x80\\x80"},
      // Cut once it would show more than longest characters: a character of
      // several bytes counts once, an escape as the four it shows.
      {std::string(60, 'x'), 60, std::string(60, 'x')},
      {std::string(61, 'x'), 60, std::string(60, 'x') + "…"},
      {std::string(1 << 20, 'x'), 60, std::string(60, 'x') + "…"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9…"},
      {"abc\x1b", 6, "abc…"},
      {"ab\x1b", 6, "ab\\x1B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kit::Printable(c.text, c.longest), c.shown) << c.text.substr(0, 80);
    EXPECT_EQ(kit::Quoted(c.text, c.longest), "'" + c.shown + "'") << c.text.substr(0, 80);
  }
}

}  // namespace
