// mkdata: turns the readable sources of data/ into the game's DATA files.
//   mkdata font SRC OUT        bitmap font (.fnt)
//   mkdata level SRC OUT       level file (.dat)
//   mkdata settings SRC OUT    settings.cfg
//   mkdata sound SRC OUT       WAV sound effect from a recipe
//   mkdata bitmap SRC OUT      8-bit BMP from pixel art
//   mkdata logo SRC OUT        the intro's FLI animation
//   mkdata sheet DATADIR OUT   contact sheet PNG of everything
// A malformed source is reported as FILE:LINE: REASON and the exit status is 1.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/mkdata/commands.h"
#include "tools/mkdata/source_text.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mkdata font|level|settings|sound|bitmap|logo|sheet SOURCE OUTPUT\n");
    return 2;
  }
  try {
    if (!mkdata::RunCommand(argv[1], argv[2], argv[3])) {
      std::fprintf(stderr, "mkdata: unknown kind '%s'\n", argv[1]);
      return 2;
    }
  } catch (const mkdata::SourceError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mkdata: %s\n", error.what());
    return 1;
  }
  return 0;
}
