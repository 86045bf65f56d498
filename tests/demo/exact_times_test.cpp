// A host whose clock is not the kit's deadlines (a window's, to the
// nanosecond, with input arriving in the middle of waits): its recording
// replays on the headless host with every time the kit saw, to the bit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/host/input_events.h"
#include "platform/host/null_host.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/replay/demo_chain.h"
#include "platform/hosts/replay/demo_file.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_access.h"
#include "tests/host/program_run.h"

namespace {

// Late by a different fraction of a millisecond each time; some waits for
// input end early with a key or a fractional mouse move.
class JitterHost : public kit::NullHost {
 public:
  double Now() override { return now_; }
  double StartTimeOfDay() override { return 45296.123456789; }
  uint32_t Seed() override { return 99; }
  double SleepUntil(const kit::WaitRequest& request, kit::InputState& input) override {
    ++waits_;
    if (request.wakeOnInput && waits_ % 5 == 0 && request.deadline > now_) {
      now_ += (request.deadline - now_) * 0.37;
      kit::PressKey(input, waits_ % 2 ? kit::kScSpace : kit::kScP);
      return now_;
    }
    now_ = std::max(now_, request.deadline) + std::fmod(waits_ * 0.000137531, 0.0011);
    if (waits_ % 4 == 0) kit::MoveMouseBy(input, 1.5, 0.25);
    if (waits_ % 7 == 0) kit::ReleaseKey(input, kit::kScSpace);
    return now_;
  }
  void WriteOut(std::string_view text) override { out += text; }

  std::string out;

 private:
  double now_ = 0.000123456789;
  int waits_ = 0;
};

void Timed(kit::Kit& kit) {
  kit.KitStart(1, 0, 0);
  kit.InstallFrameTimer(140);
  kit.InstallKeyHandler();
  for (int i = 0; i < 600; ++i) {
    if (i % 3 == 0) kit.WaitFrameTick();
    if (i % 3 == 1) kit.IdleWait();
    if (i % 3 == 2) kit.Delay(0.013f);
    char line[96];
    std::snprintf(line, sizeof line, "%a %a %d %d %d", kit::KitAccess::Machine(kit).now,
                  static_cast<double>(kit.ClockTime()), kit.MouseX(), kit.KeyDown(kit::kScSpace),
                  static_cast<int>(kit.Rnd() * 1000));
    kit.TextPrint(line);
  }
}

const kit::ProgramEntry kPrograms[] = {{"timed", Timed}};

TEST(ExactTimes, AWindowLikeClockReplaysToTheBit) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("voltrane_exact_" + std::to_string(getpid()));
  JitterHost window;
  kit::DemoOptions record;
  record.recordFd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_EQ(kit::RunDemoChain(window, "timed", kPrograms, record), 0);
  const std::string text = program_run::ReadText(file);
  std::filesystem::remove(file);
  // Late waits to the microsecond, early ones exact: both kinds are there.
  EXPECT_NE(text.find("\n@"), std::string::npos);
  EXPECT_NE(text.find(" s"), std::string::npos);

  kit::Demo demo;
  std::string error;
  ASSERT_TRUE(kit::ReadDemo(text, demo, error)) << error;
  kit::HeadlessHost headless(kit::HeadlessOptions{});
  kit::DemoOptions replay;
  replay.replay = &demo;
  EXPECT_EQ(kit::RunDemoChain(headless, "timed", kPrograms, replay), 0)
      << headless.Result().errorOut;
  ASSERT_FALSE(window.out.empty());
  EXPECT_EQ(headless.Result().textOut, window.out);
}

}  // namespace
