// Level 12, the bride's makeup, played headless in the game's portrait window: the bride as she
// starts, choices put on her and remembered in the Which...Touch globals for the next visit (which
// still needs every category again), the eyes' two bursts, the next button that pulses unseen
// until the level completes, the six locked items, the item pages (the crown's nine items); and
// the whole level as replays/level12.txt plays it.
#include "levels/dressup/makeup_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "levels/kit/rewarded_lock.h"
#include "tests/game/dressup/panel_scene_test.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using panel_scene_test::kPortrait;

constexpr int kCategories = MakeupView::kCategories;

class MakeupTest : public panel_scene_test::PanelSceneTest<MakeupView> {
 protected:
  std::string showing(int c) const { return scene->part(c)->getTexture()->name(); }
  int badge(int c, int k) const { return lockMarkOf(panels().item(c, k))->getOpacity(); }
  int rewardedVideos() {
    const auto& calls = game.host().calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowRewardedVideo"));
  }
  // Turns the tool pages to category c's and opens it.
  void open(int c) {
    while (panels().tools().page() < (c - 1) / 2) tap(panels().tools().nextArrow(), 0.5);
    while (panels().tools().page() > (c - 1) / 2) tap(panels().tools().previousArrow(), 0.5);
    const bool slides = panels().itemLayer()->getPositionX() != 0.0f;
    tap(panels().tools().tool(c - 1), slides ? 1.2 : 0.9);
  }
  // Opens category c and touches its item k, turning the item pages to it first.
  void choose(int c, int k) {
    open(c);
    for (int page = 0; page < (k - 1) / 3; ++page) tap(panels().downArrow(), 0.9);
    tap(panels().item(c, k));
  }
  // The tool-complete bursts in the scene, where they play.
  std::vector<Vec2> bursts() const {
    std::vector<Vec2> at;
    for (const auto& child : scene->getChildren())
      if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child.get()); burst && burst->getScaleY() > 0)
        at.push_back(burst->getPosition());
    return at;
  }
  // Leaves by the menu button and comes back through the level selection, which opens on this
  // level's card.
  void visitAgain() {
    game.tap(at(scene->menuButton()));
    game.step(9.5);
    ASSERT_EQ(game.sceneClass(), "LevelScreen");
    game.step(3.0);
    game.tap({384, 512});
    game.step(9.0);
    scene = game.layerAs<MakeupView>();
    ASSERT_NE(scene, nullptr) << game.sceneClass();
    game.step(1.1);
  }
};

// With a category open, the item panel stands whole above the tool board: its arrows, its board
// and its three thumbnails on the screen, the down arrow clear of the tool board (which is drawn
// over it).
TEST_F(MakeupTest, TheItemPanelStandsWholeAboveTheToolBoard) {
  open(1);
  ASSERT_EQ(panels().itemLayer()->getPositionX(), 0.0f);
  const engine::Rect board = game_test::screenBox(*panels().tools().picture(0));
  for (const engine::Sprite* arrow : {panels().upArrow(), panels().downArrow()}) {
    EXPECT_TRUE(game_test::wholeOnScreen(*arrow));
    EXPECT_GE(game_test::screenBox(*arrow).minY(), board.maxY()) << "an arrow under the tool board";
  }
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(game_test::wholeOnScreen(*panels().item(1, k))) << k;
    EXPECT_GE(game_test::screenBox(*panels().item(1, k)).minY(), board.maxY()) << k;
  }
}

TEST_F(MakeupTest, TheBrideStartsWithHerOwnHairEyesLashesAndLipsAndNoJewellery) {
  EXPECT_EQ(whichLevel, 12);
  struct Shown {
    int category;
    const char* picture;
  };
  for (const Shown s :
       {Shown{MakeupView::kHair, "MV_Hair0.png"}, Shown{MakeupView::kEyes, "MV_EyeBallUsed0.png"},
        Shown{MakeupView::kEyelashes, "MV_UseItem_4_0.png"},
        Shown{MakeupView::kLipstick, "MV_UseItem_5_0.png"}}) {
    EXPECT_TRUE(scene->part(s.category)->isVisible()) << s.picture;
    EXPECT_EQ(showing(s.category), s.picture);
  }
  for (int c : {MakeupView::kNoseRing, MakeupView::kBlush, MakeupView::kEarrings, MakeupView::kEyeshadow,
                MakeupView::kNecklace, MakeupView::kBindi, MakeupView::kCrown, MakeupView::kTika})
    EXPECT_FALSE(scene->part(c)->isVisible()) << c;
  EXPECT_EQ(panels().itemLayer()->getPositionX(), -1300.0f);
  EXPECT_EQ(panels().tools().tool(0)->getScale(), 1.0f);
  EXPECT_EQ(panels().tools().tool(2)->getScale(), 0.0f);
  EXPECT_EQ(panels().tools().previousArrow()->getOpacity(), 150);
  // Items 2 and 4 of the hair, the nose ring and the necklace carry the lock badge.
  for (int c = 1; c <= kCategories; ++c)
    for (int k = 1; k <= (c == MakeupView::kCrown ? 9 : 10); ++k) {
      const bool locked =
          (c == MakeupView::kHair || c == MakeupView::kNoseRing || c == MakeupView::kNecklace) &&
          (k == 2 || k == 4);
      EXPECT_EQ(badge(c, k), locked ? 255 : 0) << c << "/" << k;
    }
}

