// Pictures left to come while a scene is made: the texture cache hands the placeholders a making
// asks for to the workers and returns their textures at their manifest size, without pixels; the
// pixels come when first read, or on the hand-over's frame before it draws.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/placeholder.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/cpu/cpu_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "test_support.h"

namespace engine {
namespace {

// Holds its worker until the test lets it go: the picture is certainly being painted meanwhile.
std::atomic<bool> gHeldStarted{false};
std::atomic<bool> gHeldMayFinish{false};

void paintHeld(Image& image, const std::string&) {
  gHeldStarted = true;
  while (!gHeldMayFinish) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int x = 0; x < image.width; ++x) image.at(x, 1)[0] = image.at(x, 1)[3] = 255;
}

class PicturesToComeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLogOnce();
    gHeldStarted = false;
    gHeldMayFinish = false;
    registerPlaceholderPainter("to-come-test-held", paintHeld);
    paths_.bundledDirs = {(dir_.path() / "bundled").string()};
    paths_.manifests = {dir_.write("manifest.txt",
                                   "card.png 90x60\n"
                                   "brush.png 64x64 disc\n"
                                   "held.png 12x8 to-come-test-held\n"
                                   "real.png 50x50\n")};
    // A file wins over its manifest row, and its size is its own.
    dir_.write("bundled/real.png", test::makePng(3, 2, [](int x, int) { return test::Rgba{uint8_t(x * 80), 200, 30, 255}; }));
  }

  test::TempDir dir_;
  test::LogCapture log_;
  AssetPaths paths_;
};

TEST_F(PicturesToComeTest, AMakingGetsPlaceholdersAtTheirSizeAndTheirPixelsWhenRead) {
  TextureCache cache(paths_, 2), direct(paths_);
  const TexturePtr prepared = cache.prepare("brush.png");
  EXPECT_EQ(prepared->width(), 0) << "a prepared picture outside a making is empty until made";

  cache.setMakingScene(true);
  const TexturePtr card = cache.addImage("card.png");
  const TexturePtr brush = cache.addImage("brush.png");
  const TexturePtr real = cache.addImage("real.png");
  cache.setMakingScene(false);

  struct Case {
    const TexturePtr& texture;
    int width, height;
    bool toCome;
  };
  const Case cases[] = {{card, 90, 60, true}, {brush, 64, 64, true}, {real, 3, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texture->name());
    EXPECT_EQ(c.texture->width(), c.width);
    EXPECT_EQ(c.texture->height(), c.height);
    EXPECT_EQ(c.texture->hasPixelsToCome(), c.toCome);
    EXPECT_EQ(c.texture->pixelBytes() == 0, c.toCome);
  }
  EXPECT_EQ(brush, prepared) << "the prepared texture is the one the making gets";
  EXPECT_EQ(cache.footprintBytes(), 3u * 2u * 4u) << "pictures to come hold no pixels yet";

  // Read (a renderer drawing it): the very picture a cache without workers paints at once.
  const uint64_t before = card->version();
  EXPECT_EQ(card->image().pixels, direct.addImage("card.png")->image().pixels);
  EXPECT_FALSE(card->hasPixelsToCome());
  EXPECT_NE(card->version(), before) << "pixels that arrive are new pixels";
  EXPECT_TRUE(card->isPlaceholder());
  EXPECT_TRUE(brush->isOpaque() == direct.addImage("brush.png")->isOpaque());
  EXPECT_FALSE(brush->hasPixelsToCome()) << "asking whether it is opaque reads the pixels";

  EXPECT_EQ(cache.finishMadePictures(), 0u) << "nothing is left to come";
  EXPECT_EQ(cache.counts().madeHere, 0u);
}

