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

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PictureDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths_.manifests = {dir_.write("manifest.txt", "card.png 90x60\nhall.png 64x48 background\n")};
    disk_ = std::make_shared<PictureDiskCache>(dir_.path() / "data" / "pictures");
  }

  // The placeholder of `name` made by a fresh cache over the disk cache, once its entry is written.
  TexturePtr loadAndKeep(const std::string& name) {
    TextureCache cache(paths_, 1);
    cache.setDiskCache(disk_);
    TexturePtr texture = cache.addImage(name);
    counts_ = cache.counts();
    return texture;  // the cache's destructor waits for the worker that writes the entry
  }

  PictureKey keyOf(const std::string& name, int w, int h, const std::string& kind) const {
    return {name, w, h, kind, placeholderPainterVersion(kind) * 2};
  }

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
    EXPECT_EQ(readAll(disk_->fileFor(key)), good) << "the bad file is replaced by a good entry";
  }
}

TEST_F(PictureDiskCacheTest, AFolderThatCannotBeWrittenOnlyCostsThePainting) {
  writeAll(dir_.path() / "blocked", "a file where the folder should be");
  disk_ = std::make_shared<PictureDiskCache>(dir_.path() / "blocked" / "pictures");
  EXPECT_FALSE(disk_->write(keyOf("card.png", 90, 60, "card"), Image(90, 60)));
  EXPECT_EQ(loadAndKeep("card.png")->width(), 90);
}

}  // namespace
}  // namespace engine
