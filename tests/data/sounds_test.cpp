// The seventeen sound effects: loadable by the kit, within the format's
// limits, unclipped, at one loudness, and of the lengths their uses need.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/hosts/headless/headless_host.h"
#include "platform/kit/kit.h"
#include "platform/formats/fli_decoder.h"
#include "platform/formats/wav_reader.h"
#include "tests/data/game_files.h"

namespace {

using data_test::GameDir;
using data_test::kSounds;

// Measures the sound effects and compares the figures with the limits of the kit and the needs of
// the game. Parse reads one file and MeasureSound reduces its samples to a Measure of length,
// peak, loudness and extremes, from which the tests judge clipping, evenness and duration. One
// test also loads the sounds through a kit on a headless host, and another ties the jingle to the
// running time of the logo. The extremes start reversed, 255 and 0, so that the first sample
// replaces both.
struct Measure {
  double seconds = 0, peak = 0, rms = 0;
  int lowest = 255, highest = 0;
};

Measure MeasureSound(const kit::WavSound& sound) {
  Measure m;
  m.seconds = static_cast<double>(sound.samples.size()) / sound.sampleRate;
  double sum = 0;
  for (uint8_t s : sound.samples) {
    // Samples are unsigned 8-bit with silence at 128: 192 becomes 0.5, 0 becomes -1 and 255 about
    // 0.99.
    double v = (s - 128) / 128.0;
    sum += v * v;
    m.peak = std::max(m.peak, std::abs(v));
    m.lowest = std::min<int>(m.lowest, s);
    m.highest = std::max<int>(m.highest, s);
  }
  // An empty sound would divide zero by zero here, so the loudness test checks for samples first.
  m.rms = std::sqrt(sum / static_cast<double>(sound.samples.size()));
  return m;
}

kit::WavSound Parse(const std::string& name) {
  kit::WavSound sound;
  std::vector<uint8_t> bytes = data_test::ReadBytes(GameDir() + "/DATA/SFX/" + name + ".wav");
  EXPECT_EQ(kit::ParseWav(bytes, sound), 0) << name;
  return sound;
}

TEST(SoundFiles, AllLoadIntoKitSlots) {
  kit::HeadlessOptions options;
  options.root = GameDir();
  kit::HeadlessHost host(options);
  kit::Kit kit(host);
  ASSERT_EQ(kit.KitStart(1, static_cast<int>(kSounds.size()), 0), 0);
  ASSERT_EQ(kit.StartSound(true, 6, 22050, 0x220, -1, -1), 0);
  // Slots are numbered from 1, so kSounds[0] goes into slot 1 and the last sound into the last
  // slot asked for in KitStart.
  for (size_t i = 0; i < kSounds.size(); ++i)
    EXPECT_EQ(kit.LoadSound(static_cast<int>(i) + 1, std::string("DATA\\SFX\\") + kSounds[i] + ".wav"), 0)
        << kSounds[i];
  kit.KitStop();
}

TEST(SoundFiles, WithinLimitsUnclippedAndEvenlyLoud) {
  for (const char* name : kSounds) {
    kit::WavSound sound = Parse(name);
    ASSERT_FALSE(sound.samples.empty()) << name;
    EXPECT_LE(sound.sampleRate, 23000) << name;
    // At one byte per sample this is the largest length that a 16-bit count holds.
    EXPECT_LE(sound.samples.size(), 65535u) << name;
    Measure m = MeasureSound(sound);
    // The rails 0 and 255 are never reached: nothing was clipped on the way.
    EXPECT_GT(m.lowest, 0) << name;
    EXPECT_LT(m.highest, 255) << name;
    EXPECT_GT(m.peak, 0.3) << name << " is too quiet";
    // Accepts a root mean square from 0.15 to 0.27. Loudness is judged by this rather than by the
    // peak, which a single sample can set.
    EXPECT_NEAR(m.rms, 0.21, 0.06) << name << " stands out in loudness";
  }
}

TEST(SoundFiles, LengthsSuitTheirUse) {
  struct Case { const char* name; double atLeast, atMost; };
  // Limits are in seconds. Sounds that are restarted often have tight upper limits.
  const Case cases[] = {
      {"shot", 0.04, 0.08},     // restarts every frame the button is held
      {"bounce", 0.01, 0.05},   // plays on every collision
      {"click", 0.02, 0.10},  {"click2", 0.01, 0.08}, {"vanish", 0.05, 0.30},
      {"finish", 0.5, 1.5},     // a short fanfare
      {"lost", 0.3, 1.5},     {"take1", 0.1, 0.5},    {"take2", 0.1, 0.5},
      {"take3", 0.1, 0.6},    {"level", 0.1, 0.6},    {"ekill", 0.1, 0.6},
      {"option", 0.05, 0.3},  {"optionin", 0.05, 0.3}, {"box2", 0.05, 0.4},
  };
  for (const Case& c : cases) {
    Measure m = MeasureSound(Parse(c.name));
    EXPECT_GE(m.seconds, c.atLeast) << c.name;
    EXPECT_LE(m.seconds, c.atMost) << c.name;
  }
}

TEST(SoundFiles, JingleLastsAsLongAsTheLogo) {
  Measure jingle = MeasureSound(Parse("jingle"));
  std::vector<uint8_t> fli = data_test::ReadBytes(GameDir() + "/DATA/logo.fli");
  kit::FliHeader header;
  ASSERT_EQ(kit::ReadFliHeader(fli, header), 0);
  // Speed is in ticks of 1/70 second per frame, so 80 frames at speed 3 last about 3.43 seconds.
  double logoSeconds = header.frames * header.speed / 70.0;
  EXPECT_NEAR(jingle.seconds, logoSeconds, 0.15);
}

TEST(SoundFiles, PickupSoundsAreDistinct) {
  std::map<std::vector<uint8_t>, std::string> seen;
  for (const char* name : kSounds) {
    // The samples are the key, so emplace fails for a second sound with equal samples and hands
    // back the earlier one, whose name goes into the message. The sample rate plays no part.
    auto [it, fresh] = seen.emplace(Parse(name).samples, name);
    EXPECT_TRUE(fresh) << name << " is the same as " << it->second;
  }
}

}  // namespace
