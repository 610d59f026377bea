// Placeholders kept in the data folder: read back exactly, and painted again (the file replaced)
// when the entry is missing, damaged or from another painter version.
#include "engine/assets/picture_disk_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/assets/placeholder.h"
#include "engine/assets/texture_cache.h"
#include "test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Drives real texture caches over a PictureDiskCache in a scratch folder and then inspects the
// entry files themselves. A short-lived cache writes the entry of a picture, and a key rebuilt by
// the fixture leads back to its file, which the tests copy, cut or overwrite before asking the
// disk cache or a new texture cache again. The rebuilt key must equal the one the texture cache
// uses, or the tests would look at the wrong file.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller's next read. Truncation keeps no tail of a longer earlier entry.
void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PictureDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The card.png row names no kind; its entry is looked up below under the kind "card".
    paths_.manifests = {dir_.write("manifest.txt", "card.png 90x60\nhall.png 64x48 background\n")};
    disk_ = std::make_shared<PictureDiskCache>(dir_.path() / "data" / "pictures");
  }

  // The placeholder of `name` made by a fresh cache over the disk cache, once its entry is written.
  TexturePtr loadAndKeep(const std::string& name) {
    // A new cache on each call holds no textures from an earlier one, so only the disk entry can
    // carry over between calls.
    TextureCache cache(paths_, 1);
    cache.setDiskCache(disk_);
    TexturePtr texture = cache.addImage(name);
    // Copied while the cache is alive; the counts cover this one load, not the whole test.
    counts_ = cache.counts();
    return texture;  // the cache's destructor waits for the worker that writes the entry
  }

  // The key holds twice the painter's version, so adding 2 gives the key of the next one: version
  // 3 is stored as 6, and 8 belongs to version 4.
  PictureKey keyOf(const std::string& name, int w, int h, const std::string& kind) const {
    return {name, w, h, kind, placeholderPainterVersion(kind) * 2};
  }

  // Declared first and so destroyed last, after the disk cache that points into the folder.
  test::TempDir dir_;
  AssetPaths paths_;
  std::shared_ptr<PictureDiskCache> disk_;
  TextureCache::Counts counts_;
};

TEST_F(PictureDiskCacheTest, APaintedPlaceholderIsKeptAndReadBackExactly) {
  const TexturePtr painted = loadAndKeep("hall.png");
  const PictureKey key = keyOf("hall.png", 64, 48, "background");
  ASSERT_TRUE(fs::exists(disk_->fileFor(key)));
  const std::optional<Image> kept = disk_->read(key);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->pixels, painted->image().pixels);
  EXPECT_EQ(kept->pixels, paintPlaceholder("hall.png", 64, 48, "background").pixels);

  // With the entry now on disk, a new cache must give the same pixels and still mark the texture
  // as a placeholder.
  const TexturePtr again = loadAndKeep("hall.png");
  EXPECT_EQ(again->image().pixels, painted->image().pixels);
  EXPECT_TRUE(again->isPlaceholder());
}

TEST_F(PictureDiskCacheTest, AnEntryOfAnotherKeyReadsAsNothing) {
  loadAndKeep("card.png");
  const PictureKey key = keyOf("card.png", 90, 60, "card");
  ASSERT_TRUE(disk_->read(key));
  struct Case {
    const char* what;
    PictureKey key;
  };
  // Each key differs from the good one in a single field. With the good entry copied to its file,
  // a missing file cannot be the reason for the refusal.
  for (const Case& c : {Case{"another painter version", {"card.png", 90, 60, "card", key.painterVersion + 2}},
                        Case{"another size", {"card.png", 91, 60, "card", key.painterVersion}},
                        Case{"another kind", {"card.png", 90, 60, "button", key.painterVersion}}}) {
    SCOPED_TRACE(c.what);
    // Even where the file of the other key is this entry (a hash that collides).
    fs::copy_file(disk_->fileFor(key), disk_->fileFor(c.key), fs::copy_options::overwrite_existing);
    EXPECT_FALSE(disk_->read(c.key));
  }
}

TEST_F(PictureDiskCacheTest, ADamagedOrStaleEntryIsPaintedAgainAndItsFileReplaced) {
  const Image expected = paintPlaceholder("card.png", 90, 60, "card");
  const PictureKey key = keyOf("card.png", 90, 60, "card");
  loadAndKeep("card.png");
  const std::string good = readAll(disk_->fileFor(key));
  ASSERT_GT(good.size(), 40u);

  std::string flipped = good;
  // XOR with a nonzero value changes the byte whatever it was, and the length stays the same, so
  // the size alone cannot give the damage away.
  flipped[flipped.size() / 2] ^= 0x5a;
  std::string stale = good;
  stale[8] = static_cast<char>(stale[8] + 2);  // the version word
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"empty", ""}, Case{"truncated", good.substr(0, good.size() / 2)},
                        Case{"a byte of the pixels flipped", flipped}, Case{"an earlier painter version", stale},
                        Case{"not an entry at all", "hello"}}) {
    SCOPED_TRACE(c.what);
    writeAll(disk_->fileFor(key), c.bytes);
    EXPECT_FALSE(disk_->read(key));
    const TexturePtr texture = loadAndKeep("card.png");
    EXPECT_EQ(texture->image().pixels, expected.pixels);
    EXPECT_EQ(counts_.madeHere, 1u);
    // Compares whole files, so an entry's bytes may depend only on its key and pixels; a time
    // stamp inside would break this.
    EXPECT_EQ(readAll(disk_->fileFor(key)), good) << "the bad file is replaced by a good entry";
  }
}

