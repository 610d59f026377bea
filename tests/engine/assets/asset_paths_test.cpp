/*
 * Checks how an asset name turns into a file path, and which folders and manifests a standard
 * installation yields. The fixture builds a fresh temporary tree for each test, with an override
 * folder and two bundled folders that share some names. The tests compare the returned paths, so
 * the text written into the files only labels them.
 */
#include "engine/assets/asset_paths.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace engine {
namespace {

class AssetPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    paths_.overrideDir = (dir_.path() / "override").string();
    // The first folder lies inside the second, and order decides: b.png is found in the first,
    // while c.png falls through to the second.
    paths_.bundledDirs = {(dir_.path() / "bundled/pictures").string(), (dir_.path() / "bundled").string()};
    dir_.write("override/a.png", "override a");
    dir_.write("bundled/pictures/a.png", "bundled a");
    dir_.write("bundled/pictures/b.png", "bundled b");
    dir_.write("bundled/c.png", "bundled c");
    dir_.write("bundled/pictures/ui/d.png", "bundled ui d");
    // Writing a file inside makes folder.png a directory, so a lookup that only asked whether the
    // path exists would return it.
    dir_.write("bundled/pictures/folder.png/inside", "a folder named like a picture");
    // One level above both override and bundled, and two above bundled/pictures, so
    // "../secret.png" and "../../secret.png" can each reach it.
    dir_.write("secret.png", "outside every asset folder");
  }
  std::string under(const std::string& rel) const { return (dir_.path() / rel).string(); }

  test::TempDir dir_;
  AssetPaths paths_;
};

TEST_F(AssetPathsTest, OverrideWinsThenBundledInOrder) {
  EXPECT_EQ(paths_.resolve("a.png"), under("override/a.png"));
  EXPECT_EQ(paths_.resolve("b.png"), under("bundled/pictures/b.png"));
  EXPECT_EQ(paths_.resolve("c.png"), under("bundled/c.png"));
  EXPECT_EQ(paths_.resolve("ui/d.png"), under("bundled/pictures/ui/d.png"));
  EXPECT_EQ(paths_.resolve("nowhere.png"), std::nullopt);
  EXPECT_EQ(paths_.resolve("folder.png"), std::nullopt) << "folders are not files";

  // a.png was found in the override folder above; the same object must now give the bundled copy,
  // so resolve cannot keep its earlier answer.
  paths_.overrideDir.clear();
  EXPECT_EQ(paths_.resolve("a.png"), under("bundled/pictures/a.png"));
}

TEST_F(AssetPathsTest, NamesNeverLeaveTheAssetFolders) {
  // Each of these would reach an existing file if joined naively.
  const std::string refused[] = {
      "../secret.png",
      "../../secret.png",
      "ui/../../secret.png",
      "pictures/../../secret.png",
      under("secret.png"),
      "/etc/hostname",
      "..",
      "",
      std::string("a.png\0x", 7),
  };
  // The last name has an explicit length of 7 to keep its zero byte; a C file call would stop
  // there and open the existing a.png.
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    // Asked separately because nullopt from resolve could also mean that no such file exists.
    EXPECT_FALSE(AssetPaths::isSafeName(name));
    EXPECT_EQ(paths_.resolve(name), std::nullopt);
  }
  EXPECT_TRUE(AssetPaths::isSafeName("ui/d.png"));
  EXPECT_TRUE(AssetPaths::isSafeName("..hidden.png")) << "only a whole '..' part is refused";
}

TEST_F(AssetPathsTest, StandardLayoutListsFoldersAndManifests) {
  // The expected manifests follow the byte order of their full paths: '-' sorts before '.', so
  // manifest-scenes.txt precedes manifest.txt. Outside manifests/, notes.txt is left out for its
  // name; inside, readme.md for its extension.
  dir_.write("root/manifest.txt", "");
  dir_.write("root/manifest-scenes.txt", "");
  dir_.write("root/particles/manifest.txt", "");
  dir_.write("root/pictures/ui/manifest-ui.txt", "");
  dir_.write("root/pictures/notes.txt", "");
  dir_.write("root/manifests/level8.txt", "");
  dir_.write("root/manifests/a-menus.txt", "");
  dir_.write("root/manifests/readme.md", "");
  AssetPaths standard = AssetPaths::standard(under("root"), "/art");
  EXPECT_EQ(standard.overrideDir, "/art");
  // root/sounds is expected although nothing creates it here, so folders are listed whether or not
  // they exist.
  EXPECT_EQ(standard.bundledDirs, (std::vector<std::string>{under("root/pictures"), under("root/particles"),
                                                            under("root/sounds"), under("root")}));
  // Later files override earlier rows, so the order is part of the contract.
  EXPECT_EQ(standard.manifests,
            (std::vector<std::string>{under("root/manifest-scenes.txt"), under("root/manifest.txt"),
                                      under("root/manifests/a-menus.txt"), under("root/manifests/level8.txt"),
                                      under("root/particles/manifest.txt"),
                                      under("root/pictures/ui/manifest-ui.txt")}));
}

}  // namespace
}  // namespace engine
