// Writing an output: into a temporary file beside it, renamed into place, so a
// failed run never leaves a half-written file that looks up to date.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace mkdata {

bool WriteOutput(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace mkdata
