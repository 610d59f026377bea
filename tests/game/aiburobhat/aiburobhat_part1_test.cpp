// The first scene of level 8, played headless by injected touches: the stand sliding in, the seven
// dishes carried to their places, the eighth touched to hand over to the cooking, and the
// let-go, set-down and chrome paths.
#include "levels/aiburobhat/aiburobhat_part1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr Vec2 kParked{100000.0f, 100000.0f};
constexpr float kLift = 100.0f;

int countOf(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

class StandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::seedRandom(8);
    drawOnlyForShots(game);
    game.run(AiBudoBhatPart1::createScene());
    scene = game.layerAs<AiBudoBhatPart1>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // the stand has come in and the listeners are there
  }

  // Design (screen) coordinates of a point of the layer, and of a thumbnail on the stand.
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const {
    return scene->stand()->convertToWorldSpace(scene->thumbnail(i)->getPosition());
  }
  Vec2 standPoint(Vec2 p) const { return scene->stand()->convertToWorldSpace(p); }
  // Where the finger goes so that the carried copy, 100 above it, sits on dish i's place.
  Vec2 below(int i) const { return screen(AiBudoBhatPart1::target(i) - Vec2{0, kLift}); }
  bool listening() const { return scene->touchListener() && scene->touchListener()->isEnabled(); }

  // Carries dish i from the stand to its place and lets go.
  void carry(int i) { game.drag(onStand(i), below(i)); }

  GameHarness game;
  AiBudoBhatPart1* scene = nullptr;
};

TEST(StandCreation, TheStandSlidesInWithTheFirstDishAndEveryPlaceIsEmpty) {
  GameHarness game;
  drawOnlyForShots(game);
  whichLevel = 3;
  game.run(AiBudoBhatPart1::createScene());
  auto* scene = game.layerAs<AiBudoBhatPart1>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(whichLevel, 8);
  EXPECT_EQ(scene->getScaleX(), 0.8f);
  EXPECT_EQ(scene->background()->getScaleY(), 1.27f);
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{-915, 250}));
  EXPECT_EQ(scene->heroine()->getPosition(), (Vec2{481, 647}));
  EXPECT_EQ(scene->carpet()->getParent(), scene->heroine());
  EXPECT_EQ(scene->carpet()->getLocalZOrder(), -1);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(scene->selection(), -1);

  EXPECT_EQ(scene->thumbnail(0)->getScaleX(), 0.8f);
  EXPECT_EQ(scene->thumbnail(0)->getScaleY(), 0.6f);
  for (int i = 0; i < AiBudoBhatPart1::kDishCount; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      EXPECT_EQ(scene->thumbnail(i)->getScale(), 0.0f);
    }
    const Vec2 onStand = (i == 4 || i == 6) ? Vec2{120, 110} : Vec2{100, 80};
    EXPECT_EQ(scene->thumbnail(i)->getPosition(), onStand);
    EXPECT_EQ(scene->dragCopy(i)->getPosition(), kParked);
    EXPECT_EQ(scene->placedDish(i)->getPosition(), AiBudoBhatPart1::target(i));
    EXPECT_EQ(scene->placedDish(i)->getOpacity(), 0);
    EXPECT_EQ(scene->placedDish(i)->getTag(), -1);
  }
  EXPECT_EQ(countOf(game.host().calls(), "hide_banner_rect"), 1);
  EXPECT_EQ(countOf(game.host().calls(), "showAd"), 1);

  // 0.5 s wait, 1 s slide by (1000, -T).
  game.step(0.45);
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{-915, 250}));
  game.step(0.05);
  game.step(1.0);
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{85, 120}));
  EXPECT_EQ(scene->touchListener(), nullptr);  // deaf for the first 2 s
}

