// The scene helpers: sprites, the scale pulse, the sound shortcuts with the effect id in SFX, the
// completion bursts and the praise voice, with their random choices.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/shell/shell_fixtures.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;
using game_test::HarnessOptions;
using shell_test::ProbeLayer;

class Helpers : public ::testing::Test {
 protected:
  void SetUp() override { game.run(ProbeLayer::createScene()); }

  // The one effect the audio engine was asked for since the last clear.
  engine::AudioCall onlyEffectCall() {
    // Callers clear the call log before the action under test, since an effect left from an
    // earlier step would make the count wrong. A wrong count is recorded as a failure without
    // stopping the test, so the return below must cope with an empty list.
    std::vector<engine::AudioCall> effects;
    for (const engine::AudioCall& call : game.audio().calls())
      if (call.name == "playEffect") effects.push_back(call);
    EXPECT_EQ(effects.size(), 1u);
    return effects.empty() ? engine::AudioCall{} : effects.back();
  }

  // Picks the children by type, as the parent may hold other nodes too. Bursts from earlier calls
  // that are still attached are returned along with the newest.
  std::vector<engine::ParticleSystem*> particlesIn(engine::Node* parent) {
    std::vector<engine::ParticleSystem*> found;
    for (const auto& child : parent->getChildren())
      if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) found.push_back(p);
    return found;
  }

  GameHarness game;
};

TEST_F(Helpers, CreateSpriteAddsPlacesAndScalesTheSpriteUnderItsParent) {
  engine::Node* layer = game.layer();
  // The two scales differ so that swapped axes would be noticed, and the negative order shows that
  // it is passed on unchanged.
  engine::Sprite* sprite = createSprite(layer, "TapButton.png", {120, 340}, -15, 0.5f, 1.27f);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getParent(), layer);
  EXPECT_EQ(sprite->getLocalZOrder(), -15);
  EXPECT_EQ(sprite->getPosition(), (engine::Vec2{120, 340}));
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.27f);
  EXPECT_EQ(sprite->getTag(), engine::kInvalidTag);
}

TEST_F(Helpers, ScaleInOutEffectOncePulsesFromTheCurrentScaleAndLeavesOtherActionsRunning) {
  // Starting at 0.5 instead of 1 shows that the pulse returns to the sprite's own scale: 0.5 up to
  // 0.6 after 0.2 s, and back to 0.5 after 0.4 s.
  engine::Sprite* sprite = createSprite(game.layer(), "TapButton.png", {500, 400}, 1, 0.5f, 0.5f);
  sprite->runAction(engine::MoveBy::create(1.0, {100, 0}));
  game.frames(1);
  ScaleInOutEffectOnce(sprite);
  // The move and the pulse are both running. The move lasts a full second, so it is the one action
  // left when the pulse ends after 0.4 s.
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);

  game.step(0.2);
  EXPECT_NEAR(sprite->getScaleX(), 0.6f, 1e-4);
  EXPECT_NEAR(sprite->getScaleY(), 0.6f, 1e-4);
  game.step(0.2);
  EXPECT_NEAR(sprite->getScaleX(), 0.5f, 1e-4);
  EXPECT_NEAR(sprite->getScaleY(), 0.5f, 1e-4);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);  // the move goes on
}

TEST_F(Helpers, SoundShortcutsPlayOneShotsAndKeepTheNewestIdInSFX) {
  TapButtonSound();
  engine::AudioCall tap = onlyEffectCall();
  EXPECT_EQ(tap.file, "TapButton63.mp3");
  EXPECT_FALSE(tap.loop);
  EXPECT_EQ(tap.pitch, 1.0f);
  EXPECT_EQ(tap.pan, 0.0f);
  EXPECT_EQ(tap.gain, 1.0f);
  EXPECT_EQ(SFX, tap.id);

  // Without this the tap sound would still be in the log and the next onlyEffectCall() would count
  // two effects.
  game.audio().clearCalls();
  PlaySound("Pouring.mp3");
  engine::AudioCall pour = onlyEffectCall();
  EXPECT_EQ(pour.file, "Pouring.mp3");
  EXPECT_FALSE(pour.loop);
  EXPECT_EQ(SFX, pour.id);

  // StopSFX stops the newest only.
  StopSFX();
  EXPECT_EQ(game.audio().effectState(pour.id), engine::EffectState::Stopped);
  EXPECT_EQ(game.audio().effectState(tap.id), engine::EffectState::Playing);
}

// setParticle draws r from the two lowest bits of one random number, before anything else.
uint32_t nextDraw(uint64_t seed) {
  // Seeding and drawing here foretells the first number the code under test will get from the same
  // seed. The draw moves the generator on, so a caller must seed again before running that code.
  engine::seedRandom(seed);
  return engine::random32();
}

