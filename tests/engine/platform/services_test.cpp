/*
 * Checks how launch options turn into file locations: the order in which manifests are listed, how
 * an assets override sits beside the bundled folders, and which data folder is chosen. The tests
 * work on the real file system, with a scratch folder where they need known contents, and one
 * compares against the source tree's own assets. Two of them change process-wide state, a log sink
 * and an environment variable, and undo it before they end so that later tests are unaffected.
 */
#include "engine/platform/services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Scratch folder that lives as long as the object. Its name joins the process id and the running
// test's name, so parallel test processes stay apart, but two instances in one test would share a
// folder.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("bw-services-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids get reused, so a folder left by a killed run could otherwise add stray files.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void touch(const std::string& relative) {
    fs::create_directories((path_ / relative).parent_path());
    std::ofstream(path_ / relative) << "\n";
  }

 private:
  fs::path path_;
};

TEST(Services, ManifestsOfAFolderComeBeforeItsSubFoldersInNameOrder) {
  TempDir dir;
  for (const char* f : {"manifest.txt", "manifest-extra.txt", "notes.txt", "particles/manifest.txt",
                        "demo/manifest.txt", "demo/deeper/manifest.txt", "manifest.txt.bak"})
    dir.touch(f);
  std::vector<std::string> found = findManifests({dir.path().string()});
  std::vector<std::string> expected;
  // '-' sorts before '.' in ASCII, so manifest-extra.txt precedes manifest.txt; notes.txt and
  // manifest.txt.bak must not appear.
  for (const char* f : {"manifest-extra.txt", "manifest.txt", "demo/manifest.txt", "demo/deeper/manifest.txt",
                        "particles/manifest.txt"})
    expected.push_back((dir.path() / f).string());
  EXPECT_EQ(found, expected);
}

TEST(Services, AssetPathsUseTheOverrideAndTheSourceTreesAssets) {
  LaunchOptions options;
  options.app.name = "bengali-wedding";
  options.assetsDir = "/nonexistent/art";
  AssetPaths paths = makeAssetPaths(options);
  EXPECT_EQ(paths.overrideDir, "/nonexistent/art");
  fs::path root = fs::weakly_canonical(fs::path(BW_SOURCE_DIR) / "assets");
  AssetPaths standard = AssetPaths::standard(root.string());
  EXPECT_EQ(paths.bundledDirs, standard.bundledDirs);
  // The standard manifests first, then every other manifest*.txt below the root, once each.
  ASSERT_GE(paths.manifests.size(), standard.manifests.size());
  // std::equal reads as many entries from paths as standard has, which the size assertion above
  // makes valid.
  EXPECT_TRUE(std::equal(standard.manifests.begin(), standard.manifests.end(), paths.manifests.begin()));
  std::vector<std::string> all = findManifests({root.string()});
  for (const auto& m : all) EXPECT_EQ(std::count(paths.manifests.begin(), paths.manifests.end(), m), 1) << m;
  EXPECT_NE(std::find(paths.manifests.begin(), paths.manifests.end(), (root / "manifest.txt").string()),
            paths.manifests.end());
}

// An --assets that names no folder says which of the two it is, once, and the bundled assets
// serve.
TEST(Services, AnAssetsOptionThatIsNoFolderSaysWhetherItIsMissingOrNotAFolder) {
  TempDir dir;
  dir.touch("art.png");
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"/nonexistent/art", "does not exist"},
      {"/dev/zero", "is not a folder"},
      {(dir.path() / "art.png").string(), "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::vector<std::string> warnings;
    // The sink captures this iteration's warnings by reference, so it must be removed before they
    // go out of scope.
    const int sink = addLogSink([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    LaunchOptions options;
    options.app.name = "bengali-wedding";
    options.assetsDir = c.path;
    AssetPaths paths = makeAssetPaths(options);
    removeLogSink(sink);
    EXPECT_FALSE(paths.bundledDirs.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the assets folder " + c.path + " " + c.says + "; using the bundled assets"),
              std::string::npos)
        << warnings[0];
  }
}

TEST(Services, DataFolderIsTheOptionElseTheUsersFolder) {
  LaunchOptions options;
  options.app.name = "bw-services-test";
  options.dataDir = "/some/where";
  EXPECT_EQ(resolveDataFolder(options), "/some/where");

  TempDir home;
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string saved = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  options.dataDir.clear();
  // EXPECT rather than ASSERT, since a failure must still reach the restore below.
  EXPECT_EQ(fs::path(resolveDataFolder(options)), home.path() / "bw-services-test");
  if (saved.empty())
    ::unsetenv("XDG_DATA_HOME");
  else
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace engine
