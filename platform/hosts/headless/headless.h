// The headless host: virtual time, input from a script, screenshots, state
// dumps and an event log. Exactly repeatable for a given clock, seed and script.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/launch/launcher.h"
#include "platform/types.h"

namespace kit {

struct HeadlessOptions {
  // The folders RunHeadless serves the programs' files from (a PosixGameFiles):
  std::string root = ".";         // the game folder the programs run in
  std::string userRoot;           // the player's folder over it (installed game); empty = none
  std::string levels;             // a level set over both, for DATA\\LEVELS; empty = none
  std::string script;             // script text, one command a line
  std::string clock = "12:00:00";  // time of day at start
  uint32_t seed = 1;
  std::string outputDir;          // where "shot" and "dump" files go; empty = keep in memory only
  std::string audioPath;          // optional 16-bit mono WAV of the mixer's output
  int volume = 100;               // the player's volume over that output, in percent
  uint64_t mostAudioBytes = 0;    // the capture's limit; 0 = the most a WAV file holds
  std::string logPath;            // optional file that gets every log line as it happens
  bool echoOutput = false;        // also write stdout and stderr text to the process's own
};

struct Shot {
  Layer pixels{};
  Palette palette{};
};

struct HeadlessResult {
  int status = 0;
  std::vector<std::string> log;               // "T kind ..." lines, T in virtual ms
  std::map<std::string, std::string> dumps;   // dump FILE -> its "name value" lines
  std::map<std::string, Shot> shots;          // shot FILE -> screen and palette
  std::string textOut;                        // what went to stdout
  std::string errorOut;                       // what went to stderr
};

// Runs firstProgram and its hand-overs on a fresh headless host, over the
// files of the options' folders.
HeadlessResult RunHeadless(std::string_view firstProgram, std::span<const ProgramEntry> programs,
                           const HeadlessOptions& options);

}  // namespace kit
