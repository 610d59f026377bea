// The feast, the last scene of level 8, played headless by injected touches: the three dishes
// the stand brings, the stand leaving, four morsels fed to the heroine, the next button to
// level 9, and the let-go, delivery and chrome paths.
#include "levels/aiburobhat/aiburobhat_part3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/replay/replay_runner.h"
#include "engine/scene/sprite.h"
#include "screens/level_table.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr Vec2 kParked{100000.0f, 100000.0f};
constexpr float kLift = 100.0f;
constexpr int kFirstNewDish = AiBudoBhatPart3::kDishesSetOut;  // 8, 9 and 10 come on the stand
constexpr int kDishCount = AiBudoBhatPart3::kDishCount;

int countOf(const std::vector<std::string>& list, const std::string& name) {
  return static_cast<int>(std::count(list.begin(), list.end(), name));
}

bool isPhaseSparkle(const std::string& effect) {
  return effect == "Sparkle93.mp3" || effect == "Sparkle73.mp3" || effect == "Sparkle95.mp3";
}

class FeastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::seedRandom(8);
    drawOnlyForShots(game);
    whichLevel = 8;
    game.run(AiBudoBhatPart3::createScene());
    scene = game.layerAs<AiBudoBhatPart3>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // the stand has come in and the listeners are there
  }

  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const {
    return scene->stand()->convertToWorldSpace(scene->thumbnail(i)->getPosition());
  }
  Vec2 atDish(int i) const { return screen(AiBudoBhatPart3::place(i)); }
  // Where the finger goes so that what it carries, 100 above it, sits on `target`.
  Vec2 below(Vec2 target) const { return screen(target - Vec2{0, kLift}); }
  bool listening() const { return scene->touchListener() && scene->touchListener()->isEnabled(); }

  void setDownTheStandsDishes() {
    for (int i = kFirstNewDish; i < kDishCount; ++i) {
      game.drag(onStand(i), below(AiBudoBhatPart3::place(i)));
      game.step(0.1);
    }
  }
  // Takes a morsel from dish i and carries it up to the heroine's mouth; waits out the hold.
  void feedFrom(int i) {
    game.drag(atDish(i), below(AiBudoBhatPart3::feedingPoint()), 20);
    game.step(1.6);
  }
  int pulsingDishes() const {
    int n = 0;
    for (int i = 0; i < kDishCount; ++i) n += scene->placedDish(i)->getNumberOfRunningActions() > 0;
    return n;
  }

  GameHarness game;
  AiBudoBhatPart3* scene = nullptr;
};

TEST(FeastCreation, EightDishesAreSetOutAndTheStandBringsTheNinth) {
  GameHarness game;
  drawOnlyForShots(game);
  whichLevel = 8;
  game.run(AiBudoBhatPart3::createScene());
  auto* scene = game.layerAs<AiBudoBhatPart3>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(whichLevel, 8);
  EXPECT_EQ(scene->counter(), 8);
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->morselSelection(), -1);
  EXPECT_EQ(scene->heroine()->getPosition(), (Vec2{384, 647}));
  EXPECT_EQ(scene->carpet()->getParent(), scene->heroine());
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{-915, 120}));
  for (int i = 0; i < kDishCount; ++i) {
    SCOPED_TRACE(i);
    const bool setOut = i < kFirstNewDish;
    EXPECT_EQ(scene->placedDish(i)->getPosition(), AiBudoBhatPart3::place(i));
    EXPECT_EQ(scene->placedDish(i)->getTag(), setOut ? 2 : -1);
    EXPECT_EQ(scene->placedDish(i)->getOpacity(), setOut ? 255 : 0);
    EXPECT_EQ(scene->thumbnail(i)->getScale(), i == kFirstNewDish ? 1.0f : 0.0f);
    EXPECT_EQ(scene->dragCopy(i)->getPosition(), kParked);
    EXPECT_EQ(scene->morsel(i)->getPosition(), kParked);
    EXPECT_EQ(scene->morsel(i)->getTag(), -1);
  }
  EXPECT_EQ(scene->thumbnail(kFirstNewDish)->getPosition(), (Vec2{130, 100}));
  EXPECT_EQ(countOf(game.host().calls(), "hide_banner_rect"), 1);
  EXPECT_EQ(countOf(game.host().calls(), "showAd"), 1);

  game.step(1.5);  // 0.5 s wait, 1 s slide by (1000, -T)
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{85, -10}));
  // Resting low, the stand still shows the dishes it brings.
  for (int i = kFirstNewDish; i < kDishCount; ++i) {
    const Vec2 dish = scene->stand()->convertToWorldSpace(scene->thumbnail(i)->getPosition());
    EXPECT_GT(dish.y, 0.0f) << i;
  }
}

