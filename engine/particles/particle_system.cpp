#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/embedded_image.h"
#include "engine/particles/plist.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {
namespace {

// Accumulated time is compared with durations and lifetimes with this slack, so that N steps of
// 1/60 s end an N/60 s span on the N-th step despite rounding.
constexpr double kTimeEpsilon = 1e-6;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F clampColor(Color4F c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

// value + var * u, u uniform in [-1, 1].
float vary(float value, float var) { return value + var * randomMinus1To1(); }

Color4F varyColor(Color4F c, Color4F var) {
  // Spelled out so the draw order (r, g, b, a) is fixed whatever the compiler does with the
  // evaluation order of an initializer's function calls.
  float r = vary(c.r, var.r);
  float g = vary(c.g, var.g);
  float b = vary(c.b, var.b);
  float a = vary(c.a, var.a);
  return clampColor({r, g, b, a});
}

// Clockwise rotation (the engine's convention for node and particle spin) with y up.
AffineTransform rotationClockwise(float degrees) {
  float rad = degToRad(degrees);
  float c = std::cos(rad), s = std::sin(rad);
  return {c, -s, s, c, 0.0f, 0.0f};
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// The parent folder of an asset name ("particles/" for "particles/Burst.plist"), or empty.
std::string folderOf(const std::string& name) {
  size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// The texture a definition file asks for: the embedded picture if there is one and it decodes,
// else the file name (next to the definition file if such a file exists, else by plain name
// through the cache's usual search and placeholders), else the built-in dot.
TexturePtr loadTexture(const ParticleConfig& config, const std::string& plistName) {
  TextureCache& cache = Director::getInstance()->getTextureCache();
  if (config.hasEmbeddedTexture()) {
    // Cached under the definition file's name, so repeated bursts decode the picture once.
    const std::string key = plistName + "#textureImageData";
    if (TexturePtr cached = cache.getTextureForKey(key)) return cached;
    std::string error;
    auto image = config.textureImageBytes.empty()
                     ? decodeEmbeddedImage(std::string_view(config.textureImageData), &error)
                     : decodeEmbeddedImage(std::span<const uint8_t>(config.textureImageBytes), &error);
    if (image) return cache.addImage(key, std::move(*image));
    logWarningOnce("particle-texture:" + plistName, "particle file %s: %s; using %s", plistName.c_str(),
                   error.c_str(), config.textureFileName.empty() ? "the built-in dot" : "textureFileName");
  }
  if (!config.textureFileName.empty()) {
    std::string besidePlist = folderOf(plistName) + config.textureFileName;
    if (besidePlist != config.textureFileName && cache.paths().resolve(besidePlist)) {
      return cache.addImage(besidePlist);
    }
    return cache.addImage(config.textureFileName);
  }
  return defaultParticleTexture();
}

}  // namespace

TexturePtr defaultParticleTexture() {
  static TexturePtr dot = [] {
    constexpr int kSize = 32;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        float dx = (x + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
        float dy = (y + 0.5f - kSize * 0.5f) / (kSize * 0.5f);
        float d = std::sqrt(dx * dx + dy * dy);
        // Smooth fall-off from the centre to the rim; premultiplied white is (a, a, a, a).
        float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        uint8_t a = toByte(t * t * (3.0f - 2.0f * t));
        uint8_t* p = image.at(x, y);
        p[0] = p[1] = p[2] = p[3] = a;
      }
    }
    return std::make_shared<Texture>("<particle dot>", std::move(image));
  }();
  return dot;
}

// --- Construction ---------------------------------------------------------------------------------

ParticleSystem::ParticleSystem() { initWithConfig(ParticleConfig{}, nullptr); }
ParticleSystem::~ParticleSystem() = default;

std::unique_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                                 TexturePtr texture) {
  auto system = std::make_unique<ParticleSystem>();
  system->initWithConfig(config, std::move(texture));
  return system;
}

namespace {

// A definition file's settings and its asset name, or nothing (logged once) when it is missing
// or unusable.
struct LoadedDefinition {
  ParticleConfig config;
  std::string name;
};

std::optional<LoadedDefinition> loadDefinition(const std::string& plistFile) {
  const AssetPaths& paths = Director::getInstance()->getTextureCache().paths();
  std::string name = plistFile;
  auto path = paths.resolve(name);
  if (!path && plistFile.rfind("particles/", 0) != 0) {
    name = "particles/" + plistFile;
    path = paths.resolve(name);
  }
  if (!path) {
    logWarningOnce("particle-file:" + plistFile, "particle file %s not found; it emits nothing",
                   plistFile.c_str());
    return std::nullopt;
  }
  std::string error;
  auto plist = loadPlistFile(*path, &error);
  if (!plist) {
    logWarningOnce("particle-file:" + plistFile, "particle file %s is unusable (%s); it emits nothing",
                   plistFile.c_str(), error.c_str());
    return std::nullopt;
  }
  std::string problems;
  ParticleConfig config = ParticleConfig::fromPlist(*plist, &problems);
  if (config.maxParticles <= 0 || config.emissionRate() <= 0.0f) {
    // A list that parses but defines no particle (an empty dict, a file cut short after its
    // first keys): nothing it says can be drawn.
    logWarningOnce("particle-file:" + plistFile,
                   "particle file %s defines no particles (maxParticles %d, particleLifespan %g); it "
                   "emits nothing",
                   plistFile.c_str(), config.maxParticles, static_cast<double>(config.life));
    return std::nullopt;
  }
  if (!problems.empty()) {
    logWarningOnce("particle-settings:" + plistFile, "particle file %s: %s", plistFile.c_str(),
                   problems.c_str());
  }
  return LoadedDefinition{std::move(config), std::move(name)};
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  auto definition = loadDefinition(plistFile);
  if (!definition) {
    // The inert system: no pool, endless, and it neither emits nor removes itself, so a scene
    // that keeps a pointer to it (to reset and stop it later) keeps a valid node.
    auto inert = createWithConfig(ParticleConfig{});
    inert->loaded_ = false;
    inert->setName(plistFile);
    return inert;
  }
  TexturePtr texture = loadTexture(definition->config, definition->name);
  auto system = createWithConfig(definition->config, std::move(texture));
  system->setName(plistFile);
  return system;
}

TexturePtr ParticleSystem::preloadTexture(const std::string& plistFile) {
  auto definition = loadDefinition(plistFile);
  return definition ? loadTexture(definition->config, definition->name) : nullptr;
}

void ParticleSystem::initWithConfig(const ParticleConfig& config, TexturePtr texture) {
  config_ = config;
  config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticlesPerSystem);
  texture_ = texture ? std::move(texture) : defaultParticleTexture();
  pool_.assign(static_cast<size_t>(config_.maxParticles), Particle{});
  count_ = 0;
  emissionRate_ = config_.emissionRate();
  emitCounter_ = 0.0;
  elapsed_ = 0.0;
  active_ = true;
}

void ParticleSystem::setTotalParticles(int total) {
  config_.maxParticles = std::clamp(total, 0, kMaxParticlesPerSystem);
  pool_.resize(static_cast<size_t>(config_.maxParticles));
  count_ = std::min(count_, pool_.size());
}

void ParticleSystem::setTexture(TexturePtr texture) {
  texture_ = texture ? std::move(texture) : defaultParticleTexture();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  schedule([this](float dt) { update(dt); }, 0.0f, kTimerKey);
  // An inert or finished system has nothing to do until it is reset.
  if (!loaded_ || isFinished()) holdSchedule(kTimerKey);
}

// --- Simulation -----------------------------------------------------------------------------------

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0.0;
  emitCounter_ = 0.0;
  count_ = 0;
  // The timer waited in its place: the system steps again in the order it always did.
  if (loaded_) letGoSchedule(kTimerKey);
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0.0;
}

