#include "platform/launch/host_choice.h"

#include <iterator>
#include <utility>

#include "platform/host/timing_trace.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/launch/environment_settings.h"
#include "platform/launch/window_settings.h"

namespace kit {

namespace {

// A host that cannot start (no display) ends the run as a fatal message does.
constexpr int kHostFailed = 1;

CreatedHost Refused(int status, std::string error) {
  CreatedHost refused;
  refused.status = status;
  refused.error = std::move(error);
  return refused;
}

CreatedHost CreateWindow(bool replaying) {
  SdlSettings settings;
  std::string error;
  TimingTrace trace;
  if (!SdlSettingsFromEnvironment(settings, error) || !OpenTraceSetting(trace, error))
    return Refused(kBadSettingStatus, error);
  // A replay takes nothing from the player: the pointer stays the watcher's.
  settings.playerInput = !replaying;
  auto host = std::make_unique<SdlHost>(settings);
  if (!host->StartError().empty()) return Refused(kHostFailed, host->StartError());
  host->SetTrace(std::move(trace));
  CreatedHost created;
  created.host = std::move(host);
  created.realTime = true;
  return created;
}

CreatedHost CreateHeadless(bool replaying) {
  HeadlessOptions options;
  options.outputDir = ".";
  options.clock = EnvSetting("VOLTRANE_CLOCK");
  if (options.clock.empty()) options.clock = "12:00:00";
  options.audioPath = EnvSetting("VOLTRANE_AUDIO");
  options.logPath = EnvSetting("VOLTRANE_LOG");
  options.echoOutput = true;
  std::string error;
  TimingTrace trace;
  if (!ReadSeedSetting(options.seed, error) || !ReadScriptSetting(options.script, error) ||
      !OpenTraceSetting(trace, error))
    return Refused(kBadSettingStatus, error);
  auto host = std::make_unique<HeadlessHost>(options);
  if (!host->SetupError().empty()) return Refused(kBadSettingStatus, host->SetupError());
  host->SetTrace(std::move(trace));
  // A replay ends with its demo; the script only looks on.
  host->SetEndWithScript(!replaying);
  CreatedHost created;
  created.host = std::move(host);
  return created;
}

constexpr HostChoice kHostChoices[] = {
    {"window", "a window on the display, the default", CreateWindow},
    {"headless", "no window or device: virtual time, input from VOLTRANE_SCRIPT", CreateHeadless},
};

}  // namespace

std::span<const HostChoice> HostChoices() { return kHostChoices; }

const HostChoice* ChooseHost(std::string_view name, std::string& error) {
  if (name.empty()) return &kHostChoices[0];
  std::string allowed;
  const size_t count = std::size(kHostChoices);
  for (size_t i = 0; i < count; ++i) {
    const HostChoice& choice = kHostChoices[i];
    if (choice.name == name) return &choice;
    if (i > 0) allowed += i + 1 == count ? " or " : ", ";
    allowed.append(choice.name).append(" (").append(choice.description).append(")");
  }
  error = BadSetting("VOLTRANE_HOST", std::string(name), allowed.c_str());
  return nullptr;
}

}  // namespace kit
