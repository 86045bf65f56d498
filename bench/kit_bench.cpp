// Timing of the kit's per-frame drawing work against plain memcpy/memset of
// one layer, the floor the layer operations are held to.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host/null_host.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"

namespace {

// A kit with layers holding a picture with holes, as a composed frame has.
struct Bench {
  // Declared before kit, which is built from it: members are initialised in this order and
  // destroyed in reverse.
  kit::NullHost host;
  kit::Kit kit{host};
  std::vector<uint16_t> brick, paddle, ball;
  Bench() {
    kit::KitAccess::Draw(kit).Reset(10);
    for (int i = 0; i < kit::kLayerBytes; ++i) {
      // i * 7 is a multiple of 5 just when i is, so every fifth byte is a hole; i % 251 adds a few
      // more, at 251 for one.
      kit::KitAccess::MutableLayer(kit, 1)[i] =
          static_cast<uint8_t>((i * 7) % 5 == 0 ? 0 : i % 251);
      kit::KitAccess::MutableLayer(kit, 2)[i] = static_cast<uint8_t>(i % 13);
    }
    // Nested outlines, each a pixel further in and one colour up: b = 1 runs from (1, 1) to (14,
    // 6) in colour 2.
    for (int b = 0; b <= 4; ++b) kit.DrawBox(3, b, b, 15 - b, 7 - b, b + 1);
    brick.resize(kit::Kit::ImageSize(0, 0, 15, 7) + 1);
    kit.GetImage(3, 0, 0, 15, 7, brick);
    // Layer 3 is the drawing board for all three images. It is cleared after each grab so that
    // nothing of one image gets into the next.
    kit.ClearLayer(3);
    // The body spans columns 3 to 27, and the round ends, centred on columns 2 and 28, carry it
    // out to 0 and 30, inside the 32 columns grabbed.
    kit.FillBox(3, 3, 0, 27, 4, 36);
    kit.DrawEllipse(3, 2, 2, 2, 2, 36);
    kit.DrawEllipse(3, 28, 2, 2, 2, 36);
    kit.FloodFill(3, 2, 2, 36);
    kit.FloodFill(3, 28, 2, 36);
    paddle.resize(kit::Kit::ImageSize(0, 0, 31, 4) + 1);
    kit.GetImage(3, 0, 0, 31, 4, paddle);
    kit.ClearLayer(3);
    kit.DrawEllipse(3, 2, 2, 2, 2, 37);
    kit.FloodFill(3, 3, 3, 37);
    ball.resize(kit::Kit::ImageSize(0, 0, 4, 4) + 1);
    kit.GetImage(3, 0, 0, 4, 4, ball);
    kit.ClearLayer(3);
    // A collision layer: walls and nothing under the ball's path.
    kit.DrawBox(4, 0, 0, 319, 199, 39);
    // The fill starts at (3, 3), between this outline and the outer one, so it makes a thick wall
    // and leaves the inside empty.
    kit.DrawBox(4, 5, 5, 199, 190, 39);
    kit.FloodFill(4, 3, 3, 39);
    kit.SetCollisionMode(1);
  }
};

void BM_Memcpy64000(benchmark::State& state) {
  // Both vectors are written when they are built, so the first touch of their pages falls outside
  // the timed loop.
  std::vector<uint8_t> a(kit::kLayerBytes, 1), b(kit::kLayerBytes);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    // Lets the buffer's address escape; without it the clobber below need not cover b, and the
    // copy could be removed.
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kit::kLayerBytes);
}
BENCHMARK(BM_Memcpy64000);

void BM_Memset64000(benchmark::State& state) {
  std::vector<uint8_t> b(kit::kLayerBytes);
  for (auto _ : state) {
    std::memset(b.data(), 0, b.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kit::kLayerBytes);
}
BENCHMARK(BM_Memset64000);

void BM_CopyLayer(benchmark::State& state) {
  // Built outside the loop, so drawing the pictures is not timed.
  Bench b;
  for (auto _ : state) {
    // Bench draws nothing on layer 5, so it serves as the target without disturbing the source
    // pictures.
    b.kit.CopyLayer(1, 5);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kit::kLayerBytes);
}
BENCHMARK(BM_CopyLayer);

void BM_CopyLayerTransparent(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.kit.CopyLayerTransparent(1, 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kit::kLayerBytes);
}
BENCHMARK(BM_CopyLayerTransparent);

void BM_ClearLayer(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.kit.ClearLayer(5);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kit::kLayerBytes);
}
BENCHMARK(BM_ClearLayer);

void BM_PutImageBrick16x8(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.kit.PutImage(5, 100, 50, b.brick);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutImageBrick16x8);

void BM_PutImagePaddle32x5(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.kit.PutImage(5, 80, 180, b.paddle);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PutImagePaddle32x5);

void BM_ImageHitsLayerBall(benchmark::State& state) {
  Bench b;
  // The 5 by 5 ball covers (95, 175) to (99, 179), clear of the walls, so no hit can end the test
  // early.
  for (auto _ : state) benchmark::DoNotOptimize(b.kit.ImageHitsLayer(4, 95, 175, b.ball));
}
BENCHMARK(BM_ImageHitsLayerBall);

// The ball covers (77, 177) to (81, 181) and the paddle starts at (80, 180), so they share only 2
// by 2 pixels.
void BM_ImagesCollidePixelExact(benchmark::State& state) {
  Bench b;
  // The ball over the paddle's empty corner: the whole overlap is scanned.
  for (auto _ : state)
    benchmark::DoNotOptimize(b.kit.ImagesCollide(80, 180, b.paddle, 77, 177, b.ball));
}
BENCHMARK(BM_ImagesCollidePixelExact);

void BM_DrawText10(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.kit.DrawText(5, "Score 1234", 210, 20, 43, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawText10);

}  // namespace

BENCHMARK_MAIN();
