/*
 * Checks an audio engine that makes no sound but keeps the state a real one would: ids, playing
 * and paused effects, music and volumes. Tests call the engine and then read it back through three
 * views: the live state, the log of calls with their arguments, and the record of started sounds.
 * The log takes in calls that played nothing, while the record holds only sounds that started,
 * either from the file or from a placeholder. Warnings are captured beside it, because a bad file
 * may be reported just once per name.
 */
#include "engine/audio/null/null_audio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

using test::TempAssets;
using test::WarningCount;

class NullAudio : public testing::Test {
 protected:
  // Members are built before this body runs, so audio_ exists before the two files do. That works
  // because a file is looked up when it is played.
  NullAudio() {
    assets_.writeTone("hit.wav");
    assets_.writeTone("music.wav");
  }
  // Must stay above audio_, whose initializer calls assets_.paths(); members are built in the
  // order they are declared.
  TempAssets assets_;
  WarningCount warnings_;
  NullAudioEngine audio_{assets_.paths()};
};

TEST_F(NullAudio, IdsAreFreshForEveryCallEvenWhenNothingPlays) {
  // (A missing file plays its placeholder; only the empty name plays nothing.)
  uint32_t a = audio_.playEffect("hit.wav");
  // An empty name still uses up an id, so callers can store the result without a special case; the
  // id simply reads as Stopped.
  uint32_t empty = audio_.playEffect("");
  uint32_t missing = audio_.playEffect("nowhere.wav");
  uint32_t b = audio_.playEffect("hit.wav", true, 1.5f, -0.5f, 0.25f);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(empty, 2u);
  EXPECT_EQ(missing, 3u);
  EXPECT_EQ(b, 4u);
  EXPECT_EQ(audio_.effectState(a), EffectState::Playing);
  EXPECT_EQ(audio_.effectState(empty), EffectState::Stopped);
  EXPECT_EQ(audio_.effectState(missing), EffectState::Playing);
  EXPECT_EQ(audio_.activeEffectCount(), 3u);

  std::optional<EffectInfo> info = audio_.effect(b);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->file, "hit.wav");
  EXPECT_TRUE(info->loop);
  EXPECT_EQ(info->pitch, 1.5f);
  EXPECT_EQ(info->pan, -0.5f);
  EXPECT_EQ(info->gain, 0.25f);

  // Every call is in the log, with its arguments, including the ones that played nothing.
  ASSERT_EQ(audio_.calls().size(), 4u);
  // The log is in call order, so index 3 is the fourth call and index 1 the one with the empty
  // name.
  const AudioCall& call = audio_.calls()[3];
  EXPECT_EQ(call.name, "playEffect");
  EXPECT_EQ(call.file, "hit.wav");
  EXPECT_EQ(call.id, b);
  EXPECT_TRUE(call.loop);
  EXPECT_EQ(call.pan, -0.5f);
  EXPECT_EQ(audio_.calls()[1].file, "");
}

TEST_F(NullAudio, AMissingFileWarnsOncePerName) {
  audio_.playEffect("gone.wav");
  audio_.playEffect("gone.wav");
  EXPECT_EQ(warnings_.count(), 1u);
  EXPECT_NE(warnings_.last().find("gone.wav"), std::string::npos);
  audio_.playBackgroundMusic("gone too.mp3", true);
  audio_.playBackgroundMusic("gone too.mp3", true);
  // Four failing calls but two names, hence two warnings. Effects and music both follow the
  // once-per-name rule.
  EXPECT_EQ(warnings_.count(), 2u);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());  // its placeholder
  audio_.playEffect("hit.wav");
  audio_.playEffect("");
  EXPECT_EQ(warnings_.count(), 2u);

  // Without paths every name counts as found.
  NullAudioEngine unchecked;
  unchecked.playEffect("anything.wav");
  EXPECT_EQ(unchecked.activeEffectCount(), 1u);
  EXPECT_EQ(warnings_.count(), 2u);
}

