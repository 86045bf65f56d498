#include "platform/launch/demo_settings.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/launch/environment_settings.h"

namespace kit {

bool ReadDemoSettings(DemoSettings& s, std::string& error) {
  s.recordPath = EnvSetting("VOLTRANE_RECORD");
  s.dumpAtExit = EnvSetting("VOLTRANE_DUMP_AT_EXIT");
  const std::string pace = EnvSetting("VOLTRANE_REPLAY_PACE");
  if (!pace.empty() && pace != "recorded" && pace != "max") {
    error = BadSetting("VOLTRANE_REPLAY_PACE", pace, "recorded or max");
    return false;
  }
  s.paceMax = pace == "max";
  std::string text;
  if (!ReadFileSetting("VOLTRANE_REPLAY", "demo", kMostDemoBytes, text, error)) return false;
  s.replaying = !EnvSetting("VOLTRANE_REPLAY").empty();
  if (s.replaying && !s.recordPath.empty()) {
    error =
        "VOLTRANE_RECORD and VOLTRANE_REPLAY cannot both be set: a replay is not recorded again";
    return false;
  }
  return !s.replaying || ReadDemo(std::move(text), s.replay, error);
}

bool OpenDemoOptions(const DemoSettings& s, bool window, DemoOptions& options,
                     std::string& error) {
  options = {};
  options.dumpAtExit = s.dumpAtExit;
  if (s.replaying) {
    options.replay = &s.replay;
    options.followTimes = !(window && s.paceMax);
    options.paceReport = s.paceMax;
  }
  if (s.recordPath.empty()) return true;
  options.recordFd = ::open(s.recordPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (options.recordFd >= 0) return true;
  error = BadSetting("VOLTRANE_RECORD", s.recordPath, "a file that can be written", kLongQuote) +
          " (" + std::strerror(errno) + ")";
  return false;
}

}  // namespace kit
