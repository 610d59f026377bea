// Rewarded unlocks on a small fixture panel: five thumbnails of the makeup level's first category,
// whose items 2 and 4 are locked, in a level made on the frame.
#include "levels/kit/rewarded_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "levels/frame/level_frame.h"
#include "screens/level_table.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

// These tests read the node tree, the log, the keys and the host calls: no frames are drawn.
class Game : public GameHarness {
 public:
  explicit Game(game_test::HarnessOptions options = {}) : GameHarness(options) { noDrawing(); }
  // Kept apart from the constructor because the restart test has to call it again after restart().
  void noDrawing() { director().setRenderer(nullptr); }
};

// The lock table has no entry for this class name, so the fixture looks its locks up under
// rows::MakeupView instead.
const LevelFrameRow kPanelRow{.className = "FixturePanel", .firstLevel = 12, .lastLevel = 12};
constexpr int kItems = 5;

// Picking a thumbnail unlocks it if needed and applies it at once, in the same touch.
class FixturePanel : public LevelFrame {
 public:
  FixturePanel() : LevelFrame(kPanelRow) {}
  static std::unique_ptr<engine::Scene> createScene() { return createSceneHolding<FixturePanel>(); }
  std::string className() const override { return "FixturePanel"; }

  // Item k sits at index k - 1. These are plain pointers into the node tree, so they must not be
  // used once the scene is gone.
  std::vector<engine::Node*> thumbnails;
  std::vector<int> applied;  // item numbers, in the order they were applied

  // Public so that a test can show the same page again; createLevel() shows it the first time.
  void showPage() { showLockMarks(thumbnails, rows::MakeupView, 1); }

 protected:
  bool createLevel() override {
    createBackground("ABB_Bg.jpg");
    // Item k is centred on x = 150 * k, so item 1 is at 150 and item 5 at 750, all at y = 200.
    for (int k = 1; k <= kItems; ++k)
      thumbnails.push_back(createSprite(this, "MV_panelItem_1_" + std::to_string(k) + ".png",
                                        {150.0f * static_cast<float>(k), 200.0f}, 5, 1.0f, 1.0f));
    // Has to come after the loop: the marks are put on the thumbnails collected there.
    showPage();
    return true;
  }
  void levelTouchBegan(Vec2 point, Chrome) override {
    for (int k = 1; k <= kItems; ++k) {
      engine::Node* thumbnail = thumbnails[static_cast<size_t>(k - 1)];
      // The loop goes on after a hit, so a point inside two boxes would pick both items; the tests
      // touch thumbnail centres.
      if (!thumbnail->getBoundingBox().containsPoint(point)) continue;
      // Called for free items too, with lock number 0; item 4 passes 14. The next line applies the
      // item without waiting for any video result.
      useLockedItem(thumbnail, itemLockNumber(rows::MakeupView, 1, k));
      applied.push_back(k);
    }
  }
};

// A node's position is in its parent's coordinates, so the parent does the conversion; the node
// must have one.
Vec2 onScreen(const engine::Node* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

// One entry per thumbnail, in item order: 255 for a mark that shows, 0 for a hidden one, -1 for a
// thumbnail that carries no mark at all.
std::vector<int> markOpacities(const FixturePanel& panel) {
  std::vector<int> opacities;
  for (engine::Node* thumbnail : panel.thumbnails) {
    engine::Sprite* mark = lockMarkOf(thumbnail);
    opacities.push_back(mark ? mark->getOpacity() : -1);
  }
  return opacities;
}

// Counts since the last clearCalls(), so a test clears the calls just before the picks it wants to
// measure.
int videoRequests(GameHarness& game) {
  const auto& calls = game.host().calls();
  return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowRewardedVideo"));
}

// The panel returned belongs to the running scene; after a restart this must be called again for a
// new one.
FixturePanel* startPanel(GameHarness& game) {
  game.run(FixturePanel::createScene());
  game.step(2.1);
  return game.layerAs<FixturePanel>();
}

TEST(RewardedLock, FreshInstallMarksItemsTwoAndFourOnly) {
  Game game;
  FixturePanel* panel = startPanel(game);
  EXPECT_EQ(markOpacities(*panel), (std::vector<int>{0, 255, 0, 255, 0}));

  engine::Node* thumbnail = panel->thumbnails[1];
  engine::Sprite* mark = lockMarkOf(thumbnail);
  // Stops the test here when there is no mark, as the checks below dereference it.
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->getParent(), thumbnail);
  // The mark is a child of the thumbnail, so half the content size is the thumbnail's centre in
  // its own coordinates.
  EXPECT_EQ(mark->getPosition(),
            (Vec2{thumbnail->getContentSize().width * 0.5f, thumbnail->getContentSize().height * 0.5f}));
  EXPECT_EQ(mark->getLocalZOrder(), 10);
  EXPECT_EQ(mark->getScale(), 1.0f);
}

