#include "platform/launch/demo_settings.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/launch/setting_files.h"

namespace kit {

bool ReadDemoSettings(const Settings& settings, DemoSettings& s, std::string& error) {
  s.recordPath = settings.record;
  s.recordLabel = settings.Label("record");
  s.dumpAtExit = settings.dumpAtExit;
  s.paceMax = settings.replayPace == "max";
  std::string text;
  if (!ReadFileSetting(settings, "watch", settings.replay, "demo", kMostDemoBytes, text, error))
    return false;
  s.replaying = !settings.replay.empty();
  if (s.replaying && !s.recordPath.empty()) {
    error = s.recordLabel + " and " + settings.Label("watch") +
            " cannot both be set: a replay is not recorded again";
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
  error = BadSetting(s.recordLabel, s.recordPath, "a file that can be written", kLongQuote) +
          " (" + std::strerror(errno) + ")";
  return false;
}

}  // namespace kit
