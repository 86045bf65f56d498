#include "tools/soak/session.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "apps/programs.h"
#include "platform/launch/launcher.h"

namespace soak {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The folder plays the game folder: its programs, data and settings are the
// build's (or levels of its own), the level.dat it saves is its own. The
// programs are hard links (copies on another file system), not a linked
// folder, so that a program started from here, which finds its game folder
// through the links that started it, takes this folder for its own.
void MakeFolder(const SessionSetup& s, const std::vector<level_file::Field>& ownLevels) {
  const fs::path game = fs::absolute(s.gameDir);
  fs::create_directories(s.folder / "ROUTINES");
  for (const fs::directory_entry& program : fs::directory_iterator(game / "ROUTINES")) {
    const fs::path link = s.folder / "ROUTINES" / program.path().filename();
    std::error_code error;
    fs::create_hard_link(program.path(), link, error);
    if (error) fs::copy_file(program.path(), link);
  }
  fs::create_symlink(game / "settings.cfg", s.folder / "settings.cfg");
  if (ownLevels.empty()) {
    fs::create_symlink(game / "DATA", s.folder / "DATA");
    return;
  }
  fs::create_directories(s.folder / "DATA" / "LEVELS");
  for (const fs::directory_entry& entry : fs::directory_iterator(game / "DATA"))
    if (entry.path().filename() != "LEVELS") fs::create_symlink(entry.path(), s.folder / "DATA" / entry.path().filename());
  for (size_t n = 1; n <= ownLevels.size(); ++n) {
    const std::vector<uint8_t> bytes = level_file::Encode(ownLevels[n - 1]);
    WriteAll(s.folder / "DATA" / "LEVELS" / ("vol" + std::to_string(n) + ".dat"),
             std::string(bytes.begin(), bytes.end()));
  }
}

bool IsGridCell(int i) {
  const int c = i % 13, r = i / 13;
  return c >= 1 && c <= level_file::kColumns && r >= 1 && r <= level_file::kRows;
}

// Levels of a few bricks, quick to clear, so that a game goes through all
// twenty to the final screen; now and then one of grey bricks only, which
// ends at once.
std::vector<level_file::Field> ShortLevels(Random& r) {
  std::vector<level_file::Field> levels(20);
  for (level_file::Field& field : levels) {
    // Low in the middle, where a ball launched from the paddle soon goes.
    const int bricks = r.Chance(0.1) ? 0 : r.Int(1, 4);
    for (int i = 0; i < bricks; ++i) field[level_file::CellIndex(r.Int(4, 9), r.Int(8, 16))] = static_cast<int16_t>(r.Int(1, 2));
    for (int i = r.Chance(0.3) ? r.Int(1, 4) : 0; i > 0; --i)
      field[level_file::CellIndex(r.Int(1, 12), r.Int(1, 12))] = 7;
  }
  return levels;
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
    if (IsGridCell(i)) {
      field[i] = static_cast<int16_t>(r.Chance(density) ? r.Int(1, 7) : 0);
    } else if (r.Chance(0.05)) {
      field[i] = static_cast<int16_t>(r.Int(-32768, 32767));
    }
  }
  return field;
}

struct RunPlan {
  int number = 1;
  std::string program;  // the first one
  std::string clock;
  uint32_t seed = 1;
  int endMs = 0;
  bool editor = false;
};

std::string ReplayCommand(const SessionSetup& s, const RunPlan& plan, bool hadLevelFile,
                          const std::string& script) {
  std::string prepare;
  if (plan.editor) {
    prepare = hadLevelFile ? "cp level-before-" + std::to_string(plan.number) + ".dat level.dat && "
                           : "rm -f level.dat && ";
  }
  return "cd '" + fs::absolute(s.folder).string() + "' && " + prepare +
         "VOLTRANE_HOST=headless VOLTRANE_SEED=" + std::to_string(plan.seed) +
         " VOLTRANE_CLOCK=" + plan.clock + " VOLTRANE_SCRIPT=" + script + " ROUTINES/" + plan.program;
}

