/*
 * Runs the game's programs for tests in two ways: inside the test process on a headless host over
 * a scratch game folder, or as a built program in its own process. Recording and replaying
 * in-process share one path, which builds host, files and recorder anew for each run and gathers
 * the results, sound and demo text into one value. Two such values can then be compared, and the
 * first difference found is returned as text.
 */
#include "tests/demo/demo_runs.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "apps/programs.h"
#include "platform/files/posix_game_files.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/demo_file_sink.h"
#include "tests/host/program_run.h"

namespace demo_test {

namespace fs = std::filesystem;
using program_run::ReadText;

namespace {

// An unset variable gives an empty path; the check is needed because a path cannot be built from a
// null pointer.
fs::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? fs::path(value) : fs::path();
}

std::span<const kit::ProgramEntry> ProgramsFor(std::string_view first) {
  return first == "voledit" ? EditorPrograms() : ChainPrograms();
}

DemoRun RunOn(const ScratchGame& game, std::string_view first, const std::string& script,
              const kit::Demo* replay, bool record) {
  const fs::path audio = game.Path("run.wav"), demoFile = game.Path("run.demo");
  kit::HeadlessOptions options;
  options.script = script;
  options.audioPath = audio.string();
  kit::HeadlessHost host(options);
  // In a replay the script does not end the run: it may be empty, as it is by default in Replay,
  // while the demo still has records to play.
  host.SetEndWithScript(replay == nullptr);
  kit::PosixGameFiles files(
      kit::GameFolders{game.Root().string(), "", "", {game.Path("kept").string()}});
  kit::DemoFileSink recordFile;
  kit::DemoOptions demo;
  demo.replay = replay;
  std::string error;
  if (record && recordFile.Open(demoFile.string(), error)) demo.record = &recordFile;
  DemoRun run;
  const int status = kit::RunDemoChain(host, files, first, ProgramsFor(first), demo);
  host.Finish();
  run.result = std::move(host.Result());
  // Set after the move, which would otherwise overwrite it.
  run.result.status = status;
  run.audio = ReadText(audio);
  if (record) run.demo = ReadText(demoFile);
  // Every run in a game folder uses these two names, so they are removed before the next one.
  fs::remove(audio);
  fs::remove(demoFile);
  return run;
}

}  // namespace

fs::path BuiltGame() { return EnvPath("VOLTRANE_TEST_GAME_DIR"); }

// The process id keeps parallel test processes apart: process 41 with name "a" gets
// voltrane_demo_41_a. Within one process names must differ, since a second folder of the same name
// empties the first.
WorkFolder::WorkFolder(std::string_view name)
    : path_(fs::temp_directory_path() /
            ("voltrane_demo_" + std::to_string(getpid()) + "_" + std::string(name))) {
  fs::remove_all(path_);
  fs::create_directories(path_);
}

WorkFolder::~WorkFolder() {
  // With an error code a failed removal does not throw, which in a destructor would end the
  // process.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

ScratchGame::ScratchGame(std::string_view name) : folder_(name) {
  const fs::path built = BuiltGame();
  fs::create_directories(Path("ROUTINES"));
  fs::copy(built / "DATA", Path("DATA"), fs::copy_options::recursive);
  fs::copy_file(built / "settings.cfg", Path("settings.cfg"));
  // Opening the temporary stream creates an empty file, closed again at once.
  for (std::string_view program : ProgramNames())
    std::ofstream(Path("ROUTINES") / program);
}

DemoRun Play(const ScratchGame& game, std::string_view first, const std::string& script,
             bool record) {
  return RunOn(game, first, script, nullptr, record);
}

DemoRun Replay(const ScratchGame& game, std::string_view first, const std::string& demo,
               const std::string& script) {
  kit::Demo read;
  std::string error;
  // A refused demo never reaches a host, so only status and error text are filled.
  if (!kit::ReadDemo(demo, read, error)) {
    DemoRun refused;
    refused.result.status = 2;
    refused.result.errorOut = error;
    return refused;
  }
  return RunOn(game, first, script, &read, false);
}

HeadlessReplay ReplayHeadless(const fs::path& game, const fs::path& demo, const fs::path& work) {
  const fs::path dump = work / "headless.txt";
  HeadlessReplay replay;
  replay.run =
      program_run::Execute({(game / "ROUTINES" / "voltrane").string()},
                           program_run::Environment({{"VOLTRANE_HOST", "headless"},
                                                     {"VOLTRANE_REPLAY", demo.string()},
                                                     {"VOLTRANE_DUMP_AT_EXIT", dump.string()},
                                                     {"DISPLAY", ""}}),
                           game, work);
  replay.finalDump = ReadText(dump);
  return replay;
}

std::string GoldenScript(std::string_view name) {
  return ReadText(EnvPath("VOLTRANE_SOURCE_DIR") / "tests/golden/scripts" / name);
}

std::string Difference(const DemoRun& a, const DemoRun& b) {
  const kit::HeadlessResult &x = a.result, &y = b.result;
  if (x.status != y.status)
    return "status " + std::to_string(x.status) + " and " + std::to_string(y.status);
  for (size_t i = 0; i < std::max(x.log.size(), y.log.size()); ++i) {
    const std::string none = "(none)";
    const std::string& p = i < x.log.size() ? x.log[i] : none;
    const std::string& q = i < y.log.size() ? y.log[i] : none;
    if (p != q) return "log line " + std::to_string(i + 1) + ": '" + p + "' and '" + q + "'";
  }
  if (x.dumps != y.dumps) return "the dumps";
  // With equal counts, looking up the first run's shots in the second is enough to find an extra
  // one on either side.
  if (x.shots.size() != y.shots.size()) return "the number of shots";
  for (const auto& [file, shot] : x.shots) {
    const auto other = y.shots.find(file);
    if (other == y.shots.end() || other->second.pixels != shot.pixels ||
        other->second.palette != shot.palette)
      return "shot " + file;
  }
  if (x.textOut != y.textOut) return "standard output";
  if (x.errorOut != y.errorOut) return "standard error: '" + x.errorOut + "' and '" + y.errorOut + "'";
  // The demo text is left out, as only a recording run fills it.
  if (a.audio != b.audio) return "the sound";
  return "";
}

}  // namespace demo_test
