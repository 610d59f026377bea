// The settings of a particle system: every key of a particle definition file, in the units of
// the file (seconds, pixels = design units, degrees counter-clockwise with y up for the emission
// angle, colours 0..1 straight alpha). A "Var" member is the half-width of a uniform spread:
// each particle draws value + var * u with u in [-1, 1].
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/blend.h"

namespace engine {

class PlistValue;

enum class EmitterMode { Gravity = 0, Radial = 1 };

// Above this a file's maxParticles is clamped (with a warning): the pool is allocated up front.
inline constexpr int kMaxParticlesPerSystem = 10000;

struct ParticleConfig {
  EmitterMode mode = EmitterMode::Gravity;
  int maxParticles = 0;   // pool size; live particles never exceed it
  float duration = -1.0f;  // seconds of emission; negative: endless

  float life = 0.0f, lifeVar = 0.0f;    // seconds
  float angle = 0.0f, angleVar = 0.0f;  // degrees, 0 = +x, counter-clockwise
  Vec2 sourcePosition;  // where the designer's canvas had it; unused (the node's position places it)
  Vec2 posVar;          // half-size of the spawn box around the emitter

  // Gravity mode.
  float speed = 0.0f, speedVar = 0.0f;  // px/s
  Vec2 gravity;                         // px/s^2
  float radialAccel = 0.0f, radialAccelVar = 0.0f;          // px/s^2, away from the emitter
  float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;  // px/s^2, counter-clockwise about it

  // Radial mode: the particle circles its birth point, the radius going from maxRadius at birth
  // to minRadius at death.
  float maxRadius = 0.0f, maxRadiusVar = 0.0f;
  float minRadius = 0.0f, minRadiusVar = 0.0f;
  float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;  // degrees/s

  float startSize = 0.0f, startSizeVar = 0.0f;  // px, edge of the drawn quad
  float endSize = 0.0f, endSizeVar = 0.0f;
  float startSpin = 0.0f, startSpinVar = 0.0f;  // degrees, clockwise like node rotation
  float endSpin = 0.0f, endSpinVar = 0.0f;

  Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
  Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};

  // As written in the file (GL factors for straight-alpha colours). The system draws a
  // (SRC_ALPHA, X) pair as (ONE, X) because the engine's textures are premultiplied.
  BlendFunc blend = BlendFunc::alphaNonPremultiplied();

  std::string textureFileName;         // relative to the definition file's folder
  std::string textureImageData;        // base64 text (a <string> value); wins when not empty
  std::vector<uint8_t> textureImageBytes;  // the same, when the file holds a <data> value

  // maxParticles / life: a full pool's worth of particles over one lifespan. 0 if life <= 0.
  float emissionRate() const { return life > 0.0f ? static_cast<float>(maxParticles) / life : 0.0f; }
  bool hasEmbeddedTexture() const { return !textureImageData.empty() || !textureImageBytes.empty(); }

  // Reads a definition file's root dict. Every number may be <real> or <integer>; a missing
  // number reads 0 and a missing string empty, with one exception: a file with neither blend key
  // gets normal alpha blending rather than (ZERO, ZERO). Values that cannot be used (an unknown
  // emitter type or blend factor, a pool over kMaxParticlesPerSystem) are replaced by a usable
  // one and described in *problems (one line, empty when the file is clean).
  static ParticleConfig fromPlist(const PlistValue& root, std::string* problems = nullptr);
};

// True for the GL blend factors the renderers know.
bool isKnownBlendFactor(uint32_t factor);

}  // namespace engine
