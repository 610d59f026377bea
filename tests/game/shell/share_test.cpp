// Sharing a picture: where the desktop's copy goes (the user's pictures folder from the
// environment or user-dirs.dirs), that a copy never replaces a file, and what the recording and
// desktop hosts do with the call, and the download a browser's platform offers instead.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/bridge_class.h"
#include "bridge/desktop_host.h"
#include "bridge/picture_copy.h"
#include "bridge/recording_host.h"
#include "engine/platform/user_download.h"
#include "tests/game/support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameHarness;

struct TempFolder {
  fs::path path;
  TempFolder() {
    char name[] = "/tmp/share-test-XXXXXX";
    path = ::mkdtemp(name);
  }
  ~TempFolder() { fs::remove_all(path); }
};

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::EnvLookup envOf(std::map<std::string, std::string> vars) {
  return [vars](const std::string& name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end() || it->second.empty()) return std::nullopt;
    return it->second;
  };
}

TEST(Share, ThePicturesFolderComesFromTheEnvironmentThenUserDirsThenHome) {
  TempFolder home;
  const std::string h = home.path.string();
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string userDirs;  // the content of ~/.config/user-dirs.dirs ("" = no file)
    std::string expected;
  };
  const Case cases[] = {
      {"environment wins", {{"HOME", h}, {"XDG_PICTURES_DIR", "/srv/pics"}}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/srv/pics"},
      {"a relative environment value is ignored", {{"HOME", h}, {"XDG_PICTURES_DIR", "pics"}}, "", h + "/Pictures"},
      {"user-dirs with $HOME", {{"HOME", h}}, "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       h + "/Bilder"},
      {"user-dirs with an absolute path", {{"HOME", h}}, "XDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
      {"a user-dirs line without quotes is ignored", {{"HOME", h}}, "XDG_PICTURES_DIR=$HOME/Bilder\n", h + "/Pictures"},
      {"a relative user-dirs value is ignored", {{"HOME", h}}, "XDG_PICTURES_DIR=\"Bilder\"\n", h + "/Pictures"},
      {"no file", {{"HOME", h}}, "", h + "/Pictures"},
      {"no home at all", {}, "", ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(home.path / ".config");
    if (!c.userDirs.empty()) writeFile(home.path / ".config/user-dirs.dirs", c.userDirs);
    EXPECT_EQ(bridge::userPicturesFolder(envOf(c.env)), c.expected) << c.what;
  }
  // XDG_CONFIG_HOME moves the file.
  writeFile(home.path / "cfg/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  EXPECT_EQ(bridge::userPicturesFolder(envOf({{"HOME", h}, {"XDG_CONFIG_HOME", h + "/cfg"}})), h + "/Fotos");
}

TEST(Share, CopiesAreNumberedAndNeverReplaceAFile) {
  GameHarness game;
  TempFolder dir;
  writeFile(dir.path / "album/level-03.png", "picture three");
  const fs::path pictures = dir.path / "Pictures" / "new";  // made on the way
  // Someone else's file under the second name is left alone.
  writeFile(pictures / "wedding-album-level-03-2.png", "not ours");
  const std::string source = (dir.path / "album/level-03.png").string();
  EXPECT_EQ(bridge::savePictureCopy(source, pictures.string()), (pictures / "wedding-album-level-03.png").string());
  EXPECT_EQ(bridge::savePictureCopy(source, pictures.string()), (pictures / "wedding-album-level-03-3.png").string());
  EXPECT_EQ(readFile(pictures / "wedding-album-level-03.png"), "picture three");
  EXPECT_EQ(readFile(pictures / "wedding-album-level-03-2.png"), "not ours");
  EXPECT_EQ(readFile(pictures / "wedding-album-level-03-3.png"), "picture three");
  EXPECT_EQ(std::distance(fs::directory_iterator(pictures), fs::directory_iterator()), 3);
}

TEST(Share, AMissingPictureOrAnUnwritableFolderSavesNothingWithOneLine) {
  GameHarness game;
  TempFolder dir;
  EXPECT_EQ(bridge::savePictureCopy((dir.path / "album/level-01.png").string(), dir.path.string()), "");
  EXPECT_EQ(game.countLogged("share: cannot read"), 1);
  writeFile(dir.path / "level-01.png", "x");
  writeFile(dir.path / "blocked", "a file where the folder should be");
  EXPECT_EQ(bridge::savePictureCopy((dir.path / "level-01.png").string(), (dir.path / "blocked").string()), "");
  EXPECT_EQ(game.countLogged("share: no pictures folder"), 1);
}

TEST(Share, TheRecordingHostWritesTheCallDownAndSavesACopyOnlyWithAFolder) {
  GameHarness game;
  TempFolder dir;
  writeFile(dir.path / "album/level-01.png", "one");
  const std::string source = (dir.path / "album/level-01.png").string();

  EXPECT_EQ(BridgeClass::SharePicture(source), "");  // no folder: the call is only written down
  game.host().setLogCalls(true);
  game.host().setPicturesFolder((dir.path / "out").string());
  EXPECT_EQ(BridgeClass::SharePicture(source), (dir.path / "out/wedding-album-level-01.png").string());
  EXPECT_EQ(game.host().calls(), (std::vector<std::string>{"SharePicture", "SharePicture"}));
  EXPECT_EQ(game.host().arguments(), (std::vector<std::string>{source, source}));
  EXPECT_TRUE(game.logged("host: SharePicture " + source));
  EXPECT_EQ(readFile(dir.path / "out/wedding-album-level-01.png"), "one");

  // A host without the method: a no-op, logged once.
  game.host().setMethods({});
  EXPECT_EQ(BridgeClass::SharePicture(source), "");
  EXPECT_EQ(BridgeClass::SharePicture(source), "");
  EXPECT_EQ(game.countLogged("no static method SharePicture"), 1);
}

TEST(Share, TheDesktopHostSavesIntoItsFolder) {
  GameHarness game;
  TempFolder dir;
  writeFile(dir.path / "album/level-18.png", "eighteen");
  bridge::DesktopHost host((dir.path / "Pictures").string());
  std::string savedAs;
  ASSERT_TRUE(host.callStaticVoidString("SharePicture", (dir.path / "album/level-18.png").string(), &savedAs));
  EXPECT_EQ(savedAs, (dir.path / "Pictures/wedding-album-level-18.png").string());
  EXPECT_EQ(readFile(savedAs), "eighteen");
  EXPECT_FALSE(host.callStaticVoidString("RateUs", "x", &savedAs));
}

// A platform that offers downloads, as the browser's page does: it writes down what it was given
// and takes it or refuses. Removed again at the end of the test.
struct FakeDownloads {
  struct Offer {
    std::string path, name, bytes;
  };
  std::vector<Offer> offers;
  bool accept = true;
  FakeDownloads() {
    engine::setDownloadHandler([this](const std::string& path, const std::string& name) {
      offers.push_back({path, name, readFile(path)});
      return accept;
    });
  }
  ~FakeDownloads() { engine::setDownloadHandler({}); }
};

TEST(Share, WhereThePlatformOffersDownloadsBothHostsDownloadThePictureUnlessAFolderWasGiven) {
  GameHarness game;
  TempFolder dir;
  writeFile(dir.path / "album/level-07.png", "seven");
  const std::string source = (dir.path / "album/level-07.png").string();
  FakeDownloads downloads;

  // The recording host (a script in the page): a download under the desktop's name, logged.
  game.host().setLogCalls(true);
  EXPECT_EQ(BridgeClass::SharePicture(source), "wedding-album-level-07.png");
  ASSERT_EQ(downloads.offers.size(), 1u);
  EXPECT_EQ(downloads.offers[0].path, source);
  EXPECT_EQ(downloads.offers[0].name, "wedding-album-level-07.png");
  EXPECT_EQ(downloads.offers[0].bytes, "seven");
  EXPECT_TRUE(game.logged("host: SharePicture " + source));

  // A folder given at launch still wins: a copy there, no download.
  game.host().setPicturesFolder((dir.path / "out").string());
  EXPECT_EQ(BridgeClass::SharePicture(source), (dir.path / "out/wedding-album-level-07.png").string());
  EXPECT_EQ(downloads.offers.size(), 1u);

  // The desktop host in a browser: a download, and nothing written into any folder.
  std::string savedAs;
  bridge::DesktopHost page;
  ASSERT_TRUE(page.callStaticVoidString("SharePicture", source, &savedAs));
  EXPECT_EQ(savedAs, "wedding-album-level-07.png");
  EXPECT_EQ(downloads.offers.size(), 2u);
  bridge::DesktopHost withFolder((dir.path / "mine").string());
  ASSERT_TRUE(withFolder.callStaticVoidString("SharePicture", source, &savedAs));
  EXPECT_EQ(savedAs, (dir.path / "mine/wedding-album-level-07.png").string());
  EXPECT_EQ(downloads.offers.size(), 2u);

  // A download the platform refuses saves nothing and says so, once per refusal.
  downloads.accept = false;
  ASSERT_TRUE(page.callStaticVoidString("SharePicture", source, &savedAs));
  EXPECT_EQ(savedAs, "");
  EXPECT_EQ(game.countLogged("could not be offered as a download"), 1);
}

TEST(Share, WithoutADownloadHandlerNothingIsOffered) {
  GameHarness game;
  EXPECT_FALSE(engine::canOfferDownloads());
  EXPECT_FALSE(engine::offerDownload("/nowhere/level-01.png", "wedding-album-level-01.png"));
  EXPECT_EQ(bridge::downloadPictureCopy("/nowhere/level-01.png"), "");
  EXPECT_EQ(game.countLogged("download"), 0);
}

}  // namespace
