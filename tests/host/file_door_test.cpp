// Every file the programs read or write, and every program a hand-over looks
// for, goes through the door the launcher is given: a door that keeps them
// in storage of its own (a browser's; here memory) runs the real programs
// with no game folder on disk at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "platform/files/memory_game_files.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/launch/launcher.h"

namespace {

namespace fs = std::filesystem;

fs::path BuiltGame() {
  const char* dir = std::getenv("VOLTRANE_TEST_GAME_DIR");
  return dir != nullptr ? fs::path(dir) : fs::path("game");
}

// The built DATA and settings.cfg under the names the programs use for them.
void StoreGameData(kit::MemoryGameFiles& files) {
  const fs::path root = BuiltGame();
  for (const auto& entry : fs::recursive_directory_iterator(root / "DATA")) {
    if (!entry.is_regular_file()) continue;
    std::string name = fs::relative(entry.path(), root).string();
    for (char& c : name)
      if (c == '/') c = '\\';
    std::ifstream in(entry.path(), std::ios::binary);
    files.Put(name, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  }
  std::ifstream settings(root / "settings.cfg", std::ios::binary);
  files.Put("settings.cfg", std::vector<uint8_t>(std::istreambuf_iterator<char>(settings), {}));
}

void StorePrograms(kit::MemoryGameFiles& files) {
  for (const char* program : {"start", "menu", "voltrane"})
    files.Put(std::string("ROUTINES\\") + program, {});
}

kit::HeadlessOptions WithScript(const std::string& script) {
  kit::HeadlessOptions options;
  options.script = script;
  return options;
}

// A headless host that ends with its script, as RunHeadless's does.
struct ScriptedHost : kit::HeadlessHost {
  explicit ScriptedHost(const std::string& script) : HeadlessHost(WithScript(script)) {
    SetEndWithScript(true);
  }
};

// The intro, the menu and a moment of the game, then Escape back to the menu.
constexpr const char* kChain =
    "wait 4200ms\ntype x\nwait 2s\nshot menu.png\nmouse 150 50\nwait 10t\nbutton left down\n"
    "wait 3t\nbutton left up\nwait 3s\nshot game.png\nkey 1 down\nwait 5t\nkey 1 up\n"
    "wait 2s\nshot back.png\n";

TEST(FileDoor, TheChainRunsFromStoredFilesAsFromTheGameFolder) {
  kit::HeadlessOptions options;
  options.root = BuiltGame().string();
  options.script = kChain;
  const kit::HeadlessResult onDisk = kit::RunHeadless("start", ChainPrograms(), options);
  ASSERT_EQ(onDisk.status, 0) << onDisk.errorOut;

  ScriptedHost host(kChain);
  kit::MemoryGameFiles files;
  StoreGameData(files);
  StorePrograms(files);
  EXPECT_EQ(kit::RunPrograms(host, files, "start", ChainPrograms()), 0) << host.Result().errorOut;
  EXPECT_EQ(host.Result().log, onDisk.log);
  ASSERT_EQ(host.Result().shots.size(), 3u);
  for (const auto& [file, shot] : onDisk.shots) {
    EXPECT_EQ(host.Result().shots[file].pixels, shot.pixels) << file;
    EXPECT_EQ(host.Result().shots[file].palette, shot.palette) << file;
  }
}

TEST(FileDoor, MissingFilesAndProgramsAreTheDoorsToName) {
  const std::string script = "wait 4200ms\ntype x\nwait 2s\n";
  ScriptedHost host(script);
  kit::MemoryGameFiles files;
  StoreGameData(files);
  StorePrograms(files);
  files.Remove("DATA\\thin2.fnt");
  EXPECT_EQ(kit::RunPrograms(host, files, "start", ChainPrograms()), 1);
  EXPECT_EQ(host.Result().errorOut, "Unable to open file\nFile: stored DATA\\thin2.fnt\n");

  ScriptedHost noMenu(script);
  kit::MemoryGameFiles withoutPrograms;
  StoreGameData(withoutPrograms);
  EXPECT_EQ(kit::RunPrograms(noMenu, withoutPrograms, "start", ChainPrograms()), 1);
  EXPECT_EQ(noMenu.Result().errorOut, "Cannot start ROUTINES\\menu.exe: file not found\n");
}

TEST(FileDoor, TheEditorSavesIntoStoredFilesAndLoadsFromThem) {
  ScriptedHost host(
      "wait 200ms\ntype n\nwait 500ms\nkey 57 down\nwait 3t\nkey 57 up\n"
      "key 1 down\nwait 3t\nkey 1 up\nwait 1s\n");
  kit::MemoryGameFiles files;
  StoreGameData(files);
  EXPECT_EQ(kit::RunPrograms(host, files, "voledit", EditorPrograms()), 0)
      << host.Result().errorOut;
  ASSERT_NE(files.Find("level.dat"), nullptr);
  const std::vector<uint8_t> saved = *files.Find("level.dat");
  EXPECT_EQ(saved.size(), 817u);

  ScriptedHost again(
      "wait 200ms\ntype y\nwait 500ms\nkey 1 down\nwait 3t\nkey 1 up\n"
      "wait 1s\n");
  EXPECT_EQ(kit::RunPrograms(again, files, "voledit", EditorPrograms()), 0)
      << again.Result().errorOut;
  EXPECT_EQ(*files.Find("level.dat"), saved);  // loaded and saved unchanged
}

}  // namespace
