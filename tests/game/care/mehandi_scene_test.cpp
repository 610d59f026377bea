// The two mehandi levels played headless by injected touches: each step's tool dimmed and deaf
// until the step before is done, the thresholds of the painted steps, the design and nail locks,
// a design chosen again, and what a touch end does to the rub throttle in each level.
//
// Each tool is driven over the level's own 57 points (the replays sweep like a player instead).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/game_state.h"
#include "levels/care/hand_mehandi.h"
#include "levels/care/leg_mehandi.h"
#include "levels/kit/rewarded_lock.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"
#include "tests/game/support/on_screen.h"
#include "ui/picture_names.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using Tool = MehandiScene::Tool;

struct Level {
  const char* name;
  std::function<std::unique_ptr<engine::Scene>()> createScene;
  int level;
  int threshold;
  float brushScale;
  int designLock2, designLock4, nailLock2, nailLock4;
  bool touchEndStopsThrottle;
};
const Level kLevels[] = {
    {"HandMehandi", &HandMehandi::createScene, 2, 54, 1.0f, 1, 2, 3, 4, true},
    {"LegMehandi", &LegMehandi::createScene, 3, 57, 0.8f, 5, 6, 7, 8, false},
};

const Vec2 kConeTip{-90, 40};

class MehandiTest : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override {
    engine::seedRandom(2);
    if (!std::getenv("BW_TEST_SHOTS")) game.director().setRenderer(nullptr);
    whichLevel = 0;
    game.run(GetParam().createScene());
    scene = game.layerAs<MehandiScene>();
    ASSERT_NE(scene, nullptr);
    game.step(0.3);  // listeners after 0.2 s
  }

  const std::vector<Vec2>& points() const {
    static std::vector<Vec2> hand, leg;
    auto& list = GetParam().level == 2 ? hand : leg;
    if (list.empty()) list.assign(scene->table().points.begin(), scene->table().points.end());
    return list;
  }
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onPanel(const engine::Node* sprite) const {
    return sprite->getParent()->convertToWorldSpace(sprite->getPosition());
  }
  void tapTool(int tool) { game.tap(onPanel(scene->panelTool(tool))); }
  // Down on the tool, one move per point with the tool's `offset` from the finger, up.
  void rub(int tool, Vec2 offset, int movesPerPoint = 1) {
    game.down(onPanel(scene->panelTool(tool)));
    for (const Vec2 p : points())
      for (int k = 0; k < movesPerPoint; ++k) game.move(screen(p - offset + Vec2{k % 2 ? 1.0f : 0.0f, 0}));
    game.up(screen(points().back() - offset));
    game.step(0.6);
  }
  // A painting stroke that ends with the brush on point p: a jump, then a move of 2 units.
  void paintAt(Vec2 p, Vec2 tip) {
    game.move(screen(p - tip + Vec2{2, 0}));
    game.move(screen(p - tip));
  }
  bool usable(int tool) const {
    const engine::Sprite* s = scene->panelTool(tool);
    return s->getOpacity() == 255 && s->getScale() == 1.0f && s->getNumberOfRunningActions() == 0;
  }

  void soap() { rub(Tool::kSoap, {0, 100}); }
  void rinse() { rub(Tool::kShower1, {0, 100}, 14); }
  void dry(int towel) { rub(towel, {0, 70}); }
  void mask() {
    game.down(onPanel(scene->panelTool(Tool::kMask)));
    const engine::Size bottle = scene->dragTool(Tool::kMask)->getContentSize();
    const Vec2 tip{25 - bottle.width / 2, bottle.height / 2 + 50};
    for (const Vec2 p : points()) paintAt(p, tip);
    game.up(screen(points().back()));
    game.step(1.1);
  }
  void washMask() {
    // The shower's 50 x 50 square lies 100 left of and 75 above the finger.
    game.down(onPanel(scene->panelTool(Tool::kShower2)));
    for (const Vec2 p : points()) game.move(screen(p + Vec2{100, -75}));
    game.up(screen(points().back()));
    game.step(0.6);
  }
  void chooseDesign(int n) {
    const int page = (n - 1) / 2;
    while (scene->page() < page) {
      game.tap(onPanel(scene->pageForward()));
      game.step(0.5);
    }
    game.tap(onPanel(scene->thumbnail(n)));
    game.step(0.5);
  }
  // Down on the cone at its rest, a stroke over `count` of the points (all by default).
  void paintDesign(size_t count = MehandiScene::kPointCount) {
    game.down(screen(scene->restPoint(Tool::kCone)));
    for (size_t i = 0; i < count; ++i) paintAt(points()[i], kConeTip);
  }

  GameHarness game{{.frame = {768, 1024}}};
  MehandiScene* scene = nullptr;
};

