// What the page calls: a host per run, the run itself (asynchronous through
// Asyncify: it returns to the page at every wait) and the calls the page
// makes while the run sleeps.
#include <emscripten.h>

#include <iterator>

#include "apps/programs.h"
#include "platform/hosts/web/web_files.h"
#include "platform/hosts/web/web_host.h"
#include "platform/launch/launcher.h"
#include "platform/launch/read_settings.h"

namespace {

// What the page holds for a run: the host and the door to the files. (The
// page's script calls its handle the host.)
struct PageRun {
  explicit PageRun(const kit::PlayerOptions& player) : host(player) {}
  kit::WebHost host;
  kit::WebGameFiles files{{ChainPrograms(), EditorPrograms()}};
};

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
EMSCRIPTEN_KEEPALIVE PageRun* VoltraneNewHost(const char* query) {
  kit::Settings settings;
  std::string error;
  const bool read = kit::ReadPageSettings(query, settings, error);
  kit::PlayerOptions player = settings.player;
  player.volume = settings.Volume();
  auto* run = new PageRun(player);
  if (!read) run->host.SetSettingsError(error);
  return run;
}

// Why the settings of the address cannot be used; "" when they can.
EMSCRIPTEN_KEEPALIVE const char* VoltraneSettingsError(PageRun* run) {
  return run->host.SettingsError().c_str();
}

EMSCRIPTEN_KEEPALIVE void VoltraneDeleteHost(PageRun* run) { delete run; }

// The exit status, as a program's main() returns it; -1 for no such choice.
EMSCRIPTEN_KEEPALIVE int VoltraneRun(PageRun* run, int choice) {
  if (choice < 0 || choice >= static_cast<int>(std::size(kStarts))) return -1;
  const Start& start = kStarts[choice];
  return kit::RunPrograms(run->host, run->files, start.first, start.programs());
}

EMSCRIPTEN_KEEPALIVE void VoltraneStop(PageRun* run) { run->host.RequestStop(); }

EMSCRIPTEN_KEEPALIVE void VoltraneDrawFrame(PageRun* run) { run->host.DrawFrame(); }

EMSCRIPTEN_KEEPALIVE const int16_t* VoltraneMixAudio(PageRun* run, int frames) {
  return run->host.MixAudio(frames);
}

EMSCRIPTEN_KEEPALIVE const char* VoltraneDump(PageRun* run) { return run->host.Dump().c_str(); }
}
