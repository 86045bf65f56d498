// Where a program's files are: the game folder it was started from, the
// player's own folder when that game folder is installed read-only, and the
// player's folders that keep a save that failed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct GameFolders {
  std::string root = ".";  // ROUTINES, DATA and settings.cfg
  std::string user;        // the player's files, over the game folder's; empty = none
  // A level set: vol1.dat to vol20.dat, any of them missing, over both
  // folders' DATA\\LEVELS alone; empty = none. Nothing is saved there.
  std::string levels;
  // Where a save that failed is kept instead, tried in order; empty = nowhere.
  std::vector<std::string> recovery;
};

// The folders of the running executable: its game folder is the folder above
// its ROUTINES folder, found through any links that started it. An installed
// game folder (one holding the file "installed") gets the player's folder
// $XDG_DATA_HOME/voltrane, by default ~/.local/share/voltrane. An executable
// outside any ROUTINES folder (a tool, a benchmark) runs in the current folder.
// False, with why, when the executable's own place cannot be known (its path
// is longer than the system tells): the current folder is no stand-in for it.
bool FindGameFolders(GameFolders& folders, std::string& error);

// The player's data folder ($XDG_DATA_HOME/voltrane, by default
// ~/.local/share/voltrane), then the player's state folder
// ($XDG_STATE_HOME/voltrane, by default ~/.local/state/voltrane): a save
// that failed in the data folder (a read-only or full one) may still be kept
// in the state folder, which is the player's own too, kept across restarts,
// unlike /tmp. A relative or empty setting stands for unset; no home, no folder.
std::vector<std::string> RecoveryFolders(const char* xdgDataHome, const char* xdgStateHome,
                                         const char* home);

// The game's folder of an XDG kind: xdgHome/voltrane when xdgHome (the value
// of XDG_DATA_HOME, say) is absolute, else home/underHome/voltrane; "" when
// neither is an absolute folder.
std::string XdgFolder(const char* xdgHome, const char* home, const char* underHome);
// $HOME, else the password file's home of this user; null for none.
const char* HomeFolder();

// Whether name can be a set's folder below the player's sets folder: one
// folder's name, not "." or "..".
bool IsSetName(std::string_view name);
// The folder of the set called name: $XDG_DATA_HOME/voltrane/sets/name, by
// default ~/.local/share/voltrane/sets/name; "" when there is no home.
std::string SetFolder(std::string_view name);

}  // namespace kit
