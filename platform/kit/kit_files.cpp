// The programs' files, through the host's door.
#include "platform/host/host.h"
#include "platform/kit/kit.h"

namespace kit {

// Returns 0 on success and records no error itself: callers such as LoadBitmap pass any other
// result to SetLastError along with the path.
int Kit::ReadFile(std::string_view path, std::vector<uint8_t>& bytes) const {
  return host_.ReadFile(path, bytes);
}

bool Kit::WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes) const {
  return host_.WriteFileAtomic(path, bytes);
}

std::string Kit::FilePlace(std::string_view path, bool saving) const {
  return host_.FilePlace(path, saving);
}

}  // namespace kit
