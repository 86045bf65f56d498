/*
 * Drives the mixer directly: sounds are stored in slots, played on voices, and the mixed 16-bit
 * frames compared with exact expected values. SetSlotCount and then Configure must come before
 * StoreSound and PlaySound, since an unstarted mixer refuses both. The later tests cover a second
 * thread calling Mix while sounds change, and Skip, which must advance the voices just as mixing
 * the same number of frames would.
 */
#include "platform/sound/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/types.h"

namespace {

using kit::Mixer;

// Centred value v as the mixer scales one voice of it.
int16_t Level(int v) { return static_cast<int16_t>(v * Mixer::kVoiceGain); }

// Gives each test a started mixer with 4 slots and 4 voices, both numbered from 1. Stored samples
// are unsigned bytes with silence at 128, so 128 + 10 is a centred value of 10.
struct MixerTest : ::testing::Test {
  Mixer mixer;
  void SetUp() override {
    mixer.SetSlotCount(4);
    mixer.Configure(4);
  }
  void Store(int slot, std::vector<uint8_t> samples) {
    ASSERT_EQ(mixer.StoreSound(slot, std::move(samples), 22050), 0);
  }
  std::vector<int16_t> Mix(int frames) {
    // The filler is not silence, so a frame that Mix fails to write shows up in the comparison.
    std::vector<int16_t> out(frames, 12345);
    mixer.Mix(out.data(), frames);
    return out;
  }
};

// Voice 1 adds 10 and voice 3 adds -30, which gives -20 before scaling.
TEST_F(MixerTest, TwoVoicesAreSummed) {
  Store(1, std::vector<uint8_t>(8, 128 + 10));
  Store(2, std::vector<uint8_t>(8, 128 - 30));
  ASSERT_EQ(mixer.PlaySound(1, 1, 22050, false), 0);
  ASSERT_EQ(mixer.PlaySound(2, 3, 22050, false), 0);
  EXPECT_EQ(Mix(4), std::vector<int16_t>(4, Level(-20)));
}

TEST_F(MixerTest, NewSoundOnAVoiceReplacesTheOldOneFromItsStart) {
  Store(1, std::vector<uint8_t>(100, 128 + 50));
  Store(2, {128 + 1, 128 + 2, 128 + 3});
  mixer.PlaySound(1, 2, 22050, false);
  EXPECT_EQ(Mix(2), std::vector<int16_t>(2, Level(50)));
  mixer.PlaySound(2, 2, 22050, false);
  // Two frames of silence follow the three samples; had the old sound gone on, they would hold
  // Level(50).
  EXPECT_EQ(Mix(5), (std::vector<int16_t>{Level(1), Level(2), Level(3), 0, 0}));
  EXPECT_FALSE(mixer.VoicePlaying(2));
}

TEST_F(MixerTest, FrequencyStepsThroughTheSample) {
  Store(1, {128, 129, 130, 131, 132, 133});
  struct Case {
    int frequency;
    std::vector<int> expected;
  };
  // A voice moves frequency / 22050 samples per frame and takes the sample at the whole part of
  // its position. At 11025 the positions 0, 0.5, 1, 1.5 give 0, 0, 1, 1; at 44100 they are 0, 2,
  // 4, and 6 is past the end.
  const Case cases[] = {
      {22050, {0, 1, 2, 3, 4, 5, 0, 0}},
      {11025, {0, 0, 1, 1, 2, 2, 3, 3}},
      {44100, {0, 2, 4, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Playing on the same voice restarts it, which matters after the 11025 case, whose 8 frames
    // stop at position 4 of 6.
    mixer.PlaySound(1, 1, c.frequency, false);
    std::vector<int16_t> expected;
    for (int v : c.expected) expected.push_back(Level(v));
    EXPECT_EQ(Mix(8), expected) << "frequency " << c.frequency;
  }
}

// Byte 255 is +127 and byte 0 is -128. Three or four such voices together leave the 16-bit range
// and must stop at its limits, not wrap to the opposite sign.
TEST_F(MixerTest, SumIsClippedTo16Bits) {
  Store(1, std::vector<uint8_t>(4, 255));
  Store(2, std::vector<uint8_t>(4, 0));
  for (int voice = 1; voice <= 3; ++voice) mixer.PlaySound(1, voice, 22050, false);
  EXPECT_EQ(Mix(2), std::vector<int16_t>(2, 32767));
  for (int voice = 1; voice <= 4; ++voice) mixer.PlaySound(2, voice, 22050, false);
  EXPECT_EQ(Mix(2), std::vector<int16_t>(2, -32768));
}

TEST_F(MixerTest, LoopedSoundRepeatsAndOnceStops) {
  Store(1, {128 + 1, 128 + 2, 128 + 3});
  mixer.PlaySound(1, 1, 22050, true);
  EXPECT_EQ(Mix(7), (std::vector<int16_t>{Level(1), Level(2), Level(3), Level(1), Level(2),
                                          Level(3), Level(1)}));
  EXPECT_TRUE(mixer.VoicePlaying(1));
  mixer.PlaySound(1, 1, 22050, false);
  // Uses up exactly the three samples, so the next frames must be silent.
  Mix(3);
  EXPECT_EQ(Mix(2), std::vector<int16_t>(2, 0));
  EXPECT_FALSE(mixer.VoicePlaying(1));
}

TEST_F(MixerTest, BadSlotOrVoiceIsRefusedAndChangesNothing) {
  Store(1, std::vector<uint8_t>(16, 128 + 7));
  mixer.PlaySound(1, 1, 22050, false);
  struct Case {
    int slot, voice;
  };
  // Slot 2 exists but holds nothing.
  const Case cases[] = {{0, 1}, {5, 1}, {-1, 1}, {2, 1}, {1, 0}, {1, 5}, {1, -3}};
  for (const Case& c : cases)
    EXPECT_EQ(mixer.PlaySound(c.slot, c.voice, 22050, false), kit::kErrUnknownSlot)
        << c.slot << " " << c.voice;
  // Several refused calls named voice 1, which must keep both its sound and its position.
  EXPECT_EQ(mixer.VoiceSlot(1), 1);
  EXPECT_EQ(Mix(1), std::vector<int16_t>(1, Level(7)));
  EXPECT_EQ(mixer.StoreSound(5, {1}, 22050), kit::kErrUnknownSlot);
  EXPECT_EQ(mixer.StoreSound(0, {1}, 22050), kit::kErrUnknownSlot);
}

TEST_F(MixerTest, NothingPlaysBeforeTheEngineStartsOrAfterReset) {
  Mixer fresh;
  // Slots alone do not start the engine; Configure does.
  fresh.SetSlotCount(2);
  EXPECT_EQ(fresh.StoreSound(1, {200}, 22050), kit::kErrNoSounds);
  EXPECT_EQ(fresh.PlaySound(1, 1, 22050, false), kit::kErrNoSounds);
  // Starts non-zero, because Mix must write silence even when the engine is not started. The OR is
  // 0 only if all three frames are.
  int16_t out[3] = {1, 2, 3};
  fresh.Mix(out, 3);
  EXPECT_EQ(out[0] | out[1] | out[2], 0);

  Store(1, std::vector<uint8_t>(50, 200));
  mixer.PlaySound(1, 1, 22050, true);
  mixer.Reset();
  EXPECT_FALSE(mixer.Started());
  EXPECT_EQ(mixer.SlotCount(), 4);
  EXPECT_EQ(Mix(2), std::vector<int16_t>(2, 0));
  // The engine runs again and slot 1 is in range, so the error can only come from the slot being
  // empty. Reset keeps the slot count but not the sounds.
  mixer.Configure(2);
  EXPECT_EQ(mixer.PlaySound(1, 1, 22050, false), kit::kErrUnknownSlot);  // sounds were dropped
}

// Loading a shorter sound into a slot that a voice is playing must not let
// the voice run on past the new sound's end.
TEST_F(MixerTest, ReloadingAPlayingSlotSilencesItsVoices) {
  Store(1, std::vector<uint8_t>(1000, 128 + 9));
  mixer.PlaySound(1, 1, 22050, true);
  // Leaves the voice at sample 900, far beyond the one-sample sound stored next.
  Mix(900);
  Store(1, {128 + 4});
  EXPECT_FALSE(mixer.VoicePlaying(1));
  EXPECT_EQ(Mix(3), std::vector<int16_t>(3, 0));
}

// The audio device mixes on its own thread while the program plays and
// reloads sounds; a reload must never free samples under the mixer's feet.
TEST_F(MixerTest, MixingOnAnotherThreadWhileSoundsChange) {
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<int16_t> out(256);
    while (!done) {
      mixer.Mix(out.data(), static_cast<int>(out.size()));
      std::this_thread::sleep_for(std::chrono::microseconds(20));  // a device asks now and then
    }
  });
  // Each store hits a slot that voices may still be reading. Round 3, for example, puts 85 samples
  // in slot 2 and loops them on voice 4 at 11175 Hz.
  for (int i = 0; i < 300; ++i) {
    mixer.StoreSound(1 + i % 2, std::vector<uint8_t>(64 + i * 7, static_cast<uint8_t>(i)), 22050);
    mixer.PlaySound(1 + i % 2, 1 + i % 4, 11025 + i * 50, i % 3 == 0);
  }
  done = true;
  // The thread uses done and mixer by reference, so it must end before they do; destroying an
  // unjoined thread would also terminate the program.
  device.join();
}

}  // namespace

