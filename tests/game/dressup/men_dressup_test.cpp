// Level 11, the groom's dress-up, played headless in the game's portrait window: the groom as he
// starts, the item panel sliding in and paging, one headwear at a time, the locked body items,
// the completion after all four parts, an outfit that is gone when the visit ends; and the whole
// level as replays/level11.txt plays it.
#include "levels/dressup/men_dressup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "engine/render/texture.h"
#include "levels/kit/rewarded_lock.h"
#include "tests/game/dressup/panel_scene_test.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using panel_scene_test::kPortrait;

constexpr int kBody = 1;
constexpr int kChest = 2;

class GroomDressupTest : public panel_scene_test::PanelSceneTest<MenDressup> {
 protected:
  void SetUp() override {
    PanelSceneTest::SetUp();
    game.step(1.0);  // this scene listens 2 s after creation
  }
  std::string wearing(int c) const { return scene->part(c)->getTexture()->name(); }
  int badge(int c, int k) const { return lockMarkOf(panels().item(c, k))->getOpacity(); }
  int rewardedVideos() {
    const auto& calls = game.host().calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "ShowRewardedVideo"));
  }
  // The box on the screen that holds what `sprite` draws: the pixels of its picture that are not
  // transparent (a placeholder's padding is not part of the groom).
  static engine::Rect drawnBox(const engine::Sprite* sprite) {
    const engine::Image& image = sprite->getTexture()->image();
    int left = image.width, right = -1, top = image.height, bottom = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.at(x, y)[3] != 0)
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    if (right < 0) return {};
    // Rows run from the top down; the node's y runs up.
    const float h = static_cast<float>(image.height);
    const Vec2 corners[] = {{float(left), h - float(bottom + 1)}, {float(right + 1), h - float(bottom + 1)},
                            {float(left), h - float(top)}, {float(right + 1), h - float(top)}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2 corner : corners) {
      const Vec2 p = sprite->convertToWorldSpace(corner);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static engine::Rect join(const engine::Rect& a, const engine::Rect& b) {
    if (a.isEmpty()) return b;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
  }
  // Opens category c and touches its item k, turning the item pages to it first.
  void choose(int c, int k) {
    tap(panels().tools().tool(c - 1), 1.2);
    for (int page = 0; page < (k - 1) / 3; ++page) tap(panels().downArrow(), 0.9);
    tap(panels().item(c, k));
  }
};

TEST_F(GroomDressupTest, TheGroomStartsInHisVestWithThePanelOffScreen) {
  EXPECT_EQ(whichLevel, 11);
  EXPECT_TRUE(scene->part(kBody)->isVisible());
  EXPECT_EQ(wearing(kBody), "MDV_Panel1_UI0.png");
  for (int c = kChest; c <= MenDressup::kParts; ++c) EXPECT_FALSE(scene->part(c)->isVisible()) << c;
  EXPECT_EQ(panels().itemLayer()->getPositionX(), 1300.0f);
  // Body items 2 and 4 carry the lock badge; the others do not.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(badge(kBody, k), k == 2 || k == 4 ? 255 : 0) << k;
  EXPECT_EQ(badge(kChest, 2), 0);
  // The vest does not count: three parts chosen do not complete the level.
  choose(kChest, 1);
  choose(MenDressup::kTopor, 1);
  choose(MenDressup::kPagri, 1);
  EXPECT_FALSE(panels().progress().isComplete());
  EXPECT_EQ(scene->nextButton()->getScaleX(), 0.0f);
}

