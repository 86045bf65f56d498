/*
 * Extends the POSIX file access with a notice to the page after a successful write and a program
 * lookup in tables held in memory.
 */
#include "platform/hosts/web/web_files.h"

#include <utility>

#include "platform/files/program_path.h"
#include "platform/hosts/web/page_calls.h"

namespace kit {

// The spans only view their tables, which must outlive this object.
WebGameFiles::WebGameFiles(std::vector<std::span<const ProgramEntry>> programs, std::string levels)
    : PosixGameFiles(GameFolders{"/game", "/player", std::move(levels), {}}),
      programs_(std::move(programs)) {}

bool WebGameFiles::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                                   std::string& reason) {
  const bool written = PosixGameFiles::WriteFileAtomic(path, bytes, reason);
  // A failed write sends no notice; its result and reason go back unchanged.
  if (written) web_storage_changed();
  return written;
}

bool WebGameFiles::ProgramExists(std::string_view name) {
  for (const std::span<const ProgramEntry> table : programs_)
    for (const ProgramEntry& entry : table)
      if (SameProgramName(entry.name, name)) return true;
  return false;
}

}  // namespace kit
