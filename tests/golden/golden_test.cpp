// The real programs on the headless host, through fixed scripts (clock
// 12:00:00, seed 1), compared line by line with what they produced when the
// expected files were recorded: every log line, text, dump and written file,
// and every shot and second of mixed sound by its hash.
//
// Expected files: tests/golden/expected/NAME.txt; scripts: tests/golden/scripts/.
// A run that differs leaves build/golden/NAME/ with actual.txt, the shots as
// PNGs and the sound as WAV. To record the files afresh, from a build of the
// code whose output is the reference:
//
//   VOLTRANE_GOLDEN_UPDATE=1 ctest --preset default -R Golden
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "apps/programs.h"
#include "platform/formats/png_writer.h"
#include "tests/golden/transcript.h"

namespace golden {
namespace {

namespace fs = std::filesystem;

struct ScriptedRun {
  const char* program;  // the first program
  const char* script;   // in tests/golden/scripts
};

struct Scenario {
  const char* name;
  std::vector<ScriptedRun> runs;  // one after the other, in the same game folder
};

const Scenario kScenarios[] = {
    // The logo animation, the prompt, a key and the fade into the menu.
    {"intro", {{"start", "intro.txt"}}},
    // Hover and clicks, both instruction pages, a miss, the credits, INTRO
    // and back, NEW GAME and back, QUIT.
    {"menu", {{"menu", "menu.txt"}}},
    // A minute on the shipped levels: capsules of most kinds caught, laser,
    // multiball, barrier, two balls lost, a pause and a level change.
    {"play", {{"voltrane", "play.txt"}}},
    // Every ball lost, GAME OVER and the hand-over to the menu.
    {"game_over", {{"voltrane", "game_over.txt"}}},
    // No level.dat to load; a new level through grid and palette; that level
    // loaded, changed and saved again.
    {"editor",
     {{"voledit", "editor_no_file.txt"},
      {"voledit", "editor_new.txt"},
      {"voledit", "editor_load.txt"}}},
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

fs::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? fs::path(value) : fs::path();
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game folder of the scenario's own: the built DATA and settings, and
// stand-ins in ROUTINES (a hand-over only asks whether the program exists).
fs::path MakeGameFolder(const std::string& name) {
  const fs::path built = EnvPath("VOLTRANE_TEST_GAME_DIR");
  const fs::path root =
      fs::temp_directory_path() / ("voltrane_golden_" + std::to_string(getpid()) + "_" + name);
  fs::remove_all(root);
  fs::create_directories(root / "ROUTINES");
  fs::copy(built / "DATA", root / "DATA", fs::copy_options::recursive);
  fs::copy_file(built / "settings.cfg", root / "settings.cfg");
  for (std::string_view program : ProgramNames()) {
    std::ofstream(root / "ROUTINES" / program);
  }
  return root;
}

std::span<const kit::ProgramEntry> ProgramsFor(std::string_view first) {
  return first == "voledit" ? EditorPrograms() : ChainPrograms();
}

// What to look at for the line that differs.
std::string Hint(const std::string& line, const fs::path& out) {
  if (line.rfind("shot ", 0) == 0) {
    const std::string file = line.substr(5, line.find(' ', 5) - 5);
    return "\nthis run's picture: " + (out / file).string();
  }
  if (line.rfind("sound ", 0) == 0) return "\nthis run's sound: " + out.string() + "/run*.wav";
  return "";
}

class Golden : public testing::TestWithParam<Scenario> {};

TEST_P(Golden, RunsAsRecorded) {
  const Scenario& scenario = GetParam();
  const fs::path source = EnvPath("VOLTRANE_SOURCE_DIR");
  const fs::path binary = EnvPath("VOLTRANE_BINARY_DIR");
  ASSERT_FALSE(source.empty() || binary.empty() || EnvPath("VOLTRANE_TEST_GAME_DIR").empty())
      << "run through ctest, which sets the VOLTRANE_*_DIR variables";
  const fs::path out = binary / "golden" / scenario.name;
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path root = MakeGameFolder(scenario.name);

  std::vector<std::string> actual;
  std::vector<kit::HeadlessResult> results;
  for (size_t i = 0; i < scenario.runs.size(); ++i) {
    const ScriptedRun& run = scenario.runs[i];
    kit::HeadlessOptions options;
    options.root = root.string();
    options.script = ReadText(source / "tests/golden/scripts" / run.script);
    ASSERT_FALSE(options.script.empty()) << "no script " << run.script;
    options.clock = "12:00:00";
    options.seed = 1;
    options.audioPath = (out / ("run" + std::to_string(i + 1) + ".wav")).string();
    const FolderState before = ReadFolderState(root);
    results.push_back(kit::RunHeadless(run.program, ProgramsFor(run.program), options));
    actual.push_back(std::string("== run ") + run.program + " " + run.script);
    DescribeRun(results.back(), options.audioPath, before, ReadFolderState(root), actual);
  }
  fs::remove_all(root);
  // The game folder's place differs from run to run; messages that name a
  // file show it as <game>.
  for (std::string& text : actual) {
    for (size_t at = text.find(root.string()); at != std::string::npos;
         at = text.find(root.string(), at))
      text.replace(at, root.string().size(), "<game>");
  }

  const fs::path expectedPath = source / "tests/golden/expected" / (std::string(scenario.name) + ".txt");
  if (!EnvPath("VOLTRANE_GOLDEN_UPDATE").empty()) {
    WriteLines(expectedPath, actual);
    GTEST_SKIP() << "recorded " << expectedPath;
  }
  const std::vector<std::string> expected = ReadLines(expectedPath);
  const size_t line = FirstDifference(expected, actual);
  if (line == 0) return;

  WriteLines(out / "actual.txt", actual);
  for (const kit::HeadlessResult& result : results) {
    for (const auto& [file, shot] : result.shots) kit::WritePng((out / file).string(), shot.pixels, shot.palette);
  }
  const auto at = [line](const std::vector<std::string>& lines) {
    return line <= lines.size() ? lines[line - 1] : std::string("(no more lines)");
  };
  ADD_FAILURE() << scenario.name << " differs from " << expectedPath.string() << " at line " << line
                << "\n  expected: " << at(expected) << "\n  actual:   " << at(actual)
                << "\nthis run: " << (out / "actual.txt").string() << Hint(at(actual), out);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Golden, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace golden
