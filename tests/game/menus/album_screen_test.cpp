// The wedding album, headless: the main screen's album button, the pages in the story's order
// (a kept picture, or the level's card dimmed on a page not finished), the arrows at both ends,
// the share with and without a copy kept on this machine, a picture that cannot be read, and
// the way back by the close button and the back key.
#include "screens/album_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/assets/image_codec.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/album.h"
#include "game/album_shelf.h"
#include "screens/main_screen.h"
#include "tests/game/menus/menus_support.h"

namespace {

namespace fs = std::filesystem;
using menus_test::callsSince;
using menus_test::MenuGame;
using menus_test::tapOn;

game_test::HarnessOptions withAlbum() {
  game_test::HarnessOptions options;
  options.frame = {768, 1024};
  options.keepsAlbum = true;
  return options;
}

// A kept picture of `level`: a small picture of one colour.
void keep(int level, uint8_t red) {
  engine::Image image(48, 64);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = red;
    image.pixels[i + 3] = 255;
  }
  fs::create_directories(fs::path(album::picturePath(level)).parent_path());
  ASSERT_TRUE(engine::writePng(image, album::picturePath(level)));
}

std::string textureOf(const engine::Sprite* sprite) { return sprite ? sprite->getTexture()->name() : "none"; }

class AlbumScreenTest : public testing::Test {
 protected:
  AlbumScreen* open() {
    game.run(AlbumScreen::createScene());
    game.step(1.1);  // deaf for 1 s
    return game.layerAs<AlbumScreen>();
  }

  MenuGame game{withAlbum()};
};

TEST_F(AlbumScreenTest, PagesFollowTheStoryWithKeptPicturesAndEmptyPagesBetween) {
  keep(1, 200);
  keep(3, 90);
  AlbumScreen* album = open();
  ASSERT_NE(album, nullptr);
  struct Page {
    int level;
    bool finished;
    const char* picture;
    const char* name;
  };
  const Page pages[] = {
      {1, true, "album: album/level-01.png", "album label: The wedding card"},
      {2, false, "Level2.png", "album label: Mehandi on the hand"},
      {3, true, "album: album/level-03.png", "album label: Mehandi on the feet"},
      {4, false, "Level4.png", "album label: Making the haldi"},
  };
  for (const Page& p : pages) {
    SCOPED_TRACE(p.level);
    EXPECT_EQ(album->shownLevel(), p.level);
    EXPECT_EQ(album->isPageFinished(), p.finished);
    EXPECT_EQ(textureOf(album->picture()), p.picture);
    EXPECT_EQ(textureOf(album->nameLabel()), p.name);
    // An empty page shows the card dimmed, no mount, and a share that does not answer.
    EXPECT_EQ(album->picture()->getOpacity(), p.finished ? 255 : 90);
    EXPECT_EQ(album->mount() != nullptr, p.finished);
    EXPECT_EQ(album->shareButton()->getOpacity(), p.finished ? 255 : 150);
    const std::string number = "album label: Level " + std::to_string(p.level) + " of 18";
    EXPECT_EQ(textureOf(album->numberLabel()), p.finished ? number : number + " - not finished yet");
    tapOn(game, album->nextArrow());
    game.step(0.4);  // touches are held 0.3 s after a turn
  }

  // The kept picture keeps its proportions on the squeezed layer: 48 x 64 shows 420 x 560.
  album->showPage(1);
  EXPECT_FLOAT_EQ(album->picture()->getScaleX(), 420.0f / 48.0f);
  EXPECT_FLOAT_EQ(album->picture()->getScaleY() * album->getScaleY(), 420.0f / 48.0f);
}

TEST_F(AlbumScreenTest, ArrowsStopAtTheFirstAndTheLastPageAndATurnHoldsTouchesBriefly) {
  AlbumScreen* album = open();
  EXPECT_EQ(album->previousArrow()->getOpacity(), 150);
  tapOn(game, album->previousArrow());
  game.step(0.4);
  EXPECT_EQ(album->shownLevel(), 1);
  EXPECT_TRUE(game.effectsPlayed().empty());

  // Two touches within 0.3 s turn one page.
  tapOn(game, album->nextArrow());
  tapOn(game, album->nextArrow());
  EXPECT_EQ(album->shownLevel(), 2);
  for (int level = 3; level <= 18; ++level) {
    game.step(0.4);
    tapOn(game, album->nextArrow());
  }
  EXPECT_EQ(album->shownLevel(), 18);
  EXPECT_EQ(textureOf(album->nameLabel()), "album label: The wedding night");
  EXPECT_EQ(album->nextArrow()->getOpacity(), 150);
  game.step(0.4);
  tapOn(game, album->nextArrow());
  game.step(0.4);
  EXPECT_EQ(album->shownLevel(), 18);
  tapOn(game, album->previousArrow());
  EXPECT_EQ(album->shownLevel(), 17);
}

