/*
 * Runs a chain of programs on a stack of hosts: the given host at the bottom, a recorder or a
 * replayer over it, and the state dumper outermost. Each wrapper is handed the one below it, and
 * RunPrograms is given only the top. For a replay the first program is looked up in the demo, and
 * a divergence decides the status returned.
 */
#include "platform/hosts/replay/demo_chain.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/exit_dump_host.h"
#include "platform/hosts/replay/recording_host.h"
#include "platform/hosts/replay/replay_host.h"

namespace kit {

namespace {

std::string PaceReport(int64_t frames, double seconds) {
  char line[128];
  // With no frames the average is given as 0 rather than divided by zero. 600 frames in 1.5 s give
  // 2500.00 us per frame.
  std::snprintf(line, sizeof line, "replay: %lld frames in %.3f s, %.2f us per frame\n",
                static_cast<long long>(frames), seconds,
                frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0);
  return line;
}

// A replay starts where its demo starts, whichever program of the chain was
// named to start it.
std::string FirstProgram(std::string_view given, std::span<const ProgramEntry> programs,
                         const Demo& demo) {
  DemoRecord first;
  std::string reason;
  // Falls back to the given name when the demo has no records, opens with another kind, or names a
  // program missing from the table.
  if (demo.size() > 0 && ParseRecord(demo.Record(0), first, reason) &&
      first.kind == DemoKind::kProgram) {
    for (const ProgramEntry& entry : programs)
      if (entry.name == first.name) return first.name;
  }
  return std::string(given);
}

}  // namespace

int RunDemoChain(Host& host, std::string_view firstProgram, std::span<const ProgramEntry> programs,
                 const DemoOptions& options) {
  std::unique_ptr<RecordingHost> recorder;
  std::unique_ptr<ReplayHost> replayer;
  Host* top = &host;
  // Recording is tested first: with both options set, no replayer is made.
  if (options.recordFd >= 0) {
    recorder = std::make_unique<RecordingHost>(host, options.recordFd);
    top = recorder.get();
  } else if (options.replay != nullptr) {
    replayer = std::make_unique<ReplayHost>(host, *options.replay, options.followTimes);
    top = replayer.get();
  }
  // Declared after the wrappers it may sit on, so it is destroyed before them.
  std::unique_ptr<ExitDumpHost> dumper;
  if (!options.dumpAtExit.empty()) {
    dumper = std::make_unique<ExitDumpHost>(*top, options.dumpAtExit);
    top = dumper.get();
  }
  const std::string first = options.replay != nullptr
                                ? FirstProgram(firstProgram, programs, *options.replay)
                                : std::string(firstProgram);
  const auto start = std::chrono::steady_clock::now();
  const int status = RunPrograms(*top, first, programs);
  if (replayer == nullptr) return status;
  if (options.paceReport) {
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    host.WriteError(PaceReport(replayer->FramesShown(), took.count()));
  }
  // A divergence hides the programs' own status.
  return replayer->Diverged() ? kDivergedStatus : status;
}

}  // namespace kit