Vec2 ParticleSystem::emitterOrigin() const { return getNodeToParentTransform().apply({0.0f, 0.0f}); }

void ParticleSystem::spawnParticle() {
  // The order of the random draws below is part of the replay contract: change it and recorded
  // runs no longer repeat.
  const ParticleConfig& c = config_;
  double life = vary(c.life, c.lifeVar);
  if (life <= 0.0) return;

  Particle& p = pool_[count_];
  p.timeToLive = life;
  p.origin = emitterOrigin();
  float px = vary(0.0f, c.posVar.x);
  float py = vary(0.0f, c.posVar.y);
  p.pos = {px, py};
  p.centre = p.pos;

  p.color = varyColor(c.startColor, c.startColorVar);
  Color4F end = varyColor(c.endColor, c.endColorVar);
  const float inv = static_cast<float>(1.0 / life);
  p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                  (end.a - p.color.a) * inv};

  p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
  float endSize = std::max(0.0f, vary(c.endSize, c.endSizeVar));
  p.deltaSize = (endSize - p.size) * inv;

  p.rotation = vary(c.startSpin, c.startSpinVar);
  float endSpin = vary(c.endSpin, c.endSpinVar);
  p.deltaRotation = (endSpin - p.rotation) * inv;

  float angle = degToRad(vary(c.angle, c.angleVar));
  if (c.mode == EmitterMode::Gravity) {
    float speed = vary(c.speed, c.speedVar);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
  } else {
    float startRadius = vary(c.maxRadius, c.maxRadiusVar);
    float endRadius = vary(c.minRadius, c.minRadiusVar);
    p.angle = angle;
    p.radius = startRadius;
    p.deltaRadius = (endRadius - startRadius) * inv;
    p.degreesPerSecond = degToRad(vary(c.rotatePerSecond, c.rotatePerSecondVar));
    p.pos = p.centre - Vec2{std::cos(angle), std::sin(angle)} * p.radius;
  }
  ++count_;
}