TEST_F(PicturesToComeTest, TheHandOverBringsWhatIsLeftWaitingForThePicturesWorkersPaint) {
  TextureCache cache(paths_, 1);
  cache.setMakingScene(true);
  const TexturePtr held = cache.addImage("held.png");
  const TexturePtr card = cache.addImage("card.png");  // behind the held one: this thread paints it
  cache.setMakingScene(false);
  while (!gHeldStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gHeldMayFinish = true;
  });
  EXPECT_EQ(cache.finishMadePictures(), 2u);
  release.join();
  EXPECT_FALSE(held->hasPixelsToCome());
  EXPECT_FALSE(card->hasPixelsToCome());
  EXPECT_EQ(held->image().at(3, 1)[0], 255) << "the worker's pixels, waited for";
  EXPECT_EQ(card->width(), 90);
  EXPECT_EQ(cache.counts().takenOver, 1u);
  EXPECT_EQ(cache.counts().waits, 1u);
  EXPECT_EQ(cache.finishMadePictures(), 0u) << "each making's pictures are brought once";
}

TEST_F(PicturesToComeTest, APictureStillToComeWhenTheCacheLetsGoGetsItsPixelsFirst) {
  gHeldMayFinish = true;
  TexturePtr held;
  {
    TextureCache cache(paths_, 1);
    cache.setMakingScene(true);
    held = cache.addImage("card.png");
    cache.setMakingScene(false);
    cache.removeAllTextures();
    EXPECT_FALSE(held->hasPixelsToCome());
  }
  EXPECT_EQ(held->image().width, 90) << "the texture outlives the cache with its pixels";
}

// A scene whose sprites show placeholders; made through the director's maker, its pictures are
// left to come and the hand-over's frame draws exactly what a scene made at once draws.
class ShownLayer : public Layer {
 public:
  explicit ShownLayer(Size* sizeWhenMade = nullptr, bool* toComeWhenMade = nullptr) {
    auto card = Sprite::create("card.png");
    card->setPosition({100, 120});
    if (sizeWhenMade) *sizeWhenMade = card->getContentSize();
    if (toComeWhenMade) *toComeWhenMade = card->getTexture()->hasPixelsToCome();
    addChild(std::move(card));
    auto brush = Sprite::create("brush.png");
    brush->setPosition({60, 40});
    addChild(std::move(brush));
  }
};

class PicturesToComeDirectorTest : public PicturesToComeTest {
 protected:
  void TearDown() override { Director::resetInstance(); }
  static Director& director() { return *Director::getInstance(); }
  void freshDirector() {
    Director::resetInstance();
    director().setTextureCache(std::make_unique<TextureCache>(paths_, 2));
    director().setRenderer(std::make_unique<cpu::CpuRenderer>());
    director().setFrameSize({200, 160});
  }
};

TEST_F(PicturesToComeDirectorTest, TheHandOverFrameDrawsWhatAMakingAtOnceDraws) {
  freshDirector();
  director().runWithScene(Scene::createWith(std::make_unique<ShownLayer>()));
  director().mainLoop(1.0 / 60.0);
  const Image madeAtOnce = director().getFrame();
  ASSERT_FALSE(madeAtOnce.empty());

  freshDirector();
  director().runWithScene(Scene::create());
  director().mainLoop(1.0 / 60.0);
  Size sizeWhenMade;
  bool toComeWhenMade = false;
  director().replaceScene([&] { return Scene::createWith(std::make_unique<ShownLayer>(&sizeWhenMade, &toComeWhenMade)); });
  director().mainLoop(1.0 / 60.0);
  EXPECT_EQ(sizeWhenMade.width, 90.0f) << "a sprite takes its size from the manifest";
  EXPECT_EQ(sizeWhenMade.height, 60.0f);
  EXPECT_TRUE(toComeWhenMade) << "the making left the picture to the workers";
  EXPECT_EQ(director().getFrame().pixels, madeAtOnce.pixels);
  EXPECT_FALSE(director().getTextureCache().getTextureForKey("brush.png")->hasPixelsToCome());
}

}  // namespace
}  // namespace engine
