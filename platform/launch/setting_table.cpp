/*
 * Keeps one static table in which each row joins a setting's name, its wording for messages and
 * help, and a function that reads text into one field of Settings. The small readers at the top do
 * the checking for most rows and store nothing when they refuse a text. The lookups below go from
 * a name to its row, to its environment variable, or to the label of the place it was given. A
 * row's default is only text here and is not read into Settings, so changing a default means
 * changing the initial value of the field as well.
 */
#include "platform/launch/setting_table.h"

#include <algorithm>

#include "platform/files/game_folders.h"
#include "platform/host/number_reader.h"

namespace kit {

namespace {

constexpr std::string_view kSwitchWords = "1 or 0 (or yes/no, true/false, on/off)";

// Folds only ASCII letters, so the result does not depend on the locale: "ON" and "On" both read
// as on. Any other word, the empty text included, returns false and leaves value alone.
bool ReadSwitch(std::string_view text, bool& value) {
  std::string word(text);
  for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const bool on = word == "1" || word == "yes" || word == "true" || word == "on";
  const bool off = word == "0" || word == "no" || word == "false" || word == "off";
  if (on || off) value = on;
  return on || off;
}

// The range is checked in 64 bits before the cast, so the bounds a row passes must fit T. For the
// seed, 4294967295 is let through and fits uint32_t, while 4294967296 is refused before it could
// wrap to 0.
template <typename T>
bool ReadWhole(std::string_view text, int64_t least, int64_t most, T& value) {
  int64_t number = 0;
  if (!ReadWholeNumber(text, least, most, number)) return false;
  value = static_cast<T>(number);
  return true;
}

// Checks only that there is some text. Whether the path leads anywhere is found out when it is
// used, so a row with this reader accepts a file that does not exist.
bool ReadPath(std::string_view text, std::string& value) {
  if (text.empty()) return false;
  value = text;
  return true;
}

// The match is exact, case included: with the words recorded and max, "Max" is refused.
bool ReadWord(std::string_view text, std::initializer_list<std::string_view> words,
              std::string& value) {
  if (std::find(words.begin(), words.end(), text) == words.end()) return false;
  value = text;
  return true;
}

// Shared by the rows that take a file, so their messages agree.
constexpr std::string_view kFile = "the path of a file";

// The order of the usage and of the settings file.
const SettingRow kTable[] = {
    {"volume", "N", "a whole number from 0 to 100",
     "loudness of the sound in percent of full, 0 to 100", "100", kInFile | kOnPage,
     [](std::string_view t, Settings& s) { return ReadWhole(t, 0, 100, s.player.volume); }},
    {"mute", "", kSwitchWords, "no sound at all", "off", kInFile | kOnPage,
     [](std::string_view t, Settings& s) { return ReadSwitch(t, s.mute); }},
    {"scale", "N", "a whole number from 1 to 16",
     "a window of 320N by 240N pixels, 1 to 16 (default: the largest that fits the screen)", "",
     kInFile, [](std::string_view t, Settings& s) { return ReadWhole(t, 1, 16, s.scale); }},
    {"fullscreen", "", kSwitchWords, "start fullscreen (Alt+Enter switches)", "off", kInFile,
     [](std::string_view t, Settings& s) { return ReadSwitch(t, s.fullscreen); }},
    {"pixel-perfect", "", kSwitchWords,
     "each screen pixel a whole number of window pixels wide and high, rather than the picture "
     "stretched to fill the window at 4:3",
     "off", kInFile, [](std::string_view t, Settings& s) { return ReadSwitch(t, s.pixelPerfect); }},
    {"mouse-speed", "F", "a number above 0 and at most 100",
     "pointer pixels per pixel of mouse motion, above 0 and at most 100", "1", kInFile | kOnPage,
     [](std::string_view t, Settings& s) {
       // The bool after the lower bound says whether that bound itself is allowed. Here 0 is
       // refused, as a speed of 0 would leave the pointer still.
       return ReadDecimalNumber(t, 0, false, 100, s.player.mouseSpeed);
     }},
    {"pause-when-away", "", kSwitchWords,
     "stop the game's clock while its window is minimised, hidden or unfocused (the page's "
     "tab hidden); a click or a key goes on",
     "on", kInFile | kOnPage,
     [](std::string_view t, Settings& s) { return ReadSwitch(t, s.player.pauseWhenAway); }},
    {"speed", "N", "a whole number from 50 to 100",
     "the game's clock in percent of real time, 50 to 100 (slow mode); sounds keep their pitch",
     "100", kInFile | kOnPage,
     [](std::string_view t, Settings& s) { return ReadWhole(t, 50, 100, s.player.speed); }},
    {"safe-brick-colours", "", kSwitchWords,
     "show the six brick colours as colours that stay apart in colour blindness", "off",
     kInFile | kOnPage,
     [](std::string_view t, Settings& s) { return ReadSwitch(t, s.player.safeBrickColours); }},
    {"pads", "", kSwitchWords,
     "game pads: the left stick and the D-pad move the pointer, A clicks and is Space, B the "
     "right button, X Enter, Start P, Back Escape",
     "on", kInFile | kOnPage,
     [](std::string_view t, Settings& s) { return ReadSwitch(t, s.player.pad.pads); }},
    {"stick-speed", "F", "a number above 0 and at most 10",
     "the pointer's speed at the stick's full tilt: 1 crosses the paddle's range in half a "
     "second",
     "1", kInFile | kOnPage,
     [](std::string_view t, Settings& s) {
       // 0 is refused here as well, unlike for keyboard-paddle-speed, where it has a meaning of
       // its own.
       return ReadDecimalNumber(t, 0, false, 10, s.player.pad.stickSpeed);
     }},
    {"stick-curve", "F", "a number from 1 to 4",
     "the stick's response: its tilt past the dead zone to this power; 1 is straight, more "
     "makes small tilts finer",
     "2", kInFile | kOnPage,
     [](std::string_view t, Settings& s) {
       // The lower bound counts, so 1, the straight response, can be given.
       return ReadDecimalNumber(t, 1, true, 4, s.player.pad.stickCurve);
     }},
    {"stick-dead-zone", "F", "a number from 0 to 0.9",
     "the part of the stick's tilt that moves nothing, 0 to 0.9 of a full tilt", "0.2",
     kInFile | kOnPage,
     [](std::string_view t, Settings& s) {
       // Both ends are allowed. The upper one stays below a full tilt, so some of the stick's
       // travel is always left to move the pointer.
       return ReadDecimalNumber(t, 0, true, 0.9, s.player.pad.deadZone);
     }},
    {"keyboard-paddle-speed", "F", "a number from 0 to 10",
     "the arrow keys move the pointer (the paddle) at this top speed, as the stick's; 0 leaves "
     "them to the programs alone",
     "1", kInFile | kOnPage,
     [](std::string_view t, Settings& s) {
       // 0 is allowed because it is the way to turn the arrow keys' pointer movement off.
       return ReadDecimalNumber(t, 0, true, 10, s.player.pad.keySpeed);
     }},

    // The names there are, and the message for any other, are the host
    // table's (platform/launch/host_choice.h), which the launch reads it by.
    {"host", "window|headless", "the name of a host",
     "the window, or the headless host (virtual time, input from a script)", "window", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.host); }},
    {"seed", "N", "a whole number from 0 to 4294967295",
     "the start of the random generator, 0 to 4294967295", "1", 0,
     [](std::string_view t, Settings& s) { return ReadWhole(t, 0, UINT32_MAX, s.seed); }},
    {"clock", "HH:MM:SS", "a time of day HH:MM:SS", "headless: the time of day at the start",
     "12:00:00", 0,
     [](std::string_view t, Settings& s) {
       // The seconds are worked out only to check the text and are then dropped. The setting keeps
       // the text itself, so whoever uses the clock has to read it again.
       int seconds = 0;
       return ReadTimeOfDay(t, seconds) && ReadPath(t, s.clock);
     }},
    {"script", "FILE", kFile, "headless: the script of input, shots and dumps", "", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.script); }},
    {"log", "FILE", kFile, "headless: the event log", "", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.log); }},
    {"audio", "FILE", kFile, "headless: the mixed sound of the run, as a WAV file", "", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.audio); }},
    {"trace", "FILE", kFile, "the timing trace", "", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.trace); }},
    {"record", "FILE", kFile, "write a demo of the run", "", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.record); }},
    {"watch", "FILE", kFile, "play a demo back (in the environment VOLTRANE_REPLAY)", "", 0,
     [](std::string_view t, Settings& s) { return ReadPath(t, s.replay); }, "VOLTRANE_REPLAY"},
    {"replay-pace", "recorded|max", "recorded or max",
     "a replay at its recorded pace, or as fast as it goes", "recorded", 0,
     [](std::string_view t, Settings& s) {
       return ReadWord(t, {"recorded", "max"}, s.replayPace);
     }},
    {"levels", "DIR", "the path of a folder",
     "play the level set in DIR: its vol1.dat to vol20.dat, the game's own where one is missing",
     "", 0, [](std::string_view t, Settings& s) { return ReadPath(t, s.levels); }},
    {"set", "NAME", "the name of a folder (no '/')",
     "play the level set NAME, a folder in the player's data folder's sets (see --levels)", "", 0,
     [](std::string_view t, Settings& s) {
       // The name is checked before it is stored, because it later becomes part of a folder's
       // path. Whether that folder exists is left to FindLevelSetSetting.
       if (!IsSetName(t)) return false;
       s.set = t;
       return true;
     }},
    {"dump-at-exit", "FILE", kFile, "the running program's state, when the run is closed at a wait",
     "", 0, [](std::string_view t, Settings& s) { return ReadPath(t, s.dumpAtExit); }},
};

}  // namespace

