// Pictures prepared ahead: painted or decoded by the texture cache's workers, taken over or
// waited for when asked for early, dropped with their job when nobody holds them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/assets/picture_hold.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/texture_cache.h"
#include "test_support.h"

namespace engine {
namespace {

// A painter that holds its worker until the test lets it go, so that a picture can be asked for
// while it is certainly being painted.
std::atomic<bool> gSlowStarted{false};
std::atomic<bool> gSlowMayFinish{false};

void paintSlowly(Image& image, const std::string&) {
  gSlowStarted = true;
  while (!gSlowMayFinish) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  image.at(0, 0)[3] = 255;
}

class PreparedPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLogOnce();
    registerPlaceholderPainter("prepared-test-slow", paintSlowly);
    paths_.bundledDirs = {(dir_.path() / "bundled").string()};
    paths_.manifests = {dir_.write("manifest.txt",
                                   "card.png 90x60\n"
                                   "brush.png 64x64 disc\n"
                                   "listed-broken.png 30x20\n"
                                   "slow.png 8x8 prepared-test-slow\n")};
    dir_.write("bundled/real.png", test::makePng(3, 2, [](int x, int) { return test::Rgba{uint8_t(x * 80), 200, 30, 255}; }));
    dir_.write("bundled/listed-broken.png", std::string("not a picture at all"));
  }

  // Adopts until `file` is no longer pending (the workers run on their own; no timing is asserted).
  static void adoptUntilReady(TextureCache& cache, const std::string& file) {
    while (cache.isPending(file)) {
      cache.adoptPainted();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  test::TempDir dir_;
  test::LogCapture log_;
  AssetPaths paths_;
};

TEST_F(PreparedPicturesTest, WorkersMakeWhatAddImageMakesAndWarnOnceWhenAdopted) {
  const char* names[] = {"card.png", "brush.png", "real.png", "listed-broken.png"};
  TextureCache ahead(paths_, 2), here(paths_);
  std::vector<TexturePtr> prepared;
  for (const char* name : names) prepared.push_back(ahead.prepare(name));
  EXPECT_EQ(log_.count(LogLevel::Warning, "listed-broken.png"), 0) << "nothing is logged before adoption";
  ahead.startPrepared();
  for (size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i]);
    adoptUntilReady(ahead, names[i]);
    const TexturePtr direct = here.addImage(names[i]);
    EXPECT_EQ(prepared[i]->image().pixels, direct->image().pixels);
    EXPECT_EQ(prepared[i]->isPlaceholder(), direct->isPlaceholder());
    EXPECT_EQ(ahead.addImage(names[i]), prepared[i]) << "the prepared texture is the cached one";
  }
  EXPECT_EQ(ahead.counts().madeAhead, std::size(names));
  EXPECT_EQ(ahead.counts().madeHere + ahead.counts().takenOver, 0u);
  // One warning from each cache, none more.
  EXPECT_EQ(log_.count(LogLevel::Warning, "listed-broken.png"), 1);
}

TEST_F(PreparedPicturesTest, APictureAskedForBeforeAnyWorkerStartedItIsMadeByTheCaller) {
  TextureCache cache(paths_, 1);
  const TexturePtr prepared = cache.prepare("card.png");
  EXPECT_EQ(prepared->width(), 0) << "empty until made";
  EXPECT_TRUE(cache.isPending("card.png"));
  EXPECT_EQ(cache.getTextureForKey("card.png"), prepared);
  EXPECT_FALSE(cache.isPending("card.png"));
  EXPECT_EQ(prepared->width(), 90);
  EXPECT_EQ(cache.counts().takenOver, 1u);
  cache.startPrepared();  // the job is not handed out again
  cache.adoptPainted();
  EXPECT_EQ(cache.counts().madeAhead, 0u);
}

TEST_F(PreparedPicturesTest, APictureAWorkerIsPaintingIsWaitedForAndCounted) {
  gSlowStarted = false;
  gSlowMayFinish = false;
  TextureCache cache(paths_, 1);
  const TexturePtr prepared = cache.prepare("slow.png");
  cache.startPrepared();
  while (!gSlowStarted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gSlowMayFinish = true;
  });
  EXPECT_EQ(cache.addImage("slow.png"), prepared);
  release.join();
  EXPECT_EQ(prepared->width(), 8);
  EXPECT_EQ(prepared->image().at(0, 0)[3], 255);
  EXPECT_EQ(cache.counts().waits, 1u);
  EXPECT_GT(cache.counts().waitMs, 0.0);
  EXPECT_EQ(cache.counts().madeAhead, 1u);
}

