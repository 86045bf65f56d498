// settings.cfg: one number (the final screen's pace in seconds) and a line end.
#pragma once

#include <string>

#include "tools/mkdata/source_text.h"

namespace mkdata {

std::string BuildSettings(const SourceText& source);

}  // namespace mkdata
