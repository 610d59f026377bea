// A particle system node, set up from a particle definition file (see particle_config.h).
//
// The node is the emitter: its position places it, and its scale and rotation act on the whole
// system when it is drawn (a negative y scale mirrors it, so a shower designed to rise falls).
//
// Where particles live: each particle remembers where the emitter stood in the PARENT's space when
// it was born and moves relative to that point, so a moving emitter leaves a trail and particles
// already in the air do not jump with it (ParticlePositionType::Free, the default). With
// ParticlePositionType::Grouped every particle moves with the emitter. Either way the emitter's
// current scale and rotation apply to all particles.
//
// Time: the system advances by the director's frame dt through a timer ("particles") that is set
// up when the node enters the running scene; update() may also be called directly. A system that
// has finished (or is inert) holds its timer in place (Scheduler::hold), so a still screen with a
// spent burst on it runs nothing; resetSystem lets it go, and the system steps again in its old
// place among the timers. Random values
// come from engine::randomMinus1To1() in a fixed order per particle, so a seeded run repeats.
//
// Life cycle: emission runs for `duration` seconds (negative: until stopSystem()), at
// emissionRate particles per second while fewer than totalParticles are alive. A one-shot system
// (duration >= 0) with auto-remove on (the default) removes itself from its parent once emission is
// over and its last particle has died, and is destroyed at the end of that frame; an endless one
// never does. Code that keeps a pointer to a system turns auto-remove off (or the pointer dangles
// once the burst is over): only fire-and-forget bursts may remove themselves. The pool is
// allocated when the total is set; no frame allocates.
//
// A system whose file could not be used (missing, empty, not a property list, cut short, or
// defining no particles) is inert: it never emits, whatever its setters are told, and never
// removes itself, so it stays a valid node for as long as its parent holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_config.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

enum class ParticlePositionType { Free, Grouped };

// One live particle. Positions are in the emitter node's axes, relative to `origin`.
struct Particle {
  Vec2 origin;  // the emitter's position in its parent's space at birth (Free mode)
  Vec2 pos;
  Vec2 centre;  // radial mode: the point the particle circles (its spawn point)
  Vec2 velocity;
  float radialAccel = 0.0f, tangentialAccel = 0.0f;
  float angle = 0.0f, degreesPerSecond = 0.0f;  // radial mode, radians and radians/s
  float radius = 0.0f, deltaRadius = 0.0f;
  Color4F color, deltaColor;
  float size = 0.0f, deltaSize = 0.0f;
  float rotation = 0.0f, deltaRotation = 0.0f;  // degrees, clockwise
  double timeToLive = 0.0;
};

class ParticleSystem : public Node {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // The key of the timer that steps the system.
  static constexpr const char* kTimerKey = "particles";

  // Loads a definition file by asset name (looked for as given, then under "particles/"). A
  // missing or unusable file logs one warning and gives an inert system (isLoaded() false) that
  // emits nothing and never removes itself; never nullptr.
  static std::unique_ptr<ParticleSystem> create(const std::string& plistFile);
  // The picture that create(plistFile) would use, loaded (decoded once, through the texture
  // cache) without making a system: a scene holds it so that its bursts decode nothing while it
  // runs. nullptr for a file that is missing or unusable (create logs that).
  static TexturePtr preloadTexture(const std::string& plistFile);
  // A system from settings; a null texture uses the built-in soft white dot.
  static std::unique_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config,
                                                          TexturePtr texture = nullptr);

  // The file's settings as changed by the setters below. Setters act on particles born after the
  // call, except gravity, which acts on live gravity-mode particles too.
  const ParticleConfig& getConfig() const { return config_; }

  void setDuration(float seconds) { config_.duration = seconds; }
  float getDuration() const { return config_.duration; }
  // Resizes the pool (this allocates); particles over the new total are dropped.
  void setTotalParticles(int total);
  int getTotalParticles() const { return config_.maxParticles; }
  void setLife(float seconds) { config_.life = seconds; }
  void setLifeVar(float seconds) { config_.lifeVar = seconds; }
  void setStartSize(float px) { config_.startSize = px; }
  void setStartSizeVar(float px) { config_.startSizeVar = px; }
  void setEndSize(float px) { config_.endSize = px; }
  void setEndSizeVar(float px) { config_.endSizeVar = px; }
  void setAngle(float degrees) { config_.angle = degrees; }
  void setAngleVar(float degrees) { config_.angleVar = degrees; }
  void setSpeed(float pxPerSecond) { config_.speed = pxPerSecond; }
  void setSpeedVar(float pxPerSecond) { config_.speedVar = pxPerSecond; }
  void setPosVar(Vec2 halfSize) { config_.posVar = halfSize; }
  void setGravity(Vec2 pxPerSecond2) { config_.gravity = pxPerSecond2; }
  void setStartColor(Color4F c) { config_.startColor = c; }
  void setStartColorVar(Color4F c) { config_.startColorVar = c; }
  void setEndColor(Color4F c) { config_.endColor = c; }
  void setEndColorVar(Color4F c) { config_.endColorVar = c; }
  void setBlendFunc(BlendFunc blend) { config_.blend = blend; }
  BlendFunc getBlendFunc() const { return config_.blend; }
  // Particles per second. Set from the file as maxParticles / life; changing the life or the total
  // afterwards keeps the rate.
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float getEmissionRate() const { return emissionRate_; }
  void setTexture(TexturePtr texture);
  const TexturePtr& getTexture() const { return texture_; }
  void setPositionType(ParticlePositionType type) { positionType_ = type; }
  ParticlePositionType getPositionType() const { return positionType_; }
  // Ignored by an inert system, which never removes itself.
  void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_ && loaded_; }
  // False for the inert system that create() gives for a file it could not use.
  bool isLoaded() const { return loaded_; }

  // Starts again: live particles vanish, emission restarts with the full duration.
  void resetSystem();
  // Emission ends now; live particles finish their lives.
  void stopSystem();
  // True while emitting.
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(count_); }
  // Emission is over and every particle has died.
  bool isFinished() const { return !active_ && count_ == 0; }

  // The live particles, in no particular order, and where one of them is in world space.
  const Particle& getParticle(int index) const { return pool_[static_cast<size_t>(index)]; }
  Vec2 getParticleWorldPosition(int index) const;

  // Advances emission and every particle by dt seconds.
  void update(float dt);

  std::string className() const override { return "ParticleSystem"; }
  void draw(Renderer& renderer, const AffineTransform& nodeToTarget) override;
  void onEnter() override;

 private:
  void initWithConfig(const ParticleConfig& config, TexturePtr texture);
  void spawnParticle();
  void advanceParticles(double dt);
  // The emitter's origin in its parent's space (where a particle born now is anchored).
  Vec2 emitterOrigin() const;

  ParticleConfig config_;
  TexturePtr texture_;
  std::vector<Particle> pool_;  // size == config_.maxParticles; the first count_ are alive
  size_t count_ = 0;
  float emissionRate_ = 0.0f;
  double emitCounter_ = 0.0;
  double elapsed_ = 0.0;
  bool active_ = true;
  bool autoRemoveOnFinish_ = true;
  bool loaded_ = true;
  ParticlePositionType positionType_ = ParticlePositionType::Free;
};

// The built-in particle texture: a 32 x 32 soft white dot, shared.
TexturePtr defaultParticleTexture();

}  // namespace engine
