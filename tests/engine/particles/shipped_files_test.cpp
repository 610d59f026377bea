// The particle files the game names, as shipped in assets/particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class ShippedParticleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    resetLogOnce();
    // The emitters' spread and lifetimes are random: the same run every time.
    seedRandom(1);
    AssetPaths paths;
    paths.bundledDirs = {BW_SOURCE_DIR "/assets"};
    paths.manifests = {BW_SOURCE_DIR "/assets/manifest.txt", BW_SOURCE_DIR "/assets/particles/manifest.txt"};
    Director::getInstance()->setTextureCache(std::make_unique<TextureCache>(paths));
    sink_ = addLogSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) warnings_.emplace_back(line);
    });
    auto scene = Scene::create();
    scene_ = scene.get();
    Director::getInstance()->runWithScene(std::move(scene));
  }
  void TearDown() override {
    removeLogSink(sink_);
    Director::resetInstance();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(1.0 / 60.0);
  }
  // A one-shot emitter removes itself, and is destroyed at the end of that frame.
  bool inScene(const Node* node) const {
    for (const auto& child : scene_->getChildren())
      if (child.get() == node) return true;
    return false;
  }

  Scene* scene_ = nullptr;
  int sink_ = 0;
  std::vector<std::string> warnings_;
};

TEST_F(ShippedParticleFiles, LoadCleanlyAndBehaveAsTheGameUsesThem) {
  struct Case {
    const char* file;
    float minDuration, maxDuration;  // negative: endless
    bool embeddedTexture;
    float scaleY;
    int maxFramesToFinish;  // 0: never finishes by itself
  };
  const Case cases[] = {
      {"ToolCompleteParticle.plist", 0.05f, 0.5f, true, 1.0f, 60},
      {"PhaseCompleteParticle.plist", 1.0f, 2.0f, true, -1.0f, 400},
      {"BowlWaterParticle.plist", -1.0f, -1.0f, false, 1.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    warnings_.clear();
    ParticleSystem* ps = scene_->addChild(ParticleSystem::create(c.file));
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_GE(ps->getDuration(), c.minDuration);
    EXPECT_LE(ps->getDuration(), c.maxDuration);
    EXPECT_GT(ps->getTotalParticles(), 0);
    if (c.embeddedTexture) {
      EXPECT_FALSE(ps->getTexture()->isPlaceholder());
      EXPECT_NE(ps->getTexture()->name().find("#textureImageData"), std::string::npos);
    } else {
      EXPECT_EQ(ps->getTexture()->name(), "particle_dot.png");
      EXPECT_EQ(ps->getTexture()->width(), 32) << "the manifest's particle placeholder, not the missing one";
    }

    // The game places the emitter itself; the shower sits above the top edge, flipped.
    const Vec2 at{512, c.scaleY < 0 ? 780.0f : 400.0f};
    ps->setPosition(at);
    ps->setScaleY(c.scaleY);
    // Watched a frame at a time: a short burst may be over, and its emitter gone, within them.
    int f = 0, most = 0;
    for (; f < 30 && inScene(ps); ++f) {
      frames(1);
      if (inScene(ps)) most = std::max(most, ps->getParticleCount());
    }
    EXPECT_GT(most, 0) << "it emits";
    if (c.scaleY < 0) {
      ASSERT_TRUE(inScene(ps)) << "the shower lasts longer than half a second";
      ASSERT_GT(ps->getParticleCount(), 0);
      float sumY = 0;
      for (int i = 0; i < ps->getParticleCount(); ++i) sumY += ps->getParticleWorldPosition(i).y;
      EXPECT_LT(sumY / ps->getParticleCount(), at.y) << "the shower falls into the screen";
    }
    if (c.maxFramesToFinish > 0) {
      while (scene_->getChildrenCount() > 0 && f < c.maxFramesToFinish + 30) {
        frames(1);
        ++f;
      }
      EXPECT_EQ(scene_->getChildrenCount(), 0u) << "a one-shot removes itself";
    } else {
      ASSERT_TRUE(inScene(ps));
      frames(300);
      ASSERT_EQ(scene_->getChildrenCount(), 1u);
      EXPECT_TRUE(ps->isActive()) << "endless until the game stops it";
      ps->removeFromParent();
      frames(1);
    }
  }
}

}  // namespace
}  // namespace engine
