// The one door to the game's files: every file a program reads or saves, and
// every program a hand-over looks for. The launcher hands a door to each
// program's kit; the door on this machine's file system is PosixGameFiles,
// one in memory is MemoryGameFiles, and the recorder and the replayer stand
// in front of either to keep or give back what passed through it.
//
// Paths are as the programs write them ("DATA\\LEVELS\\vol1.dat"), relative
// to the game folder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class GameFiles {
 public:
  virtual ~GameFiles() = default;

  // The whole file: 0, kErrOpenFile when it is missing, kErrReadFile when it
  // is there but cannot be read.
  virtual int ReadFile(std::string_view path, std::vector<uint8_t>& bytes) = 0;
  // All of it or nothing: false leaves the old file as it was, with why in
  // reason (the system's words, "Permission denied").
  virtual bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes,
                               std::string& reason) = 0;
  // After a save of path failed: the bytes in a file of the player's own
  // elsewhere, never over another file. Its full path, or "" with why in
  // reason when no place took it.
  virtual std::string WriteRecoveryFile(std::string_view path, std::span<const uint8_t> bytes,
                                        std::string& reason) = 0;
  // Whether the program of that name ("menu") can be started.
  virtual bool ProgramExists(std::string_view name) = 0;
  // The file a message about path names, in full: where a save of it goes,
  // or where it is read from.
  virtual std::string FilePlace(std::string_view path, bool saving) = 0;
};

}  // namespace kit
