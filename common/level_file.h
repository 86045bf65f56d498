// The level file: a 7-byte header (signature 0xFD, two unused words, the
// data length) and signed 16-bit brick values for brickField[0], [1], ...
// Shared by the game, the editor and the data tools.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace level_file {

constexpr int kFieldSize = 401;
constexpr int kColumns = 12, kRows = 16;
constexpr int kDataLength = 810;                  // 401 values + 4 filler words
constexpr int kFileSize = 7 + kDataLength;         // 817

using Field = std::array<int16_t, kFieldSize>;

constexpr int CellIndex(int column, int row) { return column + 13 * row; }

// The bytes the editor writes for a field.
std::vector<uint8_t> Encode(const Field& field);

// Reads a level file's bytes into field (which the caller has zeroed): the
// header length says how many data bytes follow, the first 802 of those
// present are stored, the rest skipped. False when the header is incomplete.
bool Decode(std::span<const uint8_t> bytes, Field& field);

}  // namespace level_file