// Skipping frames leaves every voice where mixing them would: its position,
// whether it still plays, and so every sample after.
TEST(MixerSkip, LeavesTheVoicesWhereMixingWould) {
  struct Voice {
    size_t length;  // samples in its sound
    int frequency;
    bool loop;
    int before;  // frames mixed before the skip, so it starts mid-sound
  };
  // Covers one-sample sounds, a voice one frame from its end, one already ended, and steps far
  // below and above one sample. At 2147483647 Hz one frame moves about 97391 samples, many times
  // round a sound of 5.
  const Voice voices[] = {
      {1, 22050, false, 0},      {1, 22050, true, 0},        {3, 11025, false, 1},
      {3, 7, true, 5},           {1000, 22050, false, 999},  {1000, 30000, true, 17},
      {5, 2147483647, false, 0}, {5, 2147483647, true, 0},   {7, 44100, true, 3},
      {2, 1, false, 0},          {4096, 22049, true, 4095},  {10, 22050, false, 10},
  };
  const int64_t lengths[] = {0, 1, 2, 3, 4, 6, 9, 10, 11, 999, 1000, 1001, 70001, 250000};
  // Brings a mixer to the state before the skip. Run on both mixers, it makes them equal, so later
  // differences come from Skip alone.
  const auto start = [](Mixer& mixer, const Voice& v) {
    mixer.SetSlotCount(1);
    mixer.Configure(1);
    std::vector<uint8_t> ramp(v.length);
    // 37 is odd, so any 256 samples in a row differ and a small position error changes the output.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i * 37 + 11);
    ASSERT_EQ(mixer.StoreSound(1, ramp, 22050), 0);
    ASSERT_EQ(mixer.PlaySound(1, 1, v.frequency, v.loop), 0);
    std::vector<int16_t> out(v.before);
    mixer.Mix(out.data(), v.before);
  };
  for (const Voice& v : voices) {
    for (const int64_t frames : lengths) {
      Mixer mixed, skipped;
      start(mixed, v);
      start(skipped, v);
      // The extra 64 leave room for the comparison mix below, even when frames is 0.
      std::vector<int16_t> out(frames + 64), after(64);
      mixed.Mix(out.data(), static_cast<int>(frames));
      skipped.Skip(frames);
      const std::string what = std::to_string(v.length) + " samples at " +
                               std::to_string(v.frequency) + (v.loop ? " looped" : "") +
                               " from frame " + std::to_string(v.before) + ", " +
                               std::to_string(frames) + " frames";
      EXPECT_EQ(skipped.VoicePlaying(1), mixed.VoicePlaying(1)) << what;
      EXPECT_EQ(skipped.VoicePosition(1), mixed.VoicePosition(1)) << what;
      mixed.Mix(out.data(), 64);
      skipped.Mix(after.data(), 64);
      EXPECT_TRUE(std::equal(after.begin(), after.end(), out.begin())) << what;
    }
  }
}

