// The page's files: the module's file system, DATA and settings.cfg under
// /game and the player's own under /player, which the page keeps in the
// browser's storage; the programs are those built into the page.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/files/posix_game_files.h"
#include "platform/launch/launcher.h"

namespace kit {

class WebGameFiles : public PosixGameFiles {
 public:
  // programs: every program of the page, all in this module; levels: a
  // level set's folder over the game's DATA\LEVELS, "" for none.
  WebGameFiles(std::vector<std::span<const ProgramEntry>> programs, std::string levels);

  // A save tells the page, which copies the player's folder to the storage.
  bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                       std::string& reason) override;
  bool ProgramExists(std::string_view name) override;

 private:
  std::vector<std::span<const ProgramEntry>> programs_;
};

}  // namespace kit