TEST_F(StandTest, SevenDishesCarriedThenTheEighthTouchedHandsOverToTheCooking) {
  game.shot("aib1-stand-in");
  for (int i = 0; i < AiBudoBhatPart1::kLastDish; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(scene->thumbnail(i)->getScale(), i == 0 ? 0.8f : 1.0f);
    carry(i);
    EXPECT_EQ(scene->placedDish(i)->getTag(), 2);
    EXPECT_EQ(scene->placedDish(i)->getOpacity(), 255);
    EXPECT_EQ(scene->placedDish(i)->getNumberOfRunningActions(), 0u);  // the ghost has stopped
    EXPECT_EQ(scene->placedDish(i)->getPosition(), AiBudoBhatPart1::target(i));
    EXPECT_EQ(scene->dragCopy(i)->getPosition(), kParked);
    EXPECT_EQ(scene->thumbnail(i)->getOpacity(), 0);
    EXPECT_EQ(scene->thumbnail(i + 1)->getScale(), 1.0f);
    EXPECT_EQ(scene->placedCounter(), i + 1);
    EXPECT_TRUE(game.logged("itemcount" + std::to_string(i + 1)));
    EXPECT_EQ(scene->selection(), -1);
    EXPECT_TRUE(listening());  // a dish set down holds no touches
    game.step(0.1);
    if (i == 2) {
      game.down(onStand(3));  // the ghost shows where the next dish goes
      game.step(0.5);
      game.shot("aib1-carrying");
      game.up(onStand(3));
      game.step(0.6);
    }
  }
  game.shot("aib1-dishes-set");

  game.audio().clearCalls();
  game.tap(onStand(AiBudoBhatPart1::kLastDish));
  const auto effects = game.effectsPlayed();
  ASSERT_GE(effects.size(), 2u);
  EXPECT_EQ(effects[0], "TapButton63.mp3");
  EXPECT_TRUE(effects[1] == "Sparkle93.mp3" || effects[1] == "Sparkle73.mp3" || effects[1] == "Sparkle95.mp3")
      << effects[1];
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->placedDish(AiBudoBhatPart1::kLastDish)->getOpacity(), 0);  // it is not carried
  EXPECT_FALSE(listening());
  EXPECT_EQ(scene->getChildByTag(1), nullptr);  // no loading overlay

  game.step(0.4);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart1");
  game.step(0.2);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart2");
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), 0);
  EXPECT_EQ(whichLevel, 8);
}

TEST_F(StandTest, ADishLetGoShortFliesBackAndItsThumbnailReturns) {
  const Vec2 start = onStand(0);
  game.down(start);
  game.frames(1);
  EXPECT_EQ(scene->selection(), 0);
  EXPECT_EQ(scene->dragStart(), scene->convertToNodeSpace(start));
  EXPECT_EQ(scene->thumbnail(0)->getOpacity(), 0);
  EXPECT_EQ(scene->dragCopy(0)->getLocalZOrder(), 10);
  EXPECT_GT(scene->placedDish(0)->getNumberOfRunningActions(), 0u);  // the ghost blinks
  game.step(0.5 - GameHarness::kFrame);
  EXPECT_EQ(scene->placedDish(0)->getOpacity(), 150);

  const Vec2 shortOf = screen({700, 500});
  game.move(shortOf);
  game.frames(1);
  game.up(shortOf);
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->placedDish(0)->getOpacity(), 0);
  EXPECT_EQ(scene->placedDish(0)->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(listening());

  game.step(0.1);  // half way back to where the carry began
  const Vec2 copy = scene->dragCopy(0)->getPosition();
  EXPECT_LT(copy.x, 700.0f);
  EXPECT_GT(copy.x, scene->dragStart().x);
  EXPECT_EQ(scene->thumbnail(0)->getOpacity(), 0);
  game.step(0.15);  // 0.25 s: back, parked, the thumbnail shows again
  EXPECT_EQ(scene->dragCopy(0)->getPosition(), kParked);
  EXPECT_EQ(scene->thumbnail(0)->getOpacity(), 255);
  EXPECT_FALSE(listening());

  game.tap(start);  // still held: nothing starts
  EXPECT_EQ(scene->selection(), -1);
  game.step(0.3);  // 0.55 s
  EXPECT_TRUE(listening());
  EXPECT_EQ(scene->placedDish(0)->getTag(), -1);
  carry(0);  // the carry can be tried again
  EXPECT_EQ(scene->placedDish(0)->getTag(), 2);
}