// A long stretch costs nothing per frame: years of a looping voice.
TEST(MixerSkip, AYearOfALoopStaysInItsSound) {
  Mixer mixer;
  mixer.SetSlotCount(2);
  mixer.Configure(2);
  ASSERT_EQ(mixer.StoreSound(1, std::vector<uint8_t>(3001, 200), 22050), 0);
  ASSERT_EQ(mixer.StoreSound(2, std::vector<uint8_t>(3001, 200), 22050), 0);
  ASSERT_EQ(mixer.PlaySound(1, 1, 2147483647, true), 0);
  ASSERT_EQ(mixer.PlaySound(2, 2, 22050, false), 0);
  // About 3.5e13 frames, or 50 years. Multiplied by voice 1's step this exceeds 64 bits, so a
  // plain product would give a wrong position.
  mixer.Skip(int64_t{22050} * 86400 * 365 * 50);
  EXPECT_TRUE(mixer.VoicePlaying(1));
  EXPECT_FALSE(mixer.VoicePlaying(2));
  // Positions carry 16 fraction bits. A looping voice may stand past the end of its sound, but by
  // less than one step.
  const uint64_t step = (uint64_t{2147483647} << 16) / 22050;
  EXPECT_LT(mixer.VoicePosition(1), (uint64_t{3001} << 16) + step);
}