TEST_F(NullAudio, StopByIdStopsOnlyThatEffectAndStaleIdsAreHarmless) {
  uint32_t a = audio_.playEffect("hit.wav", true);
  uint32_t b = audio_.playEffect("hit.wav", true);
  audio_.stopEffect(a);
  EXPECT_EQ(audio_.effectState(a), EffectState::Stopped);
  EXPECT_EQ(audio_.effectState(b), EffectState::Playing);
  // Three kinds of id that match nothing playing: one already stopped, 0, which is not handed out
  // because ids start at 1, and one not issued yet.
  audio_.stopEffect(a);
  audio_.stopEffect(0);
  audio_.stopEffect(12345);
  EXPECT_EQ(audio_.effectState(b), EffectState::Playing);
  audio_.stopAllEffects();
  EXPECT_EQ(audio_.effectState(b), EffectState::Stopped);
  EXPECT_EQ(audio_.activeEffectCount(), 0u);
}

TEST_F(NullAudio, PauseAndResumeAllTouchOnlySoundingEffects) {
  uint32_t a = audio_.playEffect("hit.wav", true);
  audio_.pauseAllEffects();
  uint32_t b = audio_.playEffect("hit.wav");  // started after the pause: plays
  EXPECT_EQ(audio_.effectState(a), EffectState::Paused);
  EXPECT_EQ(audio_.effectState(b), EffectState::Playing);
  // Stopping an effect while it is paused must be final: the resume that follows may not bring it
  // back.
  audio_.stopEffect(a);
  audio_.resumeAllEffects();
  EXPECT_EQ(audio_.effectState(a), EffectState::Stopped);
  EXPECT_EQ(audio_.effectState(b), EffectState::Playing);
}

TEST_F(NullAudio, MusicIsReplacedPausedResumedAndStopped) {
  audio_.playBackgroundMusic("music.wav", true);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio_.backgroundMusicLoops());
  audio_.pauseBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio_.isBackgroundMusicPaused());
  audio_.resumeBackgroundMusic();
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  // A track that cannot play still replaces the old one.
  audio_.playBackgroundMusic("", false);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  // The empty name takes the old track's place, so the file name is cleared too and music.wav
  // cannot be resumed by accident.
  EXPECT_EQ(audio_.backgroundMusicFile(), "");
  audio_.playBackgroundMusic("hit.wav", false);
  EXPECT_EQ(audio_.backgroundMusicFile(), "hit.wav");
  EXPECT_FALSE(audio_.backgroundMusicLoops());
  audio_.stopBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  audio_.resumeBackgroundMusic();  // nothing to resume
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(NullAudio, VolumesAreClampedAndTheCallKeepsTheValuePassed) {
  struct Case {
    float in;
    float stored;
  };
  // NaN has its own row because every comparison with it is false; it must end as 0. The tiny
  // positive value is in range and must come back exactly, not rounded to zero.
  const Case cases[] = {
      {0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}, {1.17549435e-38f, 1.17549435e-38f},
      {0.0f, 0.0f}};
  for (const Case& c : cases) {
    audio_.setBackgroundMusicVolume(c.in);
    audio_.setEffectsVolume(c.in);
    EXPECT_EQ(audio_.getBackgroundMusicVolume(), c.stored) << c.in;
    EXPECT_EQ(audio_.getEffectsVolume(), c.stored) << c.in;
  }
  EXPECT_EQ(audio_.calls().front().name, "setBackgroundMusicVolume");
  EXPECT_EQ(audio_.calls().front().volume, 0.5f);
  // Each case logs two calls, music then effects, so index 3 is the effects call of the second
  // case. The log keeps the -1 that was passed, although 0 was stored.
  EXPECT_EQ(audio_.calls()[3].volume, -1.0f);
}

TEST_F(NullAudio, ALongRunKeepsTrackingBoundedAndLoopsAlive) {
  uint32_t loop = audio_.playEffect("hit.wav", true);
  uint32_t last = 0;
  // Together with the loop this starts 51 more effects than may be tracked, so old ones must fall
  // out. One-shots make way, oldest first; the loop has no natural end and has to stay.
  for (size_t i = 0; i < NullAudioEngine::kMaxTrackedEffects + 50; ++i) last = audio_.playEffect("hit.wav");
  EXPECT_LE(audio_.activeEffectCount(), NullAudioEngine::kMaxTrackedEffects);
  EXPECT_EQ(audio_.effectState(loop), EffectState::Playing);
  EXPECT_EQ(audio_.effectState(last), EffectState::Playing);
  EXPECT_EQ(audio_.effectState(loop + 1), EffectState::Stopped);  // oldest one-shot: counted finished
}

