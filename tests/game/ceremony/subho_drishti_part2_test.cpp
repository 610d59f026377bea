// The second scene of level 16, played headless by injected touches: the panel's three things
// carried onto their places (and one let go short), the cloth opening the popup of the bride's
// face, its four pictures, the couple and the garland exchange, and the next button to level 17.
// Also the whole level as replays/level16.txt plays it.
#include "levels/ceremony/subho_drishti_part2.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "screens/splash_screen.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::drawOnlyForShots;
using game_test::GameHarness;

constexpr float kLift = 100.0f;
constexpr Vec2 kParked{100000.0f, 100000.0f};

class LookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::seedRandom(16);
    drawOnlyForShots(game);
    whichLevel = 16;
    game.run(SubhoDrishtiPart2::createScene());
    scene = game.layerAs<SubhoDrishtiPart2>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);
  }

  const ItemStand& items() const { return scene->items(); }
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onPanel(int i) const {
    return items().stand()->convertToWorldSpace(items().onStand(i)->getPosition());
  }
  Vec2 below(int i) const { return screen(items().placed(i)->getPosition() - Vec2{0, kLift}); }
  void carry(int i) {
    game.drag(onPanel(i), below(i));
    game.step(0.1);
  }
  // The three things laid, the cloth touched, the face touched four times.
  void toTheCouple() {
    for (int i = 0; i < 3; ++i) carry(i);
    game.tap(screen({479, 760}));
    game.step(0.3);
    for (int i = 0; i < 4; ++i) {
      game.tap(screen({384, 512}));
      game.step(0.35);
    }
  }

  GameHarness game{game_test::HarnessOptions{.frame = {768, 1024}}};
  SubhoDrishtiPart2* scene = nullptr;
};

TEST_F(LookTest, CreationSlidesThePanelInAndKeepsTheHallUnstretched) {
  EXPECT_EQ(whichLevel, 16);
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{150, -195}));
  EXPECT_EQ(scene->background()->getScaleY(), 1.0f);
  EXPECT_EQ(scene->popupLayer()->getScale(), 0.0f);
  EXPECT_EQ(scene->popupPicture()->getTag(), 1);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(items().placed(SubhoDrishtiPart2::kCloth)->getLocalZOrder(), 1);
  for (int i = 0; i < SubhoDrishtiPart2::kItemCount; ++i)
    EXPECT_EQ(items().onStand(i)->getBoundingBox().isEmpty(), i != 0) << i;
}

TEST_F(LookTest, ASlideThatDoesNotBeginOnTheOfferedThingCarriesNothing) {
  game.drag(onPanel(0) + Vec2{0, 200}, below(0));
  EXPECT_EQ(scene->laidCount(), 0);
  EXPECT_EQ(items().copy(0)->getPosition(), kParked);
  // Let go short: the copy flies back to where the finger began, the panel's picture returns.
  const Vec2 from = onPanel(0);
  game.drag(from, screen({384, 400}));
  EXPECT_FALSE(scene->touchListener()->isEnabled());
  EXPECT_EQ(items().onStand(0)->getOpacity(), 0);
  game.step(0.25);
  EXPECT_EQ(items().onStand(0)->getOpacity(), 255);
  EXPECT_EQ(items().copy(0)->getPosition(), kParked);
  EXPECT_EQ(scene->laidCount(), 0);
  game.step(0.3);
  EXPECT_TRUE(scene->touchListener()->isEnabled());
}

TEST_F(LookTest, TheThreeThingsAreLaidOnceEachAndTheClothPulses) {
  for (int i = 0; i < 3; ++i) {
    carry(i);
    EXPECT_EQ(scene->laidCount(), i + 1);
    EXPECT_EQ(items().placed(i)->getTag(), ItemStand::kSetDown);
    EXPECT_EQ(items().placed(i)->getOpacity(), 255);
    EXPECT_TRUE(game.logged("itemcount" + std::to_string(i + 1)));
    // The picture of a laid thing stays on the panel, but a touch on it carries nothing.
    game.drag(onPanel(i), below(i));
    EXPECT_EQ(scene->laidCount(), i + 1);
  }
  EXPECT_EQ(items().onStand(SubhoDrishtiPart2::kCloth)->getPosition(), kParked);
  EXPECT_GT(items().placed(SubhoDrishtiPart2::kCloth)->getNumberOfRunningActions(), 0u);
  EXPECT_TRUE(items().onStand(SubhoDrishtiPart2::kGarlands)->getBoundingBox().isEmpty());
}

