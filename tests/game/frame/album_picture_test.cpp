// The album picture a level keeps when it is done: the frame's scene drawn without its chrome and
// particles after the frame that shows the level done, written as album/level-NN.png; which
// scenes of the frame table keep one; a picture that cannot be read is skipped once and replaced
// by the next completion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/assets/image_codec.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/album.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "levels/frame/level_frame.h"
#include "levels/frame/level_frame_table.h"
#include "screens/level_table.h"
#include "tests/game/support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using game_test::GameHarness;
using game_test::HarnessOptions;

// A level done when the test says so: the next button comes in and the phase burst falls, as
// the levels do it.
class DoneOnCue : public LevelFrame {
 public:
  explicit DoneOnCue(const LevelFrameRow& row) : LevelFrame(row) {}
  static std::unique_ptr<engine::Scene> createScene(const LevelFrameRow& row) {
    return engine::Scene::createWith(engine::createNode<DoneOnCue>(row));
  }
  std::string className() const override { return "DoneOnCue"; }
  using LevelFrame::handOver;

  void finish() {
    setParticle(this, {}, true);
    setParticle(this, {200, 300}, false);
    nextButton_->setScale(1.0f);
  }

 protected:
  bool createLevel() override {
    createBackground("ABB_Bg.jpg");
    createSprite(this, "MS_Character1.png", {384, 500}, 3, 1.0f, 1.0f);
    return true;
  }
};

const LevelFrameRow kLevel3Row{.className = "DoneOnCue",
                               .firstLevel = 3,
                               .lastLevel = 3,
                               .setsWhichLevel = 3,
                               .next = {{.toLevelSelection = true}}};
// The first of a level's two scenes: its next button leads on within level 6.
const LevelFrameRow kFirstOfTwoRow{.className = "DoneOnCue",
                                   .firstLevel = 6,
                                   .lastLevel = 6,
                                   .setsWhichLevel = 6,
                                   .next = {{.destination = &kLevel3Row, .destinationLevel = 6}}};
const LevelFrameRow kEndOfGameRow{.className = "DoneOnCue",
                                  .firstLevel = 18,
                                  .lastLevel = 18,
                                  .setsWhichLevel = 18,
                                  .nextKind = NextKind::EndOfGame,
                                  .next = {{.toLevelSelection = true}},
                                  .nextParked = true};

HarnessOptions portraitWithAlbum() {
  HarnessOptions options;
  options.frame = {768, 1024};
  options.keepsAlbum = true;
  return options;
}

void collectParticles(engine::Node& node, std::vector<engine::Node*>& found) {
  for (const auto& child : node.getChildren()) {
    if (dynamic_cast<engine::ParticleSystem*>(child.get())) found.push_back(child.get());
    collectParticles(*child, found);
  }
}

size_t differingPixels(const engine::Image& a, const engine::Image& b) {
  if (a.width != b.width || a.height != b.height) return SIZE_MAX;
  size_t n = 0;
  for (size_t i = 0; i < a.pixels.size(); i += 4)
    n += !std::equal(a.pixels.begin() + i, a.pixels.begin() + i + 4, b.pixels.begin() + i);
  return n;
}

TEST(AlbumPicture, IsTheSceneAsShownWithoutTheChromeAndTheParticlesAndTheFrameKeepsThem) {
  GameHarness game(portraitWithAlbum());
  game.run(DoneOnCue::createScene(kLevel3Row));
  game.step(1.0);
  auto* level = game.layerAs<DoneOnCue>();
  ASSERT_NE(level, nullptr);
  level->finish();
  game.frames(1);  // the frame that shows it done; the picture is drawn after it
  ASSERT_TRUE(level->hasKeptAlbumPicture());
  const engine::Image shown = game.director().getFrame();
  album::waitForPictures();
  ASSERT_TRUE(album::hasPicture(3));
  std::optional<engine::Image> kept = engine::loadImageFile(album::picturePath(3));
  ASSERT_TRUE(kept);

  // The same state drawn with the menu and next buttons and every particle system hidden.
  std::vector<engine::Node*> hidden{level->menuButton(), level->nextButton()};
  collectParticles(*game.director().getRunningScene(), hidden);
  ASSERT_GE(hidden.size(), 4u) << "both bursts should be running";
  for (engine::Node* node : hidden) node->setVisible(false);
  game.director().drawScene();
  EXPECT_EQ(differingPixels(*kept, game.director().getFrame()), 0u);
  for (engine::Node* node : hidden) node->setVisible(true);

  // The frame the player saw still had them: the next button's box differs, and they are
  // visible again after the capture.
  EXPECT_GT(differingPixels(*kept, shown), 500u);
  for (engine::Node* node : hidden) EXPECT_TRUE(node->isVisible());

  // One picture per visit: the level stays done, nothing more is written.
  const auto written = fs::last_write_time(album::picturePath(3));
  game.step(0.5);
  album::waitForPictures();
  EXPECT_EQ(fs::last_write_time(album::picturePath(3)), written);
  EXPECT_EQ(std::distance(fs::directory_iterator(game.dataDir() / "album"), fs::directory_iterator()), 1);
}