// The place recorded in given wins. Otherwise the row supplies the variable's name, and a name
// without a row gets one built from its spelling. The name must be the table's, not the field's:
// the demo to play back is "watch", although it is stored in replay.
std::string Settings::Label(std::string_view name) const {
  const auto found = given.find(name);
  if (found != given.end()) return found->second.label;
  const SettingRow* row = FindSetting(name);
  return row != nullptr ? row->Variable() : VariableName(name);
}

// A row's own variable goes before the derived one: "watch" gives VOLTRANE_REPLAY, not
// VOLTRANE_WATCH.
std::string SettingRow::Variable() const {
  return variable.empty() ? VariableName(name) : std::string(variable);
}

std::span<const SettingRow> SettingTable() { return kTable; }

// Compares names exactly, so "Volume" finds nothing and gives null, which callers must check. A
// row found stays valid for the whole run, since the table is static.
const SettingRow* FindSetting(std::string_view name) {
  for (const SettingRow& row : kTable)
    if (row.name == name) return &row;
  return nullptr;
}

// Only a to z and the dash are changed and digits pass through, so "stick-dead-zone" becomes
// VOLTRANE_STICK_DEAD_ZONE.
std::string VariableName(std::string_view name) {
  std::string variable = "VOLTRANE_";
  for (const char c : name)
    variable += c == '-' ? '_' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return variable;
}

// The allowed words have to read on after "must be", which is why the rows phrase them as "a whole
// number from 0 to 100" or "recorded or max". With the label --volume and the text 150 the line is
// "--volume must be a whole number from 0 to 100, got '150'".
std::string BadSetting(std::string_view label, std::string_view text, std::string_view allowed,
                       size_t longest) {
  return std::string(label) + " must be " + std::string(allowed) + ", got " +
         Quoted(text, longest);
}

}  // namespace kit