TEST_F(LookTest, TheClothOpensTheFaceOnceAndFourTouchesLowerTheLeaves) {
  for (int i = 0; i < 3; ++i) carry(i);
  engine::Sprite* cloth = items().placed(SubhoDrishtiPart2::kCloth);
  game.tap(screen({479, 760}));
  EXPECT_EQ(cloth->getTag(), SubhoDrishtiPart2::kPopupOpened);
  EXPECT_EQ(cloth->getNumberOfRunningActions(), 0u);
  game.step(0.1);
  game.tap(screen({384, 512}));  // still opening: nothing
  EXPECT_EQ(scene->popupPicture()->getTag(), 1);
  game.step(0.2);
  for (int shown = 2; shown <= 4; ++shown) {
    game.tap(screen({384, 512}));
    EXPECT_EQ(scene->popupPicture()->getTag(), shown);
    EXPECT_EQ(scene->popupPicture()->getTexture()->name(), "SD2_UseItem4_" + std::to_string(shown) + ".png");
    game.tap(screen({384, 512}));  // held for 0.3 s
    EXPECT_EQ(scene->popupPicture()->getTag(), shown);
    game.step(0.35);
  }
  game.tap(screen({384, 512}));
  game.step(0.3);
  EXPECT_EQ(scene->popupLayer()->getScale(), 0.0f);
  EXPECT_EQ(scene->background()->getTexture()->name(), "SD2_FullCharacter1.jpg");
  for (int i = 0; i < SubhoDrishtiPart2::kItemCount; ++i) EXPECT_EQ(items().placed(i)->getOpacity(), 0) << i;
  EXPECT_FALSE(items().onStand(SubhoDrishtiPart2::kGarlands)->getBoundingBox().isEmpty());
  // The cloth does not open the popup again.
  game.tap(screen({479, 760}));
  game.step(0.3);
  EXPECT_EQ(scene->popupLayer()->getScale(), 0.0f);
}

TEST_F(LookTest, TheGarlandsPlayTheExchangeThenTheNextButtonLeadsToLevel17) {
  toTheCouple();
  game.tap(onPanel(SubhoDrishtiPart2::kGarlands));
  game.step(0.5);
  EXPECT_EQ(scene->background()->getTexture()->name(), "SD2_FullCharacter2.jpg");
  game.tap(onPanel(SubhoDrishtiPart2::kGarlands));  // no second exchange
  game.step(1.0);
  EXPECT_EQ(scene->background()->getTexture()->name(), "SD2_FullCharacter3.jpg");
  EXPECT_NE(scene->getTag(), SubhoDrishtiPart2::kFinished);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  game.step(0.6);
  EXPECT_EQ(scene->getTag(), SubhoDrishtiPart2::kFinished);
  EXPECT_EQ(scene->nextButton()->getScale(), 1.0f);
  game.step(1.1);
  EXPECT_LT(items().stand()->getPositionX(), -500.0f);
  EXPECT_EQ(scene->background()->getTexture()->name(), "SD2_FullCharacter3.jpg");
  game.tap(scene->convertToWorldSpace(scene->nextButton()->getPosition()));
  EXPECT_TRUE(scene->isLeaving());
  game.step(9.2);
  EXPECT_EQ(game.sceneClass(), "Wedding");
  EXPECT_EQ(whichLevel, 17);
}

// The whole level from the splash, as replays/level16.txt plays it in the game's portrait window:
// the popup's motifs are dragged along every outline, so any order the random source gives is
// completed.
TEST(Level16Replay, PlaysTheLevelFromTheSplashToTheNextButtonForEveryOrder) {
  for (uint64_t seed : {1u, 16u}) {
    GameHarness game(game_test::HarnessOptions{.frame = {768, 1024}});
    engine::seedRandom(seed);
    drawOnlyForShots(game);
    game.host().setLogCalls(true);
    game.run(SplashScreen::createScene());
    const engine::ReplayResult result = playReplayFile(game, BW_SOURCE_DIR "/replays/level16.txt", 60 * 200);
    EXPECT_TRUE(result.passed) << "seed " << seed << ": " << result.message;
    EXPECT_EQ(whichLevel, 17);
  }
}

}  // namespace