TEST_F(MakeupTest, AChoiceIsWornRememberedAndShownAgainOnTheNextVisit) {
  struct Choice {
    int category, item;
    const char* picture;
    const int* global;
  };
  const Choice choices[] = {
      {MakeupView::kCrown, 3, "MV_Mukoot3.png", &WhichEyeBrowTouch},
      {MakeupView::kHair, 7, "MV_Hair7.png", &WhichHairTouch},
      {MakeupView::kBlush, 5, "MV_UseItem_2_5.png", &WhichBlushTouch},
      {MakeupView::kEyes, 9, "MV_EyeBallUsed9.png", &WhichEyeBallTouch},
      {MakeupView::kEyeshadow, 1, "MV_UseItem_3_1.png", &WhichEyeShadowTouch},
      {MakeupView::kTika, 10, "MV_Tika10.png", &WhichTikaTouch},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.picture);
    choose(c.category, c.item);
    EXPECT_TRUE(scene->part(c.category)->isVisible());
    EXPECT_EQ(showing(c.category), c.picture);
    EXPECT_EQ(*c.global, c.item);
  }
  EXPECT_TRUE(game.logged("7"));  // the hair's choice is logged by its number
  EXPECT_EQ(panels().progress().usedCount(), 6);
  visitAgain();
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.picture);
    EXPECT_TRUE(scene->part(c.category)->isVisible());
    EXPECT_EQ(showing(c.category), c.picture);
  }
  EXPECT_FALSE(scene->part(MakeupView::kBindi)->isVisible());
  EXPECT_EQ(panels().progress().usedCount(), 0);
}

TEST_F(MakeupTest, AVisitOfEarringsAloneShowsThemNextTimeButTheLevelStillWantsAllTwelve) {
  choose(MakeupView::kEarrings, 6);
  visitAgain();
  EXPECT_TRUE(scene->part(MakeupView::kEarrings)->isVisible());
  EXPECT_EQ(showing(MakeupView::kEarrings), "MV_Earing6.png");
  for (int c = 1; c <= kCategories; ++c)
    if (c != MakeupView::kEarrings) choose(c, 1);
  EXPECT_FALSE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 0);
  EXPECT_EQ(scene->nextButton()->getOpacity(), 0);
  choose(MakeupView::kEarrings, 6);
  EXPECT_TRUE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 1);
  EXPECT_EQ(scene->nextButton()->getOpacity(), 255);
}