TEST_F(FeastTest, ThreeDishesThenFourMorselsThenTheNextButtonLeadsToLevelNine) {
  game.shot("aib3-stand-in");
  for (int i = kFirstNewDish; i < kDishCount; ++i) {
    SCOPED_TRACE(i);
    game.drag(onStand(i), below(AiBudoBhatPart3::place(i)));
    EXPECT_EQ(scene->placedDish(i)->getTag(), 2);
    EXPECT_EQ(scene->placedDish(i)->getOpacity(), 255);
    EXPECT_EQ(scene->dragCopy(i)->getPosition(), kParked);
    EXPECT_TRUE(game.logged("itemcount" + std::to_string(i + 1)));
    if (i + 1 < kDishCount) {
      EXPECT_EQ(scene->thumbnail(i + 1)->getScale(), 1.0f);
      EXPECT_EQ(scene->counter(), i + 1);
      EXPECT_NE(scene->stand()->getTag(), AiBudoBhatPart3::kFeedingTag);
    }
    game.step(0.1);
  }
  // The third dish sends the stand away and starts the feeding.
  EXPECT_EQ(scene->stand()->getTag(), AiBudoBhatPart3::kFeedingTag);
  EXPECT_EQ(scene->counter(), 0);
  EXPECT_EQ(pulsingDishes(), 1);
  EXPECT_EQ(scene->placedDish(0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(scene->placedDish(1)->getNumberOfRunningActions(), 0u);
  game.step(1.0);
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{-915, -10}));
  game.shot("aib3-dishes-set");

  game.clearLog();
  const int dishes[] = {2, 4, 10, 6};
  for (int n = 0; n < 4; ++n) {
    const int i = dishes[n];
    SCOPED_TRACE(i);
    EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
    game.down(atDish(i));
    game.frames(1);
    EXPECT_EQ(scene->morselSelection(), i);
    EXPECT_TRUE(game.logged("which fix" + std::to_string(i)));
    EXPECT_EQ(scene->morsel(i)->getLocalZOrder(), 10);
    EXPECT_EQ(scene->placedDish(i)->getScale(), 1.0f);
    if (n == 1) {
      game.move(below(AiBudoBhatPart3::feedingPoint() - Vec2{0, 150}));
      game.frames(1);
      game.shot("aib3-feeding");
    }
    game.drag(atDish(i), below(AiBudoBhatPart3::feedingPoint()), 20);
    EXPECT_EQ(scene->morselSelection(), -1);
    EXPECT_EQ(scene->counter(), n + 1);
    EXPECT_TRUE(game.logged("itemcount" + std::to_string(n + 1)));
    EXPECT_FALSE(listening());  // held for 1.5 s
    game.step(0.25);            // shrunk into her mouth, then parked
    EXPECT_EQ(scene->morsel(i)->getPosition(), kParked);
    EXPECT_EQ(scene->morsel(i)->getScale(), 1.0f);
    game.step(1.35);
    EXPECT_TRUE(listening());
  }
  // A dish keeps the look of a taken morsel.
  EXPECT_EQ(scene->placedDish(4)->getTexture()->name(), "ABB_PanelItem5.png");
  EXPECT_EQ(scene->placedDish(6)->getTexture()->name(), "ABB_PanelItem7.png");

  // The fourth morsel: the phase burst, and the next button grows in and pulses.
  EXPECT_GT(scene->nextButton()->getScale(), 0.0f);
  EXPECT_GT(scene->nextButton()->getNumberOfRunningActions(), 0u);
  game.shot("aib3-next");
  feedFrom(3);  // more morsels still count
  EXPECT_EQ(scene->counter(), 5);

  game.host().clearCalls();
  game.audio().clearCalls();
  game.tap(screen(scene->nextButton()->getPosition()));
  EXPECT_EQ(countOf(game.effectsPlayed(), "TapButton63.mp3"), 1);
  EXPECT_EQ(scene->menuButton()->getOpacity(), 254);
  EXPECT_EQ(whichLevel, 9);
  EXPECT_EQ(NandiMukhBoyOrGirl, 2);
  EXPECT_NE(scene->getChildByTag(1), nullptr);  // the loading overlay
  game.step(7.9);
  EXPECT_EQ(game.sceneClass(), "AiBudoBhatPart3");
  game.step(0.2);
  EXPECT_EQ(countOf(game.host().calls(), "ShowInterstitialAd"), 1);
  // Level 9's scene: the Nandimukh.
  ASSERT_NE(findLevel(9), nullptr);
  const std::string next = game.sceneClass();
  EXPECT_EQ(next, levelSceneClass(*findLevel(9)));
  EXPECT_EQ(whichLevel, 9);
}

