// The hosts' settings come from the environment. A value that is not allowed
// ends the run before it starts, with a line naming the setting, the value
// and what the setting takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/quoted_text.h"

namespace kit {

class TimingTrace;

// The setting's value; "" when it is not set.
std::string EnvSetting(const char* name);

// "NAME must be ALLOWED, got 'VALUE'", the value quoted as outside text
// (a path with a longest of kLongQuote, to show it whole).
std::string BadSetting(const char* name, const std::string& value, const char* allowed,
                       size_t longest = kShortQuote);

// VOLTRANE_SEED: a whole number from 0 to 4294967295; unset keeps seed.
bool ReadSeedSetting(uint32_t& seed, std::string& error);

// The text of the file the setting names, of at most most bytes; unset
// gives "". A folder, a file that cannot be read or one that is larger is
// "NAME must be the path of a readable WHAT file" with the reason.
bool ReadFileSetting(const char* name, const char* what, size_t most, std::string& text,
                     std::string& error);

// VOLTRANE_SCRIPT: the text of the file it names; unset gives "".
bool ReadScriptSetting(std::string& script, std::string& error);

// VOLTRANE_TRACE: the file the host writes its timing trace to, opened;
// unset leaves the trace off.
bool OpenTraceSetting(TimingTrace& trace, std::string& error);

}  // namespace kit
