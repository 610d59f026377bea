#include "engine/audio/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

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
    audio_ = std::make_unique<SdlAudioEngine>(assets_.paths(), settings_);
    if (!audio_->hasDevice()) GTEST_SKIP() << "SDL2_mixer cannot open the dummy audio driver here";
  }
  void TearDown() override {
    audio_.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }

  TempAssets assets_;
  WarningCount warnings_;
  SdlAudioSettings settings_{.initialChannels = 2, .maxChannels = 4};
  std::unique_ptr<SdlAudioEngine> audio_;
};

TEST_F(SdlAudio, StopByIdStopsThatEffectAndAStaleIdStopsNothing) {
  uint32_t first = audio_->playEffect("tone.wav", true);
  ASSERT_TRUE(audio_->isEffectActive(first));
  int channel = audio_->channelOf(first);
  audio_->stopEffect(first);
  EXPECT_FALSE(audio_->isEffectActive(first));
  EXPECT_EQ(Mix_Playing(channel), 0);

  // The next effect reuses the freed channel; the old id must not reach it.
  uint32_t second = audio_->playEffect("tone.wav", true);
  ASSERT_EQ(audio_->channelOf(second), channel);
  audio_->stopEffect(first);
  audio_->stopEffect(0);
  EXPECT_TRUE(audio_->isEffectActive(second));
  EXPECT_EQ(Mix_Playing(channel), 1);

  audio_->stopAllEffects();
  EXPECT_FALSE(audio_->isEffectActive(second));
  EXPECT_EQ(warnings_.count(), 0u);
}

TEST_F(SdlAudio, EmptyAndMissingNamesGetIdsAndPlayNothing) {
  uint32_t a = audio_->playEffect("");
  uint32_t b = audio_->playEffect("missing.wav");
  uint32_t c = audio_->playEffect("missing.wav");
  EXPECT_EQ(b, a + 1);
  EXPECT_EQ(c, b + 1);
  EXPECT_FALSE(audio_->isEffectActive(a) || audio_->isEffectActive(b) || audio_->isEffectActive(c));
  EXPECT_EQ(warnings_.count(), 1u);
  audio_->playBackgroundMusic("missing.ogg", true);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  EXPECT_EQ(warnings_.count(), 2u);
}

TEST_F(SdlAudio, ChannelsGrowToTheLimitThenEffectsAreDropped) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(audio_->playEffect("tone.wav", true));
  EXPECT_EQ(audio_->channelCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(audio_->isEffectActive(ids[i])) << i;
  EXPECT_FALSE(audio_->isEffectActive(ids[4]));
  EXPECT_FALSE(audio_->isEffectActive(ids[5]));
  EXPECT_EQ(warnings_.count(), 1u);
  audio_->stopEffect(ids[1]);
  EXPECT_TRUE(audio_->isEffectActive(audio_->playEffect("tone.wav", true)));
}

TEST_F(SdlAudio, GainAndEffectsVolumeSetTheChannelVolume) {
  uint32_t id = audio_->playEffect("tone.wav", true, 1.0f, 0.3f, 0.5f);
  int channel = audio_->channelOf(id);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  audio_->setEffectsVolume(0.5f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  audio_->setEffectsVolume(1.17549435e-38f);  // the game's "silent"
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_EQ(audio_->getEffectsVolume(), 1.17549435e-38f);
}

TEST_F(SdlAudio, PauseAllPausesSoundingEffectsOnly) {
  uint32_t before = audio_->playEffect("tone.wav", true);
  audio_->pauseAllEffects();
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
  EXPECT_NE(second.playEffect("tone.wav"), 0u);
  EXPECT_TRUE(audio_->hasDevice());
}

TEST(SdlAudioNoDevice, RunsSilentWithOneWarningAndNullSemantics) {
  TempAssets assets;
  assets.writeTone("tone.wav");
  WarningCount warnings;
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SdlAudioEngine audio(assets.paths());
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(warnings.count(), 1u);
    uint32_t a = audio.playEffect("tone.wav", true);
    uint32_t b = audio.playEffect("");
    audio.playEffect("missing.wav");
    audio.playEffect("missing.wav");
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_TRUE(audio.isEffectActive(a));
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectActive(a));
    EXPECT_EQ(warnings.count(), 2u);
    audio.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
  }
  ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine::sdl
