// What the texture cache holds over scene hand-overs: a scene's pictures (its sprites', its
// animations' frames, its preload list) are loaded while it is made and stay while it runs; they
// go at the hand-over that leaves it, unless something alive still shows them.
#include <gtest/gtest.h>

#include <set>

#include "engine/actions/actions.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/render/cpu/cpu_renderer.h"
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


// A scene with one large picture (a background of 1.4 MiB) and two small ones, and a flag that
// tells when it is gone.
class HallLayer : public Layer {
 public:
  explicit HallLayer(bool* gone = nullptr) : gone_(gone) {
    TextureCache& cache = Director::getInstance()->getTextureCache();
    Image hall(600, 600);
    for (int y = 0; y < hall.height; ++y)
      for (int x = 0; x < hall.width; ++x) {
        uint8_t* p = hall.at(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 90, p[3] = 255;
      }
    auto background = Sprite::createWithTexture(cache.addImage("hall-background", std::move(hall)));
    background->setPosition({300, 400});
    background->setRotation(7);
    addChild(std::move(background));
    addChild(Sprite::create("hall-lamp.png"))->setPosition({100, 600});
    auto shared = Sprite::create("shared.png");
    shared->setPosition({700, 200});
    shared->setOpacity(128);
    addChild(std::move(shared));
  }
  ~HallLayer() override {
    if (gone_) *gone_ = true;
  }

 private:
  bool* gone_;
};

std::set<std::string> cachedNames(TextureCache& cache) {
  std::set<std::string> names;
  for (const char* name : {"hall-background", "hall-lamp.png", "shared.png", "feast-dish.png", "stand-figure.png",
                           "stand-blink.png", "stand-later.png"})
    if (cache.getTextureForKey(name)) names.insert(name);
  return names;
}

TEST_F(SceneTexturesTest, AMakerMakesTheSceneOnceTheOneLeftIsGoneAndItsLargePicturesWithIt) {
  for (float fade : {0.0f, kFade}) {
    SCOPED_TRACE(fade);
    Director::resetInstance();
    bool hallGone = false;
    director().runWithScene(Scene::createWith(std::make_unique<HallLayer>(&hallGone)));
    frames(2);
    bool made = false;
    director().replaceSceneWithFade(
        [&]() -> std::unique_ptr<Scene> {
          made = true;
          EXPECT_TRUE(hallGone) << "the scene left behind is destroyed before the next is made";
          EXPECT_FALSE(cached("hall-background")) << "its large picture is released before";
          EXPECT_TRUE(cached("shared.png")) << "a small one waits as a spare";
          return Scene::createWith(std::make_unique<FeastLayer>());
        },
        fade);
    EXPECT_FALSE(made) << "made at the hand-over, not when asked for";
    frames(1);
    EXPECT_TRUE(made);
    EXPECT_EQ(director().getRunningScene()->className(), "FeastLayer");
    EXPECT_EQ(cachedNames(cache()), (std::set<std::string>{"feast-dish.png", "shared.png"}))
        << "the hand-over's frame ends with the new scene's pictures alone";
  }
}

TEST_F(SceneTexturesTest, AFadeFromASceneMadeAtTheHandOverShowsTheSameFrames) {
  // The same hand-over twice: the next scene made before it (the scene left behind drawn frozen
  // each frame) and made by the director (its picture of the frame at the start of the fade).
  auto play = [&](bool byMaker) {
    Director::resetInstance();
    director().setFrameSize({512, 384});  // a frame of its own size, the design space stretched
    director().setRenderer(std::make_unique<cpu::CpuRenderer>());
    director().runWithScene(Scene::createWith(std::make_unique<HallLayer>()));
    frames(3);
    if (byMaker)
      director().replaceSceneWithFade([] { return Scene::createWith(std::make_unique<StandLayer>()); }, kFade);
    else
      director().replaceSceneWithFade(Scene::createWith(std::make_unique<StandLayer>()), kFade);
    std::vector<std::vector<uint8_t>> shown;
    for (int i = 0; i < 40; ++i) {
      frames(1);
      shown.push_back(director().getFrame().pixels);
    }
    return shown;
  };
  const std::vector<std::vector<uint8_t>> made = play(false), byMaker = play(true);
  ASSERT_EQ(made.size(), byMaker.size());
  EXPECT_NE(made[1], made[0]) << "the fade darkens the frozen scene";
  EXPECT_NE(made[20], made[5]) << "the new scene shows from the half";
  for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i] == byMaker[i]) << "frame " << i;
}

TEST_F(SceneTexturesTest, GoingBackAndForthByMakersKeepsTheCacheFlat) {
  director().runWithScene(Scene::createWith(std::make_unique<HallLayer>()));
  frames(2);
  std::vector<std::set<std::string>> halls, feasts;
  std::vector<size_t> hallBytes;
  for (int round = 0; round < 3; ++round) {
    director().replaceSceneWithFade([] { return Scene::createWith(std::make_unique<FeastLayer>()); }, kFade);
    frames(40);
    feasts.push_back(cachedNames(cache()));
    director().replaceScene([] { return Scene::createWith(std::make_unique<HallLayer>()); });
    frames(2);
    halls.push_back(cachedNames(cache()));
    hallBytes.push_back(cache().footprintBytes());
  }
  for (size_t i = 0; i < halls.size(); ++i) {
    EXPECT_EQ(feasts[i], (std::set<std::string>{"feast-dish.png", "shared.png"})) << i;
    EXPECT_EQ(halls[i], (std::set<std::string>{"hall-background", "hall-lamp.png", "shared.png"})) << i;
    EXPECT_EQ(hallBytes[i], hallBytes[0]) << i;
  }
}

}  // namespace
}  // namespace engine