// A GPU renderer keeps its copy of a texture until the texture's version moves: a prepared
// texture handed out empty must move it when its pixels arrive, however they arrive.
TEST_F(PreparedPicturesTest, PixelsArrivingLaterMoveTheTexturesVersion) {
  for (const bool takenOver : {false, true}) {
    SCOPED_TRACE(takenOver ? "taken over" : "adopted from a worker");
    TextureCache cache(paths_, 1);
    const TexturePtr prepared = cache.prepare("card.png");
    const uint64_t empty = prepared->version();
    if (takenOver) {
      cache.addImage("card.png");
    } else {
      cache.startPrepared();
      adoptUntilReady(cache, "card.png");
    }
    ASSERT_EQ(prepared->width(), 90);
    EXPECT_GT(prepared->version(), empty);
  }
}

TEST_F(PreparedPicturesTest, NothingIsPreparedForANameThatWouldOnlyWarn) {
  TextureCache cache(paths_);
  for (const char* name : {"nowhere.png", "../card.png", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cache.prepare(name), nullptr);
  }
  EXPECT_EQ(log_.count(LogLevel::Warning, "nowhere.png"), 0) << "the warning waits for a real request";
  EXPECT_EQ(cache.textureCount(), 0u);
  cache.addImage("nowhere.png");
  EXPECT_EQ(log_.count(LogLevel::Warning, "nowhere.png"), 1);
}

TEST_F(PreparedPicturesTest, APreparedPictureNobodyHoldsGoesWithItsJob) {
  TextureCache cache(paths_, 1);
  cache.prepare("card.png");  // held by the cache only
  const TexturePtr held = cache.prepare("brush.png");
  EXPECT_EQ(cache.removeUnusedTextures(), 1u);
  EXPECT_FALSE(cache.isPending("card.png"));
  cache.startPrepared();
  adoptUntilReady(cache, "brush.png");
  EXPECT_EQ(cache.counts().madeAhead, 1u) << "the dropped picture was never painted";
  EXPECT_EQ(held->width(), 64);
  // Asked for again, it is made again.
  EXPECT_EQ(cache.addImage("card.png")->width(), 90);
}

TEST_F(PreparedPicturesTest, ReleaseLetsGoOfAPictureOnlyTheCacheHolds) {
  TextureCache cache(paths_, 1);
  TexturePtr shown = cache.addImage("card.png");
  cache.addImage("brush.png");
  cache.prepare("slow.png");  // not started: its job goes with it
  EXPECT_EQ(cache.release("card.png"), 0u) << "a sprite still shows it";
  EXPECT_EQ(cache.release("brush.png"), 64u * 64u * 4u);
  EXPECT_EQ(cache.release("slow.png"), 0u) << "a prepared picture holds no pixels yet";
  EXPECT_FALSE(cache.isPending("slow.png"));
  EXPECT_EQ(cache.release("nowhere.png"), 0u);
  EXPECT_EQ(cache.names(), std::vector<std::string>{"card.png"});
  shown.reset();
  EXPECT_EQ(cache.release("card.png"), 90u * 60u * 4u);
  gSlowMayFinish = true;
  cache.startPrepared();  // the released job is not handed out
  cache.adoptPainted();
  EXPECT_EQ(cache.counts().madeAhead, 0u);
  EXPECT_EQ(cache.textureCount(), 0u);
}

// A scene's hold moves with what its next touch can show: names new to it are prepared, names it
// no longer gives go from the cache unless something else (a sprite) holds them.
TEST_F(PreparedPicturesTest, AHoldPreparesWhatItGainsAndLetsGoOfWhatItDrops) {
  TextureCache cache(paths_, 1);
  PictureHold hold;
  hold.hold(cache, {"card.png", "brush.png", "nowhere.png", "card.png"});
  EXPECT_EQ(hold.names(), (std::vector<std::string>{"card.png", "brush.png"})) << "once each, nothing unmakeable";
  EXPECT_TRUE(cache.isPending("card.png"));
  cache.startPrepared();
  adoptUntilReady(cache, "card.png");
  adoptUntilReady(cache, "brush.png");
  const TexturePtr shown = cache.addImage("brush.png");  // as a sprite showing it would

  hold.hold(cache, {"card.png", "real.png"});
  EXPECT_EQ(hold.names(), (std::vector<std::string>{"card.png", "real.png"}));
  EXPECT_EQ(cache.names(), (std::vector<std::string>{"brush.png", "card.png", "real.png"}))
      << "the one shown stays";
  EXPECT_EQ(cache.counts().madeAhead, 2u) << "card.png, kept, was not made again";

  hold.clear(cache);
  EXPECT_EQ(cache.names(), std::vector<std::string>{"brush.png"});
  EXPECT_FALSE(cache.isPending("real.png"));
}

}  // namespace
}  // namespace engine
