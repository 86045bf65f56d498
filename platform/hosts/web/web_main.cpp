// What the page calls: a host per run, the run itself (asynchronous through
// Asyncify: it returns to the page at every wait) and the calls the page
// makes while the run sleeps.
#include <emscripten.h>

#include <iterator>

#include "apps/programs.h"
#include "platform/launch/launcher.h"
#include "platform/launch/read_settings.h"
#include "platform/hosts/web/web_host.h"

namespace {

struct Start {
  const char* first;
  std::span<const kit::ProgramEntry> (*programs)();
};

// The page's choices, by number: the intro and the chain after it, the
// level editor, the game itself (to play a level just made).
constexpr Start kStarts[] = {
    {"start", ChainPrograms},
    {"voledit", EditorPrograms},
    {"voltrane", ChainPrograms},
};

}  // namespace

extern "C" {

// query: the settings in the page's address ("volume=60&mute=on").
EMSCRIPTEN_KEEPALIVE kit::WebHost* VoltraneNewHost(const char* query) {
  kit::Settings settings;
  std::string error;
  const bool read = kit::ReadPageSettings(query, settings, error);
  kit::PlayerOptions player = settings.player;
  player.volume = settings.Volume();
  auto* host = new kit::WebHost({ChainPrograms(), EditorPrograms()}, player);
  if (!read) host->SetSettingsError(error);
  return host;
}

// Why the settings of the address cannot be used; "" when they can.
EMSCRIPTEN_KEEPALIVE const char* VoltraneSettingsError(kit::WebHost* host) {
  return host->SettingsError().c_str();
}

EMSCRIPTEN_KEEPALIVE void VoltraneDeleteHost(kit::WebHost* host) { delete host; }

// The exit status, as a program's main() returns it; -1 for no such choice.
EMSCRIPTEN_KEEPALIVE int VoltraneRun(kit::WebHost* host, int choice) {
  if (choice < 0 || choice >= static_cast<int>(std::size(kStarts))) return -1;
  const Start& start = kStarts[choice];
  return kit::RunPrograms(*host, start.first, start.programs());
}

EMSCRIPTEN_KEEPALIVE void VoltraneStop(kit::WebHost* host) { host->RequestStop(); }

EMSCRIPTEN_KEEPALIVE void VoltraneDrawFrame(kit::WebHost* host) { host->DrawFrame(); }

EMSCRIPTEN_KEEPALIVE const int16_t* VoltraneMixAudio(kit::WebHost* host, int frames) {
  return host->MixAudio(frames);
}

EMSCRIPTEN_KEEPALIVE const char* VoltraneDump(kit::WebHost* host) { return host->Dump().c_str(); }
}
