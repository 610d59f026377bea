/*
 * Maps the dictionary of a particle definition onto a ParticleConfig in one pass. Small helpers
 * build the compound keys and clamp the numbers, so extreme values still give finite settings.
 * Values that need a replacement add to a shared problem text, which the caller gets at the end;
 * the function returns a config whatever it finds.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/plist.h"

namespace engine {

bool isKnownBlendFactor(uint32_t factor) {
  // GL numbers ZERO and ONE apart from the rest, which run consecutively from SRC_COLOR to
  // SRC_ALPHA_SATURATE, so a range test covers them.
  return factor == gl::ZERO || factor == gl::ONE || (factor >= gl::SRC_COLOR && factor <= gl::SRC_ALPHA_SATURATE);
}

namespace {

// Numbers far outside any sensible particle setting are clamped so that float arithmetic stays
// finite (the parser already refuses inf and nan).
constexpr double kNumberLimit = 1e9;

struct Keys {
  const PlistValue& root;

  float num(const char* key) const {
    return static_cast<float>(std::clamp(root.numberFor(key), -kNumberLimit, kNumberLimit));
  }
  // The suffix is a lower-case letter: vec("gravity") reads "gravityx" and "gravityy".
  Vec2 vec(const std::string& prefix) const {
    return {num((prefix + "x").c_str()), num((prefix + "y").c_str())};
  }
  Color4F color(const std::string& prefix) const {
    return {num((prefix + "Red").c_str()), num((prefix + "Green").c_str()), num((prefix + "Blue").c_str()),
            num((prefix + "Alpha").c_str())};
  }
};

void note(std::string& problems, const std::string& line) {
  if (!problems.empty()) problems += "; ";
  problems += line;
}

}  // namespace

ParticleConfig ParticleConfig::fromPlist(const PlistValue& root, std::string* problemsOut) {
  Keys k{root};
  std::string problems;
  ParticleConfig c;

  // A missing key reads 0 and so means gravity without a note; a 2 also gives gravity, but is
  // reported.
  float type = k.num("emitterType");
  if (type == 1.0f) {
    c.mode = EmitterMode::Radial;
  } else {
    c.mode = EmitterMode::Gravity;
    if (type != 0.0f) note(problems, "unknown emitterType " + std::to_string(type) + ", using gravity");
  }

  // Clamped as a double because casting an out-of-range value to int is undefined. 150.7 becomes
  // 150, -5 becomes 0, and 20000 becomes 10000 with a note.
  double maxParticles = std::floor(std::clamp(root.numberFor("maxParticles"), 0.0, kNumberLimit));
  if (maxParticles > kMaxParticlesPerSystem) {
    note(problems, "maxParticles " + std::to_string(static_cast<long long>(maxParticles)) + " clamped to " +
                       std::to_string(kMaxParticlesPerSystem));
    maxParticles = kMaxParticlesPerSystem;
  }
  c.maxParticles = static_cast<int>(maxParticles);
  c.duration = k.num("duration");

  c.life = k.num("particleLifespan");
  c.lifeVar = k.num("particleLifespanVariance");
  c.angle = k.num("angle");
  c.angleVar = k.num("angleVariance");
  c.sourcePosition = k.vec("sourcePosition");
  c.posVar = k.vec("sourcePositionVariance");

  c.speed = k.num("speed");
  c.speedVar = k.num("speedVariance");
  c.gravity = k.vec("gravity");
  c.radialAccel = k.num("radialAcceleration");
  // The variance keys shorten "Acceleration" to "Accel"; a key spelt differently would read as 0
  // without a note.
  c.radialAccelVar = k.num("radialAccelVariance");
  c.tangentialAccel = k.num("tangentialAcceleration");
  c.tangentialAccelVar = k.num("tangentialAccelVariance");

  // Read in either mode; spawnParticle picks the set that applies.
  c.maxRadius = k.num("maxRadius");
  c.maxRadiusVar = k.num("maxRadiusVariance");
  c.minRadius = k.num("minRadius");
  c.minRadiusVar = k.num("minRadiusVariance");
  c.rotatePerSecond = k.num("rotatePerSecond");
  c.rotatePerSecondVar = k.num("rotatePerSecondVariance");

  c.startSize = k.num("startParticleSize");
  c.startSizeVar = k.num("startParticleSizeVariance");
  c.endSize = k.num("finishParticleSize");
  c.endSizeVar = k.num("finishParticleSizeVariance");
  c.startSpin = k.num("rotationStart");
  c.startSpinVar = k.num("rotationStartVariance");
  c.endSpin = k.num("rotationEnd");
  c.endSpinVar = k.num("rotationEndVariance");

  // Absent colour keys overwrite the struct's default of 1 with 0, alpha included.
  c.startColor = k.color("startColor");
  c.startColorVar = k.color("startColorVariance");
  c.endColor = k.color("finishColor");
  c.endColorVar = k.color("finishColorVariance");

  // With one key present the other reads 0, which is gl::ZERO and accepted. If either factor is
  // unknown, the pair as a whole keeps the default.
  if (root.find("blendFuncSource") || root.find("blendFuncDestination")) {
    auto src = static_cast<uint32_t>(std::clamp(root.numberFor("blendFuncSource"), 0.0, 65535.0));
    auto dst = static_cast<uint32_t>(std::clamp(root.numberFor("blendFuncDestination"), 0.0, 65535.0));
    if (isKnownBlendFactor(src) && isKnownBlendFactor(dst)) {
      c.blend = {src, dst};
    } else {
      note(problems, "unknown blend factors (" + std::to_string(src) + ", " + std::to_string(dst) +
                         "), using normal alpha");
    }
  }

  c.textureFileName = root.stringFor("textureFileName");
  if (const PlistValue* data = root.find("textureImageData")) {
    // At most one of the two fields is filled, and loadTexture chooses the decoder by whether the
    // bytes are empty.
    if (data->isData()) {
      c.textureImageBytes = data->asData();
    } else {
      c.textureImageData = data->asString();
      // Whitespace only counts as absent, so the file name is used.
      if (c.textureImageData.find_first_not_of(" \t\r\n") == std::string::npos) c.textureImageData.clear();
    }
  }

  // Assigned even when empty, which clears any text left from an earlier call.
  if (problemsOut) *problemsOut = std::move(problems);
  return c;
}

}  // namespace engine
