/*
 * Works out the game folder from the running executable's path and, when that folder holds the
 * installed mark, a separate folder for the player's files. Where a step fails, the defaults of
 * GameFolders stand: the current folder and no user folder.
 */
#include "platform/game_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kit {

namespace fs = std::filesystem;

std::string GameFolderOf(const std::string& executable) {
  const fs::path folder = fs::path(executable).parent_path();
  // An executable at /games/x/ROUTINES/play gives /games/x.
  if (folder.filename() != "ROUTINES") return "";
  return folder.parent_path().string();
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  // An empty variable fails this test too, its first character being the terminating zero, and
  // home is tried next.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
    return std::string(xdgDataHome) + "/voltrane";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/voltrane";
  return "";
}

GameFolders FindGameFolders() {
  GameFolders folders;
  std::error_code error;
  // The kernel's link names the executable itself, whatever link started it.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return folders;
  const std::string root = GameFolderOf(executable.string());
  if (root.empty()) return folders;
  folders.root = root;
  if (fs::exists(fs::path(root) / kInstalledMark, error)) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == 0) {
      const passwd* user = ::getpwuid(::getuid());
      home = user != nullptr ? user->pw_dir : nullptr;
    }
    folders.user = UserDataFolder(std::getenv("XDG_DATA_HOME"), home);
  }
  return folders;
}

}  // namespace kit
