// Where a program's files are: the game folder it was started from, and the
// player's own folder when that game folder is installed read-only.
#pragma once

#include <string>

namespace kit {

struct GameFolders {
  std::string root = ".";  // ROUTINES, DATA and settings.cfg
  std::string user;        // the player's files, over the game folder's; empty = none
};

// An installed game folder holds this file; a build's game folder does not.
inline constexpr const char* kInstalledMark = "installed";

// The folders of the running executable: its game folder is the folder above
// its ROUTINES folder. An executable outside any ROUTINES folder (a tool, a
// benchmark) runs in the current folder.
GameFolders FindGameFolders();

// The game folder of an executable at that path (symbolic links resolved),
// or "" when it is not in a ROUTINES folder.
std::string GameFolderOf(const std::string& executable);
// $XDG_DATA_HOME/voltrane, or ~/.local/share/voltrane when XDG_DATA_HOME is
// unset or not an absolute path; "" when home is not known either.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

}  // namespace kit