TEST_F(FeastTest, TheFourthMorselPlaysThePhaseBurstAndOnlyThenShowsTheNextButton) {
  setDownTheStandsDishes();
  game.step(1.0);
  for (int n = 0; n < 3; ++n) feedFrom(9);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  game.tap(screen(scene->nextButton()->getPosition()));  // hidden: nothing happens
  EXPECT_EQ(scene->menuButton()->getOpacity(), 255);
  EXPECT_EQ(scene->getChildByTag(1), nullptr);

  game.audio().clearCalls();
  game.drag(atDish(9), below(AiBudoBhatPart3::feedingPoint()), 20);
  const auto effects = game.effectsPlayed();
  EXPECT_EQ(std::count_if(effects.begin(), effects.end(), isPhaseSparkle), 1);
  float largest = 0.0f, smallestLater = 2.0f;
  for (int f = 0; f < 30; ++f) {
    game.frames(1);
    const float s = scene->nextButton()->getScale();
    largest = std::max(largest, s);
    if (f >= 15) smallestLater = std::min(smallestLater, s);
  }
  EXPECT_NEAR(largest, 1.1f, 0.01f);  // it grows in to 1.1 and pulses back to 1.0
  EXPECT_NEAR(smallestLater, 1.0f, 0.02f);
}

// Morsels come only from dishes 2 to 10, and only once the stand has left.
TEST_F(FeastTest, MorselsOnlyFromDishesTwoToTenAfterTheStandHasLeft) {
  game.tap(atDish(2));  // the stand is still in
  EXPECT_EQ(scene->morselSelection(), -1);
  EXPECT_FALSE(game.logged("which fix"));

  setDownTheStandsDishes();
  // Points on the plate (dish 0) and on the rice (dish 1) that no dish of 2 to 10 covers.
  struct Case {
    Vec2 point;
    int morsel;
  };
  const Case cases[] = {{{265, 184}, -1}, {{401, 200}, -1}, {{408, 243}, 2}, {{486, 197}, 3},
                        {{206, 250}, 7},  {{603, 250}, 8},  {{710, 180}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.morsel);
    game.tap(screen(c.point));
    EXPECT_EQ(scene->morselSelection(), -1);  // let go at once
    EXPECT_EQ(game.logged("which fix" + std::to_string(c.morsel)), c.morsel >= 0);
    game.step(0.6);
    game.clearLog();
  }
}

TEST_F(FeastTest, AMorselLetGoShortFliesBackToItsDishWhichShowsItsOwnPicture) {
  setDownTheStandsDishes();
  game.down(atDish(8));
  game.frames(1);
  EXPECT_EQ(scene->placedDish(8)->getTexture()->name(), "ABB_PanelItem9.png");
  const Vec2 shortOf = screen({603, 500});
  game.move(shortOf);
  game.frames(1);
  EXPECT_EQ(scene->morsel(8)->getPosition(), (Vec2{603, 600}));
  game.up(shortOf);
  EXPECT_EQ(scene->morselSelection(), -1);
  EXPECT_EQ(scene->placedDish(8)->getTexture()->name(), "ABB_PanelItem9_1.png");
  EXPECT_FALSE(listening());
  game.step(0.1);
  EXPECT_LT(scene->morsel(8)->getPosition().y, 600.0f);
  EXPECT_GT(scene->morsel(8)->getPosition().y, 250.0f);
  game.step(0.15);
  EXPECT_EQ(scene->morsel(8)->getPosition(), kParked);
  EXPECT_EQ(scene->counter(), 0);
  game.clearLog();
  game.tap(atDish(8));  // still held
  EXPECT_FALSE(game.logged("which fix"));
  game.step(0.3);
  EXPECT_TRUE(listening());
}