// The frame learns that the level is done from the next button itself, without looking every
// frame: however the button comes into use (a setter between frames, an action, a timer of a
// node made after the level, which runs after the frame's own watch), the picture is taken in the
// same frame a watch looking every frame would take it, and not before.
TEST(AlbumPicture, IsTakenOnTheFrameTheNextButtonComesIntoUseHoweverItComes) {
  static const LevelFrameRow hiddenByOpacity{.className = "DoneOnCue",
                                             .firstLevel = 3,
                                             .lastLevel = 3,
                                             .setsWhichLevel = 3,
                                             .next = {{.toLevelSelection = true}},
                                             .nextHiddenByOpacity = true};
  struct Case {
    const char* how;
    const LevelFrameRow* row;
    std::function<void(DoneOnCue&)> reveal;
    int framesUntilKept;
  };
  const Case cases[] = {
      {"scale set by a touch", &kLevel3Row, [](DoneOnCue& l) { l.nextButton()->setScale(1.0f); }, 1},
      {"a scale action", &kLevel3Row,
       [](DoneOnCue& l) { l.nextButton()->runAction(engine::ScaleTo::create(0.5f, 1.0f)); }, 1},
      {"a fade in, full only at its end", &hiddenByOpacity,
       [](DoneOnCue& l) { l.nextButton()->runAction(engine::FadeIn::create(0.5f)); }, 30},
      {"a delayed call on the level", &kLevel3Row,
       [](DoneOnCue& l) {
         l.runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                              engine::CallFunc::create([&l] { l.nextButton()->setScale(1.0f); })));
       },
       15},
      {"a timer of a node added later", &hiddenByOpacity,
       [](DoneOnCue& l) {
         engine::Node* late = l.addChild(engine::Node::create());
         late->scheduleOnce([&l](float) { l.nextButton()->setOpacity(255); }, 0.0f, "reveal");
       },
       2},
      {"shown again after being hidden", &kLevel3Row,
       [](DoneOnCue& l) {
         l.nextButton()->setVisible(false);
         l.nextButton()->setScale(1.0f);
         l.nextButton()->runAction(engine::Sequence::create(
             engine::DelayTime::create(0.1f), engine::CallFunc::create([&l] { l.nextButton()->setVisible(true); })));
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameHarness game(portraitWithAlbum());
    game.run(DoneOnCue::createScene(*c.row));
    game.step(2.5);  // past the deaf start
    auto* level = game.layerAs<DoneOnCue>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(game.director().secondsUntilWork(), std::numeric_limits<double>::infinity())
        << "a level waiting to be done has nothing to do by itself";
    c.reveal(*level);
    int frames = 0;
    while (!level->hasKeptAlbumPicture() && frames < 120) {
      game.frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilKept);
    album::waitForPictures();
    EXPECT_TRUE(album::hasPicture(3));
  }
}

TEST(AlbumPicture, OnlyTheLastSceneOfALevelKeepsOneAndTheEndOfTheGameKeepsItsOwnAsItHandsOver) {
  GameHarness game(portraitWithAlbum());
  game.run(DoneOnCue::createScene(kFirstOfTwoRow));
  game.step(1.0);
  game.layerAs<DoneOnCue>()->finish();
  game.step(0.5);
  album::waitForPictures();
  EXPECT_FALSE(game.layerAs<DoneOnCue>()->hasKeptAlbumPicture());
  EXPECT_FALSE(fs::exists(game.dataDir() / "album"));

  game.director().replaceScene(DoneOnCue::createScene(kEndOfGameRow));
  game.step(1.0);
  auto* last = game.layerAs<DoneOnCue>();
  last->nextButton()->setScale(1.0f);  // parked: out of use, so no picture yet
  game.step(0.5);
  EXPECT_FALSE(last->hasKeptAlbumPicture());
  last->handOver(0.0, 1.0f);
  game.frames(1);
  album::waitForPictures();
  EXPECT_TRUE(album::hasPicture(18));
}