TEST_F(GroomDressupTest, ThePanelSlidesInOnceAndPagesThreeItemsAtATime) {
  tap(panels().tools().tool(kBody - 1), 1.2);
  EXPECT_EQ(panels().itemLayer()->getPositionX(), 0.0f);
  EXPECT_EQ(panels().upArrow()->getOpacity(), 150);
  struct Page {
    int first, last;
  };
  for (const Page page : {Page{1, 3}, Page{4, 6}, Page{7, 9}, Page{10, 10}}) {
    SCOPED_TRACE(page.first);
    for (int k = 1; k <= 10; ++k)
      EXPECT_EQ(panels().item(kBody, k)->getScale() > 0.0f, k >= page.first && k <= page.last) << k;
    EXPECT_EQ(panels().downArrow()->getOpacity(), page.first == 10 ? 150 : 255);
    tap(panels().downArrow(), 0.9);
  }
  EXPECT_EQ(panels().item(kBody, 10)->getPosition(), (Vec2{683, 702}));
  // Another tool shows its page 0 without a second slide; the body items go.
  tap(panels().tools().tool(kChest - 1), 0.9);
  EXPECT_EQ(panels().itemLayer()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(panels().item(kBody, 10)->getScale(), 0.0f);
  EXPECT_GT(panels().item(kChest, 1)->getScale(), 0.0f);
}

// On the tall screen his layer grows by 1.2 about its centre: the groom, a topor or a pagri on his
// head, stands whole on the screen, right of the tools and left of the item panel's cards.
TEST_F(GroomDressupTest, HeStandsWholeOnTheScreenAndClearOfThePanels) {
  ASSERT_TRUE(isIphone5);
  EXPECT_EQ(scene->groomLayer()->getScale(), 1.2f);
  for (const int headwear : {MenDressup::kTopor, MenDressup::kPagri}) {
    SCOPED_TRACE(headwear);
    choose(kChest, headwear == MenDressup::kTopor ? 1 : 2);  // a garland, a stole
    choose(headwear, 1);
    game.step(1.0);
    engine::Rect groom;
    for (const engine::Sprite* sprite : {scene->face(), scene->part(kBody), scene->part(kChest),
                                         scene->part(MenDressup::kTopor), scene->part(MenDressup::kPagri)})
      if (sprite->isVisible()) groom = join(groom, drawnBox(sprite));
    engine::Rect cards;
    for (int k = 1; k <= 3; ++k) {
      const engine::Sprite* item = panels().item(headwear, k);
      cards = join(cards, drawnBox(item));
      for (const auto& child : item->getChildren())
        if (child->getOpacity() != 0) cards = join(cards, drawnBox(static_cast<const engine::Sprite*>(child.get())));
    }
    EXPECT_GE(groom.minY(), 0.0f);
    EXPECT_LE(groom.maxY(), 1024.0f) << "the headwear's top is cut";
    EXPECT_LT(groom.maxX(), cards.minX()) << "his right arm is under the item panel";
    EXPECT_GT(groom.minX(), drawnBox(panels().tools().tool(0)).maxX()) << "his left arm is under the tools";
  }
}

TEST_F(GroomDressupTest, HeWearsOneHeadwearAtATimeAndBothCount) {
  choose(MenDressup::kTopor, 5);
  EXPECT_TRUE(scene->part(MenDressup::kTopor)->isVisible());
  EXPECT_EQ(wearing(MenDressup::kTopor), "MDV_Panel3_UI5.png");
  choose(MenDressup::kPagri, 8);
  EXPECT_TRUE(scene->part(MenDressup::kPagri)->isVisible());
  EXPECT_FALSE(scene->part(MenDressup::kTopor)->isVisible());
  EXPECT_EQ(wearing(MenDressup::kPagri), "MDV_Panel4_UI8.png");
  choose(MenDressup::kTopor, 2);
  EXPECT_FALSE(scene->part(MenDressup::kPagri)->isVisible());
  EXPECT_TRUE(scene->part(MenDressup::kTopor)->isVisible());
  // The hidden headwear still counts: body and chest complete the level.
  choose(kBody, 1);
  EXPECT_FALSE(panels().progress().isComplete());
  choose(kChest, 10);
  EXPECT_TRUE(panels().progress().isComplete());
  EXPECT_EQ(phaseBursts(), 1);
  for (int c = 1; c <= MenDressup::kParts; ++c) EXPECT_EQ(scene->part(c)->getOpacity(), MenDressup::kChosen);
  game.step(0.5);
  EXPECT_GT(scene->nextButton()->getScaleX(), 0.0f);
  choose(kBody, 3);  // after completion: dressed, no second celebration
  EXPECT_EQ(wearing(kBody), "MDV_Panel1_UI3.png");
  EXPECT_EQ(phaseBursts(), 1);
  game.tap(at(scene->nextButton()));
  game.step(8.5);
  EXPECT_EQ(whichLevel, 12);
  EXPECT_EQ(game.sceneClass(), "MakeupView");
}

TEST_F(GroomDressupTest, ALockedBodyItemAsksForAVideoOnceAndDressesHimAtOnce) {
  choose(kBody, 2);
  EXPECT_EQ(rewardedVideos(), 1);
  EXPECT_TRUE(isVideoUnlocked(11));
  EXPECT_EQ(wearing(kBody), "MDV_Panel1_UI2.png");
  EXPECT_EQ(badge(kBody, 2), 0);
  choose(kBody, 2);
  EXPECT_EQ(rewardedVideos(), 1);
  // Left by the back key and visited again: the badge stays gone, and the outfit is forgotten.
  choose(kChest, 4);
  choose(MenDressup::kPagri, 6);
  game.back();
  game.step(10.0);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  game.director().replaceScene(MenDressup::createScene());
  game.step(2.1);
  scene = game.layerAs<MenDressup>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(wearing(kBody), "MDV_Panel1_UI0.png");
  EXPECT_FALSE(scene->part(kChest)->isVisible());
  EXPECT_FALSE(scene->part(MenDressup::kPagri)->isVisible());
  EXPECT_EQ(panels().progress().usedCount(), 0);
  EXPECT_EQ(badge(kBody, 2), 0);
  EXPECT_EQ(badge(kBody, 4), 255);
  choose(kBody, 2);
  EXPECT_EQ(rewardedVideos(), 1);
}

// The whole level from the splash, as replays/level11.txt plays it, to the bride's makeup.
TEST(Level11Replay, PlaysTheGroomsDressupFromItsCardToTheMakeup) {
  GameHarness game(kPortrait);
  const engine::ReplayResult result = panel_scene_test::playFromSplash(game, "level11.txt", 90);
  EXPECT_TRUE(result.passed) << result.message;
}

}  // namespace
