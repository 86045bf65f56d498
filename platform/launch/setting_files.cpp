/*
 * Turns the settings that name files or folders into what the run uses: a file's text, a level
 * set's folder and name, or an opened trace. An empty setting counts as success with nothing to
 * do. A value that cannot be used gives false and a line that starts with what Settings::Label
 * returns, so it points at the place the value came from. Folders are tested through the
 * error_code form of is_directory, so a path that cannot be examined counts as no folder instead
 * of throwing.
 */
#include "platform/launch/setting_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/files/game_folders.h"
#include "platform/host/timing_trace.h"

namespace kit {

bool ReadFileSetting(const Settings& settings, std::string_view name, const std::string& path,
                     const char* what, size_t most, std::string& text, std::string& error) {
  text.clear();
  if (path.empty()) return true;
  std::string why;
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) {
    why = "a folder";  // it would open as a stream that reads nothing
  } else {
    // Pipes and devices are read like files: a script may come from <(...).
    // Reading stops a chunk past the limit, so /dev/zero ends too.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    char chunk[1 << 16];
    // At exactly the limit one more read is made, which tells a file that just fits from a longer
    // one.
    while (file && text.size() <= most) {
      file.read(chunk, sizeof chunk);
      text.append(chunk, static_cast<size_t>(file.gcount()));
    }
    // Reaching the end sets the stream's eof and fail flags but not bad, so a normal short last
    // chunk is no error.
    if (!file.is_open() || file.bad()) {
      why = errno != 0 ? std::strerror(errno) : "unreadable";
    } else if (text.size() > most) {
      why = "larger than " + std::to_string(most >> 20) + " MiB, more than any " + what + " takes";
    }
  }
  if (why.empty()) return true;
  text.clear();
  const std::string allowed = std::string("the path of a readable ") + what + " file";
  error = BadSetting(settings.Label(name), path, allowed, kLongQuote) + " (" + why + ")";
  return false;
}

bool FindLevelSetSetting(const Settings& settings, LevelSet& set, std::string& error) {
  set = {};
  if (settings.levels.empty() && settings.set.empty()) return true;
  if (!settings.levels.empty() && !settings.set.empty()) {
    error = settings.Label("levels") + " and " + settings.Label("set") +
            " cannot both be set: a run plays one level set";
    return false;
  }
  std::error_code code;
  if (!settings.levels.empty()) {
    set.folder = settings.levels;
    const std::filesystem::path path = std::filesystem::path(set.folder).lexically_normal();
    // A trailing slash survives lexically_normal and leaves the filename empty, so the parent is
    // asked: "packs/easy/" gives "easy", as "packs/easy" does.
    set.name = (path.has_filename() ? path : path.parent_path()).filename().string();
    if (std::filesystem::is_directory(set.folder, code)) return true;
    error = BadSetting(settings.Label("levels"), settings.levels, "the path of a folder of levels",
                       kLongQuote);
    return false;
  }
  set.folder = SetFolder(settings.set);
  set.name = settings.set;
  if (!set.folder.empty() && std::filesystem::is_directory(set.folder, code)) return true;
  error = BadSetting(settings.Label("set"), settings.set, "the name of a level set", kLongQuote) +
          (set.folder.empty() ? std::string(" (there is no home folder for the sets)")
                              : " (no folder " + Quoted(set.folder, kLongQuote) + ")");
  return false;
}

bool OpenTraceSetting(const Settings& settings, TimingTrace& trace, std::string& error) {
  std::string why;
  // With no trace set the || stops before Open, so the trace is left untouched.
  if (settings.trace.empty() || trace.Open(settings.trace, why)) return true;
  error = BadSetting(settings.Label("trace"), settings.trace,
                     "the path of a file that can be written", kLongQuote) +
          " (" + why + ")";
  return false;
}

}  // namespace kit