// The copy floats 100 above the finger: with the finger on the place itself the copy's box is
// above it; the dish is set down once the box, so lifted, covers the place.
TEST_F(StandTest, ADishIsSetDownWhenTheLiftedCopysBoxCoversItsPlace) {
  const Vec2 place = AiBudoBhatPart1::target(0);
  const float halfHeight = scene->dragCopy(0)->getContentSize().height * 0.5f;
  game.down(onStand(0));
  game.frames(1);
  game.move(screen(place));
  game.frames(1);
  EXPECT_EQ(scene->dragCopy(0)->getPosition(), (place + Vec2{0, kLift}));
  EXPECT_EQ(scene->placedDish(0)->getTag(), -1);
  game.move(screen(place - Vec2{0, kLift + halfHeight + 2}));  // box top 2 below the place
  game.frames(1);
  EXPECT_EQ(scene->placedDish(0)->getTag(), -1);
  game.move(screen(place - Vec2{0, kLift + halfHeight - 2}));  // box top 2 above it
  game.frames(1);
  EXPECT_EQ(scene->placedDish(0)->getTag(), 2);
  EXPECT_EQ(scene->selection(), -1);
  game.up(screen(place - Vec2{0, kLift + halfHeight - 2}));
  game.frames(1);
  EXPECT_TRUE(listening());  // a set-down dish is no let-go
}

TEST_F(StandTest, TouchingWhereAPlacedDishsThumbnailSatStartsNothing) {
  carry(0);
  game.step(0.1);
  // Inside the flat plate's thumbnail box, outside the rice bowl's that now stands on the stand.
  const Vec2 platesCorner = standPoint({0, 40});
  ASSERT_TRUE(scene->thumbnail(0)->getBoundingBox().containsPoint({0, 40}));
  ASSERT_FALSE(scene->thumbnail(1)->getBoundingBox().containsPoint({0, 40}));
  game.audio().clearCalls();
  game.tap(platesCorner);
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 0);
  EXPECT_EQ(scene->thumbnail(1)->getOpacity(), 255);
  EXPECT_EQ(scene->dragCopy(0)->getPosition(), kParked);
}

TEST_F(StandTest, EveryDishOnTheStandCanBeReachedOnTheScreen) {
  for (int i = 0; i < AiBudoBhatPart1::kDishCount; ++i) {
    SCOPED_TRACE(i);
    const Vec2 p = onStand(i);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_GT(p.y, 0.0f);
    EXPECT_GT(below(i).y, 0.0f);
  }
}

enum class Way { Menu, Back };

class StandLeaving : public StandTest, public ::testing::WithParamInterface<Way> {};

TEST_P(StandLeaving, MidwayTheMenuButtonAndTheBackKeyLeadToTheLevelSelection) {
  carry(0);
  game.down(onStand(1));  // a dish in the hand
  game.frames(1);
  if (GetParam() == Way::Menu) {
    game.up(onStand(1));
    game.step(0.6);
    game.tap(screen(scene->menuButton()->getPosition()));
    EXPECT_EQ(scene->menuButton()->getOpacity(), 254);
  } else {
    game.back();
    game.frames(1);
  }
  EXPECT_NE(scene->getChildByTag(1), nullptr);  // the loading overlay
  game.step(7.9);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart1");
  game.step(0.2);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), 1);
  EXPECT_EQ(whichLevel, 8);
}

INSTANTIATE_TEST_SUITE_P(Ways, StandLeaving, testing::Values(Way::Menu, Way::Back),
                         [](const auto& info) { return info.param == Way::Menu ? "Menu" : "Back"; });

}  // namespace
