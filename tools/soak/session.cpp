#include "tools/soak/session.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "apps/programs.h"
#include "platform/launcher.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

constexpr int kLevelFileBytes = level_file::kFileSize;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The folder plays the game folder: its programs, data and settings are the
// build's, the level.dat it saves is its own.
void MakeFolder(const SessionSetup& s) {
  fs::create_directories(s.folder);
  const fs::path game = fs::absolute(s.gameDir);
  for (const char* name : {"DATA", "ROUTINES", "settings.cfg"}) {
    fs::remove(s.folder / name);
    fs::create_symlink(game / name, s.folder / name);
  }
}

// Mostly any time of day; one run in ten starts shortly before midnight, so
// that the clock wraps while it plays.
std::string RandomClock(Random& r) {
  const int seconds = r.Chance(0.1) ? 86400 - r.Int(1, 1800) : r.Int(0, 86399);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// A level.dat to start editing from: bricks of every kind, and values in
// the elements outside the grid, which the editor must keep.
level_file::Field RandomLevel(Random& r) {
  level_file::Field field{};
  const double density = r.Uniform();
  for (int i = 0; i < level_file::kFieldSize; ++i) {
    const bool cell = i % 13 != 0 && i >= 14 && i <= level_file::CellIndex(12, 16);
    if (cell) {
      field[i] = static_cast<int16_t>(r.Chance(density) ? r.Int(1, 7) : 0);
    } else if (r.Chance(0.05)) {
      field[i] = static_cast<int16_t>(r.Int(-32768, 32767));
    }
  }
  return field;
}

bool IsGridCell(int i) {
  const int c = i % 13, r = i / 13;
  return c >= 1 && c <= level_file::kColumns && r >= 1 && r <= level_file::kRows;
}

struct RunPlan {
  int number = 1;
  std::string program;  // the first one
  std::string clock;
  uint32_t seed = 1;
  int endMs = 0;
  bool editor = false;
  bool hadLevelFile = false;
};

std::string ReplayCommand(const SessionSetup& s, const RunPlan& plan, const std::string& script) {
  std::string prepare;
  if (plan.editor) {
    prepare = plan.hadLevelFile ? "cp level-before-" + std::to_string(plan.number) + ".dat level.dat && "
                                : "rm -f level.dat && ";
  }
  return "cd " + fs::absolute(s.folder).string() + " && " + prepare +
         "VOLTRANE_HOST=headless VOLTRANE_SEED=" + std::to_string(plan.seed) +
         " VOLTRANE_CLOCK=" + plan.clock + " VOLTRANE_SCRIPT=" + script + " ROUTINES/" + plan.program;
}

// What the editor saved is what it showed as Escape went down; the elements
// outside the grid are those it loaded (or 0).
std::string CheckSavedLevel(const SessionSetup& s, const SoakRun& run, const level_file::Field& before) {
  const std::string bytes = ReadAll(s.folder / "level.dat");
  level_file::Field saved{};
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (bytes.size() != kLevelFileBytes || !level_file::Decode(data, saved))
    return "level.dat after the save holds " + std::to_string(bytes.size()) + " bytes, not a level";
  Grid shown{};
  if (!EditorGrid(*run.savedLook, shown)) return "the editor's last dump lacks its grid";
  const Grid grid = GridOf(saved);
  for (size_t i = 0; i < grid.size(); ++i) {
    if (grid[i] != shown[i])
      return "level.dat holds " + std::to_string(grid[i]) + " at column " + std::to_string(i % 12 + 1) +
             " row " + std::to_string(i / 12 + 1) + ", the editor showed " + std::to_string(shown[i]);
  }
  for (int i = 0; i < level_file::kFieldSize; ++i) {
    const int kept = run.tester->loadAnswered ? before[i] : 0;
    if (!IsGridCell(i) && saved[i] != kept)
      return "level.dat element " + std::to_string(i) + " is " + std::to_string(saved[i]) +
             " instead of " + std::to_string(kept);
  }
  return {};
}

// What broke in a finished run, or an empty string.
std::string CheckRunEnd(const SessionSetup& s, const RunPlan& plan, const SoakRun& run, int status,
                        const std::string& errors, const level_file::Field& before) {
  if (status != 0) {
    std::string reason = errors.substr(0, errors.find('\n'));
    return "the run ended with status " + std::to_string(status) + (reason.empty() ? "" : ": " + reason);
  }
  if (!plan.editor) {
    // Only the menu ends the chain (QUIT or Escape).
    if (!run.quit && run.program != "menu") return "the chain ended in " + run.program;
    return {};
  }
  if (run.tester->editorPhase != EditorPhase::kLeaving) {
    if (!run.quit) return "the editor ended before Escape";
    return {};
  }
  if (run.quit) return "the editor did not end after Escape";
  return CheckSavedLevel(s, run, before);
}

}  // namespace