TEST_P(MehandiTest, CreationLaysOutTheFirstStep) {
  const Level& level = GetParam();
  EXPECT_EQ(scene->className(), level.name);
  EXPECT_EQ(whichLevel, level.level);
  EXPECT_EQ(scene->getScaleY(), 0.8f);
  EXPECT_EQ(scene->surface().paintLayer()->getLocalZOrder(), 7);
  EXPECT_EQ(scene->surface().brush()->getScale(), level.brushScale);
  EXPECT_EQ(scene->surface().markers().size(), 57u);
  EXPECT_EQ(scene->drops().size(), 57u);
  EXPECT_EQ(scene->bubbles().size(), 57u);
  EXPECT_EQ(scene->nextButton()->getOpacity(), 0);
  // The soap only: the first towel and shower wait dimmed, the rest are not offered.
  EXPECT_TRUE(usable(Tool::kSoap));
  for (int tool : {Tool::kTowel1, Tool::kShower1}) EXPECT_EQ(scene->panelTool(tool)->getOpacity(), 150);
  for (int tool : {Tool::kCone, Tool::kTowel2, Tool::kShower2, Tool::kMask})
    EXPECT_EQ(scene->panelTool(tool)->getScale(), 0.0f) << tool;
  EXPECT_EQ(scene->nailArtTool()->getScale(), 0.0f);
  // Designs 2 and 4 wear their locks on a fresh install, the others none.
  for (int n = 1; n <= MehandiScene::kDesignCount; ++n)
    EXPECT_EQ(lockMarkOf(scene->thumbnail(n))->getOpacity(), n == 2 || n == 4 ? 255 : 0) << n;
  EXPECT_EQ(scene->designPanel()->getPosition(), (Vec2{0, -1000}));
}