TEST_F(Helpers, ToolBurstPicksItsSparkleByTheTwoLowestBitsAndSitsAtThePoint) {
  const std::array<std::string, 4> sounds = {"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3",
                                             "Sparkle77.mp3"};
  // The particle limit from the file serves as a fingerprint: comparing it later tells which of
  // the two effect files a burst was made from.
  const int toolParticles =
      engine::ParticleSystem::create("ToolCompleteParticle.plist")->getConfig().maxParticles;
  std::set<uint32_t> seen;
  // Walks through seeds until each of the four picks has come up once. The limit of 200 keeps the
  // loop finite, and the size check after it fails if a pick never appeared.
  for (uint64_t seed = 1; seen.size() < 4 && seed < 200; ++seed) {
    // The mask keeps the two lowest bits. A draw ending in binary 10 gives r = 2 and so
    // Sparkle72.mp3.
    const uint32_t r = nextDraw(seed) & 3u;
    seen.insert(r);
    game.audio().clearCalls();
    engine::seedRandom(seed);
    setParticle(game.layer(), {300, 250}, false);
    const engine::AudioCall call = onlyEffectCall();
    EXPECT_EQ(call.file, sounds[r]) << "seed " << seed;
    EXPECT_EQ(SFX, call.id);
  }
  EXPECT_EQ(seen.size(), 4u);

  const auto bursts = particlesIn(game.layer());
  // The loop below would pass without checking anything if the list were empty.
  ASSERT_FALSE(bursts.empty());
  for (engine::ParticleSystem* burst : bursts) {
    EXPECT_EQ(burst->getLocalZOrder(), 1000);
    EXPECT_EQ(burst->getPosition(), (engine::Vec2{300, 250}));
    EXPECT_EQ(burst->getScaleY(), 1.0f);
    EXPECT_EQ(burst->getConfig().maxParticles, toolParticles);
  }
}

TEST_F(Helpers, PhaseBurstPicksItsSparkleAndShowsUpsideDownAtTheTopCentreWhateverThePoint) {
  // Sparkle73 takes two of the four chances.
  const std::array<std::string, 4> sounds = {"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3",
                                             "Sparkle73.mp3"};
  const int phaseParticles =
      engine::ParticleSystem::create("PhaseCompleteParticle.plist")->getConfig().maxParticles;
  std::set<uint32_t> seen;
  for (uint64_t seed = 1; seen.size() < 4 && seed < 200; ++seed) {
    const uint32_t r = nextDraw(seed) & 3u;
    seen.insert(r);
    game.audio().clearCalls();
    engine::seedRandom(seed);
    // The point changes with the seed so that any influence on the position would show: seed 1
    // gives x = 37, and seed 25 gives 925 % 900 = 25.
    setParticle(game.layer(), {static_cast<float>(seed * 37 % 900), 20}, true);
    EXPECT_EQ(onlyEffectCall().file, sounds[r]) << "seed " << seed;
  }
  EXPECT_EQ(seen.size(), 4u);
  for (engine::ParticleSystem* shower : particlesIn(game.layer())) {
    EXPECT_EQ(shower->getLocalZOrder(), 1000);
    // Half the 1024 width, and 120 above the 768 height, whichever point was passed in.
    EXPECT_EQ(shower->getPosition(), (engine::Vec2{512, 888}));
    EXPECT_EQ(shower->getScaleY(), -1.0f);
    EXPECT_EQ(shower->getScaleX(), 1.0f);
    EXPECT_EQ(shower->getConfig().maxParticles, phaseParticles);
  }
}

TEST(HelpersPortrait, PhaseBurstShowsAtThePortraitTopCentre) {
  // The window shape is fixed when the harness is built, so this case makes its own instead of
  // using the fixture's landscape one.
  GameHarness game(HarnessOptions{.frame = {768, 1024}});
  game.run(ProbeLayer::createScene());
  setParticle(game.layer(), {10, 10}, true);
  engine::ParticleSystem* shower = nullptr;
  for (const auto& child : game.layer()->getChildren())
    if (auto* p = dynamic_cast<engine::ParticleSystem*>(child.get())) shower = p;
  ASSERT_NE(shower, nullptr);
  // The same rule as in landscape, applied to 768 by 1024: x = 768 / 2 = 384 and y = 1024 + 120 =
  // 1144.
  EXPECT_EQ(shower->getPosition(), (engine::Vec2{384, 1144}));
}

TEST_F(Helpers, PraiseVoiceFollowsTheRemainderByTenAndIsSilentFourTimesInTen) {
  const std::array<std::string, 10> clips = {"fantastic.mp3",
                                             "",
                                             "Good Job.mp3",
                                             "Nice.mp3",
                                             "Osm.mp3",
                                             "verry good.mp3",
                                             "well done.mp3",
                                             "",
                                             "",
                                             ""};
  std::set<uint32_t> seen;
  for (uint64_t seed = 1; seen.size() < 10 && seed < 1000; ++seed) {
    // The remainder is the index into the table above. A draw ending in the digit 5 gives 5 and so
    // "verry good.mp3".
    const uint32_t r = nextDraw(seed) % 10u;
    seen.insert(r);
    game.audio().clearCalls();
    engine::seedRandom(seed);
    AppriciationSound(game.layer());
    const engine::AudioCall call = onlyEffectCall();
    EXPECT_EQ(call.file, clips[r]) << "seed " << seed;
    EXPECT_EQ(SFX, call.id);  // a silent draw still takes SFX
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST_F(Helpers, StopSFXAfterASilentPraiseLeavesTheEarlierEffectPlaying) {
  // The search looks for the first seed whose draw leaves remainder 1. It ends with the generator
  // already advanced, which is why the seed is set again before the praise is played.
  uint64_t silentSeed = 1;
  while (nextDraw(silentSeed) % 10u != 1u) ++silentSeed;
  PlaySound("Pouring.mp3");
  const uint32_t pouring = SFX;
  engine::seedRandom(silentSeed);
  AppriciationSound(game.layer());
  // This is the premise of the case: SFX now names the praise, so StopSFX() no longer has the id
  // of the pouring sound and cannot stop it.
  ASSERT_NE(SFX, pouring);
  StopSFX();
  EXPECT_EQ(game.audio().effectState(pouring), engine::EffectState::Playing);
}

}  // namespace
