/*
 * Packs a level's brick grid into a short text for a link, and unpacks it again. The text is a
 * version character, one character for each pair of neighbouring cells, row by row, and a check
 * character over all before it. Decode drops everything up to the prefix and tests length,
 * alphabet, version and check before it touches the field. An empty result means failure from
 * Encode but success from Decode, which otherwise returns the message to show.
 */
#include "common/level_link.h"

#include <array>
#include <cstdio>

namespace level_link {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The character's place in the alphabet, or -1.
int DigitOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Over the version and the cells, which are all in the alphabet.
char CheckCharacter(std::string_view body) {
  // The weights 1, 3, 5... are odd, so changing any one character always changes the sum modulo
  // 64. Unsigned wrap-around does no harm, as 64 divides its range.
  unsigned sum = 0;
  for (size_t i = 0; i < body.size(); ++i)
    sum += (2 * static_cast<unsigned>(i) + 1) * DigitOf(body[i]);
  return kAlphabet[sum % 64];
}

// A character of outside text as a message can show it.
std::string Shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
  char hex[8];
  // The longest text, such as byte FF, takes 7 characters and the closing zero, just filling hex.
  std::snprintf(hex, sizeof hex, "byte %02X", byte);
  return hex;
}

}  // namespace

std::optional<std::string> Encode(const level_file::Field& field) {
  std::string text(1, kVersion);
  for (int r = 1; r <= level_file::kRows; ++r)
    for (int c = 1; c <= level_file::kColumns; c += 2) {
      const int first = field[level_file::CellIndex(c, r)];
      const int second = field[level_file::CellIndex(c + 1, r)];
      if (first < 0 || first > 7 || second < 0 || second > 7) return std::nullopt;
      // Two values of 0 to 7 make one digit of 0 to 63: 3 and 5 give 29, the letter d.
      text += kAlphabet[8 * first + second];
    }
  text += CheckCharacter(text);
  return text;
}

std::optional<std::string> Decode(std::string_view text, level_file::Field& field) {
  const size_t prefix = text.find(kFragmentPrefix);
  if (prefix != std::string_view::npos) text.remove_prefix(prefix + kFragmentPrefix.size());
  if (text.size() != static_cast<size_t>(kLength))
    return "a level link has " + std::to_string(kLength) + " characters after " +
           std::string(kFragmentPrefix) + ", this one has " + std::to_string(text.size());
  // Has to come before the check character is computed, since DigitOf's -1 would spoil the sum.
  for (size_t i = 0; i < text.size(); ++i)
    if (DigitOf(text[i]) < 0)
      return "character " + std::to_string(i + 1) + " of the link, " + Shown(text[i]) +
             ", is not one of A-Z, a-z, 0-9, '-' and '_'";
  if (text[0] != kVersion)
    return "the link is of version " + Shown(text[0]) + "; this program reads version '" +
           std::string(1, kVersion) + "'";
  const std::string_view body = text.substr(0, text.size() - 1);
  if (CheckCharacter(body) != text.back())
    return std::string("the link's check character does not match: a character was changed");
  // Also zeroes the elements outside the grid, which the link does not carry.
  field = {};
  for (int i = 0; i < level_file::kColumns * level_file::kRows / 2; ++i) {
    const int pair = DigitOf(body[1 + i]);
    // For i = 7, 2 * i is 14, which gives row 2 and column 3.
    const int row = 1 + 2 * i / level_file::kColumns, column = 1 + 2 * i % level_file::kColumns;
    field[level_file::CellIndex(column, row)] = static_cast<int16_t>(pair / 8);
    field[level_file::CellIndex(column + 1, row)] = static_cast<int16_t>(pair % 8);
  }
  return std::nullopt;
}

}  // namespace level_link