TEST_F(AlbumScreenTest, ATouchInTheFirstSecondIsNotTaken) {
  game.run(AlbumScreen::createScene());
  auto* album = game.layerAs<AlbumScreen>();
  game.step(0.5);
  tapOn(game, album->nextArrow());
  EXPECT_EQ(album->shownLevel(), 1);
  game.step(0.6);
  tapOn(game, album->nextArrow());
  EXPECT_EQ(album->shownLevel(), 2);
}

TEST_F(AlbumScreenTest, ShareHandsTheKeptFileToTheHostAndNotesWhereACopyWasSaved) {
  keep(1, 200);
  AlbumScreen* album = open();
  const size_t before = game.host().calls().size();
  tapOn(game, album->shareButton());
  EXPECT_EQ(callsSince(game, before), (std::vector<std::string>{"SharePicture"}));
  EXPECT_EQ(game.host().arguments().back(), album::picturePath(1));
  EXPECT_EQ(album->note(), nullptr);  // the host kept no copy here (a device's share sheet)

  const fs::path pictures = game.dataDir() / "Pictures";
  game.host().setPicturesFolder(pictures.string());
  game.step(0.6);
  tapOn(game, album->shareButton());
  ASSERT_NE(album->note(), nullptr);
  EXPECT_EQ(album->noteText(), "Saved to " + (pictures / "wedding-album-level-01.png").string());
  EXPECT_TRUE(fs::exists(pictures / "wedding-album-level-01.png"));
  game.step(0.6);
  tapOn(game, album->shareButton());
  EXPECT_EQ(album->noteText(), "Saved to " + (pictures / "wedding-album-level-01-2.png").string());
  game.step(3.6);
  EXPECT_EQ(album->note(), nullptr);

  // An empty page shares nothing.
  tapOn(game, album->nextArrow());
  game.step(0.6);
  const size_t calls = game.host().calls().size();
  tapOn(game, album->shareButton());
  EXPECT_EQ(game.host().calls().size(), calls);
}

TEST_F(AlbumScreenTest, AnUnreadablePictureGivesAnEmptyPageAndOneLine) {
  fs::create_directories(game.dataDir() / "album");
  std::ofstream(game.dataDir() / "album/level-02.png", std::ios::binary) << "not a picture at all";
  AlbumScreen* album = open();
  tapOn(game, album->nextArrow());
  EXPECT_FALSE(album->isPageFinished());
  EXPECT_EQ(textureOf(album->picture()), "Level2.png");
  game.step(0.4);
  tapOn(game, album->previousArrow());
  game.step(0.4);
  tapOn(game, album->nextArrow());
  EXPECT_EQ(game.countLogged("album: album/level-02.png skipped"), 1);
}

// The pages beside the one shown are decoded ahead: a turn shows the very picture the shelf
// already held, the same pixels the file gives, and paging through the whole album never holds
// more than the page and its two neighbours.
TEST_F(AlbumScreenTest, TheNeighboursArePicturesDecodedAheadAndNoMoreThanThreeAreHeld) {
  for (int level = 1; level <= album::kLevels; ++level)
    if (level != 5) keep(level, static_cast<uint8_t>(10 * level));  // 5 stays empty
  AlbumScreen* album = open();
  album->shelf().waitForWorker();
  EXPECT_EQ(album->shelf().heldLevels(), (std::vector<int>{1, 2}));

  for (int level = 2; level <= album::kLevels; ++level) {
    SCOPED_TRACE(level);
    album->shelf().waitForWorker();
    const std::vector<int> before = album->shelf().heldLevels();
    ASSERT_LE(before.size(), album::PageShelf::kHeld);
    ASSERT_TRUE(std::count(before.begin(), before.end(), level)) << "the next page was not made ahead";
    // What the shelf holds for the next page, before the turn.
    const album::Page ahead = album->shelf().page(level);
    tapOn(game, album->nextArrow());
    ASSERT_EQ(album->shownLevel(), level);
    ASSERT_EQ(ahead.labels.size(), 2u);
    EXPECT_EQ(album->numberLabel()->getTexture(), ahead.labels[0]);
    EXPECT_EQ(album->nameLabel()->getTexture(), ahead.labels[1]);
    if (level == 5) {
      EXPECT_EQ(ahead.picture, nullptr);
      EXPECT_FALSE(album->isPageFinished());
      EXPECT_EQ(textureOf(album->numberLabel()), "album label: Level 5 of 18 - not finished yet");
    } else {
      ASSERT_NE(ahead.picture, nullptr);
      EXPECT_EQ(album->picture()->getTexture(), ahead.picture) << "the turn decoded the picture again";
      std::optional<engine::Image> file = engine::loadImageFile(album::picturePath(level));
      ASSERT_TRUE(file);
      EXPECT_EQ(album->picture()->getTexture()->image().pixels, file->pixels);
    }
    for (int held : album->shelf().heldLevels()) EXPECT_LE(std::abs(held - level), 1) << held;
    game.step(0.4);
  }
  // Back to the first page in one jump: the neighbours of page 1 only.
  album->showPage(1);
  album->shelf().waitForWorker();
  EXPECT_EQ(album->shelf().heldLevels(), (std::vector<int>{1, 2}));
}

