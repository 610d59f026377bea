#include "game/scene_helpers.h"

#include "game/game_state.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

// One-shot effects: no loop, pitch 1, pan 0 (centre), gain 1.
void playOneShot(const std::string& file) {
  SFX = engine::Director::getInstance()->getAudio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

constexpr const char* kToolSparkles[4] = {"sparkle.mp3", "Sparkle68.mp3", "Sparkle72.mp3", "Sparkle77.mp3"};
// Sparkle73 takes two of the four chances.
constexpr const char* kPhaseSparkles[4] = {"Sparkle93.mp3", "Sparkle73.mp3", "Sparkle95.mp3",
                                           "Sparkle73.mp3"};
// Draws 1, 7, 8 and 9 are silent: the audio engine gets an empty name.
constexpr const char* kPraise[10] = {"fantastic.mp3",
                                     "",
                                     "Good Job.mp3",
                                     "Nice.mp3",
                                     "Osm.mp3",
                                     "verry good.mp3",
                                     "well done.mp3",
                                     "",
                                     "",
                                     ""};

constexpr int kParticleZ = 1000;
constexpr const char* kToolBurst = "ToolCompleteParticle.plist";
constexpr const char* kPhaseShower = "PhaseCompleteParticle.plist";

}  // namespace

engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z,
                             float scaleX, float scaleY) {
  engine::Sprite* sprite = parent->addChild(engine::Sprite::create(file), z);
  sprite->setPosition(position);
  sprite->setScale(scaleX, scaleY);
  return sprite;
}

void ScaleInOutEffectOnce(engine::Node* node) {
  const float s = node->getScale();
  node->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.2, s + 0.1f), engine::ScaleTo::create(0.2, s)));
}

void TapButtonSound() { playOneShot("TapButton63.mp3"); }

void PlaySound(const std::string& file) { playOneShot(file); }

void StopSFX() { engine::Director::getInstance()->getAudio().stopEffect(SFX); }

void setParticle(engine::Node* parent, engine::Vec2 position, bool isPhase) {
  const uint32_t r = engine::random32() & 3u;
  playOneShot(isPhase ? kPhaseSparkles[r] : kToolSparkles[r]);

  // A burst removes itself when it is over, so nothing keeps a pointer to it. One whose file
  // cannot be used would never be over (it is inert, and stays): it is not added at all.
  auto system = engine::ParticleSystem::create(isPhase ? kPhaseShower : kToolBurst);
  if (!system->isLoaded()) return;
  if (!isPhase) {
    engine::ParticleSystem* burst = parent->addChild(std::move(system), kParticleZ);
    burst->setPosition(position);
    return;
  }
  // Upside down, so the shower falls from 120 units above the top edge, centred.
  engine::ParticleSystem* shower = parent->addChild(std::move(system), kParticleZ);
  shower->setScaleY(-1.0f);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const bool landscape = win.width > win.height;
  shower->setPosition(landscape ? engine::Vec2{512, 888} : engine::Vec2{384, 1144});
}

void preloadParticles(engine::Layer* layer) {
  for (const char* file : {kToolBurst, kPhaseShower})
    layer->holdTexture(engine::ParticleSystem::preloadTexture(file));
}

void AppriciationSound(engine::Node* /*node*/) { playOneShot(kPraise[engine::random32() % 10u]); }
