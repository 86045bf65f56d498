/*
 * Prepares recording and replaying in two steps. ReadDemoSettings checks the settings and parses
 * the demo before a host exists; OpenDemoOptions then fills the options for the chain. Those
 * options point into the DemoSettings and the sink, so both must outlive the run.
 */
#include "platform/launch/demo_settings.h"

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
  // Without a replay the text is empty and must not reach ReadDemo, which would be given no demo
  // to parse.
  return !s.replaying || ReadDemo(std::move(text), s.replay, error);
}

bool OpenDemoOptions(const DemoSettings& s, bool realTime, DemoFileSink& recordFile,
                     DemoOptions& options, std::string& error) {
  options = {};
  options.dumpAtExit = s.dumpAtExit;
  if (s.replaying) {
    options.replay = &s.replay;
    // Recorded times are dropped only when the host sleeps in real time and the pace is max.
    options.followTimes = !(realTime && s.paceMax);
    options.paceReport = s.paceMax;
  }
  if (s.recordPath.empty()) return true;
  std::string why;
  if (!recordFile.Open(s.recordPath, why)) {
    error = BadSetting(s.recordLabel, s.recordPath, "a file that can be written", kLongQuote) +
            " (" + why + ")";
    return false;
  }
  options.record = &recordFile;
  return true;
}

}  // namespace kit
