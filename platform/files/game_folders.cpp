#include "platform/files/game_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace kit {

namespace fs = std::filesystem;

std::string XdgFolder(const char* xdgHome, const char* home, const char* underHome) {
  // A relative XDG folder is no folder of the user's and stands for unset.
  if (xdgHome != nullptr && xdgHome[0] == '/') return std::string(xdgHome) + "/voltrane";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/" + underHome + "/voltrane";
  return "";
}

const char* HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0) return home;
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr ? user->pw_dir : nullptr;
}

bool IsSetName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string SetFolder(std::string_view name) {
  const std::string data = XdgFolder(std::getenv("XDG_DATA_HOME"), HomeFolder(), ".local/share");
  return data.empty() ? "" : data + "/sets/" + std::string(name);
}

GameFolders FindGameFolders() {
  GameFolders folders;
  std::error_code error;
  // The kernel's link names the executable itself, whatever link started it.
  const fs::path routines = fs::read_symlink("/proc/self/exe", error).parent_path();
  if (error || routines.filename() != "ROUTINES") return folders;
  folders.root = routines.parent_path().string();
  if (fs::exists(routines.parent_path() / "installed", error))
    folders.user = XdgFolder(std::getenv("XDG_DATA_HOME"), HomeFolder(), ".local/share");
  return folders;
}

}  // namespace kit
