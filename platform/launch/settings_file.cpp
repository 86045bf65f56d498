/*
 * Finds, reads, splits and writes the player's settings file. Reading gives the raw text, which
 * ParseSettingsFile cuts into names and values with their line numbers. It checks only the form of
 * a line, not whether the name is in the setting table or the value is allowed. Writing goes the
 * other way and builds the whole text afresh from the table and the settings given, so comments a
 * player added by hand are not kept.
 */
#include "platform/launch/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/game_folders.h"
#include "platform/files/posix_game_files.h"
#include "platform/host/quoted_text.h"

namespace kit {

namespace {

// A file of every setting with its comment takes a few kilobytes.
constexpr size_t kLargestFile = 64 * 1024;

// The carriage return counts as blank, so a file with CRLF line ends reads the same. Text of
// blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Capitals and underscores are refused, so "Mouse_Speed = 2" is reported as a malformed line.
bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace

std::string SettingsFilePath(const char* xdgConfigHome, const char* home) {
  const std::string folder = XdgFolder(xdgConfigHome, home, ".config");
  return folder.empty() ? "" : folder + "/voltrane.cfg";
}

bool ReadSettingsFile(const std::string& path, std::string& text, std::string& error) {
  text.clear();
  if (path.empty()) return true;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file, or a path that runs through something that is no folder, means there are no
    // saved settings, which is no error.
    if (errno == ENOENT || errno == ENOTDIR) return true;
    error = "The settings file " + Printable(path, kLongQuote) + " cannot be read (" +
            std::strerror(errno) + ")";
    return false;
  }
  // Bounded as it is read too: a file may grow after fstat.
  std::string why;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a plain file";
  } else if (static_cast<size_t>(st.st_size) > kLargestFile) {
    why = "larger than 64 KiB";
  }
  char chunk[4096];
  while (why.empty()) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal can interrupt the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    // Setting why ends the loop after this chunk, so text grows past the limit by less than one
    // chunk before it is cleared.
    if (text.size() + static_cast<size_t>(n) > kLargestFile) why = "larger than 64 KiB";
    text.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (why.empty()) return true;
  text.clear();
  error = "The settings file " + Printable(path, kLongQuote) + " cannot be read (" + why + ")";
  return false;
}

bool ParseSettingsFile(std::string_view text, std::string_view path,
                       std::vector<FileSetting>& settings, std::string& error) {
  settings.clear();
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // The last line may lack a newline: find then gives npos, and min turns that into the end of
    // the text.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // The comment is cut off before the line is split, so "volume = 80 # loud" leaves "volume =
    // 80", and no value can contain a '#'.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const std::string_view name =
        Trimmed(line.substr(0, equals == std::string_view::npos ? line.size() : equals));
    if (equals == std::string_view::npos || !ValidName(name)) {
      error = Printable(path, kLongQuote) + " line " + std::to_string(number) +
              ": not a setting (write it as name = value), got " + Quoted(line);
      return false;
    }
    // Only the first '=' splits, so a later one stays in the value. An empty value and a repeated
    // name are both passed on, in the order of the file.
    settings.push_back({std::string(name), std::string(Trimmed(line.substr(equals + 1))), number});
  }
  return true;
}

std::string SettingsFileText(const Settings& settings) {
  std::string text =
      "# Voltrane's settings, read at every start: one \"name = value\" a line.\n"
      "# A flag (--volume 80) wins over the environment (VOLTRANE_VOLUME=80), and\n"
      "# the environment over this file. voltrane --help lists them all.\n"
      "# Written by voltrane --save-settings, which writes it again whole.\n";
  for (const SettingRow& row : SettingTable()) {
    // Settings of a single run, such as seed or record, are left out even when they were given.
    if ((row.places & kInFile) == 0) continue;
    text += "\n# " + std::string(row.help) + ".";
    if (!row.fallback.empty()) text += " Default " + std::string(row.fallback) + ".";
    const auto given = settings.given.find(row.name);
    if (given != settings.given.end()) {
      text += "\n" + std::string(row.name) + " = " + given->second.text + "\n";
    } else {
      // A default that depends on the machine is shown by the value's name.
      const std::string_view example = row.fallback.empty() ? row.value : row.fallback;
      // For scale, which has no fixed default, this writes "# scale = N".
      text += "\n# " + std::string(row.name) + " = " + std::string(example) + "\n";
    }
  }
  return text;
}

bool WriteSettingsFile(const std::string& path, const Settings& settings, std::string& error) {
  if (path.empty()) {
    error = "No settings file: neither XDG_CONFIG_HOME nor HOME names a folder";
    return false;
  }
  // The text is complete before the file is touched, and the atomic write keeps a failure from
  // leaving half a file.
  const std::string text = SettingsFileText(settings);
  std::string reason;
  if (WriteUserFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                          reason))
    return true;
  error =
      "The settings file " + Printable(path, kLongQuote) + " cannot be written (" + reason + ")";
  return false;
}

}  // namespace kit
