// The settings from their three places, read as a run reads them: the input
// is at once the environment (its "NAME=VALUE" lines), the settings file and
// the command line (a line an argument), and the page's address.
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/entries.h"
#include "platform/host/number_reader.h"
#include "platform/launch/command_line.h"
#include "platform/launch/read_settings.h"
#include "platform/launch/settings_file.h"

namespace fuzz {

namespace {

// Keeps empty pieces: "a\n" gives "a" and "", and an empty text gives one empty line, so the
// result has at least one element.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start <= text.size();) {
    // Without a further line end, find gives npos, which min turns into the text's size; start
    // then becomes size + 1 and the loop ends. Left as npos, end + 1 would wrap to 0 and the loop
    // would start over.
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  // The last digit stays even when it is a zero, so "007" becomes "7" and "000" becomes "0", as
  // std::to_string writes them. The view still points into the caller's text.
  return digits;
}

// What every setting read must hold, whatever its text was.
void RequireInRange(const kit::Settings& s) {
  const kit::PlayerOptions& p = s.player;
  Require(p.volume >= 0 && p.volume <= 100, "environment", "volume is 0 to 100");
  Require(p.speed >= 50 && p.speed <= 100, "environment", "speed is 50 to 100");
  Require(s.scale >= 0 && s.scale <= 16, "environment", "scale is 1 to 16, or 0 for the largest");
  Require(std::isfinite(p.mouseSpeed) && p.mouseSpeed > 0 && p.mouseSpeed <= 100, "environment",
          "mouse speed is above 0 and at most 100");
  const kit::PadOptions& pad = p.pad;
  Require(std::isfinite(pad.stickSpeed) && pad.stickSpeed > 0 && pad.stickSpeed <= 10,
          "environment", "the stick's speed is above 0 and at most 10");
  Require(pad.stickCurve >= 1 && pad.stickCurve <= 4, "environment", "the stick's curve is 1 to 4");
  // A NaN fails here too, as each comparison with it is false.
  Require(pad.deadZone >= 0 && pad.deadZone <= 0.9, "environment", "the dead zone is 0 to 0.9");
  Require(pad.keySpeed >= 0 && pad.keySpeed <= 10, "environment",
          "the keyboard paddle's speed is 0 to 10");
  // Starts out of range, so a reader that reports success without setting it fails the check. The
  // last second allowed is 86399, or 23:59:59.
  int seconds = -1;
  Require(kit::ReadTimeOfDay(s.clock, seconds) && seconds >= 0 && seconds < 86400,
          "environment", "the clock is a time of day");
  Require(s.host == "window" || s.host == "headless", "environment", "the host is known");
  Require(s.replayPace == "recorded" || s.replayPace == "max", "environment",
          "the replay pace is known");
}

}  // namespace

void Environment(Input input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const std::vector<std::string> lines = Lines(text);

  // A number read is the number written, leading zeros aside: nothing wraps.
  for (const std::string& line : lines) {
    // Wider than the 32-bit limit passed below. If 4294967296 were accepted and wrapped to 0, it
    // would print as "0" and break the rule.
    int64_t value = 0;
    if (kit::ReadWholeNumber(line, 0, UINT32_MAX, value))
      Require(std::to_string(value) == WithoutLeadingZeros(line), "environment",
              "a whole number reads as its digits");
  }

  std::map<std::string, std::string, std::less<>> environment;
  for (const std::string& line : lines) {
    const size_t equals = line.find('=');
    // Splits at the first '=', so "A=B=C" sets A to "B=C". When a name comes twice, the later line
    // wins.
    if (equals != std::string::npos) environment[line.substr(0, equals)] = line.substr(equals + 1);
  }
  std::vector<const char*> arguments;
  // The pointers refer to the strings in lines, which must stay unchanged while they are in use. A
  // zero byte inside a line ends that argument early.
  for (const std::string& line : lines) arguments.push_back(line.c_str());
  kit::CommandLine command;
  std::string error;
  if (!kit::ParseCommandLine(arguments, command, error)) {
    Require(!error.empty(), "environment", "a refused command line says why");
    // Drops whatever was parsed before the refusal, so the settings below are still read, from the
    // environment and the file without flags.
    command = {};
  }

  kit::SettingSources sources;
  sources.filePath = "voltrane.cfg";
  sources.fileText = std::string(text);
  // Answers as getenv does, with null for a name that is not set. The pointer belongs to the map,
  // which is not changed after this.
  sources.environment = [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found != environment.end() ? found->second.c_str() : nullptr;
  };
  sources.flags = command.flags;
  kit::Settings settings;
  if (kit::ReadSettings(sources, settings, error) != kit::SettingFault::kNone) {
    Require(!error.empty(), "environment", "a refused setting says why");
  } else {
    RequireInRange(settings);
    // What --save-settings writes reads back as the same settings.
    kit::SettingSources saved;
    // Only the file text is given here, no environment or flags, so what the first read took from
    // those must have made it into the text.
    saved.fileText = kit::SettingsFileText(settings);
    kit::Settings back;
    Require(kit::ReadSettings(saved, back, error) == kit::SettingFault::kNone, "environment",
            "a saved settings file reads back");
    // Writing, reading and writing again must give the same text, so a number may not drift by
    // rounding on each save.
    Require(kit::SettingsFileText(back) == saved.fileText, "environment",
            "a saved settings file reads back as itself");
    // Equal texts alone would miss a setting the writer leaves out: both texts would lack it and
    // still agree. The values are compared with ==, so the text must carry fractions exactly. The
    // host, clock and replay pace are not compared.
    Require(back.player.volume == settings.player.volume &&
                back.player.speed == settings.player.speed && back.scale == settings.scale &&
                back.mute == settings.mute && back.fullscreen == settings.fullscreen &&
                back.player.mouseSpeed == settings.player.mouseSpeed &&
                back.player.pauseWhenAway == settings.player.pauseWhenAway &&
                back.player.safeBrickColours == settings.player.safeBrickColours &&
                back.player.pad.pads == settings.player.pad.pads &&
                back.player.pad.stickSpeed == settings.player.pad.stickSpeed &&
                back.player.pad.stickCurve == settings.player.pad.stickCurve &&
                back.player.pad.deadZone == settings.player.pad.deadZone &&
                back.player.pad.keySpeed == settings.player.pad.keySpeed,
            "environment", "a saved settings file holds the player's settings");
  }

  // A fresh object, so nothing read above can show up in the page's settings. Here the reader
  // returns true for success, and a refused address is simply passed over.
  kit::Settings page;
  if (kit::ReadPageSettings(text, page, error)) RequireInRange(page);
}

}  // namespace fuzz
