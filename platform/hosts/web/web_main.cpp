// What the page calls: a host per run, the run itself (asynchronous through
// Asyncify: it returns to the page at every wait) and the calls the page
// makes while the run sleeps.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/level_file.h"
#include "common/level_link.h"

#include "apps/programs.h"
#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/hosts/replay/demo_file_sink.h"
#include "platform/hosts/web/web_files.h"
#include "platform/hosts/web/web_host.h"
#include "platform/launch/launcher.h"
#include "platform/launch/read_settings.h"

namespace {

// What the page holds for a run: the host and the door to the files. (The
// page's script calls its handle the host.)
struct PageRun {
  PageRun(const kit::PlayerOptions& player, std::string levels)
      : host(player), files({ChainPrograms(), EditorPrograms()}, std::move(levels)) {}
  kit::WebHost host;
  kit::WebGameFiles files;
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

// Text for the page, which frees it with VoltraneFreeText.
char* PageText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// A level file of the page's file system, read as the game reads one; false
// when there is none, or it is shorter than its header.
bool ReadLevel(const char* path, level_file::Field& field) {
  constexpr size_t kMostBytes = 1 << 16;  // far more than a level holds
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(kMostBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  field = {};
  return in.gcount() > 0 && level_file::Decode(bytes, field);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void VoltraneFreeText(char* text) { std::free(text); }

// The link text of the level file at path (what follows "#level="), or "!"
// followed by why it has none.
EMSCRIPTEN_KEEPALIVE char* VoltraneLevelLink(const char* path) {
  level_file::Field field;
  if (!ReadLevel(path, field)) return PageText("!there is no level to share: make one in the editor");
  const std::optional<std::string> text = level_link::Encode(field);
  if (!text) return PageText("!the level holds a brick a link cannot carry (a value above 7)");
  return PageText(*text);
}

// The level of a link (the text, a fragment or an address) written to the
// level file at path: "" when written; else why not, and nothing is written.
EMSCRIPTEN_KEEPALIVE char* VoltraneLevelFromLink(const char* link, const char* path) {
  level_file::Field field{};
  if (const std::optional<std::string> fault = level_link::Decode(link, field))
    return PageText(*fault);
  const std::vector<uint8_t> bytes = level_file::Encode(field);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return PageText(out ? "" : "the level could not be written");
}

// query: the settings in the page's address ("volume=60&mute=on"); levels:
// a level set's folder over the game's DATA\LEVELS, "" for none.
EMSCRIPTEN_KEEPALIVE PageRun* VoltraneNewHost(const char* query, const char* levels) {
  kit::Settings settings;
  std::string error;
  const bool read = kit::ReadPageSettings(query, settings, error);
  kit::PlayerOptions player = settings.player;
  player.volume = settings.Volume();
  auto* run = new PageRun(player, levels);
  if (!read) run->host.SetSettingsError(error);
  return run;
}

// Why the settings of the address cannot be used; "" when they can.
EMSCRIPTEN_KEEPALIVE const char* VoltraneSettingsError(PageRun* run) {
  return run->host.SettingsError().c_str();
}

EMSCRIPTEN_KEEPALIVE void VoltraneDeleteHost(PageRun* run) { delete run; }

// The exit status, as a program's main() returns it; -1 for no such choice,
// 2 for a demo to watch that cannot be read (said as an error line). A run
// is recorded into the file record, or plays back the demo in the file watch
// ("" for neither), at its recorded pace, the state at its end written to
// the file dump.
EMSCRIPTEN_KEEPALIVE int VoltraneRun(PageRun* run, int choice, const char* record,
                                     const char* watch, const char* dump) {
  if (choice < 0 || choice >= static_cast<int>(std::size(kStarts))) return -1;
  const Start& start = kStarts[choice];
  kit::DemoOptions options;
  kit::Demo demo;
  kit::DemoFileSink recordFile;
  if (watch[0] != 0) {
    std::ifstream in(watch, std::ios::binary);
    std::string text(kit::kMostDemoBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    std::string error;  // a file past the limit is refused by ReadDemo
    if (!kit::ReadDemo(std::move(text), demo, error)) {
      run->host.WriteError("The demo cannot be watched: " + error + "\n");
      return 2;
    }
    options.replay = &demo;
    options.dumpAtExit = dump;
  } else if (std::string reason; record[0] != 0) {
    if (recordFile.OpenStraight(record, reason)) {
      options.record = &recordFile;
    } else {
      run->host.WriteError("The demo cannot be recorded: " + reason + "\n");
    }
  }
  return kit::RunDemoChain(run->host, run->files, start.first, start.programs(), options);
}

EMSCRIPTEN_KEEPALIVE void VoltraneStop(PageRun* run) { run->host.RequestStop(); }

EMSCRIPTEN_KEEPALIVE void VoltraneDrawFrame(PageRun* run) { run->host.DrawFrame(); }

EMSCRIPTEN_KEEPALIVE const int16_t* VoltraneMixAudio(PageRun* run, int frames) {
  return run->host.MixAudio(frames);
}

EMSCRIPTEN_KEEPALIVE const char* VoltraneDump(PageRun* run) { return run->host.Dump().c_str(); }
}
