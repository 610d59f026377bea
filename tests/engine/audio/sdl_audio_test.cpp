/*
 * Checks the SDL_mixer engine against the mixer's own state, using SDL's dummy driver so that real
 * mixing runs without hardware. The tests start sounds through the engine, map an effect id to its
 * mixer channel and then ask SDL_mixer whether that channel is playing, paused or at the right
 * volume. One engine at a time may own the device, so the fixture creates and destroys it around
 * each test. Separate tests read the placeholder tune as a byte stream and run the engine with no
 * device at all.
 */
#include "engine/audio/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "engine/audio/placeholder_synth.h"
#include "engine/audio/sdl/tune_stream.h"
#include "engine/audio/sound_file.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine::sdl {
namespace {

using test::TempAssets;
using test::WarningCount;

TEST(SdlAudioVolume, MapsUnitVolumesToMixerSteps) {
  struct Case {
    float volume;
    int mixer;
  };
  // MIX_MAX_VOLUME is 128, so 0.004 gives 0.512 and rounds to step 1, where cutting off would give
  // 0. The tiny positive value still rounds to 0, and NaN counts as silence.
  const Case cases[] = {
      {0.0f, 0},  {1.0f, MIX_MAX_VOLUME}, {0.5f, MIX_MAX_VOLUME / 2}, {1.17549435e-38f, 0},
      {-0.5f, 0}, {7.0f, MIX_MAX_VOLUME}, {std::nanf(""), 0},         {0.004f, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlAudioEngine::toMixerVolume(c.volume), c.mixer) << c.volume;
}

// The SDL engine on SDL's dummy audio driver: real mixing into nothing.
class SdlAudio : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    assets_.writeTone("tone.wav", 0.5);
    // Built here and not as a plain member, because the driver variable must be set before the
    // engine opens the device.
    audio_ = std::make_unique<SdlAudioEngine>(assets_.paths(), settings_);
    if (!audio_->hasDevice()) GTEST_SKIP() << "SDL2_mixer cannot open the dummy audio driver here";
  }
  void TearDown() override {
    // The engine goes first, while the dummy driver is still selected, and gives up the device for
    // the next test.
    audio_.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }

  TempAssets assets_;
  WarningCount warnings_;
  // Small numbers, so that a handful of effects is enough to make the channels grow and then run
  // out.
  SdlAudioSettings settings_{.initialChannels = 2, .maxChannels = 4};
  std::unique_ptr<SdlAudioEngine> audio_;
};

TEST_F(SdlAudio, StopByIdStopsThatEffectAndAStaleIdStopsNothing) {
  uint32_t first = audio_->playEffect("tone.wav", true);
  ASSERT_TRUE(audio_->isEffectActive(first));
  // Saved while the effect is active, so the mixer can be asked about the same channel after the
  // id has gone stale.
  int channel = audio_->channelOf(first);
  audio_->stopEffect(first);
  EXPECT_FALSE(audio_->isEffectActive(first));
  EXPECT_EQ(Mix_Playing(channel), 0);

  // The next effect reuses the freed channel; the old id must not reach it.
  uint32_t second = audio_->playEffect("tone.wav", true);
  // Without the same channel being reused, the stale id below would prove nothing.
  ASSERT_EQ(audio_->channelOf(second), channel);
  audio_->stopEffect(first);
  audio_->stopEffect(0);
  EXPECT_TRUE(audio_->isEffectActive(second));
  EXPECT_EQ(Mix_Playing(channel), 1);

  audio_->stopAllEffects();
  EXPECT_FALSE(audio_->isEffectActive(second));
  EXPECT_EQ(warnings_.count(), 0u);
}