TEST_F(MakeupTest, TheEyesBurstTwiceBesideHerFaceAndAtHerEyesOtherPartsOnce) {
  struct Case {
    int category;
    std::vector<Vec2> bursts;
  };
  const Case cases[] = {
      {MakeupView::kEyes, {{399, 581}, {454, 627}}},
      {MakeupView::kLipstick, {{399, 581}}},
      {MakeupView::kCrown, {{399, 581}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    open(c.category);
    game.step(2.0);  // earlier bursts are over
    ASSERT_TRUE(bursts().empty());
    game.tap(at(panels().item(c.category, 2)));
    EXPECT_EQ(bursts(), c.bursts);
  }
}

TEST_F(MakeupTest, TheNextButtonPulsesUnseenAndTakesNoTouchUntilTheLevelIsComplete) {
  engine::Sprite* next = scene->nextButton();
  EXPECT_EQ(next->getOpacity(), 0);
  EXPECT_GT(next->getNumberOfRunningActions(), 0u);
  float largest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    game.frames(1);
    largest = std::max(largest, next->getScale());
  }
  EXPECT_GT(largest, 1.05f);
  game.tap(at(next));
  game.step(9.0);
  EXPECT_EQ(game.sceneClass(), "MakeupView");
  EXPECT_FALSE(scene->isLeaving());

  for (int c = 1; c <= kCategories; ++c) choose(c, 3);
  EXPECT_EQ(next->getOpacity(), 255);
  EXPECT_GT(next->getNumberOfRunningActions(), 0u);  // still pulsing
  choose(MakeupView::kBlush, 6);                     // after completion: worn, no second celebration
  EXPECT_EQ(showing(MakeupView::kBlush), "MV_UseItem_2_6.png");
  EXPECT_EQ(phaseBursts(), 1);
  game.tap(at(next));
  game.step(8.5);
  EXPECT_EQ(game.sceneClass(), "DressupView");
}

TEST_F(MakeupTest, ALockedItemAsksForItsVideoOnceHidesItsBadgeAndIsWornAtOnce) {
  struct Lock {
    int category, item, number;
    const char* picture;
  };
  const Lock locks[] = {
      {MakeupView::kHair, 2, 13, "MV_Hair2.png"},         {MakeupView::kHair, 4, 14, "MV_Hair4.png"},
      {MakeupView::kNoseRing, 2, 15, "MV_Nosering2.png"}, {MakeupView::kNoseRing, 4, 16, "MV_Nosering4.png"},
      {MakeupView::kNecklace, 2, 17, "MV_Necklace2.png"}, {MakeupView::kNecklace, 4, 18, "MV_Necklace4.png"},
  };
  int videos = 0;
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.number);
    EXPECT_FALSE(isVideoUnlocked(lock.number));
    choose(lock.category, lock.item);
    EXPECT_EQ(rewardedVideos(), ++videos);
    EXPECT_TRUE(isVideoUnlocked(lock.number));
    EXPECT_EQ(badge(lock.category, lock.item), 0);
    EXPECT_EQ(showing(lock.category), lock.picture);
    if (lock.item == 2) {
      EXPECT_EQ(badge(lock.category, 4), 255);  // its neighbour stays locked
    }
  }
  choose(MakeupView::kNecklace, 2);
  EXPECT_EQ(rewardedVideos(), videos);
  visitAgain();
  for (const Lock& lock : locks) EXPECT_EQ(badge(lock.category, lock.item), 0) << lock.number;
  choose(MakeupView::kNoseRing, 4);
  EXPECT_EQ(rewardedVideos(), videos);
}

TEST_F(MakeupTest, ItemPagesShowThreeItemsTheCrownsNineAndEveryOtherTenthAlone) {
  struct Page {
    int first, last;
  };
  for (int c = 1; c <= kCategories; ++c) {
    SCOPED_TRACE(c);
    open(c);
    const int count = c == MakeupView::kCrown ? 9 : 10;
    std::vector<Page> pages{{1, 3}, {4, 6}, {7, 9}};
    if (count == 10) pages.push_back({10, 10});
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(panels().itemPage(), static_cast<int>(p));
      for (int k = 1; k <= count; ++k)
        EXPECT_EQ(panels().item(c, k)->getScale() > 0.0f, k >= pages[p].first && k <= pages[p].last) << k;
      const bool lastPage = p + 1 == pages.size();
      EXPECT_EQ(panels().downArrow()->getOpacity(), lastPage ? 150 : 255);
      EXPECT_EQ(panels().upArrow()->getOpacity(), p == 0 ? 150 : 255);
      tap(panels().downArrow(), 0.9);
    }
    EXPECT_EQ(panels().itemPage(), static_cast<int>(pages.size()) - 1);  // the dimmed arrow did nothing
    if (count == 10) {
      EXPECT_EQ(panels().item(c, 10)->getPosition(), (Vec2{674, 832}));
    }
  }
  // Another category starts on its first page.
  open(MakeupView::kTika);
  EXPECT_EQ(panels().itemPage(), 0);
}

TEST_F(MakeupTest, TheBackKeyWaitsForThePraiseTimerAndTheMenuButtonPulsesAsItLeaves) {
  choose(MakeupView::kBindi, 4);
  EXPECT_GT(scene->background()->getNumberOfRunningActions(), 0u);
  game.back();
  game.step(0.5);
  EXPECT_FALSE(scene->isLeaving());
  game.step(8.5);  // the timer runs 3 to 8 s
  game.tap(at(scene->menuButton()));
  game.frames(6);
  EXPECT_TRUE(scene->isLeaving());
  EXPECT_GT(scene->menuButton()->getScale(), 1.0f);
  game.step(9.0);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
}

// The whole level from the splash, as replays/level12.txt plays it, to the bride's dress-up.
TEST(Level12Replay, PlaysTheBridesMakeupFromItsCardToTheDressup) {
  GameHarness game(kPortrait);
  const engine::ReplayResult result = panel_scene_test::playFromSplash(game, "level12.txt", 80);
  EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
