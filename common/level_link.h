// A level as a short text for a link: the page's address fragment is
// "#level=" followed by it. The text is the version letter 'A', then the 192
// cells, two to a character of the URL-safe base64 alphabet (A-Z a-z 0-9 - _;
// the first cell of the pair times 8 plus the second), row 1 first and column
// 1 leftmost, then a check character: 98 characters.
//
// The check character is the sum of every character before it, the one at
// position i (from 0) weighted 2i + 1, modulo 64. The weights are odd, so any
// one changed character changes the sum, and two neighbours swapped do unless
// they lie 32 apart in the alphabet.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/level_file.h"

namespace level_link {

constexpr std::string_view kFragmentPrefix = "#level=";
constexpr char kVersion = 'A';
constexpr int kLength = 1 + level_file::kColumns * level_file::kRows / 2 + 1;  // 98

// The text of the grid's cells; nothing when a cell holds a value outside
// 0..7, which a link cannot carry. Elements outside the grid are left out:
// the game neither shows nor counts them.
std::optional<std::string> Encode(const level_file::Field& field);

// Reads a text form into field: the text alone, or the end of a fragment or
// an address ("...#level=TEXT"). Every element outside the grid becomes 0.
// Empty when it was read, else what is wrong with the text (field untouched).
std::optional<std::string> Decode(std::string_view text, level_file::Field& field);

}  // namespace level_link