TEST_F(SdlAudio, AnEmptyNamePlaysNothingAndAMissingOnePlaysItsPlaceholder) {
  uint32_t a = audio_->playEffect("");
  uint32_t b = audio_->playEffect("missing.wav");
  uint32_t c = audio_->playEffect("missing.wav");
  // The empty name took an id as well, so the three ids follow one another.
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  EXPECT_FALSE(audio_->isEffectActive(a));
  EXPECT_TRUE(audio_->isEffectActive(b) && audio_->isEffectActive(c));
  EXPECT_EQ(warnings_.count(), 1u);
  audio_->playBackgroundMusic("missing.ogg", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  EXPECT_EQ(warnings_.count(), 2u);
  // Two effects and one music track; the empty name started nothing.
  EXPECT_EQ(audio_->startedSounds().total(), 3u);
}

// What plays for each name: the file when it decodes, else its placeholder (one warning a name),
// as long as the sound list or the name says; the record says which.
TEST_F(SdlAudio, PresentFilesPlayThemselvesBrokenAndMissingOnesTheirPlaceholders) {
  assets_.writeBytes("broken.wav", "RIFF but nothing a decoder could read");
  assets_.writeBytes("sounds.txt", "Stir.mp3 scrape 4.33\n\"towel RUB.mp3\" rub 0.79\nbroken.wav chime\n");
  // The old engine must be gone before the new one is built. Assigning alone would construct the
  // second while the first still held the device, and it would run silent. The rebuild lets the
  // engine see the sound list just written.
  audio_.reset();
  audio_ = std::make_unique<SdlAudioEngine>(assets_.paths(), settings_);
  ASSERT_TRUE(audio_->hasDevice());
  struct Case {
    const char* file;
    bool placeholder;
    SoundKind kind;
    double seconds;
  };
  const Case cases[] = {
      {"tone.wav", false, SoundKind::Click, 0.5},
      {"Stir.mp3", true, SoundKind::Scrape, 4.33},
      {"towel RUB.mp3", true, SoundKind::Rub, 0.79},
      {"broken.wav", true, SoundKind::Chime, defaultSoundSeconds(SoundKind::Chime)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (int i = 0; i < 2; ++i) {
      uint32_t id = audio_->playEffect(c.file, false, 1.0f, 0.0f, 0.5f);
      EXPECT_TRUE(audio_->isEffectActive(id));
      // Frees the channel at once. Eight sounds are started here with at most four channels, and
      // the longest lasts over four seconds.
      audio_->stopEffect(id);
    }
    const StartedSound& s = audio_->startedSounds().entries().back();
    EXPECT_EQ(s.file, c.file);
    EXPECT_EQ(s.placeholder, c.placeholder);
    if (c.placeholder) {
      EXPECT_EQ(s.kind, c.kind);
    }
    EXPECT_NEAR(s.seconds, c.seconds, 0.01);  // the mixer's own chunk length
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
  }
  EXPECT_EQ(warnings_.count(), 3u);  // Stir, towel, broken: once each
}

TEST_F(SdlAudio, ThePlaceholderMusicObeysVolumePauseAndResume) {
  audio_->playBackgroundMusic("new.mp3", true);
  ASSERT_TRUE(audio_->isBackgroundMusicPlaying());
  const StartedSound& s = audio_->startedSounds().entries().back();
  EXPECT_TRUE(s.music && s.placeholder && s.loop);
  EXPECT_EQ(s.kind, SoundKind::Music);
  EXPECT_DOUBLE_EQ(s.seconds, kMusicLoopSeconds);
  audio_->setBackgroundMusicVolume(0.0f);  // the sound button's off state
  // Passing -1 asks SDL_mixer for the volume without changing it. The music goes on at volume 0,
  // so silence is not the same as stopped.
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->setBackgroundMusicVolume(1.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  // Gives the mixer time to pull samples from the stream; a stream that failed or ended early
  // would show as stopped in the next check.
  SDL_Delay(100);  // the mixer streams the tune on its own thread meanwhile
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->stopBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, ChannelsGrowToTheLimitThenEffectsAreDropped) {
  std::vector<uint32_t> ids;
  // Looped, so that no effect ends by itself and frees a channel during the test.
  for (int i = 0; i < 6; ++i) ids.push_back(audio_->playEffect("tone.wav", true));
  EXPECT_EQ(audio_->channelCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(audio_->isEffectActive(ids[i])) << i;
  EXPECT_FALSE(audio_->isEffectActive(ids[4]));
  EXPECT_FALSE(audio_->isEffectActive(ids[5]));
  // Two effects were dropped but only one warning was given.
  EXPECT_EQ(warnings_.count(), 1u);
  audio_->stopEffect(ids[1]);
  // Stopping one effect makes room for exactly one more, so running out of channels is not a
  // lasting state.
  EXPECT_TRUE(audio_->isEffectActive(audio_->playEffect("tone.wav", true)));
}

TEST_F(SdlAudio, GainAndEffectsVolumeSetTheChannelVolume) {
  uint32_t id = audio_->playEffect("tone.wav", true, 1.0f, 0.3f, 0.5f);
  int channel = audio_->channelOf(id);
  // A channel of -1 would make Mix_Volume speak for all channels, so the test ends here if the
  // effect has none.
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  audio_->setEffectsVolume(0.5f);
  // The new volume reaches an effect that is already playing and is multiplied by its gain: 128 *
  // 0.5 * 0.5 = 32. The pan of 0.3 leaves this number alone.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  audio_->setEffectsVolume(1.17549435e-38f);  // the game's "silent"
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  // The getter returns the exact value that was set, not the mixer step it was rounded to.
  EXPECT_EQ(audio_->getEffectsVolume(), 1.17549435e-38f);
}

TEST_F(SdlAudio, PauseAllPausesSoundingEffectsOnly) {
  uint32_t before = audio_->playEffect("tone.wav", true);
  audio_->pauseAllEffects();
  // A paused effect keeps its channel, so this one gets another and is not caught by the earlier
  // pause.
  uint32_t after = audio_->playEffect("tone.wav", true);
  EXPECT_EQ(Mix_Paused(audio_->channelOf(before)), 1);
  EXPECT_EQ(Mix_Paused(audio_->channelOf(after)), 0);
  audio_->resumeAllEffects();
  EXPECT_EQ(Mix_Paused(audio_->channelOf(before)), 0);
  EXPECT_TRUE(audio_->isEffectActive(before));
}

TEST_F(SdlAudio, MusicPlaysPausesResumesAndStops) {
  audio_->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->setBackgroundMusicVolume(0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->playBackgroundMusic("", true);  // replaces the track with nothing
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->playBackgroundMusic("tone.wav", false);
  audio_->stopBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, ASecondEngineRunsSilentInsteadOfSharingTheDevice) {
  SdlAudioEngine second(assets_.paths());
  EXPECT_FALSE(second.hasDevice());
  EXPECT_EQ(warnings_.count(), 1u);
  // Even without a device the call hands out a usable id, so the caller needs no special path.
  EXPECT_NE(second.playEffect("tone.wav"), 0u);
  EXPECT_TRUE(audio_->hasDevice());
}

// The tune as a file: its header, then its samples, little-endian, read in any pieces.
TEST(TuneStream, ReadsFromAnyOffsetGiveTheHeaderAndTheTunesSamples) {
  SDL_RWops* rw = openTuneStream();
  ASSERT_NE(rw, nullptr);
  const Sint64 frames = musicLoopFrames();
  // Two bytes a frame after the header: 16-bit samples in one channel.
  EXPECT_EQ(SDL_RWsize(rw), static_cast<Sint64>(kWavHeaderBytes) + 2 * frames);
  std::vector<uint8_t> header(kWavHeaderBytes);
  ASSERT_EQ(SDL_RWread(rw, header.data(), 1, header.size()), header.size());
  EXPECT_EQ(header, wavHeader(static_cast<uint32_t>(frames), kPlaceholderRate));

  std::vector<int16_t> expected(3000);
  const int64_t first = 5000;
  renderMusic(first, expected.size(), expected.data());
  // An offset of 1 starts reading at the high byte of a sample, so the stream must cope with
  // positions inside a sample.
  for (Sint64 odd : {0, 1}) {
    SCOPED_TRACE(odd);
    const Sint64 start = static_cast<Sint64>(kWavHeaderBytes) + 2 * first + odd;
    ASSERT_EQ(SDL_RWseek(rw, start, RW_SEEK_SET), start);
    // Two bytes short of the 6000 rendered, so the odd start stays inside expected: its last byte
    // is index 1 + 5997 = 5998, in sample 2999.
    std::vector<uint8_t> got(2 * expected.size() - 2);
    size_t done = 0;
    for (size_t piece : {1u, 7u, 2048u, 4000u}) {  // a piece larger than a rendered block too
      // The pieces add up to 6056, so the last is cut from 4000 to 3942 to fill the 5998 bytes
      // exactly.
      size_t n = std::min(piece, got.size() - done);
      ASSERT_EQ(SDL_RWread(rw, got.data() + done, 1, n), n);
      done += n;
    }
    for (size_t i = 0; i < done; ++i) {
      size_t b = static_cast<size_t>(odd) + i;
      // Made unsigned so that the shift gives the plain high byte of a negative sample: -2 becomes
      // 0xfffe, stored as fe then ff.
      auto v = static_cast<uint16_t>(expected[b / 2]);
      ASSERT_EQ(got[i], b % 2 ? v >> 8 : v & 0xff) << i;
    }
  }
  // The end: a read stops there, in whole objects.
  SDL_RWseek(rw, -3, RW_SEEK_END);
  // Three bytes remain. Asking for two 2-byte objects yields one and leaves the odd byte unread;
  // the next read gets that byte, and the one after gets nothing.
  uint8_t tail[4];
  EXPECT_EQ(SDL_RWread(rw, tail, 2, 2), 1u);
  EXPECT_EQ(SDL_RWread(rw, tail, 1, 4), 1u);
  EXPECT_EQ(SDL_RWread(rw, tail, 1, 4), 0u);
  EXPECT_LT(SDL_RWseek(rw, -1, RW_SEEK_SET), 0);
  SDL_RWclose(rw);
}

TEST(SdlAudioNoDevice, RunsSilentWithOneWarningAndNullSemantics) {
  TempAssets assets;
  assets.writeTone("tone.wav");
  WarningCount warnings;
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    // The inner block destroys the engine before the driver variable is cleared.
    SdlAudioEngine audio(assets.paths());
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(warnings.count(), 1u);
    uint32_t a = audio.playEffect("tone.wav", true);
    uint32_t b = audio.playEffect("");
    audio.playEffect("missing.wav");
    audio.playEffect("missing.wav");
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    // With nothing to play on, the looped effect still counts as active until it is stopped, as in
    // the null engine.
    EXPECT_TRUE(audio.isEffectActive(a));
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectActive(a));
    // One warning for the device and one for missing.wav, although that was played twice.
    EXPECT_EQ(warnings.count(), 2u);
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  }
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::sdl
