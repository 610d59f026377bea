// What the texture cache holds over scene hand-overs: a scene's pictures (its sprites', its
// animations' frames, its preload list) are loaded while it is made and stay while it runs; they
// go at the hand-over that leaves it, unless something alive still shows them.
#include <gtest/gtest.h>

#include "engine/actions/actions.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kFade = 0.5f;  // 30 frames; the scene left goes at the 15th

// A stand: a figure that blinks after a rest, a picture it switches to later, one shared picture.
class StandLayer : public Layer {
 public:
  StandLayer() {
    preloadTextures({"stand-later.png"});
    figure = addChild(Sprite::create("stand-figure.png"));
    figure->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5),
                         Animate::create(Animation::create({"stand-blink.png", "stand-figure.png"}, 0.1)))));
    addChild(Sprite::create("shared.png"));
  }
  Sprite* figure = nullptr;
};

class FeastLayer : public Layer {
 public:
  FeastLayer() {
    addChild(Sprite::create("feast-dish.png"));
    shared = addChild(Sprite::create("shared.png"));
  }
  Sprite* shared = nullptr;
};

class SceneTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    resetLogOnce();  // the pictures are missing on purpose: magenta placeholders
  }
  void TearDown() override { Director::resetInstance(); }
  Director& director() { return *Director::getInstance(); }
  TextureCache& cache() { return director().getTextureCache(); }
  bool cached(const char* name) { return cache().getTextureForKey(name) != nullptr; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
  }
};

TEST_F(SceneTexturesTest, GoingBackAndForthKeepsTheCacheFlat) {
  director().runWithScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(40);
  std::vector<size_t> standCounts, feastCounts, standBytes, feastBytes;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    director().replaceSceneWithFade(Scene::createWith(std::make_unique<FeastLayer>()), kFade);
    frames(10);
    EXPECT_TRUE(cached("stand-figure.png")) << "the scene faded from is still on screen";
    frames(30);
    for (const char* gone : {"stand-figure.png", "stand-blink.png", "stand-later.png"})
      EXPECT_FALSE(cached(gone)) << gone;
    EXPECT_TRUE(cached("feast-dish.png"));
    feastCounts.push_back(cache().textureCount());
    feastBytes.push_back(cache().footprintBytes());

    director().replaceScene(Scene::createWith(std::make_unique<StandLayer>()));
    frames(40);
    EXPECT_FALSE(cached("feast-dish.png"));
    for (const char* kept : {"stand-figure.png", "stand-blink.png", "stand-later.png", "shared.png"})
      EXPECT_TRUE(cached(kept)) << kept;
    standCounts.push_back(cache().textureCount());
    standBytes.push_back(cache().footprintBytes());
  }
  for (size_t i = 1; i < standCounts.size(); ++i) {
    EXPECT_EQ(standCounts[i], standCounts[0]);
    EXPECT_EQ(standBytes[i], standBytes[0]);
    EXPECT_EQ(feastCounts[i], feastCounts[0]);
    EXPECT_EQ(feastBytes[i], feastBytes[0]);
  }
  EXPECT_EQ(standCounts[0], 4u);  // figure, blink, later, shared
  EXPECT_EQ(feastCounts[0], 2u);  // dish, shared
}

TEST_F(SceneTexturesTest, APictureStillShownOutlivesTheHandOver) {
  director().runWithScene(Scene::createWith(std::make_unique<StandLayer>()));
  frames(2);
  // The same picture on a node that lives across scenes, and on one the test keeps.
  auto overlay = Sprite::create("stand-figure.png");
  TexturePtr shown = overlay->getTexture();
  director().setOverlay(std::move(overlay));
  std::unique_ptr<Sprite> kept = Sprite::create("stand-blink.png");

  auto feast = std::make_unique<FeastLayer>();
  FeastLayer* feastLayer = feast.get();
  const TexturePtr shared = cache().getTextureForKey("shared.png");
  director().replaceScene(Scene::createWith(std::move(feast)));
  frames(2);
  EXPECT_EQ(cache().getTextureForKey("stand-figure.png"), shown);
  EXPECT_EQ(cache().getTextureForKey("stand-blink.png"), kept->getTexture());
  EXPECT_EQ(feastLayer->shared->getTexture(), shared) << "the new scene shows the picture the old one had";
  EXPECT_FALSE(cached("stand-later.png"));

  director().setOverlay(nullptr);
  kept.reset();
  shown.reset();
  director().replaceScene(Scene::createWith(std::make_unique<FeastLayer>()));
  frames(2);
  EXPECT_FALSE(cached("stand-figure.png"));
  EXPECT_FALSE(cached("stand-blink.png"));
}

TEST_F(SceneTexturesTest, AnimationFramesAreLoadedWithTheSceneAndShownWithoutLoading) {
  director().runWithScene(Scene::createWith(std::make_unique<FeastLayer>()));
  frames(2);
  auto stand = std::make_unique<StandLayer>();
  Sprite* figure = stand->figure;
  EXPECT_TRUE(cached("stand-blink.png")) << "a frame shown only later is loaded with its scene";
  director().replaceSceneWithFade(Scene::createWith(std::move(stand)), kFade);
  frames(20);  // past the half: the feast is gone, its pictures released
  const size_t count = cache().textureCount();
  const TexturePtr blink = cache().getTextureForKey("stand-blink.png");
  ASSERT_TRUE(blink);
  // The rest ends 0.5 s after the stand was made: the blink is on screen 12 frames later.
  frames(12);
  EXPECT_EQ(figure->getTexture(), blink);
  EXPECT_EQ(cache().textureCount(), count) << "nothing was loaded while the scene ran";
}

}  // namespace
}  // namespace engine
