/*
 * Runs particle systems through the director's own frame loop and checks emission counts,
 * lifetimes, motion, drawing and the loading of particle files. The fixture builds a scene with
 * one parent node, points the texture cache at a scratch folder and collects warnings; `frames`
 * then advances everything in steps of 1/60 s. Tests of counts and times use a config without
 * variation, so the expected numbers follow from rate times time, while tests with variation
 * compare seeded runs or check bounds that must hold for any draw. File tests write their own
 * plists and pictures into the scratch folder.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scheduler/scheduler.h"
#include "tests/engine/particles/test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// A plain emitter: every particle the same, so counts and times are exact.
ParticleConfig steadyConfig(int maxParticles, float life, float duration) {
  // The emission rate is not set here: it follows from maxParticles / life, so 100 particles
  // living 1 s come at 100 a second. A negative duration makes the system endless.
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.life = life;
  c.duration = duration;
  c.angle = 90.0f;
  c.speed = 100.0f;
  c.startSize = 8.0f;
  c.endSize = 8.0f;
  return c;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    resetLogOnce();
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("bw-particles-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "particles");
    AssetPaths paths;
    paths.bundledDirs = {dir_.string()};
    director().setTextureCache(std::make_unique<TextureCache>(paths));
    // The sink captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed. It comes off before the director is reset, and nothing logged during that reset
    // is collected.
    sink_ = addLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings_.emplace_back(line);
    });
    auto scene = Scene::create();
    parent_ = scene->addChild(Node::create());
    // The parent stands off the origin so that local and world coordinates differ: a system at
    // (200, 100) emits at (300, 150) in the world.
    parent_->setPosition(100, 50);
    director().runWithScene(std::move(scene));
  }
  void TearDown() override {
    removeLogSink(sink_);
    Director::resetInstance();
    fs::remove_all(dir_);
  }

  Director& director() { return *Director::getInstance(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
  }
  // The parent owns the system and the caller gets a plain pointer. A one-shot system removes
  // itself when it finishes, so a test that reads it afterwards must first turn auto-removal off.
  ParticleSystem* add(std::unique_ptr<ParticleSystem> system) { return parent_->addChild(std::move(system)); }
  void writeFile(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  fs::path dir_;
  Node* parent_ = nullptr;
  int sink_ = 0;
  std::vector<std::string> warnings_;
};

TEST_F(ParticleSystemTest, BurstEmitsMaxTimesDurationOverLifeAndNeverMoreThanMax) {
  struct Case {
    int max;
    float life, duration;
    float rate;    // 0: the file's max / life
    int expected;  // emitted over the duration; all still alive, as life > duration
  };
  // Expected counts are rate times duration, whole particles only: 48 / 0.8 is 60 a second, for
  // 0.4 s gives 24, while 30 a second for 0.25 s is 7.5 and gives 7.
  const Case cases[] = {
      {100, 1.0f, 0.5f, 0.0f, 50},
      {48, 0.8f, 0.4f, 0.0f, 24},
      {30, 1.0f, 0.25f, 0.0f, 7},
      {30, 1.0f, 0.5f, 600.0f, 30},  // the pool caps a rate that would emit 300
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("max " + std::to_string(c.max) + " duration " + std::to_string(c.duration));
    ParticleSystem* ps = add(ParticleSystem::createWithConfig(steadyConfig(c.max, c.life, c.duration)));
    if (c.rate > 0) ps->setEmissionRate(c.rate);
    ps->setAutoRemoveOnFinish(false);
    // Rounded rather than cut, because a float such as 0.4 times 60 need not come out as exactly
    // 24, and one frame less would shift the check of isActive.
    const int durationFrames = static_cast<int>(std::lround(c.duration * 60));
    for (int f = 1; f <= durationFrames; ++f) {
      frames(1);
      ASSERT_LE(ps->getParticleCount(), c.max);
      EXPECT_EQ(ps->isActive(), f < durationFrames) << "emission ends with the duration, frame " << f;
    }
    EXPECT_EQ(ps->getParticleCount(), c.expected);
    int previous = ps->getParticleCount();
    // 120 frames are 2 s, twice the longest life among the cases, so the pool must be empty at the
    // end.
    for (int f = 0; f < 120; ++f) {
      frames(1);
      ASSERT_LE(ps->getParticleCount(), previous) << "nothing new after the duration";
      previous = ps->getParticleCount();
    }
    EXPECT_EQ(previous, 0);
    ps->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, OneShotBurstRemovesItselfOnTheFrameItsLastParticleDies) {
  add(ParticleSystem::createWithConfig(steadyConfig(100, 1.0f, 0.5f)));
  // The last particle is born in frame 30 and lives 60 frames, its birth frame included.
  int removedAt = 0;
  // The system is looked up in the tree on each pass instead of being kept by pointer, since any
  // frame may remove and destroy it.
  for (int f = 1; f <= 200 && removedAt == 0; ++f) {
    frames(1);
    if (parent_->getChildrenCount() == 0) {
      removedAt = f;
    } else if (f > 30) {
      auto* ps = static_cast<ParticleSystem*>(parent_->getChildren().front().get());
      ASSERT_GT(ps->getParticleCount(), 0) << "finished at frame " << f << " but still in the tree";
    }
  }
  // Born in frame 30, with that frame counted as the first of 60, the last particle dies in frame
  // 30 + 59 = 89, and the system must leave in the same frame.
  EXPECT_EQ(removedAt, 89);

  // Repeated bursts do not pile up.
  for (int i = 0; i < 10; ++i) {
    // Each burst emits for 6 frames and its particles live 12, so the last is gone by frame 17. A
    // new burst every 6 frames makes them overlap, and 30 more frames outlast the final one.
    add(ParticleSystem::createWithConfig(steadyConfig(20, 0.2f, 0.1f)));
    frames(6);
  }
  frames(30);
  EXPECT_EQ(parent_->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndEndlessSystemsStayInTheTree) {
  ParticleSystem* ps = add(ParticleSystem::createWithConfig(steadyConfig(200, 1.0f, -1.0f)));
  frames(30);
  // 200 a second for half a second. None has died yet, as a life of 1 s is 60 frames.
  ASSERT_EQ(ps->getParticleCount(), 100);
  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  frames(1);
  EXPECT_EQ(ps->getParticleCount(), 100) << "stopping does not kill live particles";
  // This reaches frame 60, where the oldest particles die but those born up to frame 30 remain.
  // The youngest last until frame 89, so another 30 frames empty the pool.
  frames(29);
  EXPECT_GT(ps->getParticleCount(), 0);
  frames(30);
  EXPECT_EQ(ps->getParticleCount(), 0);
  frames(5);
  ASSERT_EQ(parent_->getChildrenCount(), 1u) << "an endless system is never auto-removed";

  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  frames(10);
  EXPECT_GT(ps->getParticleCount(), 0);
}

// Positions come in pool order, so comparing two lists for equality also compares the order of the
// particles, not just the set of places.
std::vector<Vec2> worldPositions(const ParticleSystem& ps) {
  std::vector<Vec2> out;
  for (int i = 0; i < ps.getParticleCount(); ++i) out.push_back(ps.getParticleWorldPosition(i));
  return out;
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  ParticleConfig c = steadyConfig(50, 1.0f, -1.0f);
  c.lifeVar = 0.5f;
  c.angleVar = 180.0f;
  c.speedVar = 50.0f;
  c.posVar = {20, 10};
  c.gravity = {0, -200};
  c.radialAccel = 30.0f;
  c.radialAccelVar = 30.0f;
  c.tangentialAccelVar = 40.0f;
  // Seeding comes before the system is created, so every random draw it makes belongs to the run.
  // 45 frames outlast the shortest life of 0.5 s (30 frames), so deaths and what they do to the
  // pool's order are compared too. The frame after the removal cannot disturb the next run, which
  // seeds again.
  auto run = [&](uint64_t seed) {
    seedRandom(seed);
    ParticleSystem* ps = add(ParticleSystem::createWithConfig(c));
    ps->setPosition(300, 200);
    frames(45);
    std::vector<Vec2> positions = worldPositions(*ps);
    ps->removeFromParent();
    frames(1);
    return positions;
  };
  std::vector<Vec2> first = run(42);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(run(42), first);
  EXPECT_NE(run(43), first);
}

// A kept system that has finished costs nothing while it waits: its timer is held, no timer
// fires, and the director has no work (the window may sleep). Reset, each system steps again in
// the place it always had among the timers: two systems reset in the opposite order draw the
// shared random source as two new ones made in their order do.
TEST_F(ParticleSystemTest, AFinishedKeptSystemWaitsWithoutATimerAndStepsInItsOldPlaceWhenReset) {
  ParticleConfig c = steadyConfig(30, 0.3f, 0.2f);
  c.lifeVar = 0.1f;
  c.angleVar = 180.0f;
  c.speedVar = 50.0f;
  c.posVar = {20, 10};
  auto make = [&](Vec2 at) {
    ParticleSystem* ps = add(ParticleSystem::createWithConfig(c));
    ps->setAutoRemoveOnFinish(false);
    ps->setPosition(at);
    return ps;
  };
  ParticleSystem* a = make({100, 100});
  ParticleSystem* b = make({300, 100});
  // The longest life, 0.3 + 0.1 s, added to the duration of 0.2 s ends at 0.6 s or frame 36, so
  // both systems have finished by frame 40.
  frames(40);
  ASSERT_TRUE(a->isFinished());
  ASSERT_TRUE(b->isFinished());
  EXPECT_EQ(director().secondsUntilWork(), std::numeric_limits<double>::infinity());
  const uint64_t calls = director().getScheduler().callsMade();
  frames(60);
  EXPECT_EQ(director().getScheduler().callsMade(), calls) << "a finished system's timer still fires";

  seedRandom(7);
  b->resetSystem();
  a->resetSystem();
  EXPECT_EQ(director().secondsUntilWork(), 0.0);
  // Eight frames lie within the 12 of the duration, so both systems are still emitting and take
  // turns at the shared random source in every frame. If b stepped first because it was reset
  // first, the draws would be swapped and the positions would not match the fresh pair below.
  frames(8);
  const std::vector<Vec2> resetA = worldPositions(*a), resetB = worldPositions(*b);
  ASSERT_FALSE(resetA.empty());
  // Both must be gone before the reseeding below, or they would draw from the same source as the
  // fresh pair. The extra frame runs before the seed is set, so it cannot use up any of its
  // numbers.
  a->removeFromParent();
  b->removeFromParent();
  frames(1);

  seedRandom(7);
  ParticleSystem* freshA = make({100, 100});
  ParticleSystem* freshB = make({300, 100});
  frames(8);
  EXPECT_EQ(worldPositions(*freshA), resetA);
  EXPECT_EQ(worldPositions(*freshB), resetB);

  // An inert system never has a timer to run.
  freshA->removeFromParent();
  freshB->removeFromParent();
  frames(30);
  add(ParticleSystem::create("particles/Missing.plist"));
  // One frame passes first, so that the answer describes a settled scene rather than one that has
  // just been changed.
  frames(1);
  EXPECT_EQ(director().secondsUntilWork(), std::numeric_limits<double>::infinity());
}

TEST_F(ParticleSystemTest, NegativeYScaleEmitsDownwardInWorldSpace) {
  for (float scaleY : {1.0f, -1.0f}) {
    SCOPED_TRACE(scaleY);
    ParticleConfig c = steadyConfig(50, 2.0f, -1.0f);
    // Directions run from 30 to 150 degrees, all with an upward part, so no particle can cross the
    // emitter's height unless the scale flips it.
    c.angleVar = 60.0f;  // an upward fan in the file
    ParticleSystem* ps = add(ParticleSystem::createWithConfig(c));
    ps->setPosition(400, 700);
    ps->setScaleY(scaleY);
    frames(20);
    ASSERT_GT(ps->getParticleCount(), 0);
    const float emitterY = 700 + 50;  // the parent sits at (100, 50)
    // The comparisons are strict, and hold even for a particle born in the last frame, because
    // particles already move in the frame of their birth.
    for (Vec2 p : worldPositions(*ps)) {
      if (scaleY > 0) {
        EXPECT_GT(p.y, emitterY);
      } else {
        EXPECT_LT(p.y, emitterY);
      }
    }
    ps->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, MovingEmitterLeavesATrailUnlessGrouped) {
  for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Grouped}) {
    ParticleConfig c = steadyConfig(100, 5.0f, -1.0f);
    c.speed = 0.0f;
    ParticleSystem* ps = add(ParticleSystem::createWithConfig(c));
    ps->setPositionType(type);
    ps->setPosition(10, 10);
    frames(10);
    const int early = ps->getParticleCount();
    ps->setPosition(300, 10);
    frames(10);
    std::vector<Vec2> world = worldPositions(*ps);
    int atOldPlace = 0;
    // Exact comparison works here: speed is 0, so a free particle stays where it was born, at 100
    // + 10 = 110. Grouped ones follow the emitter to 400, and none may be left at 110.
    for (Vec2 p : world) atOldPlace += p.x == 110.0f ? 1 : 0;
    EXPECT_EQ(atOldPlace, type == ParticlePositionType::Free ? early : 0);
    ps->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, GravityAndRadialModesFollowTheirEquations) {
  ParticleConfig g = steadyConfig(1, 10.0f, -1.0f);
  g.speed = 0.0f;
  g.gravity = {30, -100};
  ParticleSystem* falling = add(ParticleSystem::createWithConfig(g));
  // At the config's own rate, 1 particle per 10 s, the first birth would come far too late. 1000 a
  // second asks for many in frame 1, and the pool of one keeps it to a single particle.
  falling->setEmissionRate(1000.0f);  // born in the first frame
  frames(60);
  ASSERT_EQ(falling->getParticleCount(), 1);
  // Velocity is updated before position (semi-implicit Euler): 1 s of steps of 1/60 covers
  // g * (1 + 1/60) / 2 rather than g / 2.
  const float k = (1.0f + 1.0f / 60.0f) / 2.0f;
  // The steps add up to g * (60 * 61 / 2) / 3600, about 0.5083 g, so the particle stands near
  // (15.25, -50.83), while plain g / 2 would give (15, -50) and fail the tolerance.
  EXPECT_NEAR(falling->getParticle(0).pos.x, 30 * k, 0.01);
  EXPECT_NEAR(falling->getParticle(0).pos.y, -100 * k, 0.01);

  ParticleConfig r = steadyConfig(1, 1.0f, -1.0f);
  r.mode = EmitterMode::Radial;
  r.angle = 0.0f;
  r.maxRadius = 100.0f;
  r.minRadius = 0.0f;
  r.rotatePerSecond = 90.0f;
  ParticleSystem* circling = add(ParticleSystem::createWithConfig(r));
  circling->setEmissionRate(1000.0f);
  frames(30);  // half of its life: a quarter turn halved, the radius halved
  ASSERT_EQ(circling->getParticleCount(), 1);
  Vec2 p = circling->getParticle(0).pos;
  // The radius has gone from 100 to 50 and the angle from 0 to 45 degrees. The offset from the
  // emitter is the negated polar vector, so both coordinates are about -35.36.
  EXPECT_NEAR(p.x, -50 * std::cos(degToRad(45)), 0.05);
  EXPECT_NEAR(p.y, -50 * std::sin(degToRad(45)), 0.05);
}

TEST_F(ParticleSystemTest, ColoursAreClampedAndSizesNeverNegative) {
  ParticleConfig c = steadyConfig(200, 1.0f, -1.0f);
  c.startColor = {0.9f, 0.1f, 0.5f, 1.0f};
  c.startColorVar = {0.5f, 0.5f, 1.0f, 0.5f};
  c.endColor = {1.5f, -0.5f, 0.5f, 0.0f};
  c.startSize = 2.0f;
  c.startSizeVar = 10.0f;
  // Unclamped, a size going from 2 to -5 would cross zero after 2/7 of the life, about frame 17 of
  // 60, so the 40 frames below do reach the limit. The colours likewise end outside 0..1 in red
  // and green.
  c.endSize = -5.0f;
  ParticleSystem* ps = add(ParticleSystem::createWithConfig(c));
  for (int f = 0; f < 40; ++f) {
    frames(1);
    for (int i = 0; i < ps->getParticleCount(); ++i) {
      const Particle& p = ps->getParticle(i);
      for (float v : {p.color.r, p.color.g, p.color.b, p.color.a}) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
      }
      ASSERT_GE(p.size, 0.0f);
    }
  }
}

// Records what a system draws.
class RecordingRenderer : public Renderer {
 public:
  void pushTarget(Image*) override {}
  void popTarget() override {}
  Image* currentTarget() override { return nullptr; }
  void clear(Color4B) override {}
  // The quad is copied, so it can be read after the visit. Its texture is still only a pointer,
  // which the drawing system must keep alive.
  void drawQuad(const DrawQuad& quad) override { quads.push_back(quad); }
  void fillRect(Size, const AffineTransform&, Color4B, BlendFunc) override {}
  std::vector<DrawQuad> quads;
};

TEST_F(ParticleSystemTest, DrawsOneQuadPerParticleAtItsPlaceWithItsSizeAndColour) {
  ParticleConfig c = steadyConfig(10, 1.0f, -1.0f);
  c.blend = BlendFunc::additive();
  c.startColor = c.endColor = {1.0f, 0.5f, 0.0f, 0.5f};
  c.startSize = c.endSize = 24.0f;
  c.startSpin = c.endSpin = 30.0f;
  ParticleSystem* ps = add(ParticleSystem::createWithConfig(c));
  ps->setPosition(200, 100);
  ps->setScale(2.0f);
  frames(20);
  ASSERT_GT(ps->getParticleCount(), 0);

  RecordingRenderer renderer;
  // The visit starts at the parent and not at the system, so the parent's offset of (100, 50) is
  // part of each quad's transform and the quads can be compared with world positions.
  parent_->visit(renderer, AffineTransform::identity());  // target = world space
  // One quad per particle in pool order: the loop below relies on quad i belonging to particle i.
  ASSERT_EQ(static_cast<int>(renderer.quads.size()), ps->getParticleCount());
  const Texture* texture = renderer.quads[0].texture;
  ASSERT_NE(texture, nullptr);
  for (size_t i = 0; i < renderer.quads.size(); ++i) {
    const DrawQuad& q = renderer.quads[i];
    EXPECT_EQ(q.blend, (BlendFunc{gl::ONE, gl::ONE})) << "premultiplied textures: SRC_ALPHA becomes ONE";
    EXPECT_EQ(q.tint, (Color4B{255, 128, 0, 128})) << "straight tint; the renderer premultiplies it";
    Vec2 centre = q.transform.apply({texture->width() * 0.5f, texture->height() * 0.5f});
    Vec2 expected = ps->getParticleWorldPosition(static_cast<int>(i));
    EXPECT_NEAR(centre.x, expected.x, 1e-3);
    EXPECT_NEAR(centre.y, expected.y, 1e-3);
    // The picture's full width, taken as a vector, shows size and spin at once whatever its pixel
    // size: it must be 24 * 2 = 48 long, and at 30 degrees clockwise its y is -24.
    Vec2 edge = q.transform.applyVector({static_cast<float>(texture->width()), 0.0f});
    EXPECT_NEAR(edge.length(), 24.0f * 2.0f, 1e-3) << "size in the node's space, scaled by the node";
    EXPECT_NEAR(edge.y, -std::sin(degToRad(30)) * 48.0f, 1e-3) << "spin is clockwise";
  }
}

std::string plistText(const std::string& extra) {
  // `extra` goes in as the last keys of the dict; left empty, it gives a valid file that names no
  // picture. There are no keys for the finish colour, which the loading test below reads as 0.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>emitterType</key><real>0</real> <key>maxParticles</key><integer>48</integer>
 <key>duration</key><real>0.4</real>
 <key>particleLifespan</key><real>0.4</real> <key>particleLifespanVariance</key><real>0.2</real>
 <key>angle</key><real>90</real> <key>angleVariance</key><real>180</real>
 <key>speed</key><real>220</real> <key>speedVariance</key><real>80</real>
 <key>gravityx</key><integer>5</integer> <key>gravityy</key><real>-300</real>
 <key>startParticleSize</key><real>22</real> <key>finishParticleSize</key><real>4</real>
 <key>startColorRed</key><real>1</real> <key>startColorGreen</key><real>0.95</real>
 <key>startColorBlue</key><real>0.7</real> <key>startColorAlpha</key><real>1</real>
 <key>blendFuncSource</key><real>770</real> <key>blendFuncDestination</key><real>1</real>
)" + extra +
         "</dict></plist>";
}

TEST_F(ParticleSystemTest, LoadsAFileWithAnEmbeddedGzipTiffFromTheParticlesFolder) {
  std::vector<uint8_t> rgba(3 * 2 * 4, 255);
  // The layers are built inside out: TIFF, then gzip, then base64 text, so the loader has to undo
  // them in the opposite order.
  std::string embedded = test::base64Encode(test::deflateBytes(test::makeRgbaTiff(3, 2, rgba), true));
  writeFile("particles/Burst.plist", plistText("<key>textureFileName</key><string>ignored.png</string>\n"
                                               "<key>textureImageData</key><string>" +
                                               embedded + "</string>\n"));
  auto ps = ParticleSystem::create("Burst.plist");
  ASSERT_NE(ps, nullptr);
  const ParticleConfig& c = ps->getConfig();
  EXPECT_EQ(c.maxParticles, 48);
  EXPECT_FLOAT_EQ(c.duration, 0.4f);
  EXPECT_FLOAT_EQ(c.gravity.x, 5.0f);
  EXPECT_FLOAT_EQ(c.gravity.y, -300.0f);
  EXPECT_FLOAT_EQ(c.startColor.g, 0.95f);
  EXPECT_FLOAT_EQ(c.endColor.a, 0.0f) << "a missing number reads 0";
  EXPECT_EQ(c.blend, BlendFunc::additive());
  // The rate is derived from the file: 48 particles / 0.4 s of life = 120 a second.
  EXPECT_FLOAT_EQ(ps->getEmissionRate(), 120.0f);
  ASSERT_NE(ps->getTexture(), nullptr);
  EXPECT_EQ(ps->getTexture()->width(), 3) << "the embedded picture wins over the file name";
  EXPECT_EQ(ps->getTexture()->height(), 2);
  // No warning also means that "ignored.png", which was never written, was not looked for. The
  // message reads front() only when the check fails, that is, when there is at least one warning.
  EXPECT_TRUE(warnings_.empty()) << warnings_.front();

  // A second system from the same file shares the decoded picture, and so does a preload.
  EXPECT_EQ(ParticleSystem::create("Burst.plist")->getTexture(), ps->getTexture());
  EXPECT_EQ(ParticleSystem::preloadTexture("Burst.plist"), ps->getTexture());
}

TEST_F(ParticleSystemTest, APreloadedPictureIsTheOneItsBurstsUse) {
  std::vector<uint8_t> rgba(4 * 4 * 4, 255);
  std::string embedded = test::base64Encode(test::deflateBytes(test::makeRgbaTiff(4, 4, rgba), true));
  writeFile("particles/Shower.plist",
            plistText("<key>textureImageData</key><string>" + embedded + "</string>\n"));
  TexturePtr preloaded = ParticleSystem::preloadTexture("Shower.plist");
  ASSERT_NE(preloaded, nullptr);
  EXPECT_EQ(preloaded->width(), 4);
  // Held by its scene across a release of unused pictures, it is what the bursts draw with.
  Director::getInstance()->getTextureCache().removeUnusedTextures();
  // `preloaded` still holds a reference, so the release above must leave the picture in the cache.
  // Decoding it again would give a different pointer and fail here.
  EXPECT_EQ(ParticleSystem::create("Shower.plist")->getTexture(), preloaded);
  EXPECT_EQ(ParticleSystem::preloadTexture("Missing.plist"), nullptr);
  // Exactly one warning, from the missing file: preloading and creating Shower.plist reported
  // nothing.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("Missing.plist"), std::string::npos) << warnings_[0];
}

TEST_F(ParticleSystemTest, TextureFileNameIsFoundBesideTheFile) {
  writeFile("particles/Named.plist", plistText("<key>textureFileName</key><string>dot.tiff</string>\n"));
  std::vector<uint8_t> tiff = test::makeRgbaTiff(5, 4, std::vector<uint8_t>(5 * 4 * 4, 200));
  writeFile("particles/dot.tiff", std::string(tiff.begin(), tiff.end()));
  // The plist gives a bare "dot.tiff" that exists only in particles/, so it must be resolved
  // against the plist's own folder. A width of 5 proves that this picture was read.
  auto ps = ParticleSystem::create("particles/Named.plist");
  EXPECT_EQ(ps->getTexture()->width(), 5);
  EXPECT_FALSE(ps->getTexture()->isPlaceholder());
}

TEST_F(ParticleSystemTest, UnusableFilesGiveAnInertSystemThatOutlivesEveryFrameAndSetter) {
  const std::string good = plistText("");
  std::string garbage;
  // The step 37 is odd, so the first 256 bytes take every value once, zero included (11, 48, 85
  // and so on). The file is written in binary mode, which keeps them unchanged.
  for (int i = 0; i < 300; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  struct Case {
    const char* name;
    std::optional<std::string> text;  // nothing: the file is missing
  };
  // The cases range from no file at all to well-formed ones that cannot emit. Cutting 10
  // characters leaves the closing text at "</dic", so all the values are there and the file is
  // still refused. NoLife has a count and a duration but no life, from which no rate can be
  // derived.
  const Case cases[] = {
      {"Missing.plist", std::nullopt},
      {"Empty.plist", std::string()},
      {"Garbage.plist", garbage},
      {"CutInHalf.plist", good.substr(0, good.size() / 2)},
      {"CutBeforeTheEnd.plist", good.substr(0, good.size() - 10)},
      {"OpenNumber.plist", std::string("<plist><dict><key>maxParticles</key><real>4")},
      {"EmptyDict.plist", std::string("<plist version=\"1.0\"><dict/></plist>")},
      {"NoLife.plist", std::string("<plist><dict><key>maxParticles</key><real>40</real>"
                                   "<key>duration</key><real>0.5</real></dict></plist>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) writeFile(std::string("particles/") + c.name, *c.text);
    warnings_.clear();
    // Held by a plain pointer, as scenes hold their sprays and lights.
    ParticleSystem* ps = add(ParticleSystem::create(c.name));
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(c.name), std::string::npos) << warnings_[0];
    EXPECT_FALSE(ps->isLoaded());
    EXPECT_EQ(ps->getName(), c.name);
    frames(3);
    ASSERT_EQ(parent_->getChildrenCount(), 1u) << "an unusable file must not remove its system";

    // Whatever the scene asks of it later, it emits nothing and stays.
    ps->setAutoRemoveOnFinish(true);
    // Together these calls supply all that a usable system needs, 100 a second living 1 s, so a
    // system that was merely empty would start to emit here. An inert one must ignore them.
    ps->setDuration(0.1f);
    ps->setTotalParticles(50);
    ps->setLife(1.0f);
    ps->setEmissionRate(100.0f);
    ps->resetSystem();
    frames(30);
    ps->stopSystem();
    frames(30);
    ASSERT_EQ(parent_->getChildrenCount(), 1u);
    EXPECT_EQ(parent_->getChildren()[0].get(), ps);
    EXPECT_EQ(ps->getParticleCount(), 0);
    // The setter above had no effect. Had it worked, a system without particles could count as
    // finished and remove itself, leaving the scene with a dangling pointer.
    EXPECT_FALSE(ps->isAutoRemoveOnFinish());
    EXPECT_EQ(warnings_.size(), 1u) << "said once, at load";
    ps->removeFromParent();
    frames(1);
  }

  // A picture that does not decode is reported, and the system still runs with the built-in dot.
  writeFile("particles/BadTexture.plist",
            plistText("<key>textureImageData</key><string>H4sIAAAAAAAAA+not+gzip</string>\n"));
  warnings_.clear();
  ParticleSystem* ps = add(ParticleSystem::create("BadTexture.plist"));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("BadTexture.plist"), std::string::npos) << warnings_[0];
  // Only the picture is replaced: the pointer must be the shared built-in one, while the numbers
  // from the file stay in use.
  EXPECT_EQ(ps->getTexture(), defaultParticleTexture());
  // At 120 a second, 5 frames give about 10 particles, well inside the duration of 24 frames.
  frames(5);
  EXPECT_GT(ps->getParticleCount(), 0);
}

}  // namespace
}  // namespace engine
