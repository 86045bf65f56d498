// Cost of one game frame with the ball in flight, against the floor of a
// frame: the two whole-layer copies every frame makes. Runs the game's own
// frame loop on the headless host (virtual time, so no frame waits for real).
//
//   game_bench [FRAMES] [GAME_DIR]   (GAME_DIR defaults to ../game beside the binary)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/level_file.h"
#include "game/game.h"
#include "platform/files/posix_game_files.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Indestructible bricks for the ball to bounce off, and one breakable brick
// boxed in by them so the level never ends.
level_file::Field BenchLevel() {
  level_file::Field field{};
  auto set = [&](int c, int r, int v) { field[level_file::CellIndex(c, r)] = static_cast<int16_t>(v); };
  set(1, 1, 1);
  set(2, 1, 7);
  set(1, 2, 7);
  set(2, 2, 7);
  for (int c = 4; c <= 12; c += 2) set(c, 3, 7);
  for (int c = 3; c <= 11; c += 2) set(c, 6, 7);
  for (int c = 1; c <= 12; c += 3) set(c, 10, 7);
  return field;
}

fs::path MakeFolder(const fs::path& built) {
  const fs::path root = fs::temp_directory_path() / "voltrane_game_bench";
  fs::remove_all(root);
  fs::copy(built, root, fs::copy_options::recursive);
  const auto bytes = level_file::Encode(BenchLevel());
  std::ofstream(root / "DATA" / "LEVELS" / "vol1.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return root;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

template <size_t N>
double Median(std::array<double, N> values) {
  std::sort(values.begin(), values.end());
  return values[N / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 100000;
  const fs::path built = argc > 2 ? fs::path(argv[2])
                                  : fs::absolute(argv[0]).parent_path().parent_path() / "game";
  if (!fs::exists(built / "DATA" / "voltrane.fnt")) {
    std::fprintf(stderr, "no game folder at %s\n", built.c_str());
    return 1;
  }
  const fs::path root = MakeFolder(built);

  kit::HeadlessHost host(kit::HeadlessOptions{});
  kit::PosixGameFiles files(root.string());
  kit::Kit kit(host, files);
  game::GameState g;
  kit.KitStart(10, 12, 0);
  kit.EnterGraphicsMode();
  kit.InstallFrameTimer(140);
  game::BuildGraphics(kit, g);
  kit.InstallKeyHandler();
  kit.SetMousePosition(80, 180);
  kit.SetMouseRange(6, 175, 168, 185);
  game::LoadLevel(kit, g);
  g.ballLaunched = 1;
  g.ballAngle = 250;

  // Frames and copies in turns, a block of each at a time, so that a burst
  // of other work on the machine costs one block of one, not the figure.
  constexpr int kBlocks = 21;
  const long blockFrames = std::max(1L, frames / kBlocks);
  const long blockCopies = blockFrames * 2;
  std::array<double, kBlocks> frameTimes{}, copyTimes{};
  kit::Layer a{}, b{}, c{};
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<uint8_t>(i * 7);
  long lost = 0, frame = 0;
  for (int block = 0; block < kBlocks; ++block) {
    const auto start = Clock::now();
    for (long i = 0; i < blockFrames; ++i, ++frame) {
      // A player who follows the ball, meeting it off-centre by a changing
      // amount so it leaves the paddle at varied angles.
      const int aim = static_cast<int>((frame / 700) % 21) - 10;
      kit.SetMousePosition(game::Round(g.ballX) - 13 + aim, 180);
      const int livesBefore = g.lives;
      game::FrameLoop(kit, g);
      if (g.lives != livesBefore) ++lost;
      if (g.ballLaunched == 0) g.ballLaunched = 1;
    }
    frameTimes[block] = SecondsSince(start) / static_cast<double>(blockFrames);

    // Two whole-layer copies, the floor of a frame.
    const auto copyStart = Clock::now();
    for (long i = 0; i < blockCopies; ++i) {
      a[i % a.size()] = static_cast<uint8_t>(i);
      std::memcpy(b.data(), a.data(), a.size());
      benchmark::ClobberMemory();
      std::memcpy(c.data(), b.data(), b.size());
      benchmark::DoNotOptimize(c.data());
      benchmark::ClobberMemory();
    }
    copyTimes[block] = SecondsSince(copyStart) / static_cast<double>(blockCopies);
  }
  const double frameSeconds = Median(frameTimes);
  const double copySeconds = Median(copyTimes);

  std::printf("frames %ld  lost balls %ld  score %d  ball (%.1f, %.1f)\n", frame, lost,
              static_cast<int>(g.score), g.ballX, g.ballY);
  std::printf("frame %.2f us  two layer copies %.2f us (medians of %d blocks)  ratio %.2f (target <= 3)\n",
              frameSeconds * 1e6, copySeconds * 1e6, kBlocks, frameSeconds / copySeconds);
  std::printf("check %d\n", c[12345]);
  fs::remove_all(root);
  return 0;
}
