/*
 * Works out, from the running executable's path and the environment, which folders a program reads
 * from and saves to. FindGameFolders follows the kernel's link to the executable and fills a
 * GameFolders, taking the per-user places from XdgFolder, which it feeds with HomeFolder's answer.
 * An empty string stands for no folder, and SetFolder and RecoveryFolders check for it before they
 * build on a result.
 */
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
  // The length 2 keeps the NUL in the forbidden set, where a plain literal would end before it; a
  // name holding a NUL would be cut short as a C path.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string SetFolder(std::string_view name) {
  const std::string data = XdgFolder(std::getenv("XDG_DATA_HOME"), HomeFolder(), ".local/share");
  return data.empty() ? "" : data + "/sets/" + std::string(name);
}

std::vector<std::string> RecoveryFolders(const char* xdgDataHome, const char* xdgStateHome,
                                         const char* home) {
  std::vector<std::string> folders;
  for (std::string folder : {XdgFolder(xdgDataHome, home, ".local/share"),
                             XdgFolder(xdgStateHome, home, ".local/state")}) {
    // With both settings at /x, both folders come out as /x/voltrane; the second is dropped, so a
    // failed place is not tried twice.
    if (!folder.empty() && (folders.empty() || folders.front() != folder))
      folders.push_back(std::move(folder));
  }
  return folders;
}

bool FindGameFolders(GameFolders& folders, std::string& error) {
  folders = {};
  std::error_code failure;
  // The kernel's link names the executable itself, whatever link started it.
  const fs::path routines = fs::read_symlink("/proc/self/exe", failure).parent_path();
  if (failure) {
    error = "Cannot find the game folder: this program's own path cannot be read (" +
            failure.message() + ")";
    return false;
  }
  const char* home = HomeFolder();
  folders.recovery =
      RecoveryFolders(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_STATE_HOME"), home);
  // The recovery folders are already set here, so a tool outside ROUTINES has them too, with root
  // still ".".
  if (routines.filename() != "ROUTINES") return true;
  folders.root = routines.parent_path().string();
  if (fs::exists(routines.parent_path() / "installed", failure))
    folders.user = XdgFolder(std::getenv("XDG_DATA_HOME"), home, ".local/share");
  return true;
}

}  // namespace kit