void ParticleSystem::advanceParticles(double dt) {
  const float step = static_cast<float>(dt);
  size_t i = 0;
  while (i < count_) {
    Particle& p = pool_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= kTimeEpsilon) {
      // Swap-remove: the pool stays packed, order is not kept.
      if (i != count_ - 1) p = pool_[count_ - 1];
      --count_;
      continue;
    }
    if (config_.mode == EmitterMode::Gravity) {
      Vec2 radial = p.pos.normalized();  // from the emitter (at birth) to the particle
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
      p.velocity += accel * step;
      p.pos += p.velocity * step;
    } else {
      p.angle += p.degreesPerSecond * step;
      p.radius += p.deltaRadius * step;
      p.pos = p.centre - Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color = clampColor({p.color.r + p.deltaColor.r * step, p.color.g + p.deltaColor.g * step,
                          p.color.b + p.deltaColor.b * step, p.color.a + p.deltaColor.a * step});
    p.size = std::max(0.0f, p.size + p.deltaSize * step);
    p.rotation += p.deltaRotation * step;
    ++i;
  }
}

void ParticleSystem::update(float dtSeconds) {
  if (!loaded_) return;
  const double dt = std::max(0.0, static_cast<double>(dtSeconds));
  if (active_) {
    if (emissionRate_ > 0.0f) {
      const double interval = 1.0 / emissionRate_;
      // A full pool does not bank time: emission resumes at the normal rate when room frees up.
      if (count_ < pool_.size()) emitCounter_ += dt;
      while (count_ < pool_.size() && emitCounter_ + kTimeEpsilon >= interval) {
        spawnParticle();
        emitCounter_ -= interval;
      }
    }
    elapsed_ += dt;
    if (config_.duration >= 0.0f && elapsed_ + kTimeEpsilon >= config_.duration) stopSystem();
  }
  advanceParticles(dt);

  if (!isFinished()) return;
  if (autoRemoveOnFinish_ && config_.duration >= 0.0f && getParent()) {
    // Deferred by the scene graph: the node leaves the tree now and is destroyed at frame end.
    removeFromParent();
    return;
  }
  // Kept: nothing moves until resetSystem, so the timer waits (and the window may rest).
  holdSchedule(kTimerKey);
}

// --- Drawing --------------------------------------------------------------------------------------

Vec2 ParticleSystem::getParticleWorldPosition(int index) const {
  const Particle& p = getParticle(index);
  AffineTransform toParent = getNodeToParentTransform();
  Vec2 origin = positionType_ == ParticlePositionType::Free ? p.origin : toParent.apply({0.0f, 0.0f});
  Vec2 inParent = origin + toParent.applyVector(p.pos);
  return getParent() ? getParent()->convertToWorldSpace(inParent) : inParent;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToTarget) {
  if (count_ == 0 || !texture_ || texture_->image().empty()) return;
  const AffineTransform toParent = getNodeToParentTransform();
  if (toParent.determinant() == 0.0f) return;  // scale 0: nothing to see
  const AffineTransform parentToTarget = nodeToTarget * toParent.inverse();
  AffineTransform linear = toParent;
  linear.tx = linear.ty = 0.0f;
  const Vec2 currentOrigin = toParent.apply({0.0f, 0.0f});

  // The engine's textures are premultiplied, so a straight-alpha source factor becomes ONE; the
  // renderer multiplies the texel by the straight tint, alpha included, which gives the
  // premultiplied colour the factor expects.
  BlendFunc blend = config_.blend;
  if (blend.src == gl::SRC_ALPHA) blend.src = gl::ONE;

  const float w = static_cast<float>(texture_->width());
  const float h = static_cast<float>(texture_->height());
  const float edge = std::max(w, h);
  const AffineTransform centre = AffineTransform::translation(-w * 0.5f, -h * 0.5f);
  const Color3B tint = getColor();
  const float opacity = getOpacity() / 255.0f;

  DrawQuad quad;
  quad.texture = texture_.get();
  quad.sourceRect = {0.0f, 0.0f, w, h};
  quad.blend = blend;
  for (size_t i = 0; i < count_; ++i) {
    const Particle& p = pool_[i];
    const float alpha = p.color.a * opacity;
    if (p.size <= 0.0f || alpha <= 0.0f) continue;
    // The picture's longer edge is drawn `size` long, keeping its aspect.
    const float k = p.size / edge;
    Vec2 origin = positionType_ == ParticlePositionType::Free ? p.origin : currentOrigin;
    quad.transform = parentToTarget * AffineTransform::translation(origin.x, origin.y) * linear *
                     AffineTransform::translation(p.pos.x, p.pos.y) * rotationClockwise(p.rotation) *
                     AffineTransform::scaling(k, k) * centre;
    quad.tint = {toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                 toByte(p.color.b * tint.b / 255.0f), toByte(alpha)};
    renderer.drawQuad(quad);
  }
}

}  // namespace engine
