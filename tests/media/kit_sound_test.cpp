/*
 * Checks the kit's sound calls from StartSound through LoadSound and PlaySound to KitStop. The
 * order matters: loading or playing without a started engine gives kErrNoSounds, and a slot must
 * be loaded before it can be played. The tests look at return codes and LastError, at the host's
 * log, and through KitAccess at the mixer behind the kit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/kit_access.h"
#include "tests/media/kit_media_fixture.h"
#include "tools/formats/wav_writer.h"

namespace {

using media_test::KitFixture;
using KitSound = KitFixture;

TEST_F(KitSound, StartSoundTakesOnlyWhatThisMachineCanMix) {
  struct Case {
    int voices, rate, expected;
  };
  const Case cases[] = {
      {1, 22050, 0},  {8, 22050, 0},  {6, 22050, 0},
      {0, 22050, kit::kErrOldCard},  {9, 22050, kit::kErrOldCard},
      {2, 44100, kit::kErrHighSpeed}, {2, 11025, kit::kErrOldCard},
  };
  // All cases run on one kit, so a started engine must also accept a new start with another voice
  // count.
  for (const Case& c : cases) {
    // The port and channels are the card's and mean nothing here.
    EXPECT_EQ(kit().StartSound(true, c.voices, c.rate, 0x220, -1, -1), c.expected)
        << c.voices << " voices at " << c.rate;
    if (c.expected == 0) {
      EXPECT_EQ(kit::KitAccess::GetMixer(kit()).VoiceCount(), c.voices);
    } else {
      EXPECT_EQ(kit().LastError(), c.expected);
    }
  }
}

TEST_F(KitSound, LoadSoundErrors) {
  const std::string good = Put("good.wav", formats::EncodeWav(std::vector<uint8_t>(50, 200), 22050));
  std::vector<uint8_t> stereo = formats::EncodeWav(std::vector<uint8_t>(50, 200), 22050);
  // Byte 22 of the WAV header is the channel count.
  stereo[22] = 2;
  const std::string bad = Put("stereo.wav", stereo);

  EXPECT_EQ(kit().LoadSound(1, good), kit::kErrNoSounds);
  ASSERT_EQ(kit().StartSound(false, 6, 22050, 0x220, -1, -1), 0);
  struct Case {
    int slot;
    std::string path;
    int expected;
  };
  // The fixture asks for 4 slots, numbered from 1, so 0 and 5 are the nearest bad ones. Slot 2 is
  // valid, which leaves the file as the cause of the last two errors.
  const Case cases[] = {
      {1, good, 0},
      {4, good, 0},
      {0, good, kit::kErrUnknownSlot},
      {5, good, kit::kErrUnknownSlot},
      {2, "DATA\\missing.wav", kit::kErrOpenFile},
      {2, bad, kit::kErrSoundFormat},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kit().LoadSound(c.slot, c.path), c.expected) << c.slot << " " << c.path;
    if (c.expected != 0) {
      EXPECT_EQ(kit().LastError(), c.expected);
    }
  }
}

TEST_F(KitSound, PlaySoundIsLoggedAndMixedAsTimePasses) {
  ASSERT_EQ(kit().StartSound(true, 2, 22050, 0x220, -1, -1), 0);
  // 22050 samples at 22050 Hz last one second, so the 1.1 s delay below outlasts them.
  ASSERT_EQ(kit().LoadSound(3, Put("a.wav", formats::EncodeWav(std::vector<uint8_t>(22050, 255),
                                                                22050))),
            0);
  ASSERT_EQ(kit().PlaySound(3, 2, 22050, false), 0);
  EXPECT_EQ(kit().PlaySound(2, 1, 22050, false), kit::kErrUnknownSlot);  // empty slot
  EXPECT_EQ(kit().PlaySound(3, 3, 22050, false), kit::kErrUnknownSlot);  // only 2 voices
  std::vector<std::string> sounds;
  for (const std::string& line : host().Result().log)
    if (line.find(" sound ") != std::string::npos) sounds.push_back(line.substr(line.find(' ')));
  // Each entry is kept from its first space on. Exactly one may remain, so the two refused calls
  // must not be logged.
  EXPECT_EQ(sounds, std::vector<std::string>{" sound 3 2"});

  EXPECT_TRUE(kit::KitAccess::GetMixer(kit()).VoicePlaying(2));
  kit().Delay(1.1f);  // the host pulls the mixer while time passes
  EXPECT_FALSE(kit::KitAccess::GetMixer(kit()).VoicePlaying(2));
}

TEST_F(KitSound, KitStopEndsTheSoundEngine) {
  ASSERT_EQ(kit().StartSound(true, 2, 22050, 0x220, -1, -1), 0);
  ASSERT_EQ(kit().LoadSound(1, Put("a.wav", formats::EncodeWav(std::vector<uint8_t>{1, 2, 3}, 22050))), 0);
  kit().KitStop();
  // The kit object stays usable after KitStop; its calls report the missing engine.
  EXPECT_FALSE(kit::KitAccess::GetMixer(kit()).Started());
  EXPECT_EQ(kit().PlaySound(1, 1, 22050, false), kit::kErrNoSounds);
}

}  // namespace