// The shelf on its own: a page asked for while the worker decodes it, or before it started, is
// the file's picture all the same; an unreadable neighbour is logged once, as the page is; a
// shelf destroyed with work queued and running stops cleanly (the sanitizers watch this).
TEST_F(AlbumScreenTest, TheShelfGivesTheFilesPicturesWhateverTheWorkerIsDoingAndStopsCleanly) {
  for (int level = 1; level <= 6; ++level) keep(level, static_cast<uint8_t>(30 * level));
  std::ofstream(album::picturePath(7), std::ios::binary | std::ios::trunc) << "not a picture at all";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    album::PageShelf shelf;
    shelf.centreOn(3);  // 4 and 2 go to the worker
    engine::TexturePtr four = shelf.page(4).picture;  // waiting, running or done: the same pixels
    engine::TexturePtr two = shelf.page(2).picture;
    ASSERT_NE(four, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(four->image().pixels, engine::loadImageFile(album::picturePath(4))->pixels);
    EXPECT_EQ(two->image().pixels, engine::loadImageFile(album::picturePath(2))->pixels);
    shelf.centreOn(6);  // 7 unreadable, 5 to decode; the shelf goes with work in hand
    if (round == 0) {
      shelf.waitForWorker();
      EXPECT_EQ(shelf.page(7).picture, nullptr);
      EXPECT_EQ(shelf.heldLevels(), (std::vector<int>{5, 7}));
    }
  }
  game.frames(2);  // tasks the workers posted find their shelves gone
  EXPECT_EQ(game.countLogged("album: album/level-07.png skipped"), 1);
}

struct LeaveCase {
  const char* name;
  bool byBackKey;
};

class AlbumLeaves : public AlbumScreenTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(AlbumLeaves, OnceToTheMainScreen) {
  AlbumScreen* album = open();
  if (GetParam().byBackKey) {
    game.back();
    game.back();
  } else {
    tapOn(game, album->closeButton());
    tapOn(game, album->closeButton());
  }
  EXPECT_TRUE(album->isLeaving());
  // One click at most (the back key makes none), one fade.
  EXPECT_LE(game.effectsPlayed().size(), 1u);
  game.step(0.6);
  EXPECT_EQ(game.sceneClass(), "MainScreen");
}

INSTANTIATE_TEST_SUITE_P(Ways, AlbumLeaves,
                         testing::Values(LeaveCase{"Close", false}, LeaveCase{"BackKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlbumFromTheMainScreen, TheAlbumButtonOpensItOnceAfterItsPulse) {
  MenuGame game(withAlbum());
  game.run(MainScreen::createScene());
  auto* main = game.layerAs<MainScreen>();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->albumButton(), nullptr);
  EXPECT_EQ(main->albumButton()->getTexture()->name(), "album.png");
  game.step(2.1);
  tapOn(game, main->albumButton());
  tapOn(game, main->albumButton());  // the gate is off
  EXPECT_EQ(game.effectsPlayed().size(), 1u);
  game.step(0.3);
  EXPECT_EQ(game.sceneClass(), "MainScreen");
  game.step(0.5);
  EXPECT_EQ(game.sceneClass(), "AlbumScreen");
  game.step(1.2);
  EXPECT_EQ(game.layerAs<AlbumScreen>()->shownLevel(), 1);
}

}  // namespace