TEST_P(MehandiTest, EachStepsToolIsDimmedAndDeafUntilTheStepBeforeIsDone) {
  const Level& level = GetParam();
  // The towel before the soap: nothing happens.
  tapTool(Tool::kTowel1);
  EXPECT_EQ(scene->activeTool(), Tool::kNoTool);
  rub(Tool::kShower1, {0, 100});
  EXPECT_EQ(scene->bubbleCount(), 0);

  soap();
  for (const engine::Sprite* bubble : scene->bubbles()) EXPECT_EQ(bubble->getOpacity(), 255);
  EXPECT_EQ(scene->panelTool(Tool::kSoap)->getOpacity(), 150);
  EXPECT_TRUE(usable(Tool::kShower1));
  EXPECT_FALSE(usable(Tool::kTowel1));

  rinse();
  EXPECT_EQ(scene->bubbleCount(), 57);
  EXPECT_TRUE(game.logged("bubble 57"));
  EXPECT_EQ(scene->dust()->getOpacity(), 0);
  for (const engine::Sprite* drop : scene->drops()) EXPECT_EQ(drop->getOpacity(), 255);
  EXPECT_TRUE(usable(Tool::kTowel1));

  dry(Tool::kTowel1);
  game.step(0.5);
  // Towel, shower and bottle offered; only the bottle usable.
  EXPECT_TRUE(usable(Tool::kMask));
  EXPECT_EQ(scene->panelTool(Tool::kTowel2)->getOpacity(), 150);
  EXPECT_EQ(scene->panelTool(Tool::kShower2)->getOpacity(), 150);
  for (int tool : {Tool::kSoap, Tool::kTowel1, Tool::kShower1, Tool::kCone})
    EXPECT_EQ(scene->panelTool(tool)->getScale(), 0.0f) << tool;
  rub(Tool::kShower2, {0, 100});
  EXPECT_EQ(scene->mask()->getOpacity(), 0) << "the dimmed shower washes nothing";

  // The mask: painted, then the layer is cleared so the whole mask shows.
  mask();
  EXPECT_GE(scene->markerCount(), level.threshold);
  EXPECT_TRUE(game.logged("conecount" + std::to_string(level.threshold)));
  EXPECT_FALSE(game.logged("conecount" + std::to_string(level.threshold + 2)))
      << "no painting after the step";
  EXPECT_EQ(scene->mask()->getOpacity(), 255);
  EXPECT_EQ(scene->panelTool(Tool::kMask)->getOpacity(), 150);
  const engine::Image& paint = scene->surface().paintLayer()->image();
  EXPECT_TRUE(std::all_of(paint.pixels.begin(), paint.pixels.end(), [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(usable(Tool::kShower2));

  washMask();
  EXPECT_EQ(scene->mask()->getOpacity(), 0);
  EXPECT_TRUE(usable(Tool::kTowel2));
  dry(Tool::kTowel2);
  game.step(0.3);
  EXPECT_TRUE(usable(Tool::kCone));
  EXPECT_EQ(scene->panelTool(Tool::kTowel2)->getOpacity(), 150);
  EXPECT_EQ(scene->nailArtTool()->getScale(), 0.0f) << "no stain yet: back to the cone";

  // The design: the cone opens the design panel; design 3 is painted.
  tapTool(Tool::kCone);
  game.step(0.8);
  EXPECT_EQ(scene->designPanel()->getPosition(), (Vec2{0, 0}));
  EXPECT_EQ(scene->dragTool(Tool::kCone)->getPosition(), scene->restPoint(Tool::kCone));
  // Page 0: designs 1 and 2 grown to 1.1, the others at 0; page back dimmed.
  for (int n = 1; n <= MehandiScene::kDesignCount; ++n)
    EXPECT_EQ(scene->thumbnail(n)->getScale(), n <= 2 ? 1.1f : 0.0f) << n;
  EXPECT_EQ(scene->pageBack()->getOpacity(), 150);
  chooseDesign(3);
  EXPECT_EQ(scene->chosenDesign(), 3);
  EXPECT_EQ(scene->revealedDesign()->getTexture()->name(),
            std::string(level.level == 2 ? "HM_Mehandi3.png" : "LM_mehandi3.png"));
  paintDesign();
  game.up(screen(points().back()));
  game.step(1.1);
  EXPECT_EQ(scene->appliedDesign()->getOpacity(), 255);
  EXPECT_EQ(scene->designPanel()->getPosition(), (Vec2{0, -1000}));
  EXPECT_TRUE(usable(Tool::kShower2));

  // The paste washed off under the shower leaves the stain.
  game.down(onPanel(scene->panelTool(Tool::kShower2)));
  for (int i = 0; i < 130; ++i)
    game.move(screen(scene->table().designPlace + Vec2{i % 2 ? 5.0f : -5.0f, -100}));
  game.up(screen(scene->table().designPlace));
  game.step(0.6);
  EXPECT_EQ(scene->appliedDesign()->getOpacity(), 0);
  EXPECT_EQ(scene->redStain()->getOpacity(), 255);
  dry(Tool::kTowel2);
  EXPECT_TRUE(game.logged("nailarttool"));
  EXPECT_EQ(scene->nailArtTool()->getScale(), 1.0f);
  for (int tool = 1; tool <= MehandiScene::kToolCount; ++tool)
    EXPECT_EQ(scene->panelTool(tool)->getScale(), 0.0f);

  // Nail art: the first design reveals the next button.
  game.tap(onPanel(scene->nailArtTool()));
  game.step(0.8);
  EXPECT_EQ(scene->panelMode(), MehandiScene::kNailMode);
  game.tap(onPanel(scene->thumbnail(1)));
  EXPECT_TRUE(scene->levelDone());
  EXPECT_EQ(scene->nextButton()->getOpacity(), 255);
  EXPECT_EQ(scene->nails()->getTexture()->name(),
            std::string(level.level == 2 ? "HM_Nail1.png" : "LM_Nail1.png"));
}

// Reaches the painting of a design quickly: the earlier steps' tools offered as after them.
class MehandiPaintTest : public MehandiTest {
 protected:
  void SetUp() override {
    MehandiTest::SetUp();
    soap();
    rinse();
    dry(Tool::kTowel1);
    mask();
    washMask();
    dry(Tool::kTowel2);
    game.step(0.3);
    tapTool(Tool::kCone);
    game.step(0.8);
  }
};

TEST_P(MehandiPaintTest, TheDesignIsFinishedAtTheLevelsThresholdAndNotOneMarkerBefore) {
  const int threshold = GetParam().threshold;
  chooseDesign(1);
  game.down(screen(scene->restPoint(Tool::kCone)));
  ASSERT_TRUE(scene->painting());
  bool sawOneShort = false;
  for (const Vec2 p : points()) {
    paintAt(p, kConeTip);
    const int count = scene->markerCount();
    if (count == threshold - 1) sawOneShort = true;
    EXPECT_EQ(scene->appliedDesign()->getOpacity() == 255, count >= threshold) << count;
    if (count >= threshold) break;
  }
  EXPECT_TRUE(sawOneShort);
  EXPECT_GE(scene->markerCount(), threshold);
  EXPECT_FALSE(scene->touchListener()->isEnabled()) << "touches held for 1 s";
  game.step(1.05);
  EXPECT_TRUE(scene->touchListener()->isEnabled());
}

TEST_P(MehandiPaintTest, ALockedDesignIsUnlockedInTheTouchThatPicksItAndAnotherDesignStartsAfresh) {
  const Level& level = GetParam();
  chooseDesign(2);
  EXPECT_EQ(scene->chosenDesign(), 2);
  EXPECT_TRUE(getSavedBool(("VideoLock_" + std::to_string(level.designLock2)).c_str()));
  EXPECT_FALSE(getSavedBool(("VideoLock_" + std::to_string(level.designLock4)).c_str()));
  EXPECT_EQ(lockMarkOf(scene->thumbnail(2))->getOpacity(), 0);
  EXPECT_EQ(lockMarkOf(scene->thumbnail(4))->getOpacity(), 255);
  EXPECT_EQ(std::count(game.host().calls().begin(), game.host().calls().end(), "ShowRewardedVideo"), 1);

  paintDesign(20);
  game.up(screen(points()[19]));
  const int painted = scene->markerCount();
  ASSERT_GT(painted, 10);
  ASSERT_LT(painted, GetParam().threshold);
  const std::vector<uint8_t> holes = scene->surface().paintLayer()->image().pixels;

  // Page to design 5 (pages 1 and 2) and take it: the count, the markers and the cover start again.
  chooseDesign(5);
  EXPECT_EQ(scene->markerCount(), 0);
  for (const engine::Sprite* marker : scene->surface().markers()) EXPECT_EQ(marker->getOpacity(), 0);
  const std::vector<uint8_t> fresh = scene->surface().paintLayer()->image().pixels;
  EXPECT_NE(fresh, holes);
  size_t transparent = 0;
  for (size_t i = 3; i < fresh.size(); i += 4) transparent += fresh[i] == 0;
  EXPECT_EQ(transparent, 0u) << "the cover is whole again";
  EXPECT_EQ(std::count(game.host().calls().begin(), game.host().calls().end(), "ShowRewardedVideo"), 1);

  // Closing the panel puts the cone out of reach and the choice back to none.
  game.tap(onPanel(scene->closeButton()));
  game.step(0.6);
  EXPECT_EQ(scene->chosenDesign(), 0);
  EXPECT_EQ(scene->dragTool(Tool::kCone)->getPosition(), (scene->restPoint(Tool::kCone) + Vec2{0, 1000}));
  EXPECT_EQ(scene->toolPanel()->getPosition(), (Vec2{0, 0}));
}

// From the touch on Close the cone is out of reach, though it still flies away for 0.2 s: a touch
// the next frame takes nothing and paints nothing, until a design is picked again.
TEST_P(MehandiPaintTest, TheConeIsOutOfReachFromTheTouchOnCloseUntilADesignIsPicked) {
  const Level& level = GetParam();
  chooseDesign(3);
  game.tap(onPanel(scene->closeButton()));  // down, a frame, up
  ASSERT_EQ(scene->chosenDesign(), 0);
  ASSERT_GT(scene->dragTool(Tool::kCone)->getNumberOfRunningActions(), 0u) << "still on its way up";
  const Vec2 cone = scene->dragTool(Tool::kCone)->getPosition();
  game.down(screen(cone));
  EXPECT_FALSE(scene->painting());
  EXPECT_NE(scene->activeTool(), Tool::kCone);
  for (const Vec2 p : points()) paintAt(p, kConeTip);
  game.up(screen(points().back()));
  game.step(1.2);
  EXPECT_EQ(scene->markerCount(), 0);
  EXPECT_EQ(scene->appliedDesign()->getOpacity(), 0);
  EXPECT_EQ(scene->panelTool(Tool::kShower2)->getOpacity(), 150) << "the wash is not offered";
  const std::string designZero = std::string(level.level == 2 ? "HM_Mehandi0.png" : "LM_mehandi0.png");
  EXPECT_FALSE(game.logged(designZero));
  EXPECT_EQ(scene->dragTool(Tool::kCone)->getPosition(), (scene->restPoint(Tool::kCone) + Vec2{0, 1000}));

  // The cone again, a design: it comes down and paints that design to the end.
  tapTool(Tool::kCone);
  game.step(0.8);
  chooseDesign(1);
  paintDesign();
  game.up(screen(points().back()));
  EXPECT_GE(scene->markerCount(), level.threshold);
  EXPECT_EQ(scene->appliedDesign()->getOpacity(), 255);
  game.step(1.2);
  EXPECT_EQ(scene->panelTool(Tool::kShower2)->getOpacity(), 255);
}

// On the tall screen the design thumbnails and the page buttons stand on the bottom board, below
// its top edge, on every page; the close button sits on the board's rim (its lower part on the
// board), not floating above it.
TEST_P(MehandiPaintTest, TheDesignPanelStandsOnTheBottomBoard) {
  const engine::Rect board = game_test::screenBox(*scene->bottomPanel());
  auto onBoard = [&](const engine::Sprite* sprite) {
    const engine::Rect box = game_test::screenBox(*sprite);
    if (box.maxY() <= board.maxY() && box.minY() >= board.minY()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "from y " << box.minY() << " to " << box.maxY() << ", the board to "
                                       << board.maxY();
  };
  const engine::Rect close = game_test::screenBox(*scene->closeButton());
  EXPECT_LT(close.minY(), board.maxY()) << "the close button floats above the board";
  EXPECT_GT(close.maxY(), board.maxY());
  for (int page = 0; page < MehandiScene::kPageCount; ++page) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(onBoard(scene->pageForward()));
    EXPECT_TRUE(onBoard(scene->pageBack()));
    for (int n = 2 * page + 1; n <= 2 * page + 2; ++n) EXPECT_TRUE(onBoard(scene->thumbnail(n))) << n;
    game.tap(onPanel(scene->pageForward()));
    game.step(0.5);
  }
}

// The looks the design panel puts on the limb are large: the cache holds those of the page shown
// and those the limb shows, and no others.
TEST_P(MehandiPaintTest, TheCacheHoldsTheShownPagesLooksAndWhatTheLimbShows) {
  const MehandiTable& table = scene->table();
  auto held = [&](const char* format, int n) {
    const std::vector<std::string> names = game.director().getTextureCache().names();
    return std::count(names.begin(), names.end(), pictureFromPattern(format, n)) == 1;
  };
  auto expectHeld = [&](std::vector<int> designs, std::vector<int> nails) {
    for (int n = 1; n <= MehandiScene::kDesignCount; ++n) {
      const bool design = std::count(designs.begin(), designs.end(), n) != 0;
      EXPECT_EQ(held(table.designFormat, n), design) << "design " << n;
      EXPECT_EQ(held(table.stainFormat, n), design) << "stain " << n;
      EXPECT_EQ(held(table.nailFormat, n), std::count(nails.begin(), nails.end(), n) != 0) << "nails " << n;
    }
  };
  {
    SCOPED_TRACE("the first page, design 1 on the limb");
    expectHeld({1, 2}, {});
  }
  chooseDesign(3);
  {
    SCOPED_TRACE("the second page, design 3 chosen");
    expectHeld({3, 4}, {});
  }
  game.tap(onPanel(scene->pageForward()));
  game.step(0.5);
  {
    SCOPED_TRACE("the third page, design 3 still on the limb");
    expectHeld({3, 5, 6}, {});
  }
}

TEST_P(MehandiPaintTest, ThePageButtonsAreDimmedAndDeafAtTheEnds) {
  game.tap(onPanel(scene->pageBack()));
  game.step(0.5);
  EXPECT_EQ(scene->page(), 0);
  for (int page = 1; page < MehandiScene::kPageCount; ++page) {
    game.tap(onPanel(scene->pageForward()));
    game.step(0.5);
    ASSERT_EQ(scene->page(), page);
    // Only the page's two designs are offered.
    for (int n = 1; n <= MehandiScene::kDesignCount; ++n)
      EXPECT_EQ(scene->thumbnail(n)->getScale() > 0, n == 2 * page + 1 || n == 2 * page + 2)
          << page << " " << n;
  }
  EXPECT_EQ(scene->pageForward()->getOpacity(), 150);
  EXPECT_EQ(scene->pageBack()->getOpacity(), 255);
  game.tap(onPanel(scene->pageForward()));
  game.step(0.5);
  EXPECT_EQ(scene->page(), MehandiScene::kPageCount - 1);
  EXPECT_TRUE(game.logged("Mnextprevious4"));
  EXPECT_FALSE(game.logged("Mnextprevious5"));
}

TEST_P(MehandiTest, ATouchEndStopsTheRubSoundAndOnTheHandTheThrottleToo) {
  const Level& level = GetParam();
  game.down(onPanel(scene->panelTool(Tool::kSoap)));
  game.move(screen(points()[30] - Vec2{0, 100}));
  ASSERT_EQ(scene->background()->getNumberOfRunningActions(), 1u) << "the soap rub's throttle";
  const uint32_t sound = scene->throttle().lastSound();
  ASSERT_EQ(game.audio().effect(sound)->file, "soap rub.mp3");
  game.move(screen(points()[31] - Vec2{0, 100}));
  const std::vector<std::string> played = game.effectsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "soap rub.mp3"), 1)
      << "no second rub while the throttle runs";
  game.up(screen(points()[31] - Vec2{0, 100}));
  EXPECT_EQ(game.audio().effectState(sound), engine::EffectState::Stopped);
  EXPECT_EQ(scene->background()->getNumberOfRunningActions(), level.touchEndStopsThrottle ? 0u : 1u);
  EXPECT_EQ(scene->panelTool(Tool::kSoap)->getOpacity(), 255) << "the unfinished soap is offered again";
  EXPECT_EQ(scene->dragTool(Tool::kSoap)->getPosition(), (scene->restPoint(Tool::kSoap) + Vec2{0, 1000}));
}

TEST_P(MehandiTest, TheNailLocksAreTheirOwn) {
  // Straight to the nail panel: the stain is on and the nail-art tool offered.
  const Level& level = GetParam();
  scene->redStain()->setOpacity(255);
  for (int tool = 1; tool <= MehandiScene::kToolCount; ++tool) scene->panelTool(tool)->setScale(0.0f);
  scene->nailArtTool()->setScale(1.0f);
  game.tap(onPanel(scene->nailArtTool()));
  game.step(0.8);
  for (int n : {2, 4}) EXPECT_EQ(lockMarkOf(scene->thumbnail(n), "NailLockMark")->getOpacity(), 255) << n;
  EXPECT_EQ(lockMarkOf(scene->thumbnail(2))->getOpacity(), 0) << "design marks are hidden here";
  game.tap(onPanel(scene->thumbnail(2)));
  EXPECT_TRUE(getSavedBool(("VideoLock_" + std::to_string(level.nailLock2)).c_str()));
  EXPECT_FALSE(getSavedBool(("VideoLock_" + std::to_string(level.nailLock4)).c_str()));
  EXPECT_EQ(lockMarkOf(scene->thumbnail(4), "NailLockMark")->getOpacity(), 255);
  EXPECT_EQ(scene->nextButton()->getOpacity(), 255);
}

// The whole level from the splash, as replays/level2.txt and level3.txt play it in the game's
// portrait window: sweeps over the limb finish every step, the locked design and nail design are
// unlocked, and the next button leads on.
class MehandiReplay : public ::testing::TestWithParam<Level> {};

TEST_P(MehandiReplay, PlaysTheLevelFromTheSplashToTheSceneAfterTheNextButton) {
  const Level& level = GetParam();
  GameHarness whole(game_test::HarnessOptions{.frame = {768, 1024}});
  if (!std::getenv("BW_TEST_SHOTS")) whole.director().setRenderer(nullptr);
  whole.host().setLogCalls(true);  // as the headless program's host does
  whole.run(SplashScreen::createScene());
  engine::ReplaySettings settings;
  if (const char* dir = std::getenv("BW_TEST_SHOTS"); dir && *dir) settings.shotsDir = dir;
  settings.maxFrames = 60 * 200;
  const std::string file = BW_SOURCE_DIR "/replays/level" + std::to_string(level.level) + ".txt";
  auto runner = engine::ReplayRunner::fromFile(file, settings);
  ASSERT_TRUE(runner->loadError().empty()) << runner->loadError();
  const engine::ReplayResult result = runner->run(whole.director());
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_EQ(whichLevel, level.level + 1) << "the next scene plays the next level";
}

INSTANTIATE_TEST_SUITE_P(Levels, MehandiTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Levels, MehandiReplay, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Levels, MehandiPaintTest, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
