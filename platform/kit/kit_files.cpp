// The programs' files, through the door the kit was given.
#include "platform/files/game_files.h"
#include "platform/kit/kit.h"

namespace kit {

int Kit::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) const {
  return files_.ReadFile(path, bytes);
}

bool Kit::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) {
  std::string reason;
  if (files_.WriteFileAtomic(path, bytes, reason)) {
    failedSave_ = {};
    return true;
  }
  failedSave_.path = path;
  failedSave_.bytes.assign(bytes.begin(), bytes.end());
  failedSave_.reason = reason;
  return false;
}

std::string Kit::FilePlace(std::string_view path, bool saving) const {
  return files_.FilePlace(path, saving);
}

}  // namespace kit
