/*
 * Checks the order in which a texture cache looks for a picture, and how long it keeps one. A name
 * goes to the override folder, then the bundled folder, then the manifest rows, which give a
 * placeholder of the listed size, and last to a magenta placeholder with a warning. The fixture
 * lays out real files in a temporary folder, and each test builds its own cache over those paths.
 * The later tests watch shared pointers, since a picture held outside the cache must survive
 * clean-up while an unheld one may go.
 */
#include "engine/assets/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/assets/image_codec.h"
#include "engine/assets/manifest.h"
#include "test_support.h"

namespace engine {
namespace {

using test::Rgba;

// Looks at the top-left pixel alone, which is enough because the fixture's real pictures are green
// there and the brush is clear.
bool isMagenta(const Texture& t) {
  const uint8_t* p = t.image().at(0, 0);
  return p[0] == 255 && p[1] == 0 && p[2] == 255 && p[3] == 255;
}

// An asset tree like the bundled one: override and bundled folders, two manifest files.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetLogOnce();
    paths_.overrideDir = (dir_.path() / "override").string();
    paths_.bundledDirs = {(dir_.path() / "bundled").string()};
    // The braces are number ranges, so this one row covers both MV_panelItem_7_3.png and
    // MV_panelItem_12_10.png. The second file repeats a single name with another size to set up a
    // conflict between manifests.
    paths_.manifests = {dir_.write("manifest.txt",
                                   "# name size kind\n"
                                   "MV_panelItem_{1..12}_{1..10}.png 120x120\n"
                                   "brush.png 64x64 disc\n"
                                   "real.png 100x100\n"
                                   "listed-broken.png 30x20\n"),
                        dir_.write("later.txt", "MV_panelItem_1_1.png 80x40 button\n")};
    // Green 200 marks a pixel that came from a file, so a test can tell a decoded picture from a
    // placeholder even when the size agrees.
    auto png = [](int w, int h) {
      return test::makePng(w, h, [](int, int) { return Rgba{10, 200, 30, 255}; });
    };
    dir_.write("bundled/real.png", png(3, 2));
    dir_.write("bundled/both.png", png(5, 5));
    dir_.write("override/both.png", png(7, 7));
    // Starts with a valid PNG signature, so it passes as a PNG until its chunks are decoded; the
    // next file lacks even the signature.
    dir_.write("bundled/broken.png", std::string("\x89PNG\r\n\x1a\n but then nothing useful"));
    dir_.write("bundled/listed-broken.png", std::string("not a picture at all"));
  }

  // gtest builds a new fixture for every test, so files rewritten by one test do not reach the
  // next.
  test::TempDir dir_;
  test::LogCapture log_;
  AssetPaths paths_;
};