TEST(RewardedLock, PickingALockedItemUnlocksItAndAppliesItInTheSameTouch) {
  Game game;
  FixturePanel* panel = startPanel(game);
  game.host().clearCalls();
  // Only the touch down is sent before the checks, which proves that unlocking and applying do not
  // wait for the finger to lift.
  game.down(onScreen(panel->thumbnails[1]));

  EXPECT_EQ(panel->applied, std::vector<int>{2});
  EXPECT_EQ(markOpacities(*panel), (std::vector<int>{0, 0, 0, 255, 0})) << "only item 2's mark goes";
  EXPECT_EQ(videoRequests(game), 1);
  // Category 1 of MakeupView has lock 13 on item 2 and lock 14 on item 4, so only the picked
  // item's key may change.
  EXPECT_TRUE(getSavedBool("VideoLock_13"));
  EXPECT_FALSE(getSavedBool("VideoLock_14"));
  // The request cleared the result keys; nothing waits for them.
  EXPECT_FALSE(getSavedBool(keys::kRewardedVideoAdStatus));
  EXPECT_FALSE(getSavedBool(keys::kIsVideoCompleted));
  game.frames(1);
  game.up(onScreen(panel->thumbnails[1]));

  // A second pick of the same item is an ordinary one.
  game.tap(onScreen(panel->thumbnails[1]));
  EXPECT_EQ(panel->applied, (std::vector<int>{2, 2}));
  EXPECT_EQ(videoRequests(game), 1);
}