// What the editor saved is what it showed as Escape went down; the elements
// outside the grid are those it loaded (or 0).
std::string CheckSavedLevel(const SessionSetup& s, const SoakRun& run, const level_file::Field& before) {
  const std::string bytes = ReadAll(s.folder / "level.dat");
  level_file::Field saved{};
  if (bytes.size() != level_file::kFileSize || !level_file::Decode(Bytes(bytes), saved))
    return "level.dat after the save holds " + std::to_string(bytes.size()) + " bytes, not a level";
  Grid shown{};
  if (!EditorGrid(*run.savedLook, shown)) return "the editor's last dump lacks its grid";
  const Grid grid = GridOf(saved);
  for (size_t i = 0; i < grid.size(); ++i) {
    if (grid[i] != shown[i])
      return "level.dat holds " + std::to_string(grid[i]) + " at " + CellName(i) +
             ", the editor showed " + std::to_string(shown[i]);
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

RunPlan PlanRun(Random& random, int number, bool editor, long leftMs) {
  RunPlan plan;
  plan.number = number;
  plan.editor = editor;
  plan.clock = RandomClock(random);
  plan.seed = static_cast<uint32_t>(random.Next());
  plan.program = editor ? "voledit" : number == 1 || random.Chance(0.5) ? "start" : "menu";
  // An editor run saves after 15 s to 4 minutes; the chain plays on to the end.
  const long length = editor ? std::min<long>(leftMs, random.Int(150, 2400) * 100L) : leftMs;
  plan.endMs = static_cast<int>((length + kChunkMs - 1) / kChunkMs * kChunkMs);
  return plan;
}

// Plays one run and notes in result what broke; the virtual milliseconds
// it lasted.
long PlayRun(SessionSetup& s, const RunPlan& plan, Random& random, std::ostream& dumps,
             SessionResult& result) {
  const std::string number = std::to_string(plan.number);
  level_file::Field before{};
  const fs::path levelPath = s.folder / "level.dat";
  const bool hadLevelFile = plan.editor && fs::exists(levelPath);
  if (hadLevelFile) {
    const std::string bytes = ReadAll(levelPath);
    WriteAll(s.folder / ("level-before-" + number + ".dat"), bytes);
    level_file::Decode(Bytes(bytes), before);
  }
  const std::string scriptName = "run-" + number + ".txt";
  WriteAll(s.folder / kReplayFile, ReplayCommand(s, plan, hadLevelFile, scriptName) + "\n");
  std::ofstream scriptFile(s.folder / scriptName);

  Tester tester = MakeTester(random.Next());
  tester.levelFileExists = hadLevelFile;
  SoakRun run;
  run.tester = &tester;
  run.checks = &s.checks;
  run.stats = &result.stats;
  run.scriptFile = &scriptFile;
  run.dumpsFile = &dumps;
  run.endMs = plan.endMs;
  run.levelFile = hadLevelFile ? &before : nullptr;

  kit::HeadlessOptions options;
  options.root = s.folder.string();
  options.clock = plan.clock;
  options.seed = plan.seed;
  options.logPath = (s.folder / ("log-" + number + ".txt")).string();
  SoakHost host(options, run);
  const int status = kit::RunPrograms(host, plan.program, plan.editor ? EditorPrograms() : ChainPrograms());
  host.Finish();
  ++result.stats.runs;

  if (!run.broken.empty()) {
    // The run up to the broken look, then that look's dump.
    const std::string replayName = "replay-" + number + ".txt";
    WriteAll(s.folder / replayName, run.script + "dump state.txt\nquit\n");
    char when[64];
    std::snprintf(when, sizeof when, " (%s, run %d at %.1f s)", run.program.c_str(), plan.number,
                  run.brokenMs / 1000.0);
    result.broken = run.broken.front() + when;
    for (size_t i = 1; i < run.broken.size(); ++i) result.broken += "; " + run.broken[i];
    result.replay = ReplayCommand(s, plan, hadLevelFile, replayName);
  } else if (const std::string end = CheckRunEnd(s, plan, run, status, host.Result().errorOut, before);
             !end.empty()) {
    result.broken = end + " (run " + number + ")";
    result.replay = ReplayCommand(s, plan, hadLevelFile, scriptName);
  } else if (run.savedLook) {
    ++result.stats.savesChecked;
  }
  return host.Milliseconds();
}

}  // namespace

SessionResult RunSession(SessionSetup s) {
  SessionResult result;
  Random random(s.seed);
  result.editor = random.Chance(1.0 / 8);
  // One game of the chain in four plays short levels.
  std::vector<level_file::Field> ownLevels;
  if (!result.editor && random.Chance(0.25)) ownLevels = ShortLevels(random);
  for (size_t n = 1; n <= ownLevels.size(); ++n) s.checks.levels[n] = GridOf(ownLevels[n - 1]);
  result.ownLevels = !ownLevels.empty();
  MakeFolder(s, ownLevels);
  std::ofstream dumps(s.folder / "dumps.txt");
  if (result.editor && random.Chance(0.8)) {
    const std::vector<uint8_t> bytes = level_file::Encode(RandomLevel(random));
    WriteAll(s.folder / "level.dat", std::string(bytes.begin(), bytes.end()));
  }
  const long totalMs = static_cast<long>(s.minutes * 60000);
  long usedMs = 0;
  for (int number = 1; usedMs < totalMs && result.broken.empty(); ++number) {
    const RunPlan plan = PlanRun(random, number, result.editor, totalMs - usedMs);
    usedMs += PlayRun(s, plan, random, dumps, result);
  }
  if (!result.broken.empty()) {
    WriteAll(s.folder / kReplayFile, result.replay + "\n");
    WriteAll(s.folder / kFailureFile, result.broken + "\nreplay: " + result.replay + "\n");
  }
  return result;
}

}  // namespace soak
