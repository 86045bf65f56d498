// The headless host's cost per frame: a run of 10,000 frame ticks of a
// program that copies two layers per tick, against the two copies alone.
#include <benchmark/benchmark.h>

#include "platform/hosts/headless/headless.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"

namespace {

// Both benchmarks do this many pairs of copies per iteration, so their times compare directly.
constexpr int kTicks = 10000;

void CopyFrames(kit::Kit& kit) {
  kit.KitStart(3, 1, 0);
  kit.FillBox(1, 10, 10, 300, 190, 7);
  kit.InstallFrameTimer(140);
  for (int i = 0; i < kTicks; ++i) {
    // The same two copies as in BM_TwoLayerCopies; what BM_HeadlessRun takes beyond them is the
    // tick wait, the launch and the setup above, which is timed here but not there.
    kit.CopyLayer(1, 2);
    kit.CopyLayer(2, 0);
    kit.WaitFrameTick();
  }
  kit.KitStop();
}

const kit::ProgramEntry kPrograms[] = {{"copies", CopyFrames}};

void BM_TwoLayerCopies(benchmark::State& state) {
  kit::HeadlessHost host(kit::HeadlessOptions{});
  kit::Kit kit(host);
  kit.KitStart(3, 1, 0);
  kit.FillBox(1, 10, 10, 300, 190, 7);
  for (auto _ : state) {
    for (int i = 0; i < kTicks; ++i) {
      kit.CopyLayer(1, 2);
      kit.CopyLayer(2, 0);
      // Makes the compiler treat memory as read, so it cannot drop copies whose result nobody
      // uses.
      benchmark::ClobberMemory();
    }
  }
}
BENCHMARK(BM_TwoLayerCopies)->Unit(benchmark::kMillisecond);

void BM_HeadlessRun(benchmark::State& state) {
  kit::HeadlessOptions options;
  // 10,000 ticks at 140 a second come to about 71 s, well within these 1000 s.
  options.script = "wait 1000s";
  for (auto _ : state) {
    const kit::HeadlessResult result = kit::RunHeadless("copies", kPrograms, options);
    if (result.status != 0) state.SkipWithError("the run failed");
  }
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
