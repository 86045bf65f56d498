/*
 * Supplies a host's default output and file handling: text goes to the standard streams, and file
 * requests are passed on together with folders_, so the folders must be set beforehand.
 */
#include "platform/host.h"

#include <cstdio>

#include "platform/posix_files.h"

namespace kit {

void Host::WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  // Flushing each time shows the text at once even when stdout is a pipe.
  std::fflush(stdout);
}

void Host::WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

int Host::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) {
  return ReadGameFile(folders_, path, bytes);
}

bool Host::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) {
  return WriteGameFileAtomic(folders_, path, bytes);
}

bool Host::ProgramExists(std::string_view name) { return GameProgramExists(folders_, name); }

std::string Host::FilePlace(std::string_view path, bool saving) {
  return GameFilePlace(folders_, path, saving);
}

}  // namespace kit
