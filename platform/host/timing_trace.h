// The host's timing, one line per event, for bench/trace_figures.py:
//
//   program NAME T    a program of the chain starts
//   sleep T DEADLINE  the kit begins a wait until DEADLINE
//   wake T DEADLINE   the wait returns to the kit
//   tick T            ... and it was a wait for the frame timer's tick
//   retrace T         ... or for a vertical retrace
//   present T         a picture reached the screen
//   hold T            the player went away: host time stands at T ...
//   resume T          ... until a key or click goes on from there
//
// T and DEADLINE in whole microseconds of host time since the run started.
// Lines collect in a buffer made when the trace opens and go to the file in
// large writes at moments with time to spare, so a frame neither allocates
// nor touches a file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kit {

class TimingTrace {
 public:
  TimingTrace() = default;
  ~TimingTrace();
  TimingTrace(TimingTrace&& other) noexcept;
  TimingTrace& operator=(TimingTrace&& other) noexcept;

  // False, with the reason, when the file cannot be written.
  bool Open(const std::string& path, std::string& reason);
  bool IsOpen() const { return file_ != nullptr; }

  void Program(std::string_view name, double t);
  void Sleep(double t, double deadline) { Line("sleep", t, &deadline); }
  void Wake(double t, double deadline) { Line("wake", t, &deadline); }
  void Tick(double t) { Line("tick", t, nullptr); }
  void Retrace(double t) { Line("retrace", t, nullptr); }
  void Present(double t) { Line("present", t, nullptr); }
  void Hold(double t) { Line("hold", t, nullptr); }
  void Resume(double t) { Line("resume", t, nullptr); }

  // Writes the lines kept so far once the buffer is half full; call where a
  // write costs nothing that matters (a sleep with time left before it ends).
  void FlushIfHalfFull();
  void Flush();

 private:
  void Close();
  void Line(std::string_view kind, double t, const double* deadline,
            std::string_view name = {});
  void Append(std::string_view text);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

}  // namespace kit