TEST_F(PictureDiskCacheTest, HasAnswersFromTheHeaderOfAnEntryOfExactlyItsKey) {
  const PictureKey key = keyOf("card.png", 90, 60, "card");
  EXPECT_FALSE(disk_->has(key)) << "no entry yet";
  loadAndKeep("card.png");
  ASSERT_TRUE(disk_->has(key));
  const std::string good = readAll(disk_->fileFor(key));
  struct Case {
    const char* what;
    PictureKey key;
    std::string bytes;
  };
  // The first four cases put good bytes under a wrong key, the last four put wrong bytes under the
  // right key. Cutting or adding one byte leaves the header intact, so the file's length has to be
  // checked too.
  for (const Case& c : {Case{"another painter version", {"card.png", 90, 60, "card", key.painterVersion + 2}, good},
                        Case{"another size", {"card.png", 90, 61, "card", key.painterVersion}, good},
                        Case{"another name", {"cart.png", 90, 60, "card", key.painterVersion}, good},
                        Case{"another kind", {"card.png", 90, 60, "cards", key.painterVersion}, good},
                        Case{"truncated", key, good.substr(0, good.size() - 1)},
                        Case{"only the header", key, good.substr(0, 40)},
                        Case{"a byte more", key, good + "x"},
                        Case{"empty", key, ""}}) {
    SCOPED_TRACE(c.what);
    writeAll(disk_->fileFor(c.key), c.bytes);
    EXPECT_FALSE(disk_->has(c.key));
    // The last four cases overwrite the good entry itself, so it is put back for the next case and
    // for the final check.
    writeAll(disk_->fileFor(key), good);
  }
  EXPECT_TRUE(disk_->has(key));
}

// A cache that paints ahead into the disk cache holds nothing of what it painted there; a file,
// an unknown name and an entry already kept are skipped.
TEST_F(PictureDiskCacheTest, KeepOnDiskAheadPaintsEntriesWithoutHoldingThem) {
  dir_.write("bundled/real.png", test::makePng(2, 2, [](int, int) { return test::Rgba{1, 2, 3, 255}; }));
  paths_.bundledDirs = {(dir_.path() / "bundled").string()};
  loadAndKeep("card.png");
  const fs::path cardFile = disk_->fileFor(keyOf("card.png", 90, 60, "card"));
  const auto cardWritten = fs::last_write_time(cardFile);
  // Outlives the cache below, because letting the token go stops the painting ahead.
  std::shared_ptr<const void> token;
  {
    TextureCache cache(paths_, 1);
    cache.setDiskCache(disk_);
    token = cache.keepOnDiskAhead({"hall.png", "card.png", "real.png", "nowhere.png"});
    cache.startPrepared();
    // The worker's own pace: waited for, not timed.
    const PictureKey hallKey = keyOf("hall.png", 64, 48, "background");
    // The deadline turns a worker that never writes into a failed check instead of a test that
    // hangs.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!disk_->has(hallKey) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(cache.textureCount(), 0u) << "nothing painted ahead is held";
  }
  // Read after the cache is gone, so its worker can no longer add files while they are counted.
  const std::optional<Image> hall = disk_->read(keyOf("hall.png", 64, 48, "background"));
  ASSERT_TRUE(hall);
  EXPECT_EQ(hall->pixels, paintPlaceholder("hall.png", 64, 48, "background").pixels);
  EXPECT_EQ(fs::last_write_time(cardFile), cardWritten) << "an entry already kept is not painted again";
  // The two entries are hall.png, painted ahead, and card.png, kept before.
  EXPECT_EQ(std::distance(fs::directory_iterator(disk_->folder()), fs::directory_iterator()), 2)
      << "neither the file nor the unknown name got an entry";
}

TEST_F(PictureDiskCacheTest, KeepOnDiskAheadStopsOnceItsTokenIsLetGo) {
  TextureCache cache(paths_, 1);
  cache.setDiskCache(disk_);
  std::shared_ptr<const void> token = cache.keepOnDiskAhead({"hall.png", "card.png"});
  // Let go before the start, so the jobs have no holder when they could first be handed out.
  token.reset();
  cache.startPrepared();
  EXPECT_FALSE(fs::exists(disk_->folder())) << "nothing is painted for a scene that is gone";

  TextureCache withoutDisk(paths_, 1);
  EXPECT_TRUE(withoutDisk.keepOnDiskAhead({"hall.png"})) << "a token even when nothing is painted";
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeWrittenOnlyCostsThePainting) {
  // A regular file in the path makes creating the folder below it fail whatever the user's
  // permissions.
  writeAll(dir_.path() / "blocked", "a file where the folder should be");
  disk_ = std::make_shared<PictureDiskCache>(dir_.path() / "blocked" / "pictures");
  EXPECT_FALSE(disk_->write(keyOf("card.png", 90, 60, "card"), Image(90, 60)));
  EXPECT_EQ(loadAndKeep("card.png")->width(), 90);
}

}  // namespace
}  // namespace engine