TEST_F(TextureCacheTest, FilesWinOverManifestAndOverrideWinsOverBundled) {
  TextureCache cache(paths_);
  struct Case {
    const char* name;
    int width, height;
  };
  // real.png is also listed at 100x100, so getting 3x2 proves the file beats the row. both.png is
  // 5x5 when bundled and 7x7 in the override folder.
  for (Case c : {Case{"real.png", 3, 2}, Case{"both.png", 7, 7}}) {
    SCOPED_TRACE(c.name);
    TexturePtr t = cache.addImage(c.name);
    EXPECT_FALSE(t->isPlaceholder());
    EXPECT_EQ(t->width(), c.width);
    EXPECT_EQ(t->height(), c.height);
    EXPECT_EQ(t->name(), c.name);
    EXPECT_EQ(t->image().at(0, 0)[1], 200);
  }
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(TextureCacheTest, ManifestRowsGivePlaceholdersAtTheirSize) {
  TextureCache cache(paths_);
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {
      {"MV_panelItem_12_10.png", 120, 120},
      {"MV_panelItem_7_3.png", 120, 120},
      {"MV_panelItem_1_1.png", 80, 40},  // the later manifest file wins
      {"brush.png", 64, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TexturePtr t = cache.addImage(c.name);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->width(), c.width);
    EXPECT_EQ(t->height(), c.height);
    EXPECT_FALSE(isMagenta(*t));
  }
  // The brush does its job: opaque white in the middle, clear in the corners.
  const Image& brush = cache.addImage("brush.png")->image();
  // The pointer addImage returned was a temporary, so it is the cache that keeps brush.png alive
  // while these pixels are read.
  EXPECT_EQ(brush.at(32, 32)[0], 255);
  EXPECT_EQ(brush.at(32, 32)[3], 255);
  EXPECT_EQ(brush.at(0, 0)[3], 0);
  EXPECT_EQ(brush.at(63, 63)[3], 0);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(TextureCacheTest, DecodesOncePerNameUntilCleared) {
  TextureCache cache(paths_);
  // A lookup by key does not load: the file exists, yet the result is null until addImage has run.
  EXPECT_EQ(cache.getTextureForKey("real.png"), nullptr);
  TexturePtr first = cache.addImage("real.png");
  EXPECT_EQ(cache.addImage("real.png"), first);
  EXPECT_EQ(cache.getTextureForKey("real.png"), first);

  // Replacing the file does not change what is cached...
  dir_.write("bundled/real.png", test::makePng(9, 9, [](int, int) { return Rgba{0, 0, 0, 255}; }));
  EXPECT_EQ(cache.addImage("real.png")->width(), 3);
  // ...until the cache is emptied; textures held elsewhere stay valid.
  cache.removeAllTextures();
  EXPECT_EQ(cache.getTextureForKey("real.png"), nullptr);
  // The same name now reads the replaced 9x9 file, while the pointer taken before clearing still
  // shows the old width of 3.
  EXPECT_EQ(cache.addImage("real.png")->width(), 9);
  EXPECT_EQ(first->width(), 3);

  // With an image passed in, the name is only a key and no file is needed. The second call's 8x8
  // image is ignored, because the key is already taken.
  Image decoded(4, 4);
  TexturePtr embedded = cache.addImage("burst.plist#texture", decoded);
  EXPECT_EQ(cache.addImage("burst.plist#texture", Image(8, 8)), embedded)
      << "the first picture for a key wins";
}

TEST_F(TextureCacheTest, RemovingUnusedKeepsWhatOthersHoldAndCountsTheFootprint) {
  TextureCache cache(paths_);
  TexturePtr held = cache.addImage("real.png");        // 3 x 2, held by this test
  cache.addImage("brush.png");                         // 64 x 64, held by the cache only
  cache.addImage("burst.plist#texture", Image(4, 4));  // handed in, held by the cache only
  TexturePtr handedIn = cache.addImage("kept#texture", Image(2, 2));
  EXPECT_EQ(cache.textureCount(), 4u);
  // Four bytes a pixel: (6 + 4096 + 16 + 4) * 4 = 16488. Pictures handed in count just like loaded
  // ones.
  EXPECT_EQ(cache.footprintBytes(), (3u * 2 + 64 * 64 + 4 * 4 + 2 * 2) * 4);

  // Unused means that only the cache holds the picture, so brush.png and the burst key go. The 6
  // and 4 pixels still held leave 40 bytes.
  EXPECT_EQ(cache.removeUnusedTextures(), 2u);
  EXPECT_EQ(cache.textureCount(), 2u);
  EXPECT_EQ(cache.footprintBytes(), (3u * 2 + 2 * 2) * 4);
  EXPECT_EQ(cache.getTextureForKey("real.png"), held) << "a picture in use is the one handed out again";
  EXPECT_EQ(cache.getTextureForKey("kept#texture"), handedIn);
  EXPECT_EQ(cache.getTextureForKey("brush.png"), nullptr);
  EXPECT_EQ(cache.getTextureForKey("burst.plist#texture"), nullptr);
  // A released name loads again as it first did.
  EXPECT_EQ(cache.addImage("brush.png")->width(), 64);
  // The pointer from the line above died with its statement, so brush.png is unused again at once.
  EXPECT_EQ(cache.removeUnusedTextures(), 1u);

  held.reset();
  handedIn.reset();
  EXPECT_EQ(cache.removeUnusedTextures(), 2u);
  EXPECT_EQ(cache.textureCount(), 0u);
  EXPECT_EQ(cache.footprintBytes(), 0u);
}

TEST_F(TextureCacheTest, SparesWaitWithinTheLimitLargestFirstOutAndNeverWhatIsHeld) {
  TextureCache cache(paths_);
  // Widens to size_t before multiplying, which also matches the type of footprintBytes.
  auto bytes = [](int w, int h) { return static_cast<size_t>(w) * h * 4; };
  TexturePtr held = cache.addImage("held-large", Image(700, 700));  // 1.9 MiB, in use
  cache.addImage("large", Image(600, 600));                         // 1.4 MiB: not a spare
  cache.addImage("small-a", Image(100, 100));
  cache.addImage("small-b", Image(200, 100));
  cache.addImage("small-c", Image(300, 100));
  // The limit used below: 1,960,000 + 1,440,000 + 40,000 + 80,000 + 120,000 = 3,640,000 bytes.
  const size_t before = cache.footprintBytes();

  cache.keepSparesWithin(before);
  EXPECT_EQ(cache.getTextureForKey("large"), nullptr) << "a large picture is no spare";
  // These lookups drop their pointers at once and small-c is still evicted later, so a lookup
  // alone does not protect a spare.
  for (const char* spare : {"small-a", "small-b", "small-c"}) EXPECT_TRUE(cache.getTextureForKey(spare)) << spare;
  EXPECT_EQ(cache.footprintBytes(), before - bytes(600, 600));

  // New pictures fill the room the large one left, then push the spares out, the largest first.
  TexturePtr first = cache.addImage("new-1", Image(600, 500));
  // 2,200,000 bytes were left after the large one went; new-1 adds 1,200,000, making 3,400,000,
  // which is under the limit.
  EXPECT_EQ(cache.textureCount(), 5u) << "within the limit: every spare stays";
  // Adds 300,000 bytes for 3,700,000 in all, 60,000 over. Dropping small-c frees 120,000, which is
  // enough, so the two smaller spares stay.
  TexturePtr second = cache.addImage("new-2", Image(750, 100));
  EXPECT_EQ(cache.getTextureForKey("small-c"), nullptr);
  EXPECT_TRUE(cache.getTextureForKey("small-a"));
  EXPECT_TRUE(cache.getTextureForKey("small-b"));
  EXPECT_LE(cache.footprintBytes(), before);
  // A picture far over the limit takes every spare, never a picture in use.
  TexturePtr third = cache.addImage("new-3", Image(800, 800));
  // The total stays above the limit even with both spares gone, because pictures in use are not
  // given up to meet it.
  for (const char* spare : {"small-a", "small-b"}) EXPECT_EQ(cache.getTextureForKey(spare), nullptr) << spare;
  for (const char* kept : {"held-large", "new-1", "new-2", "new-3"}) EXPECT_TRUE(cache.getTextureForKey(kept)) << kept;
  // A spare asked for again is the same picture, and is no longer a spare.
  cache.removeUnusedTextures();
  cache.addImage("small-x", Image(10, 10));
  // A limit equal to the present footprint leaves small-x in place as a spare with no room to
  // grow.
  cache.keepSparesWithin(cache.footprintBytes());
  TexturePtr again = cache.getTextureForKey("small-x");
  ASSERT_TRUE(again);
  EXPECT_EQ(cache.addImage("small-x"), again);

  // The spares' time ends with removeUnusedTextures: later loads drop nothing.
  EXPECT_EQ(cache.removeUnusedTextures(), 0u);
  cache.addImage("unused", Image(10, 10));
  // Both unused and held-large are now held by the cache alone. The 900x900 load would push them
  // out if the earlier limit were still in force.
  held.reset();
  cache.addImage("later", Image(900, 900));
  EXPECT_TRUE(cache.getTextureForKey("unused"));
  EXPECT_TRUE(cache.getTextureForKey("held-large"));
}

TEST_F(TextureCacheTest, MissingAndUnlistedIsMagentaWithOneWarning) {
  TextureCache cache(paths_);
  // The second round asks again after the cache was emptied, so the single warning shows that the
  // memory of warned names outlives the textures.
  for (int round = 0; round < 2; ++round) {
    TexturePtr t = cache.addImage("nowhere.png");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->height(), 64);
    EXPECT_TRUE(isMagenta(*t));
    // Red is 0 eight pixels to the right, so the placeholder is a pattern and not a flat colour.
    EXPECT_EQ(t->image().at(8, 0)[0], 0);
    cache.addImage("nowhere.png");
    cache.removeAllTextures();
  }
  EXPECT_EQ(log_.count(LogLevel::Warning, "missing picture nowhere.png"), 1);
  EXPECT_EQ(log_.lines().size(), 1u);

  // Names that try to leave the asset folders are simply not found.
  EXPECT_TRUE(isMagenta(*cache.addImage("../manifest.txt")));
  // This absolute path names a real green picture, so magenta here means that the path was refused
  // and not that decoding failed.
  EXPECT_TRUE(isMagenta(*cache.addImage(dir_.path() / "bundled/real.png")));
}

TEST_F(TextureCacheTest, CorruptFileIsMagentaWithOneWarning) {
  TextureCache cache(paths_);
  struct Case {
    const char* name;
    int width, height;
  };
  // A listed file keeps its manifest size, so layouts hold even with broken art.
  for (Case c : {Case{"broken.png", 64, 64}, Case{"listed-broken.png", 30, 20}}) {
    SCOPED_TRACE(c.name);
    TexturePtr t = cache.addImage(c.name);
    // Forces a second decode, so the count below covers two failures of the same file.
    cache.removeAllTextures();
    t = cache.addImage(c.name);
    EXPECT_TRUE(t->isPlaceholder());
    // Magenta even for the listed name: a row lends a broken file its size but not the ordinary
    // placeholder look seen for brush.png.
    EXPECT_TRUE(isMagenta(*t));
    EXPECT_EQ(t->width(), c.width);
    EXPECT_EQ(t->height(), c.height);
    EXPECT_EQ(log_.count(LogLevel::Warning, std::string("corrupt picture ") + c.name + " "), 1);
  }
  EXPECT_EQ(log_.lines().size(), 2u);
}

TEST_F(TextureCacheTest, ManifestsAreReadOnFirstUse) {
  TextureCache cache(paths_);
  // Overwrites a manifest after the cache was built, so finding the new row shows that the
  // constructor had not read it yet. The brush.png lookup below shows that the other manifest is
  // read as well.
  dir_.write("later.txt", "written-after-construction.png 33x44\n");
  TexturePtr t = cache.addImage("written-after-construction.png");
  EXPECT_EQ(t->width(), 33);
  EXPECT_EQ(t->height(), 44);
  EXPECT_NE(cache.manifest().find("brush.png"), nullptr);
}

}  // namespace
}  // namespace engine