TEST(RewardedLock, ItemsWithoutALockNeverAskForAVideo) {
  Game game;
  FixturePanel* panel = startPanel(game);
  game.host().clearCalls();
  for (int k : {1, 3, 5}) game.tap(onScreen(panel->thumbnails[static_cast<size_t>(k - 1)]));
  EXPECT_EQ(panel->applied, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(videoRequests(game), 0);
  EXPECT_EQ(markOpacities(*panel), (std::vector<int>{0, 255, 0, 255, 0}));
}

TEST(RewardedLock, AnUnlockSurvivesARestart) {
  Game game;
  FixturePanel* panel = startPanel(game);
  game.tap(onScreen(panel->thumbnails[3]));
  ASSERT_EQ(panel->applied, std::vector<int>{4});

  // The old panel pointer is stale from here on, which is why startPanel() fetches it again below.
  // Only what was saved can carry the unlock over.
  game.restart();
  game.noDrawing();
  panel = startPanel(game);
  EXPECT_EQ(markOpacities(*panel), (std::vector<int>{0, 255, 0, 0, 0}));
  game.host().clearCalls();
  game.tap(onScreen(panel->thumbnails[3]));
  // The new panel starts with an empty list, so the single 4 is the pick made after the restart.
  EXPECT_EQ(panel->applied, std::vector<int>{4});
  EXPECT_EQ(videoRequests(game), 0);
}

TEST(RewardedLock, AHostThatCannotShowAVideoStillUnlocks) {
  Game game;
  // The list leaves out ShowRewardedVideo, and it is set before the pick that would ask for one.
  game.host().setMethods({"showAd", "hide_banner_rect"});
  FixturePanel* panel = startPanel(game);
  game.tap(onScreen(panel->thumbnails[1]));
  EXPECT_EQ(panel->applied, std::vector<int>{2});
  EXPECT_TRUE(getSavedBool("VideoLock_13"));
  EXPECT_EQ(lockMarkOf(panel->thumbnails[1])->getOpacity(), 0);
}

TEST(RewardedLock, ShowingAPageAgainKeepsOneMarkPerThumbnail) {
  Game game;
  FixturePanel* panel = startPanel(game);
  game.tap(onScreen(panel->thumbnails[1]));
  panel->showPage();
  panel->showPage();
  // The mark is a thumbnail's only child, so a count of 1 after three showings means the mark was
  // reused, not added again.
  for (engine::Node* thumbnail : panel->thumbnails) EXPECT_EQ(thumbnail->getChildrenCount(), 1u);
  EXPECT_EQ(markOpacities(*panel), (std::vector<int>{0, 0, 0, 255, 0}));

  // A thumbnail reused for an item without a lock hides the mark it carried.
  showLockMark(panel->thumbnails[3], 0);
  // Lock number 0 turns the mark's opacity to 0 but leaves the sprite in place, so lockMarkOf()
  // still finds it.
  EXPECT_EQ(lockMarkOf(panel->thumbnails[3])->getOpacity(), 0);
}

// Which key locks what, as the game's design lists it.
TEST(RewardedLockTable, ItemLocks) {
  struct Expected {
    int lock;
    const char* scene;
    int category;
    int item;
  };
  const Expected expected[] = {
      {1, "HandMehandi", kMehandiDesignCategory, 2},
      {2, "HandMehandi", kMehandiDesignCategory, 4},
      {3, "HandMehandi", kNailDesignCategory, 2},
      {4, "HandMehandi", kNailDesignCategory, 4},
      {5, "LegMehandi", kMehandiDesignCategory, 2},
      {6, "LegMehandi", kMehandiDesignCategory, 4},
      {7, "LegMehandi", kNailDesignCategory, 2},
      {8, "LegMehandi", kNailDesignCategory, 4},
      {11, "MenDressup", 1, 2},
      {12, "MenDressup", 1, 4},
      {13, "MakeupView", 1, 2},
      {14, "MakeupView", 1, 4},
      {15, "MakeupView", 2, 2},
      {16, "MakeupView", 2, 4},
      {17, "MakeupView", 9, 2},
      {18, "MakeupView", 9, 4},
      {19, "DressupView", 2, 2},
      {20, "DressupView", 2, 4},
  };
  // Catches an extra row in the table, which the loop over the expected rows would not notice.
  ASSERT_EQ(itemLockTable().size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.lock);
    const LevelFrameRow* scene = findFrameRow(e.scene);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(itemLockNumber(*scene, e.category, e.item), e.lock);
    // Items 1, 3 and 5 onwards of a locked category are free.
    for (int item : {1, 3, 5, 10}) EXPECT_EQ(itemLockNumber(*scene, e.category, item), 0);
  }
  // Item 2 is locked in other categories of these two scenes, so the 0 here shows that the
  // category counts as well as the item.
  EXPECT_EQ(itemLockNumber(rows::MakeupView, 3, 2), 0);
  EXPECT_EQ(itemLockNumber(rows::DressupView, 1, 2), 0);
}

TEST(RewardedLockTable, LevelLocksAgreeWithTheLevelTable) {
  // Pairs of level and lock number: level 4 has lock 21.
  const std::pair<int, int> expected[] = {{4, 21}, {7, 22}, {9, 23}, {10, 24}, {14, 25}, {15, 26}, {17, 27}};
  ASSERT_EQ(levelLockTable().size(), std::size(expected));
  // Goes through all 18 levels rather than just the pairs, so a level that is not listed, such as
  // 5, must report lock 0.
  for (int level = 1; level <= 18; ++level) {
    SCOPED_TRACE(level);
    int lock = 0;
    for (const auto& [l, n] : expected)
      if (l == level) lock = n;
    EXPECT_EQ(levelLockNumber(level), lock);
    const char* key = levelLockKey(level);
    // The key may be null for a level without a lock, and a std::string must not be built from a
    // null pointer, so both sides are turned into strings first.
    EXPECT_EQ(key ? std::string(key) : std::string(), lock ? videoLockKey(lock) : std::string());
  }
}

}  // namespace
