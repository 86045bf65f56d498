// The one interface between the kit and the operating system. Three hosts
// implement it: the SDL2 window (platform/sdl), the scripted headless host
// (platform/headless) and the browser page (platform/web); the recorder and
// the replayer (platform/replay) wrap any of them.
//
// What a host hands the kit is small on purpose: the time when it starts and
// when each wait returns, the time of day, the seed, the input record changed
// during waits, and the bytes of the files it reads. A host that wraps
// another needs nothing more to keep or give back a run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/game_folders.h"
#include "platform/host/input_state.h"
#include "platform/host/timing_trace.h"
#include "platform/types.h"

namespace kit {

class Mixer;

// Thrown to end the running program: by the kit for a hand-over to another
// program or the end of the run with an exit status, by a host when the run
// is closed. The launcher catches it.
struct ProgramExit {
  std::string nextProgram;  // "ROUTINES\\menu.exe" style path; empty = end
  int status = 0;
};

// What the kit waits for: the timing trace tells them apart.
enum class WaitKind { kDelay, kFrameTick, kRetrace, kInput };

// One wait of the kit, and what the host may need to know of the program
// while it waits.
struct WaitRequest {
  double deadline = 0;       // host time to sleep until
  bool wakeOnInput = false;  // return early after an input event
  int frameRate = 0;         // the program's frame timer per second, 0 = none
  const StateDumpAt* stateDump = nullptr;  // the program's state, for a dump
  WaitKind kind = WaitKind::kDelay;
};

class Host {
 public:
  virtual ~Host() = default;

  // A program of the chain starts (window title, log).
  virtual void BeginProgram(std::string_view name) = 0;

  // Monotonic seconds since the run started, the time of day (seconds since
  // midnight) at Now() == 0, and the seed every program's random generator
  // starts from. The kit asks for each once as it starts.
  virtual double Now() = 0;
  virtual double StartTimeOfDay() = 0;
  virtual uint32_t Seed() = 0;

  // Sleeps until Now() >= request.deadline, keeping input up to date; with
  // wakeOnInput it returns early after an input event. Returns the time
  // reached, the kit's time until its next wait. Throws ProgramExit when the
  // run is closed (window closed, script over).
  virtual double SleepUntil(const WaitRequest& request, InputState& input) = 0;

  // Shows layer 0 through the palette, or the text screen while graphics mode
  // is off. Cheap to call often: the host limits real presents to the
  // display's pace. The references stay valid until the next Present,
  // PresentText or BeginProgram, so a host may show them later from a sleep.
  virtual void Present(const Layer& screen, const Palette& palette) = 0;
  virtual void PresentText(const TextScreen& text) = 0;

  // The audio device that pulls samples from the mixer. 0 on success, else a
  // kit error code with the host's reason.
  virtual int OpenAudio(Mixer& mixer, int rate, std::string& reason) = 0;
  virtual void CloseAudio() = 0;

  // One event of the run: "sound" "SLOT VOICE", "start" "PATH", "text" "LINE",
  // "exit" "STATUS". The headless host logs them; the window host and the
  // page ignore them.
  virtual void LogEvent(std::string_view kind, std::string_view detail) = 0;

  // A fatal message is on the text screen. A host with a screen keeps it in
  // view until a key, a click or the window's closing; others return at once.
  virtual void KeepMessageShown(const TextScreen& /*text*/) {}

  // The process's standard output and error (the headless host also keeps
  // copies for the tests).
  virtual void WriteOut(std::string_view text);
  virtual void WriteError(std::string_view text);

  // ---- files: the one door to the game's files -------------------------
  // Paths as the programs write them ("DATA\\LEVELS\\vol1.dat"), relative to
  // the game folder. By default the files of the folders set here, on this
  // machine's file system (platform/files/posix_files.h); a host with storage of
  // its own serves them from there instead.
  void SetFolders(const GameFolders& folders) { folders_ = folders; }

  // The whole file: 0, kErrOpenFile when it is missing, kErrReadFile when it
  // is there but cannot be read.
  virtual int ReadFile(std::string_view path, std::vector<uint8_t>& bytes);
  // All of it or nothing: false leaves the old file as it was.
  virtual bool WriteFileAtomic(std::string_view path, std::span<const uint8_t> bytes);
  // Whether the program of that name ("menu") can be started.
  virtual bool ProgramExists(std::string_view name);
  // The file a message about path names, in full: where a save of it goes,
  // or where it is read from.
  virtual std::string FilePlace(std::string_view path, bool saving);

  // ---- the timing trace (platform/host/timing_trace.h) ------------------------
  // Off unless given one that is open.
  void SetTrace(TimingTrace trace) { trace_ = std::move(trace); }

 protected:
  TimingTrace& Trace() { return trace_; }
  // The lines every host writes as a wait begins and as it returns.
  void TraceSleep(const WaitRequest& request, double now);
  void TraceWake(const WaitRequest& request, double now);

 private:
  GameFolders folders_;
  TimingTrace trace_;
};

}  // namespace kit
