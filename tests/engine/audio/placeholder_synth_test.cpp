#include "engine/audio/placeholder_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine {
namespace {

struct Level {
  int peak = 0;
  double rms = 0.0;  // of full scale
};

Level levelOf(const int16_t* s, size_t n) {
  Level level;
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    level.peak = std::max(level.peak, std::abs(static_cast<int>(s[i])));
    sum += static_cast<double>(s[i]) * s[i];
  }
  level.rms = n ? std::sqrt(sum / n) / 32768.0 : 0.0;
  return level;
}

TEST(PlaceholderSynth, EveryKindIsDeterministicAudibleUnclippedAndAsLongAsItPromises) {
  const PlaceholderSound cases[] = {
      {"TapButton63.mp3", SoundKind::Click, 0.09}, {"Sparkle68.mp3", SoundKind::Chime, 1.3},
      {"Nice.mp3", SoundKind::Jingle, 1.2},        {"water pour.mp3", SoundKind::Water, 1.2},
      {"Shower.mp3", SoundKind::Water, 0.4},       {"Stir.mp3", SoundKind::Scrape, 4.33},
      {"towel RUB.mp3", SoundKind::Rub, 0.79},     {"object in.mp3", SoundKind::Whoosh, 0.6},
      {"tiny.mp3", SoundKind::Water, 0.02},        {"new.mp3", SoundKind::Music, 2.0},
  };
  for (const PlaceholderSound& sound : cases) {
    SCOPED_TRACE(sound.file);
    std::vector<int16_t> samples = synthesizeEffect(sound);
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(sound.seconds * kPlaceholderRate)));
    EXPECT_EQ(samples, synthesizeEffect(sound));
    Level level = levelOf(samples.data(), samples.size());
    // Effects peak at one level, well below full scale (two at once and the music do not clip);
    // the music stays under them.
    if (sound.kind == SoundKind::Music)
      EXPECT_GT(level.peak, 32767 / 8);
    else
      EXPECT_NEAR(level.peak, kPlaceholderPeak * 32767, 2);
    EXPECT_LT(level.peak, 32767 / 2);
    EXPECT_GT(level.rms, 0.02);
    // Effects start and end softly: no click where they are cut.
    if (sound.kind != SoundKind::Music) {
      EXPECT_LT(std::abs(samples.front()), 200);
      EXPECT_LT(std::abs(samples.back()), 200);
    }
  }
}

TEST(PlaceholderSynth, NamesOfOneKindSoundApartAndAnotherRateScalesTheLength) {
  const PlaceholderSound tap{"TapButton63.mp3", SoundKind::Click, 0.09};
  const PlaceholderSound pick{"Pimple push.mp3", SoundKind::Click, 0.09};
  EXPECT_NE(synthesizeEffect(tap), synthesizeEffect(pick));
  EXPECT_EQ(synthesizeEffect(tap, 22050).size(), static_cast<size_t>(std::lround(0.09 * 22050)));
}

TEST(PlaceholderSynth, EachNumberedSparkleRingsItsOwnRisingChord) {
  const char* sparkles[] = {"sparkle.mp3",   "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3",
                            "Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3", "Sparkle86.mp3",
                            "Sparkle101.mp3"};
  std::set<std::vector<double>> chords;
  for (const char* name : sparkles) {
    std::vector<double> chord = chimeChord({name, SoundKind::Chime, 1.3});
    ASSERT_GE(chord.size(), 3u) << name;
    for (size_t i = 1; i < chord.size(); ++i) EXPECT_GT(chord[i], chord[i - 1]) << name;
    EXPECT_GT(chord.front(), 500.0) << name;  // bright: from D5 up
    chords.insert(chord);
  }
  EXPECT_EQ(chords.size(), std::size(sparkles));
}

TEST(PlaceholderMusic, AMinuteLongLoopWithoutSilenceClippingOrASeam) {
  ASSERT_EQ(musicLoopFrames(), 60 * kPlaceholderRate);
  // The whole pass at a low rate (the tune is the same at any rate; this keeps the test quick).
  const int rate = 8000;
  const int64_t loop = musicLoopFrames(rate);
  std::vector<int16_t> pass(static_cast<size_t>(loop));
  renderMusic(0, pass.size(), pass.data(), rate);
  Level whole = levelOf(pass.data(), pass.size());
  EXPECT_LT(whole.peak, 32767 * 35 / 100);
  EXPECT_GT(whole.peak, 32767 / 8);
  // Never a quiet second: the drone and the drum go on under the melody's rests.
  for (int64_t second = 0; second < 60; ++second) {
    Level part = levelOf(pass.data() + second * rate, static_cast<size_t>(rate));
    EXPECT_GT(part.rms, 0.02) << "second " << second;
  }

  // At the player's rate: the frames around the end of a pass are its end, then its start...
  const int64_t full = musicLoopFrames();
  std::vector<int16_t> seam(200), end(100), start(100);
  renderMusic(full - 100, seam.size(), seam.data());
  renderMusic(full - 100, end.size(), end.data());
  renderMusic(0, start.size(), start.data());
  EXPECT_TRUE(std::equal(end.begin(), end.end(), seam.begin()));
  EXPECT_TRUE(std::equal(start.begin(), start.end(), seam.begin() + 100));
  // ...and the join is a step like its neighbours' (a seam would be a jump).
  int nearbyStep = 0;
  for (size_t i = 1; i < seam.size(); ++i)
    if (i != 100) nearbyStep = std::max(nearbyStep, std::abs(seam[i] - seam[i - 1]));
  EXPECT_LE(std::abs(seam[100] - seam[99]), nearbyStep + 8);
  // Rendering in blocks gives the same samples as at once.
  std::vector<int16_t> once(5000), blocks(5000);
  renderMusic(123456, once.size(), once.data());
  for (size_t at = 0; at < blocks.size(); at += 777)
    renderMusic(static_cast<int64_t>(123456 + at), std::min<size_t>(777, blocks.size() - at), blocks.data() + at);
  EXPECT_EQ(blocks, once);
}

}  // namespace
}  // namespace engine
