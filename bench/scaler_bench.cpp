// The window's whole redraw (a new palette: every pixel through the colours,
// each row widened once, the repeated rows copied) against a bare copy of as
// many bytes: the memory traffic of the window it should come close to.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/host/screen_scaler.h"
#include "platform/types.h"

namespace {

struct Window {
  int w, h;
};
constexpr Window kWindows[] = {{640, 480}, {960, 720}, {1600, 1200}, {1024, 768}};

void BM_ScaleWholePicture(benchmark::State& state) {
  const Window window = kWindows[state.range(0)];
  std::vector<uint8_t> picture(kit::kLayerBytes);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7 + i / 320);
  std::array<uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) colours[i] = 0x010203u * static_cast<uint32_t>(i);
  std::vector<uint32_t> target(static_cast<size_t>(window.w) * window.h);
  kit::Scaler scaler;
  std::array<kit::ScreenRect, kit::kScreenHeight> bands{};
  for (auto _ : state) {
    scaler.Draw(picture.data(), kit::kScreenWidth, kit::kScreenHeight, colours, target.data(),
                window.w, {0, 0, window.w, window.h}, nullptr, bands);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(target.size() * 4));
  state.SetLabel(std::to_string(window.w) + "x" + std::to_string(window.h));
}
BENCHMARK(BM_ScaleWholePicture)->DenseRange(0, 3);

void BM_CopyWindowBytes(benchmark::State& state) {
  const Window window = kWindows[state.range(0)];
  std::vector<uint32_t> from(static_cast<size_t>(window.w) * window.h, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * 4));
  state.SetLabel(std::to_string(window.w) + "x" + std::to_string(window.h));
}
BENCHMARK(BM_CopyWindowBytes)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
