/*
 * Reads settings straight from environment variables, with an empty variable counting as unset.
 * The readers share one contract: unset returns true, and a value that cannot be used returns
 * false with a line built by BadSetting.
 */
#include "platform/launch/environment_settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/host/quoted_text.h"
#include "platform/host/timing_trace.h"
#include "platform/hosts/headless/script.h"

namespace kit {

std::string EnvSetting(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string BadSetting(const char* name, const std::string& value, const char* allowed,
                       size_t longest) {
  return std::string(name) + " must be " + allowed + ", got " + Quoted(value, longest);
}

bool ReadSeedSetting(uint32_t& seed, std::string& error) {
  const std::string value = EnvSetting("VOLTRANE_SEED");
  if (value.empty()) return true;
  // Digits only: strtoul would take "-1" or " 7" too.
  const bool digits =
      value.size() <= 10 && value.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long number = digits ? std::strtoull(value.c_str(), nullptr, 10) : 0;
  if (!digits || number > UINT32_MAX) {
    error = BadSetting("VOLTRANE_SEED", value, "a whole number from 0 to 4294967295");
    return false;
  }
  seed = static_cast<uint32_t>(number);
  return true;
}

bool ReadFileSetting(const char* name, const char* what, size_t most, std::string& text,
                     std::string& error) {
  text.clear();
  const std::string path = EnvSetting(name);
  if (path.empty()) return true;
  std::string why;
  std::error_code code;
  // The error code form does not throw on a path that cannot be examined; opening the file then
  // gives the reason.
  if (std::filesystem::is_directory(path, code)) {
    why = "a folder";  // it would open as a stream that reads nothing
  } else {
    // Pipes and devices are read like files: a script may come from <(...).
    // Reading stops a chunk past the limit, so /dev/zero ends too.
    errno = 0;
    // errno was cleared because the stream keeps no reason of its own, and an old value would be
    // reported as this file's.
    std::ifstream file(path, std::ios::binary);
    char chunk[1 << 16];
    // The last read usually comes up short and fails the stream, yet gcount still holds its bytes,
    // so they are appended before the test. A file of exactly most bytes passes.
    while (file && text.size() <= most) {
      file.read(chunk, sizeof chunk);
      text.append(chunk, static_cast<size_t>(file.gcount()));
    }
    // bad() and not fail(), since reaching the end of the file also sets fail.
    if (!file.is_open() || file.bad()) {
      why = errno != 0 ? std::strerror(errno) : "unreadable";
    } else if (text.size() > most) {
      why = "larger than " + std::to_string(most >> 20) + " MiB, more than any " + what + " takes";
    }
  }
  if (why.empty()) return true;
  text.clear();
  const std::string allowed = std::string("the path of a readable ") + what + " file";
  error = BadSetting(name, path, allowed.c_str(), kLongQuote) + " (" + why + ")";
  return false;
}

bool ReadScriptSetting(std::string& script, std::string& error) {
  return ReadFileSetting("VOLTRANE_SCRIPT", "script", kMostScriptBytes, script, error);
}

bool OpenTraceSetting(TimingTrace& trace, std::string& error) {
  const std::string path = EnvSetting("VOLTRANE_TRACE");
  std::string why;
  // An empty path returns before Open, leaving trace as it was.
  if (path.empty() || trace.Open(path, why)) return true;
  error = BadSetting("VOLTRANE_TRACE", path, "the path of a file that can be written",
                     kLongQuote) +
          " (" + why + ")";
  return false;
}

}  // namespace kit
