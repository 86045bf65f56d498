// The timing trace's lines, all of them, in order, however many.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host/timing_trace.h"

namespace {

namespace fs = std::filesystem;

TEST(TimingTrace, EveryLineReachesTheFileAcrossManyBuffers) {
  const fs::path file = fs::temp_directory_path() / "timing_trace_test.txt";
  constexpr int kWaits = 40000;  // about 1.6 MB, the buffer's size one and a half times
  {
    // The trace lives only in this block: its end must write out what is still buffered before the
    // file is read back.
    kit::TimingTrace trace;
    std::string reason;
    ASSERT_TRUE(trace.Open(file.string(), reason)) << reason;
    // 0.4 microseconds, which rounds to the 0 expected in the first line.
    trace.Program("menu", 0.0000004);
    for (int i = 0; i < kWaits; ++i) {
      const double deadline = i / 140.0;
      if (i % 97 == 0) trace.FlushIfHalfFull();
      // Times go in as seconds and come out as whole microseconds, rounded. For i = 1 the deadline
      // is 7142.857, written as 7143; the sleep line starts at 2143 and the wake line at 7155.
      trace.Sleep(deadline - 0.005, deadline);
      trace.Wake(deadline + 0.0000126, deadline);
      trace.Tick(deadline + 0.0000126);
    }
    trace.Present(12.5);
  }
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "program menu 0");
  for (int i = 0; i < kWaits; ++i) {
    // Computed with the same expressions as above, so that both sides round the same value.
    const long long deadline = std::llround(i / 140.0 * 1e6);
    const std::string expected[] = {
        "sleep " + std::to_string(std::llround((i / 140.0 - 0.005) * 1e6)) + " " +
            std::to_string(deadline),
        "wake " + std::to_string(std::llround((i / 140.0 + 0.0000126) * 1e6)) + " " +
            std::to_string(deadline),
        "tick " + std::to_string(std::llround((i / 140.0 + 0.0000126) * 1e6)),
    };
    for (const std::string& want : expected) {
      // An assertion that stops the test, as one lost line would otherwise make the lines after it
      // fail as well.
      ASSERT_TRUE(std::getline(in, line)) << "wait " << i;
      ASSERT_EQ(line, want) << "wait " << i;
    }
  }
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "present 12500000");
  // Nothing may follow the last line, so a buffer written twice would show up.
  EXPECT_FALSE(std::getline(in, line));
  fs::remove(file);
}

TEST(TimingTrace, AFileThatCannotBeWrittenSaysWhy) {
  kit::TimingTrace trace;
  std::string reason;
  EXPECT_FALSE(trace.Open("/nonexistent-folder/trace.txt", reason));
  // The system's own text for a missing folder, passed on through reason.
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(trace.IsOpen());
  trace.Tick(1.0);  // a trace that is off takes lines and writes nothing
}

}  // namespace
