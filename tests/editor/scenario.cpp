/*
 * Gives each test a private game folder on disk, runs programs against it without a window, and
 * picks the run's log apart. A GameFolder fills its directory when built and removes it when
 * destroyed, so files a run leaves there must be read while the object lives. The run methods pass
 * that directory as the root and hand back a result, which the free functions below search line by
 * line.
 */
#include "scenario.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "apps/programs.h"

namespace fs = std::filesystem;

namespace editor_test {
namespace {

fs::path SourceGameDir() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir ? fs::path(dir) : fs::path();
}

fs::path FreshDir() {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart, the counter the folders within
  // one process.
  const fs::path dir = fs::temp_directory_path() /
                       ("voledit_test_" + std::to_string(::getpid()) + "_" +
                        std::to_string(counter++));
  // An ended process may have had the same id and left its folder behind.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

GameFolder::GameFolder() : root_(FreshDir()) {
  const fs::path source = SourceGameDir();
  // With the variable unset or DATA absent the copy is skipped, and the folder still gets its
  // ROUTINES.
  if (!source.empty() && fs::exists(source / "DATA")) {
    fs::copy(source / "DATA", root_ / "DATA", fs::copy_options::recursive);
  }
  if (!source.empty() && fs::exists(source / "settings.cfg")) {
    fs::copy(source / "settings.cfg", root_ / "settings.cfg");
  }
  fs::create_directories(root_ / "ROUTINES");
  for (std::string_view name : ProgramNames()) {
    std::ofstream(root_ / "ROUTINES" / name);
  }
}

GameFolder::~GameFolder() {
  std::error_code ec;
  // A folder without write permission would keep its entries from being removed. The error code
  // keeps both calls from throwing filesystem errors out of the destructor.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

void GameFolder::Write(std::string_view relative, const std::vector<uint8_t>& bytes) const {
  const fs::path p = Path(relative);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> GameFolder::Read(std::string_view relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) return {};
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

kit::HeadlessResult GameFolder::RunEditor(const std::string& script) const {
  kit::HeadlessOptions options;
  options.root = root_.string();
  options.script = script;
  return kit::RunHeadless("voledit", EditorPrograms(), options);
}

kit::HeadlessResult GameFolder::RunChain(std::string_view first, const std::string& script) const {
  kit::HeadlessOptions options;
  options.root = root_.string();
  options.script = script;
  return kit::RunHeadless(first, ChainPrograms(), options);
}

namespace {

// "T kind detail" -> (T, kind, detail)
bool SplitLine(const std::string& line, long& time, std::string& kind, std::string& detail) {
  std::istringstream in(line);
  if (!(in >> time >> kind)) return false;
  std::getline(in, detail);
  // Only the separating space goes: "120 text  hi" gives 120, "text" and " hi".
  if (!detail.empty() && detail[0] == ' ') detail.erase(0, 1);
  return true;
}

}  // namespace

std::vector<std::string> Events(const kit::HeadlessResult& r, std::string_view kind) {
  std::vector<std::string> out;
  for (const std::string& line : r.log) {
    long t;
    // Fresh strings for each line: when nothing follows the kind, getline leaves detail as it was
    // passed in.
    std::string k, d;
    if (SplitLine(line, t, k, d) && k == kind) out.push_back(d);
  }
  return out;
}

long EventTime(const kit::HeadlessResult& r, std::string_view kind, std::string_view detail) {
  for (const std::string& line : r.log) {
    long t;
    std::string k, d;
    if (SplitLine(line, t, k, d) && k == kind && d == detail) return t;
  }
  return -1;
}

std::string Transcript(const kit::HeadlessResult& r) {
  std::string s = "status " + std::to_string(r.status) + "\n";
  for (const std::string& line : r.log) s += line + "\n";
  s += "stdout: " + r.textOut + "\nstderr: " + r.errorOut + "\n";
  return s;
}

level_file::Field FieldWith(std::initializer_list<Cell> cells) {
  level_file::Field f{};
  // A cell listed twice keeps its last value.
  for (const Cell& c : cells) f[level_file::CellIndex(c.column, c.row)] = static_cast<int16_t>(c.value);
  return f;
}

}  // namespace editor_test
