// A demo: the text file that keeps what a host handed the kit during a run,
// so that the run can be given back exactly. One record a line:
//
//   voltrane-demo 2           the version, always the first line
//   clock 43200               time of day at host time 0, seconds
//   seed 1                    the random generator's start
//   program menu              a program of the chain starts
//   now 3.9                   the host's time as that program's kit starts
//   held +1 L1                keys and buttons down at its first wait
//   file DATA\menu.fnt 1a2b3c4d   a file read, by its short hash (or missing, unreadable)
//   save level.dat ok         a file written (ok or failed)
//   exists menu yes           whether a program can be started
//   place save level.dat /home/me/level.dat   where a message says a file is
//   audio 0                   the audio device opened (or the kit's code and why not)
//   523 m160,100 +57 L1       a wait returned: microseconds after its deadline
//                             (or @ and the exact time), then what input changed
//   check 1000 5d3a9b21       the short checksum of the screen shown at that time
//                             (version 1 demos keep the slower byte-wise one)
//   end 61.25                 the run was closed at this wait, at that host time
//   exit 0                    the run ended with that status
//
// Times written as decimals are the shortest text that reads back as the same
// double; texts escape '%', '"', spaces and control characters as %XX, and an
// empty text is "".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/hosts/replay/input_change.h"

namespace kit {

// 2: the checks' checksum reads the screen a word at a time. Version 1
// demos still replay, checked with the checksum they were written with.
inline constexpr int kDemoVersion = 2;
inline constexpr std::string_view kDemoMagic = "voltrane-demo";

enum class DemoKind {
  kWait, kProgram, kNow, kHeld, kCheck, kFile, kSave, kExists, kPlace, kAudio, kEnd, kExit,
  kClock, kSeed,
};

struct DemoRecord {
  DemoKind kind = DemoKind::kWait;
  // kWait: either the exact time, or this many microseconds after the deadline.
  bool exact = false;
  int64_t lateMicros = 0;
  double time = 0;       // kWait when exact, kNow, kEnd, kClock (seconds)
  InputChange input;     // kWait: what changed; kHeld: what is down
  int64_t milliseconds = 0;  // kCheck
  uint32_t hash = 0;     // kCheck; kFile when code is 0
  int code = 0;          // kFile (0, kErrOpenFile, kErrReadFile), kAudio, kExit
  uint32_t seed = 0;     // kSeed
  bool yes = false;      // kSave: written; kExists; kPlace: where a save goes
  std::string name;      // kProgram, kFile, kSave, kExists, kPlace: the program or path
  std::string text;      // kPlace: the place; kAudio: why the device failed
};

// The word that starts a record's line ("wait" for a wait).
std::string_view KindWord(DemoKind kind);
// A short hash as the demo writes it: eight hexadecimal digits.
std::string HashText(uint32_t hash);

// Appends the record's line, '\n' included.
void FormatRecord(const DemoRecord& record, std::string& out);

// One line, without its '\n'. False with the reason when it is no record.
bool ParseRecord(std::string_view line, DemoRecord& record, std::string& reason);

// The time a wait reached as its record gives it, for a wait to deadline.
double WaitTime(const DemoRecord& wait, double deadline);

// The record of a wait to deadline that reached reached: the deadline itself,
// or the first whole microsecond after it that is not before reached (an
// early return keeps its exact time). Its WaitTime is what the kit sees.
void SetWaitTime(DemoRecord& wait, double deadline, double reached);

}  // namespace kit
