#include "platform/launch/read_settings.h"

#include "platform/host/quoted_text.h"
#include "platform/launch/settings_file.h"

namespace kit {

namespace {

bool Apply(const SettingSpec& spec, const std::string& text, std::string label,
           Settings& settings, std::string& error) {
  if (!spec.read(text, settings)) {
    error = BadSetting(label, text, spec.allowed);
    return false;
  }
  settings.given[std::string(spec.name)] = {text, std::move(label)};
  return true;
}

}  // namespace

SettingFault ReadSettings(const SettingSources& sources, Settings& settings, std::string& error) {
  settings = {};
  std::vector<FileSetting> lines;
  if (!ParseSettingsFile(sources.fileText, sources.filePath, lines, error))
    return SettingFault::kFile;
  for (const FileSetting& line : lines) {
    const std::string where =
        Printable(sources.filePath, kLongQuote) + " line " + std::to_string(line.line) + ": ";
    const SettingSpec* spec = FindSetting(line.name);
    if (spec == nullptr) {
      error = where + "unknown setting " + Quoted(line.name);
      return SettingFault::kFile;
    }
    if ((spec->places & kInFile) == 0) {
      error = where + line.name + " is a setting of one run, not of the file: give it as --" +
              line.name + " or " + spec->Variable();
      return SettingFault::kFile;
    }
    if (!Apply(*spec, line.text, where + line.name, settings, error)) return SettingFault::kFile;
  }
  if (sources.environment) {
    for (const SettingSpec& spec : SettingTable()) {
      const std::string variable = spec.Variable();
      const char* text = sources.environment(variable.c_str());
      // Set but empty is unset, as a shell's "NAME= command" means it.
      if (text == nullptr || text[0] == 0) continue;
      if (!Apply(spec, text, variable, settings, error)) return SettingFault::kEnvironment;
    }
  }
  for (const auto& [name, text] : sources.flags) {
    const SettingSpec* spec = FindSetting(name);
    if (spec == nullptr) {
      error = "unknown option " + Quoted("--" + name);
      return SettingFault::kFlag;
    }
    if (!Apply(*spec, text, "--" + name, settings, error)) return SettingFault::kFlag;
  }
  return SettingFault::kNone;
}

bool ReadPageSettings(std::string_view query, Settings& settings, std::string& error) {
  settings = {};
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
    const size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    const SettingSpec* spec = FindSetting(name);
    if (spec == nullptr || (spec->places & kOnPage) == 0) continue;
    // A switch named alone is on, as a flag alone is.
    const std::string text(equals == std::string_view::npos && spec->IsSwitch()
                               ? std::string_view("on")
                               : pair.substr(equals == std::string_view::npos ? pair.size()
                                                                              : equals + 1));
    if (!Apply(*spec, text, std::string(name), settings, error)) return false;
  }
  return true;
}

}  // namespace kit
