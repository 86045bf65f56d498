// Many soak games at once, each in a child process of its own, so that a
// crash, a sanitizer's abort or a hang of one game is caught and reported
// here while the others play on.
#pragma once

#include <cstdint>
#include <filesystem>

namespace soak {

struct PoolSetup {
  int games = 3000;
  double minutes = 20;  // virtual minutes per game
  int jobs = 1;         // games at once
  uint64_t firstSeed = 1;  // game i plays seed firstSeed + i
  std::filesystem::path gameDir;
  std::filesystem::path outDir;  // game-SEED folders; only failures stay
  double timeoutSeconds = 600;   // wall time a game may take
};

// Plays them all and prints every failure as it comes and a summary at the
// end. 0 when nothing broke.
int RunPool(const PoolSetup& setup);

}  // namespace soak