// What would be heard, as the record keeps it: the file itself, or the placeholder for a file that
// is missing or is no sound file (one warning each, however often it plays).
TEST_F(NullAudio, TheRecordTellsFileFromPlaceholderWithKindLengthAndVolume) {
  assets_.writeTone("long.wav", 2.0, 22050);
  assets_.writeBytes("broken.mp3", "this is not a sound file at all, just some text");
  assets_.writeBytes("empty.ogg", "");
  // Gives kind and length for two names. broken.mp3 exists but cannot be decoded, so its row
  // shapes the placeholder; empty.ogg has no row and falls back to a default.
  assets_.writeBytes("sounds.txt", "Stir.mp3 scrape 4.33\nbroken.mp3 rub 0.5\n");
  // The fixture's audio_ was built before sounds.txt was written, so this test needs an engine of
  // its own.
  NullAudioEngine audio(assets_.paths());  // reads the folder's sound list
  audio.setEffectsVolume(0.5f);
  audio.playBackgroundMusic("theme.mp3", true);
  // Gain 0.5 times effects volume 0.5 is recorded as 0.25. The music row stays at 1.0, as the
  // effects volume does not touch it.
  audio.playEffect("long.wav", false, 1.0f, 0.0f, 0.5f);
  audio.playEffect("");
  for (int i = 0; i < 2; ++i) {
    audio.playEffect("Stir.mp3");
    audio.playEffect("broken.mp3", true);
    audio.playEffect("empty.ogg");
  }
  EXPECT_EQ(warnings_.count(), 4u);  // theme, Stir, broken, empty: once each

  struct Row {
    const char* file;
    bool music;
    bool placeholder;
    SoundKind kind;
    double seconds;
    float volume;
  };
  // The first five sounds in starting order. The kind given for long.wav is only a filler, since
  // kinds are compared for placeholders alone.
  const Row rows[] = {
      {"theme.mp3", true, true, SoundKind::Music, 60.0, 1.0f},  {"long.wav", false, false, SoundKind::Click, 2.0, 0.25f},
      {"Stir.mp3", false, true, SoundKind::Scrape, 4.33, 0.5f}, {"broken.mp3", false, true, SoundKind::Rub, 0.5, 0.5f},
      {"empty.ogg", false, true, SoundKind::Click, 0.09, 0.5f},
  };
  const auto& started = audio.startedSounds().entries();
  // Theme and long.wav, then two rounds of three effects: 2 + 6 = 8.
  ASSERT_EQ(started.size(), 8u);  // the empty name started nothing
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const StartedSound& s = started[i];
    SCOPED_TRACE(r.file);
    // Serials number the started sounds from 1 without gaps. They differ from effect ids, which
    // the empty name also uses up.
    EXPECT_EQ(s.serial, i + 1);
    EXPECT_EQ(s.file, r.file);
    EXPECT_EQ(s.music, r.music);
    EXPECT_EQ(s.placeholder, r.placeholder);
    if (r.placeholder) {
      EXPECT_EQ(s.kind, r.kind);
    }
    EXPECT_NEAR(s.seconds, r.seconds, 1e-6);
    EXPECT_FLOAT_EQ(s.volume, r.volume);
  }
  EXPECT_TRUE(started[3].loop);
  EXPECT_EQ(started[6].file, "broken.mp3");
  EXPECT_TRUE(started[6].placeholder);
  // The search is strictly after the given serial: long.wav has serial 2 itself, so it is not
  // found, while broken.mp3 is first met at 4.
  EXPECT_EQ(audio.startedSounds().findAfter(2, "long.wav"), nullptr);
  EXPECT_EQ(audio.startedSounds().findAfter(2, "broken.mp3")->serial, 4u);
}

TEST_F(NullAudio, WithTheSoundSwitchedOffEverythingStartsAtVolumeZero) {
  audio_.setBackgroundMusicVolume(0.0f);
  audio_.setEffectsVolume(0.0f);
  audio_.playBackgroundMusic("music.wav", true);
  audio_.playEffect("hit.wav");
  audio_.playEffect("nowhere.wav");
  // The record holds the volume at the start of each sound, so both volumes are set before
  // playing. Silent sounds are still recorded, three in all.
  for (const StartedSound& s : audio_.startedSounds().entries()) EXPECT_EQ(s.volume, 0.0f) << s.file;
  EXPECT_EQ(audio_.startedSounds().total(), 3u);
}

}  // namespace
}  // namespace engine
