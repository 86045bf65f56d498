/*
 * Builds the Settings by applying the sources from weakest to strongest: file, environment, then
 * flags, so a later one replaces an earlier one. Apply is the shared step that has a row read its
 * text and notes where it came from. The first fault stops the work and may leave settings partly
 * filled. ReadPageSettings does the same for a page's query alone.
 */
#include "platform/launch/read_settings.h"

#include "platform/host/quoted_text.h"
#include "platform/launch/settings_file.h"

namespace kit {

namespace {

// The label is used for the error first and moved into given only on success. It names the place,
// such as "--volume"; Launch tests the host's label for leading dashes to choose how a bad name
// ends.
bool Apply(const SettingRow& row, const std::string& text, std::string label,
           Settings& settings, std::string& error) {
  if (!row.read(text, settings)) {
    error = BadSetting(label, text, row.allowed);
    return false;
  }
  settings.given[std::string(row.name)] = {text, std::move(label)};
  return true;
}

}  // namespace

// The fault tells the caller which source failed: Launch adds the usage text for kFlag only.
SettingFault ReadSettings(const SettingSources& sources, Settings& settings, std::string& error) {
  settings = {};
  std::vector<FileSetting> lines;
  if (!ParseSettingsFile(sources.fileText, sources.filePath, lines, error))
    return SettingFault::kFile;
  for (const FileSetting& line : lines) {
    const std::string where =
        Printable(sources.filePath, kLongQuote) + " line " + std::to_string(line.line) + ": ";
    const SettingRow* row = FindSetting(line.name);
    if (row == nullptr) {
      error = where + "unknown setting " + Quoted(line.name);
      return SettingFault::kFile;
    }
    // Only the file is limited by places here; the environment and the flags may set any row.
    if ((row->places & kInFile) == 0) {
      error = where + line.name + " is a setting of one run, not of the file: give it as --" +
              line.name + " or " + row->Variable();
      return SettingFault::kFile;
    }
    if (!Apply(*row, line.text, where + line.name, settings, error)) return SettingFault::kFile;
  }
  if (sources.environment) {
    for (const SettingRow& row : SettingTable()) {
      const std::string variable = row.Variable();
      const char* text = sources.environment(variable.c_str());
      // Set but empty is unset, as a shell's "NAME= command" means it.
      if (text == nullptr || text[0] == 0) continue;
      if (!Apply(row, text, variable, settings, error)) return SettingFault::kEnvironment;
    }
  }
  for (const auto& [name, text] : sources.flags) {
    const SettingRow* row = FindSetting(name);
    // ParseCommandLine has refused unknown names already; this guards row for flags filled in some
    // other way.
    if (row == nullptr) {
      error = "unknown option " + Quoted("--" + name);
      return SettingFault::kFlag;
    }
    if (!Apply(*row, text, "--" + name, settings, error)) return SettingFault::kFlag;
  }
  return SettingFault::kNone;
}

// The query comes without its leading "?", which would otherwise become part of the first name.
bool ReadPageSettings(std::string_view query, Settings& settings, std::string& error) {
  settings = {};
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
    const size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const SettingRow* row = FindSetting(name);
    // Unlike in ReadSettings, such names are passed over and are no error.
    if (row == nullptr || (row->places & kOnPage) == 0) continue;
    // A switch named alone is on, as a flag alone is.
    const std::string text(equals == std::string_view::npos && row->IsSwitch()
                               ? std::string_view("on")
                               : pair.substr(equals == std::string_view::npos ? pair.size()
                                                                              : equals + 1));
    // "volume=80" gives "80" and "mute" gives "on", while "volume" alone gives an empty text for
    // the row to judge.
    if (!Apply(*row, text, std::string(name), settings, error)) return false;
  }
  return true;
}

}  // namespace kit
