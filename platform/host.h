// The one interface between the kit and the operating system. Two hosts
// implement it: the SDL2 window (platform/sdl) and the scripted headless
// host (platform/headless).
#pragma once

#include <string>
#include <string_view>

#include "platform/game_folders.h"
#include "platform/types.h"

namespace kit {

class Mixer;
struct MachineState;

class Host {
 public:
  virtual ~Host() = default;

  // A program of the chain starts (window title, log).
  virtual void BeginProgram(std::string_view name) = 0;

  // Monotonic seconds since the run started, and the time of day (seconds
  // since midnight) at Now() == 0.
  virtual double Now() = 0;
  virtual double StartTimeOfDay() = 0;

  // Sleeps until Now() >= deadline, keeping the key table, mouse and typed-key
  // buffer of machine up to date. With wakeOnInput it returns early after an
  // input event. Throws ProgramExit when the run is closed (window closed,
  // script over).
  virtual void SleepUntil(double deadline, MachineState& machine, bool wakeOnInput) = 0;

  // Shows layer 0 through the palette, or the text screen while graphics mode
  // is off. Cheap to call often: the host limits real presents to the
  // display's pace. The references stay valid until the next Present,
  // PresentText or BeginProgram, so a host may show them later from a sleep.
  virtual void Present(const Layer& screen, const Palette& palette) = 0;
  virtual void PresentText(const MachineState& machine) = 0;

  // The audio device that pulls samples from the mixer. 0 on success, else a
  // kit error code with the host's reason.
  virtual int OpenAudio(Mixer& mixer, int rate, std::string& reason) = 0;
  virtual void CloseAudio() = 0;

  // One event of the run: "sound" "SLOT VOICE", "start" "PATH", "text" "LINE",
  // "exit" "STATUS". The headless host logs them; the SDL host ignores most.
  virtual void LogEvent(std::string_view kind, std::string_view detail) = 0;

  // A fatal message is on the text screen. A host with a screen keeps it in
  // view until a key, a click or the window's closing; others return at once.
  virtual void KeepMessageShown(const MachineState& /*machine*/) {}

  // A new kit starts on this host: the host fills in the game folders, the
  // random seed, and the keys and buttons still held from the program before
  // (a player may leave the game with Escape still down).
  // Hosts that override it call this one first (it sets the folders).
  virtual void InitMachine(MachineState& machine);
  void SetFolders(const GameFolders& folders) { folders_ = folders; }
  const std::string& Root() const { return folders_.root; }

  // The process's standard output and error (the headless host also keeps
  // copies for the tests).
  virtual void WriteOut(std::string_view text);
  virtual void WriteError(std::string_view text);

 private:
  GameFolders folders_;
};

}  // namespace kit
