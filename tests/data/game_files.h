// Where the tests find the built game folder and the file lists it must hold.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace data_test {

// Locates the game folder and the build folder from environment variables, falling back to paths
// relative to the working directory, and loads whole files as bytes.
inline std::string GameDir() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir ? dir : "build/game";
}

inline std::string BinaryDir() {
  const char* dir = std::getenv("VOLTRANE_BINARY_DIR");
  return dir ? dir : "build";
}

// Opening is not checked: a missing file reads as an empty vector, so callers must test the size
// or the parse result.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline const std::array<const char*, 4> kFonts = {"voltrane", "thin2", "volt2", "voledit"};
inline const std::array<const char*, 17> kSounds = {
    "take1", "take2", "take3", "level", "click", "vanish", "shot", "bounce", "ekill",
    "start", "lost", "finish", "click2", "box2", "option", "optionin", "jingle"};

}  // namespace data_test