TEST(AlbumPicture, TheFrameTableKeepsOnePicturePerLevelFromItsLastScene) {
  GameHarness game(portraitWithAlbum());
  game.director().setRenderer(nullptr);  // the tree is enough
  game.run(DoneOnCue::createScene(kLevel3Row));
  // The scenes of a play-through that keep their level's picture.
  struct Case {
    const char* className;
    int level;
    bool ends;
  };
  const Case cases[] = {
      {"CardView", 1, true},          {"HandMehandi", 2, true},       {"LegMehandi", 3, true},
      {"HaldiMaking", 4, false},      {"Haldi", 4, true},             {"HaldiMaking", 5, false},
      {"GirlHaldi", 5, true},         {"MenSpa", 6, true},            {"SpaView", 7, true},
      {"AiBudoBhatPart1", 8, false},  {"AiBudoBhatPart2", 8, false},  {"AiBudoBhatPart3", 8, true},
      {"NandiMukhBoy", 9, true},      {"NandiMukhBoy", 10, true},     {"MenDressup", 11, true},
      {"MakeupView", 12, true},       {"DressupView", 13, true},      {"BorBhran", 14, true},
      {"BaratSwagat", 15, true},      {"SubhoDrishtiPart1", 16, false}, {"SubhoDrishtiPart2", 16, true},
      {"Wedding", 17, true},          {"Suhagrat", 18, true},
  };
  int keeping = 0;
  for (const Case& c : cases) {
    whichLevel = c.level;
    NandiMukhBoyOrGirl = c.level == 9 ? 2 : 1;
    const LevelFrameRow* row = findFrameRow(c.className);
    ASSERT_NE(row, nullptr) << c.className;
    game.director().replaceScene(row->makeScene());
    game.frames(1);
    auto* level = game.layerAs<LevelFrame>();
    ASSERT_NE(level, nullptr) << c.className;
    EXPECT_EQ(level->endsItsLevel(), c.ends) << c.className << " at level " << c.level;
    keeping += level->endsItsLevel();
  }
  EXPECT_EQ(keeping, album::kLevels);
}

TEST(AlbumPicture, AnUnreadablePictureIsSkippedWithOneLineAndTheNextCompletionReplacesIt) {
  GameHarness game(portraitWithAlbum());
  fs::create_directories(game.dataDir() / "album");
  // Cut short, as a file copied off a full disk would be.
  std::ofstream(game.dataDir() / "album/level-03.png", std::ios::binary) << "\x89PNG\r\n\x1a\n broken";
  EXPECT_TRUE(album::hasPicture(3));
  EXPECT_FALSE(album::loadPicture(3));
  EXPECT_FALSE(album::loadPicture(3));
  EXPECT_EQ(game.countLogged("album: album/level-03.png skipped"), 1);

  game.run(DoneOnCue::createScene(kLevel3Row));
  game.step(1.0);
  game.layerAs<DoneOnCue>()->finish();
  game.step(0.2);
  album::waitForPictures();
  std::optional<engine::Image> replaced = album::loadPicture(3);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->width, 768);
  EXPECT_EQ(replaced->height, 1024);

  // A picture that goes bad again is reported again.
  std::ofstream(game.dataDir() / "album/level-03.png", std::ios::binary | std::ios::trunc) << "";
  EXPECT_FALSE(album::loadPicture(3));
  EXPECT_EQ(game.countLogged("album: album/level-03.png skipped"), 2);
}

TEST(AlbumPicture, NothingIsKeptWithoutADataFolderAndTemporariesOfAKilledWriteAreCleared) {
  GameHarness game;  // no album folder
  game.run(DoneOnCue::createScene(kLevel3Row));
  game.step(1.0);
  game.layerAs<DoneOnCue>()->finish();
  game.step(0.2);
  album::waitForPictures();
  EXPECT_FALSE(fs::exists(game.dataDir() / "album"));

  fs::create_directories(game.dataDir() / "album");
  std::ofstream(game.dataDir() / "album/level-05.png.tmp") << "half";
  std::ofstream(game.dataDir() / "album/level-05.png") << "kept";
  std::ofstream(game.dataDir() / "album/notes.txt") << "the player's";
  album::setDataFolder(game.dataDir().string());
  EXPECT_FALSE(fs::exists(game.dataDir() / "album/level-05.png.tmp"));
  EXPECT_TRUE(fs::exists(game.dataDir() / "album/level-05.png"));
  EXPECT_TRUE(fs::exists(game.dataDir() / "album/notes.txt"));
  EXPECT_EQ(album::pictureName(7), "album/level-07.png");
  EXPECT_EQ(album::pictureName(18), "album/level-18.png");
  EXPECT_EQ(album::pictureName(0), "");
  EXPECT_EQ(album::pictureName(19), "");
}

}  // namespace