// The morsel floats 100 above the finger and counts once its box covers the heroine's mouth.
TEST_F(FeastTest, AMorselIsFedWhenTheLiftedBoxCoversTheFeedingPoint) {
  setDownTheStandsDishes();
  const Vec2 mouth = AiBudoBhatPart3::feedingPoint();
  const float halfHeight = scene->morsel(5)->getContentSize().height * 0.5f;
  game.down(atDish(5));
  game.frames(1);
  game.move(screen(mouth - Vec2{0, kLift + halfHeight + 2}));  // box top 2 below the mouth
  game.frames(1);
  EXPECT_EQ(scene->morselSelection(), 5);
  EXPECT_EQ(scene->counter(), 0);
  game.move(screen(mouth - Vec2{0, kLift + halfHeight - 2}));  // box top 2 above it
  game.frames(1);
  EXPECT_EQ(scene->morselSelection(), -1);
  EXPECT_EQ(scene->counter(), 1);
}

TEST_F(FeastTest, ADishLetGoShortFliesBackAndItsThumbnailReturns) {
  const Vec2 start = onStand(kFirstNewDish);
  game.down(start);
  game.frames(1);
  EXPECT_EQ(scene->selection(), kFirstNewDish);
  const Vec2 shortOf = screen({800, 500});
  game.move(shortOf);
  game.frames(1);
  game.up(shortOf);
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->placedDish(kFirstNewDish)->getOpacity(), 0);
  EXPECT_FALSE(listening());
  game.step(0.2);
  EXPECT_EQ(scene->thumbnail(kFirstNewDish)->getOpacity(), 0);
  game.step(0.05);
  EXPECT_EQ(scene->dragCopy(kFirstNewDish)->getPosition(), kParked);
  EXPECT_EQ(scene->thumbnail(kFirstNewDish)->getOpacity(), 255);
  game.step(0.3);
  EXPECT_TRUE(listening());
  EXPECT_EQ(scene->counter(), 8);
}

// Every dish that gives a morsel can be touched on its own: no two of them overlap.
TEST_F(FeastTest, TheMorselDishesDoNotOverlap) {
  for (int i = AiBudoBhatPart3::kFirstMorselDish; i < kDishCount; ++i)
    for (int j = i + 1; j < kDishCount; ++j)
      EXPECT_FALSE(
          scene->placedDish(i)->getBoundingBox().intersectsRect(scene->placedDish(j)->getBoundingBox()))
          << i << " and " << j;
}

enum class Way { Menu, Back };

class FeastLeaving : public FeastTest, public ::testing::WithParamInterface<Way> {};

TEST_P(FeastLeaving, WhileFeedingTheMenuButtonAndTheBackKeyLeadToTheLevelSelection) {
  setDownTheStandsDishes();
  feedFrom(2);
  if (GetParam() == Way::Menu) {
    game.tap(screen(scene->menuButton()->getPosition()));
  } else {
    game.down(atDish(3));  // a morsel in the hand: the back key still arrives
    game.frames(1);
    game.back();
    game.frames(1);
  }
  EXPECT_NE(scene->getChildByTag(1), nullptr);
  game.step(8.1);
  EXPECT_EQ(game.sceneClass(), "LevelScreen");
  EXPECT_EQ(whichLevel, 8);
}

INSTANTIATE_TEST_SUITE_P(Ways, FeastLeaving, testing::Values(Way::Menu, Way::Back),
                         [](const auto& info) { return info.param == Way::Menu ? "Menu" : "Back"; });

// The whole level from the splash, as replays/level8.txt plays it in the game's portrait window:
// the hand-overs between the three scenes, the dishes and morsels counted, and the next button of
// the feast.
TEST(Level8Replay, PlaysTheLevelFromTheSplashToTheFeastsNextButton) {
  GameHarness game(game_test::HarnessOptions{.frame = {768, 1024}});
  drawOnlyForShots(game);
  game.host().setLogCalls(true);  // as the headless program's host does
  game.run(SplashScreen::createScene());
  const engine::ReplayResult result =
      game_test::playReplayFile(game, BW_SOURCE_DIR "/replays/level8.txt", 60 * 200);
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_EQ(whichLevel, 9);
  EXPECT_EQ(NandiMukhBoyOrGirl, 2);
}

}  // namespace
