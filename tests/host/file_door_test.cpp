// Every file the programs read or write, and every program a hand-over looks
// for, goes through the host: a host that keeps them in storage of its own (a
// browser's; here a map in memory) runs the real programs with no game folder
// on disk at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/launch/launcher.h"

namespace {

namespace fs = std::filesystem;

// Keeps files in a map and program names in a set, both public so that a test can fill them before
// the run and read them after. Names must match exactly, backslashes included.
class StoredFilesHost : public kit::HeadlessHost {
 public:
  explicit StoredFilesHost(const kit::HeadlessOptions& options) : HeadlessHost(options) {
    SetEndWithScript(true);
  }

  int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) override {
    const auto it = files.find(path);
    if (it == files.end()) return kit::kErrOpenFile;
    bytes = it->second;
    return 0;
  }
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) override {
    // assign replaces the old contents whole, so a shorter save leaves no tail of a longer one.
    files[std::string(path)].assign(bytes.begin(), bytes.end());
    return true;
  }
  bool ProgramExists(std::string_view name) override { return programs.contains(name); }
  // The prefix marks a place that came from this override, so the error text shows who named it.
  std::string FilePlace(std::string_view path, bool) override {
    return "stored " + std::string(path);
  }

  // std::less<> lets find and contains take a string_view without building a string first.
  std::map<std::string, std::vector<uint8_t>, std::less<>> files;
  std::set<std::string, std::less<>> programs;
};

fs::path BuiltGame() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  // Without the variable the folder is looked for under the current one.
  return dir != nullptr ? fs::path(dir) : fs::path("game");
}

// The built DATA and settings.cfg under the names the programs use for them.
void StoreGameData(StoredFilesHost& host) {
  const fs::path root = BuiltGame();
  for (const auto& entry : fs::recursive_directory_iterator(root / "DATA")) {
    if (!entry.is_regular_file()) continue;
    // Relative to root and not to DATA, so the name keeps its folder: root/DATA/thin2.fnt ends up
    // as DATA\thin2.fnt, the form the programs ask for.
    std::string name = fs::relative(entry.path(), root).string();
    for (char& c : name)
      if (c == '/') c = '\\';
    std::ifstream in(entry.path(), std::ios::binary);
    host.files[name].assign(std::istreambuf_iterator<char>(in), {});
  }
  std::ifstream settings(root / "settings.cfg", std::ios::binary);
  // If settings.cfg can't be opened, the stream is at its end at once and the entry is stored
  // empty.
  host.files["settings.cfg"].assign(std::istreambuf_iterator<char>(settings), {});
}

kit::HeadlessOptions Options(const std::string& root, const std::string& script) {
  kit::HeadlessOptions options;
  options.root = root;
  options.script = script;
  return options;
}

// The intro, the menu and a moment of the game, then Escape back to the menu.
constexpr const char* kChain =
    "wait 4200ms\ntype x\nwait 2s\nshot menu.png\nmouse 150 50\nwait 10t\nbutton left down\n"
    "wait 3t\nbutton left up\nwait 3s\nshot game.png\nkey 1 down\nwait 5t\nkey 1 up\n"
    "wait 2s\nshot back.png\n";

TEST(FileDoor, TheChainRunsFromTheHostsStorageAsFromTheGameFolder) {
  // The run from disk is the reference: the log, pixels and palettes of the run from storage are
  // checked against it, not against fixed values.
  const kit::HeadlessResult onDisk =
      kit::RunHeadless("start", ChainPrograms(), Options(BuiltGame().string(), kChain));
  ASSERT_EQ(onDisk.status, 0) << onDisk.errorOut;

  // The root is a folder that should not exist, so a read that went around the host's overrides
  // would find nothing there.
  StoredFilesHost host(Options("/nonexistent/voltrane", kChain));
  StoreGameData(host);
  // Names a hand-over may start. The noMenu host below leaves the set empty, and its hand-over to
  // the menu fails.
  host.programs = {"start", "menu", "voltrane"};
  EXPECT_EQ(kit::RunPrograms(host, "start", ChainPrograms()), 0) << host.Result().errorOut;
  EXPECT_EQ(host.Result().log, onDisk.log);
  ASSERT_EQ(host.Result().shots.size(), 3u);
  for (const auto& [file, shot] : onDisk.shots) {
    EXPECT_EQ(host.Result().shots[file].pixels, shot.pixels) << file;
    EXPECT_EQ(host.Result().shots[file].palette, shot.palette) << file;
  }
}

TEST(FileDoor, MissingFilesAndProgramsAreTheHostsToName) {
  StoredFilesHost host(Options("/nonexistent/voltrane", "wait 4200ms\ntype x\nwait 2s\n"));
  StoreGameData(host);
  // Has to follow StoreGameData, which would put the font back.
  host.files.erase("DATA\\thin2.fnt");
  EXPECT_EQ(kit::RunPrograms(host, "start", ChainPrograms()), 1);
  EXPECT_EQ(host.Result().errorOut, "Unable to open file\nFile: stored DATA\\thin2.fnt\n");

  StoredFilesHost noMenu(Options("/nonexistent/voltrane", "wait 4200ms\ntype x\nwait 2s\n"));
  StoreGameData(noMenu);
  EXPECT_EQ(kit::RunPrograms(noMenu, "start", ChainPrograms()), 1);
  EXPECT_EQ(noMenu.Result().errorOut, "Cannot start ROUTINES\\menu.exe: file not found\n");
}

TEST(FileDoor, TheEditorSavesIntoTheHostsStorageAndLoadsFromIt) {
  StoredFilesHost host(Options("/nonexistent/voltrane",
                               "wait 200ms\ntype n\nwait 500ms\nkey 57 down\nwait 3t\nkey 57 up\n"
                               "key 1 down\nwait 3t\nkey 1 up\nwait 1s\n"));
  StoreGameData(host);
  EXPECT_EQ(kit::RunPrograms(host, "voledit", EditorPrograms()), 0) << host.Result().errorOut;
  // Asserted, since the lookup below would otherwise create an empty entry and carry on with it.
  ASSERT_TRUE(host.files.contains("level.dat"));
  const std::vector<uint8_t> saved = host.files["level.dat"];
  EXPECT_EQ(saved.size(), 817u);

  StoredFilesHost again(Options("/nonexistent/voltrane",
                                "wait 200ms\ntype y\nwait 500ms\nkey 1 down\nwait 3t\nkey 1 up\n"
                                "wait 1s\n"));
  StoreGameData(again);
  // Only the saved bytes pass from the first host to the second. This run types y where the first
  // typed n and leaves out key 57, so the file must come out byte for byte the same.
  again.files["level.dat"] = saved;
  EXPECT_EQ(kit::RunPrograms(again, "voledit", EditorPrograms()), 0) << again.Result().errorOut;
  EXPECT_EQ(again.files["level.dat"], saved);  // loaded and saved unchanged
}

}  // namespace