SessionResult RunSession(SessionSetup s) {
  SessionResult result;
  MakeFolder(s);
  Random random(s.seed);
  const bool editor = random.Chance(1.0 / 8);
  result.editor = editor;
  std::ofstream dumps(s.folder / "dumps.txt");
  if (editor && random.Chance(0.8)) {
    const std::vector<uint8_t> bytes = level_file::Encode(RandomLevel(random));
    WriteAll(s.folder / "level.dat", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  const long totalMs = static_cast<long>(s.minutes * 60000);
  long usedMs = 0;
  for (int number = 1; usedMs < totalMs && result.broken.empty(); ++number) {
    RunPlan plan;
    plan.number = number;
    plan.editor = editor;
    plan.clock = RandomClock(random);
    plan.seed = static_cast<uint32_t>(random.Next());
    plan.program = editor ? "voledit" : number == 1 || random.Chance(0.5) ? "start" : "menu";
    const long left = totalMs - usedMs;
    const long length = editor ? std::min<long>(left, random.Int(150, 2400) * 100L) : left;
    plan.endMs = static_cast<int>((length + kChunkMs - 1) / kChunkMs * kChunkMs);

    level_file::Field before{};
    const fs::path levelPath = s.folder / "level.dat";
    plan.hadLevelFile = editor && fs::exists(levelPath);
    if (plan.hadLevelFile) {
      const std::string bytes = ReadAll(levelPath);
      WriteAll(s.folder / ("level-before-" + std::to_string(number) + ".dat"), bytes);
      level_file::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), before);
    }

    const std::string scriptName = "run-" + std::to_string(number) + ".txt";
    WriteAll(s.folder / kReplayFile, ReplayCommand(s, plan, scriptName) + "\n");
    std::ofstream scriptFile(s.folder / scriptName);
    Tester tester = MakeTester(random.Next());
    tester.levelFileExists = plan.hadLevelFile;
    SoakRun run;
    run.tester = &tester;
    run.checks = &s.checks;
    run.stats = &result.stats;
    run.scriptFile = &scriptFile;
    run.dumpsFile = &dumps;
    run.endMs = plan.endMs;
    run.levelFile = plan.hadLevelFile ? &before : nullptr;

    kit::HeadlessOptions options;
    options.root = s.folder.string();
    options.clock = plan.clock;
    options.seed = plan.seed;
    options.logPath = (s.folder / ("log-" + std::to_string(number) + ".txt")).string();
    SoakHost host(options, run);
    const int status =
        kit::RunPrograms(host, plan.program, editor ? EditorPrograms() : ChainPrograms());
    host.Finish();
    ++result.stats.runs;
    usedMs += host.Milliseconds();

    if (!run.broken.empty()) {
      const std::string replayName = "replay-" + std::to_string(number) + ".txt";
      // The run up to the broken look, then that look's dump.
      WriteAll(s.folder / replayName, run.script + "dump state.txt\nquit\n");
      char when[64];
      std::snprintf(when, sizeof when, " (%s, run %d at %.1f s)", run.program.c_str(), number,
                    run.brokenMs / 1000.0);
      result.broken = run.broken.front() + when;
      for (size_t i = 1; i < run.broken.size(); ++i) result.broken += "; " + run.broken[i];
      result.replay = ReplayCommand(s, plan, replayName);
    } else if (std::string end = CheckRunEnd(s, plan, run, status, host.Result().errorOut, before); !end.empty()) {
      result.broken = end + " (run " + std::to_string(number) + ")";
      result.replay = ReplayCommand(s, plan, scriptName);
    } else if (editor && run.savedLook) {
      ++result.stats.savesChecked;
    }
  }
  if (!result.broken.empty()) {
    WriteAll(s.folder / kReplayFile, result.replay + "\n");
    WriteAll(s.folder / kFailureFile, result.broken + "\nreplay: " + result.replay + "\n");
  }
  return result;
}

}  // namespace soak
