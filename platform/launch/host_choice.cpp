#include "platform/launch/host_choice.h"

#include <iterator>
#include <utility>

#include "platform/host/timing_trace.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/script.h"
#include "platform/hosts/sdl/sdl_host.h"
#include "platform/launch/setting_files.h"

namespace kit {

namespace {

// A setting that cannot be used ends the run before it starts.
constexpr int kBadSetting = 2;
// A host that cannot start (no display) ends the run as a fatal message does.
constexpr int kHostFailed = 1;

CreatedHost Refused(int status, std::string error) {
  CreatedHost refused;
  refused.status = status;
  refused.error = std::move(error);
  return refused;
}

CreatedHost CreateWindow(const Settings& settings, bool replaying, std::string_view setName) {
  SdlSettings window;
  window.setName = setName;
  window.scale = settings.scale;
  window.fullscreen = settings.fullscreen;
  window.pixelPerfect = settings.pixelPerfect;
  window.seed = settings.seed;
  window.player = settings.player;
  window.player.volume = settings.Volume();
  // A replay takes nothing from the player: the pointer stays the watcher's.
  window.playerInput = !replaying;
  std::string error;
  TimingTrace trace;
  if (!OpenTraceSetting(settings, trace, error)) return Refused(kBadSetting, error);
  auto host = std::make_unique<SdlHost>(window);
  if (!host->StartError().empty()) return Refused(kHostFailed, host->StartError());
  host->SetTrace(std::move(trace));
  CreatedHost created;
  created.host = std::move(host);
  created.realTime = true;
  return created;
}

CreatedHost CreateHeadless(const Settings& settings, bool replaying, std::string_view) {
  HeadlessOptions options;
  // A string, not a bare literal: gcc 12 warns falsely of an overlap otherwise.
  options.outputDir = std::string(".");
  options.clock = settings.clock;
  options.seed = settings.seed;
  options.volume = settings.Volume();
  options.audioPath = settings.audio;
  options.logPath = settings.log;
  options.echoOutput = true;
  std::string error;
  TimingTrace trace;
  if (!ReadFileSetting(settings, "script", settings.script, "script", kMostScriptBytes,
                       options.script, error) ||
      !OpenTraceSetting(settings, trace, error))
    return Refused(kBadSetting, error);
  auto host = std::make_unique<HeadlessHost>(options);
  if (!host->SetupError().empty()) return Refused(kBadSetting, host->SetupError());
  host->SetTrace(std::move(trace));
  // A replay ends with its demo; the script only looks on.
  host->SetEndWithScript(!replaying);
  CreatedHost created;
  created.host = std::move(host);
  return created;
}

constexpr HostChoice kHostChoices[] = {
    {"window", "a window on the display, the default", CreateWindow},
    {"headless", "no window or device: virtual time, input from a script", CreateHeadless},
};

}  // namespace

std::span<const HostChoice> HostChoices() { return kHostChoices; }

const HostChoice* ChooseHost(std::string_view name, std::string_view label, std::string& error) {
  std::string allowed;
  const size_t count = std::size(kHostChoices);
  for (size_t i = 0; i < count; ++i) {
    const HostChoice& choice = kHostChoices[i];
    if (choice.name == name) return &choice;
    if (i > 0) allowed += i + 1 == count ? " or " : ", ";
    allowed.append(choice.name).append(" (").append(choice.description).append(")");
  }
  error = BadSetting(label, name, allowed);
  return nullptr;
}

}  // namespace kit
