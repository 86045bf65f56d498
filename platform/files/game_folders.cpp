#include "platform/files/game_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kit {

namespace {

namespace fs = std::filesystem;

// A relative XDG_DATA_HOME is no folder of the user's and stands for unset.
std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
    return std::string(xdgDataHome) + "/voltrane";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/voltrane";
  return "";
}

}  // namespace

GameFolders FindGameFolders() {
  GameFolders folders;
  std::error_code error;
  // The kernel's link names the executable itself, whatever link started it.
  const fs::path routines = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error || routines.filename() != "ROUTINES") return folders;
  folders.root = routines.parent_path().string();
  if (fs::exists(routines.parent_path() / "installed", error)) {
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
