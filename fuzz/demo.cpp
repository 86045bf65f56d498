// A demo file, read as VOLTRANE_REPLAY reads it and played back to the real
// programs on the headless host, their sound included, as a player's replay
// runs. Whatever the demo says, the replay ends (at its end, diverged, or at
// the fatal message its answers lead to) at a cost that follows its records,
// not the times they name (run-fuzz gives this target a short -timeout), and
// what it puts on standard error and in the log is plain text.
#include <string>
#include <string_view>
#include <vector>

#include "apps/programs.h"
#include "fuzz/entries.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/replay_host.h"

namespace fuzz {

namespace {

// Every program of the game: a demo starts with whichever it names.
std::span<const kit::ProgramEntry> EveryProgram() {
  static const std::vector<kit::ProgramEntry> every = [] {
    std::vector<kit::ProgramEntry> all;
    for (const auto& programs : {ChainPrograms(), EditorPrograms()})
      all.insert(all.end(), programs.begin(), programs.end());
    return all;
  }();
  return every;
}

// Nothing a terminal takes as a command: no control byte but the line end.
bool PlainText(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F) return false;
  return true;
}

}  // namespace

void Demo(Input input) {
  std::string text(reinterpret_cast<const char*>(input.data()), input.size());
  kit::Demo demo;
  std::string error;
  if (!kit::ReadDemo(std::move(text), demo, error)) {
    Require(error.starts_with("demo line "), "demo", "a refused demo names its line");
    Require(PlainText(error), "demo", "a refused demo's reason is plain text");
    return;
  }
  kit::HeadlessOptions options;
  options.root = FUZZ_GAME_DIR;
  kit::HeadlessHost host(options);
  kit::DemoOptions replay;
  replay.replay = &demo;
  const int status = kit::RunDemoChain(host, "start", EveryProgram(), replay);
  host.Finish();
  Require(status == 0 || status == 1 || status == kit::kDivergedStatus, "demo",
          "a replay ends with the demo (0), at a fatal message (1) or diverged (3)");
  const kit::HeadlessResult& result = host.Result();
  Require(PlainText(result.errorOut), "demo", "standard error is plain text");
  for (const std::string& line : result.log)
    Require(PlainText(line), "demo", "the log is plain text");
}

}  // namespace fuzz
