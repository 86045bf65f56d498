// The level link: every level survives the trip through it, a changed
// character never passes, and the shipped level 1 has a link that the
// browser must give as well.
#include "common/level_link.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/data/game_files.h"

namespace {

using level_file::CellIndex;
using level_file::kColumns;
using level_file::kRows;

// A character's place in this list is its value: two cells of 1 make 1 * 8 + 1 = 9, which is J,
// and two cells of 2 make 18, which is S.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Returns a value, so it cannot use ASSERT, which needs a void function. A file that fails to
// decode marks the test as failed, but the caller still gets a field and goes on.
level_file::Field ShippedLevel(int n) {
  const std::vector<uint8_t> bytes =
      data_test::ReadBytes(data_test::GameDir() + "/DATA/LEVELS/vol" + std::to_string(n) + ".dat");
  level_file::Field field{};
  EXPECT_TRUE(level_file::Decode(bytes, field)) << "vol" << n;
  return field;
}

// Fills only the grid with 0..7 and leaves the elements around it at 0.
level_file::Field RandomGrid(std::mt19937& random) {
  level_file::Field field{};
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) field[CellIndex(c, r)] = static_cast<int16_t>(random() % 8);
  return field;
}

// An ASSERT here ends this helper at the first differing cell, not the test that called it.
void ExpectSameGrid(const level_file::Field& a, const level_file::Field& b,
                    const std::string& what) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      ASSERT_EQ(a[CellIndex(c, r)], b[CellIndex(c, r)]) << what << " column " << c << ", row " << r;
}

TEST(LevelLink, ShippedLevelOneHasThisFragment) {
  // Rows 4 and 5 of 1s, row 6 of 2s, rows 7 and 8 of 1s: each character is two cells.
  const auto text = level_link::Encode(ShippedLevel(1));
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(level_link::kFragmentPrefix) + *text,
            "#level=AAAAAAAAAAAAAAAAAAAJJJJJJJJJJJJSSSSSSJJJJJJJJJJJJ"
            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAQ");
}

TEST(LevelLink, EveryShippedLevelAndRandomGridsComeBack) {
  std::vector<std::pair<std::string, level_file::Field>> levels;
  for (int n = 1; n <= 20; ++n) levels.push_back({"vol" + std::to_string(n), ShippedLevel(n)});
  // A fixed seed gives the same 500 grids on every run, so a failure can be repeated by its
  // number.
  std::mt19937 random(7);
  for (int i = 0; i < 500; ++i)
    levels.push_back({"random grid " + std::to_string(i), RandomGrid(random)});
  for (const auto& [name, field] : levels) {
    const auto text = level_link::Encode(field);
    ASSERT_TRUE(text) << name;
    ASSERT_EQ(text->size(), static_cast<size_t>(level_link::kLength)) << name;
    for (char ch : *text)
      ASSERT_NE(kAlphabet.find(ch), std::string_view::npos) << name << ": " << *text;
    // No brick has the value 9, so an element that Decode fails to write cannot pass for a decoded
    // one.
    level_file::Field back;
    back.fill(9);
    ASSERT_EQ(level_link::Decode(*text, back), std::nullopt) << name;
    ExpectSameGrid(field, back, name);
    // Elements outside the grid must come back as 0: those before the first cell, those after the
    // last, and the multiples of 13, which lie between the rows.
    for (int i = 0; i < level_file::kFieldSize; ++i)
      if (i % 13 == 0 || i < CellIndex(1, 1) || i > CellIndex(kColumns, kRows)) {
        ASSERT_EQ(back[i], 0) << name << " element " << i;
      }
    EXPECT_EQ(level_link::Encode(back), text) << name;
  }
}

// Tries each of the other 63 characters in every place, the version and check characters included.
// A link of 98 characters thus gives 98 * 63 = 6174 changed links for each of the three levels.
TEST(LevelLink, OneChangedCharacterIsCaught) {
  std::mt19937 random(11);
  for (const level_file::Field& field : {ShippedLevel(1), ShippedLevel(20), RandomGrid(random)}) {
    const std::string text = *level_link::Encode(field);
    for (size_t at = 0; at < text.size(); ++at)
      for (char other : kAlphabet) {
        if (other == text[at]) continue;
        std::string changed = text;
        changed[at] = other;
        level_file::Field read{};
        ASSERT_NE(level_link::Decode(changed, read), std::nullopt)
            << "character " << at + 1 << " -> " << other;
      }
  }
}

// The same 98 characters must be read with nothing before them, after the prefix alone, and at the
// end of a full address.
TEST(LevelLink, ReadFromAFragmentOrAWholeAddress) {
  const level_file::Field level = ShippedLevel(7);
  const std::string text = *level_link::Encode(level);
  for (const std::string& given :
       {text, "#level=" + text, "https://example.org/voltrane/#level=" + text}) {
    level_file::Field read{};
    ASSERT_EQ(level_link::Decode(given, read), std::nullopt) << given;
    ExpectSameGrid(level, read, given);
  }
}

TEST(LevelLink, RefusesWhatIsNotALinkAndSaysWhy) {
  const std::string good = *level_link::Encode(ShippedLevel(3));
  std::string badCharacter = good, unknownVersion = good, badCheck = good;
  // Index 40 is character 41 in the message, which counts from one.
  badCharacter[40] = '+';
  unknownVersion[0] = 'B';
  // Picks a letter that differs from the present one, since writing a fixed letter could leave the
  // link unchanged.
  badCheck.back() = badCheck.back() == 'A' ? 'B' : 'A';
  std::string controlByte = good;
  // A line break cannot be shown between quotes, so the message gives its byte in hexadecimal
  // instead.
  controlByte[2] = '\n';
  struct Case {
    std::string text;
    std::string reason;
  };
  const Case cases[] = {
      {"", "a level link has 98 characters after #level=, this one has 0"},
      {"#level=", "this one has 0"},
      {good.substr(0, 97), "this one has 97"},
      {good + "A", "this one has 99"},
      {badCharacter, "character 41 of the link, '+', is not one of A-Z, a-z, 0-9, '-' and '_'"},
      {controlByte, "character 3 of the link, byte 0A, is not one of"},
      {unknownVersion, "the link is of version 'B'; this program reads version 'A'"},
      {badCheck, "check character does not match"},
  };
  for (const Case& c : cases) {
    // The filler 3 is a valid brick, but it stands for the caller's own level, which a refused
    // link must not overwrite, not even in part.
    level_file::Field field;
    field.fill(3);
    const auto fault = level_link::Decode(c.text, field);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_NE(fault->find(c.reason), std::string::npos) << *fault;
    EXPECT_EQ(field[CellIndex(1, 1)], 3) << "a refused link left the field as it was";
  }
}

TEST(LevelLink, ALevelWithAValueABrickCannotHaveHasNoLink) {
  // A cell has room for three bits in the link. Cut to that size, 8 would become 0 and 300 would
  // become 4, so Encode gives no link at all instead of one for a different level.
  for (int16_t value : {-1, 8, 300}) {
    level_file::Field field{};
    field[CellIndex(12, 16)] = value;
    EXPECT_EQ(level_link::Encode(field), std::nullopt) << value;
  }
  // Outside the grid nothing counts: the game never looks there.
  level_file::Field outside{};
  outside[CellIndex(0, 5)] = 99;
  outside[400] = -4;
  EXPECT_TRUE(level_link::Encode(outside));
}

}  // namespace
