// Bor boron (level 14), played headless in the portrait game: the plate from the stand to the
// table, the five offerings dragged onto it in order, the bowl, the tilak, the flowers and the
// plate's loops in their order, the let-go, and the next button to BaratSwagat.
#include "levels/ceremony/bor_bhran.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/game/ceremony/ceremony_support.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;
using namespace ceremony_test;
using game_test::wholeOnScreen;

// Where the plate rests on the table in the portrait layer.
constexpr Vec2 kPlateOnTable{256, 80};

class BorBhranTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::seedRandom(14);
    drawOnlyForShots(game);
    whichLevel = 3;
    game.run(BorBhran::createScene());
    scene = game.layerAs<BorBhran>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);
  }

  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const { return onScreen(scene->onStand(i)); }
  // The finger 100 below the drop area's middle: the copy above it meets the area.
  Vec2 belowDropArea() const {
    const engine::Rect area = BorBhran::dropArea();
    return screen({area.midX(), area.midY() - kLift});
  }
  bool listening() const { return ceremony_test::listening(scene, scene->touchListener()); }
  void touch(const engine::Sprite* sprite) { touchAndWait(game, sprite); }
  void offer(int i) {
    game.drag(onStand(i), belowDropArea());
    game.step(0.05);
  }
  void tilak() { carryHandToForehead(game, scene, scene->tilak(), 0.3); }
  void fillThePlate() {
    touch(scene->onStand(0));
    for (int i = 1; i <= 5; ++i) offer(i);
    game.step(1.0);
  }

  GameHarness game{portrait()};
  BorBhran* scene = nullptr;
};

TEST(BorBhranCreation, TheGroomTheStandWithThePlateAndEverythingElseWaiting) {
  GameHarness game(portrait());
  drawOnlyForShots(game);
  whichLevel = 3;
  game.run(BorBhran::createScene());
  auto* scene = game.layerAs<BorBhran>();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(whichLevel, 14);
  EXPECT_EQ(scene->groom()->getPosition(), (Vec2{384, 447}));
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{631, 229}));
  EXPECT_EQ(scene->onStand(0)->getScale(), 0.5f);
  EXPECT_TRUE(scene->onStand(0)->isFlippedX());
  EXPECT_EQ(onScreen(scene->onStand(0)), scene->convertToWorldSpace({635, 227}));
  for (int i = 1; i < BorBhran::kItemCount; ++i) {
    EXPECT_EQ(scene->onStand(i)->getScale(), 0.0f) << i;
    EXPECT_EQ(scene->offering(i)->getParent(), scene->plate()) << i;
    EXPECT_EQ(scene->offering(i)->getOpacity(), 0) << i;
  }
  EXPECT_EQ(scene->plate()->getPosition(), kPlateOnTable);
  EXPECT_EQ(scene->plate()->getOpacity(), 0);
  EXPECT_EQ(scene->tilak().hand()->getPosition(), (Vec2{378, -24}));
  EXPECT_EQ(scene->tilak().hand()->getOpacity(), 0);
  EXPECT_EQ(scene->tilak().markPlace(), (Vec2{373, 734}));
  ASSERT_NE(scene->flowerFall(), nullptr);
  EXPECT_FALSE(scene->flowerFall()->isActive());
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
}

TEST_F(BorBhranTest, TheWholeWelcomeInItsOrderThenTheNextButtonLeadsToBaratSwagat) {
  game.shot("borbhran-start");
  touch(scene->onStand(0));
  EXPECT_EQ(scene->plate()->getOpacity(), 255);
  EXPECT_EQ(scene->onStand(0)->getScale(), 0.0f);
  EXPECT_EQ(scene->onStand(1)->getScale(), 1.0f);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    for (int j = i + 1; j <= 5; ++j) ASSERT_EQ(scene->onStand(j)->getScale(), 0.0f) << j;
    offer(i);
    EXPECT_EQ(scene->offering(i)->getOpacity(), 255);
    EXPECT_EQ(scene->copy(i)->getScale(), 0.0f);  // it shrank away where it met the area
    EXPECT_EQ(scene->selection(), -1);
    if (i == 3) game.shot("borbhran-offerings");
  }
  game.step(1.0);
  EXPECT_EQ(scene->stand()->getPosition(), (Vec2{1631, 229}));  // gone off to the right

  // Out of order, nothing answers: the flowers and the plate.
  touch(scene->offering(BorBhran::kFlowers));
  touch(scene->plate());
  EXPECT_FALSE(scene->flowerFall()->isActive());
  EXPECT_EQ(scene->plate()->getPosition(), kPlateOnTable);

  touch(scene->offering(BorBhran::kBowl));
  EXPECT_EQ(scene->offering(BorBhran::kBowl)->getTexture()->name(), "BB_useItem5_1.png");
  EXPECT_EQ(scene->tilak().hand()->getOpacity(), 255);
  game.step(0.5);
  game.shot("borbhran-bowl-open");
  touch(scene->offering(BorBhran::kFlowers));  // before the tilak: nothing
  EXPECT_FALSE(scene->flowerFall()->isActive());

  tilak();
  EXPECT_EQ(scene->tilak().mark()->getOpacity(), 255);
  EXPECT_EQ(scene->tilak().hand()->getPosition(), kParked);
  touch(scene->plate());  // before the flowers: nothing
  game.step(0.5);
  EXPECT_EQ(scene->plate()->getPosition(), kPlateOnTable);

  touch(scene->offering(BorBhran::kFlowers));
  EXPECT_TRUE(scene->flowerFall()->isActive());
  EXPECT_EQ(scene->plate()->getTexture()->name(), "BB_PoojaThali1.png");
  game.step(0.5);
  game.shot("borbhran-flowers");
  game.step(0.7);  // 1.2 s of flowers, then they stop by themselves
  EXPECT_FALSE(scene->flowerFall()->isActive());

  game.audio().clearCalls();
  touch(scene->plate());
  game.step(4.0);
  EXPECT_NE(scene->plate()->getPosition(), kPlateOnTable);
  EXPECT_GT(scene->plate()->getPosition().y, 380.0f);  // up round the groom
  game.shot("borbhran-waving");
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  game.step(5.5);
  EXPECT_TRUE(scene->isComplete());
  // The lit plate rests on the table again, the welcome done; touching it waves nothing more.
  EXPECT_EQ(scene->plate()->getPosition(), kPlateOnTable);
  EXPECT_EQ(scene->plate()->getTexture()->name(), "BB_PoojaThali1.png");
  EXPECT_EQ(scene->plate()->getOpacity(), 255);
  EXPECT_EQ(scene->nextButton()->getScale(), 1.0f);
  const auto effects = game.effectsPlayed();
  EXPECT_EQ(std::count_if(effects.begin(), effects.end(), isPhaseSparkle), 1);
  game.shot("borbhran-end");
  touch(scene->plate());
  game.step(0.5);
  EXPECT_EQ(scene->plate()->getPosition(), kPlateOnTable);
  EXPECT_EQ(scene->plate()->getNumberOfRunningActions(), 0u);

  game.tap(onScreen(scene->nextButton()));
  EXPECT_EQ(scene->menuButton()->getOpacity(), 254);
  game.step(8.2);
  EXPECT_NE(game.sceneClass(), "BorBhran");
  EXPECT_EQ(whichLevel, 15);  // BaratSwagat, made for level 15
}

// The stand with the plate at half size, the plate on the table with its offerings, and the plate
// at every frame of its three loops show whole on the portrait screen.
TEST_F(BorBhranTest, TheStandThePlateAndItsLoopsShowWholeOnThePortraitScreen) {
  EXPECT_TRUE(wholeOnScreen(*scene->stand()));
  EXPECT_TRUE(wholeOnScreen(*scene->onStand(0)));
  fillThePlate();
  EXPECT_TRUE(wholeOnScreen(*scene->plate()));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(wholeOnScreen(*scene->offering(i))) << i;
  touch(scene->offering(BorBhran::kBowl));
  game.step(0.5);
  tilak();
  touch(scene->offering(BorBhran::kFlowers));
  game.step(1.5);
  touch(scene->plate());
  ASSERT_EQ(scene->plate()->getTag(), 2);  // waving
  int cut = 0;
  for (int frame = 0; frame < 10 * 60 && !scene->isComplete(); ++frame) {
    if (!wholeOnScreen(*scene->plate())) ++cut;
    game.frames(1);
  }
  EXPECT_EQ(cut, 0) << "frames of the loops with the plate cut by an edge";
  EXPECT_TRUE(scene->isComplete());
}

TEST_F(BorBhranTest, AnOfferingDroppedOutsideTheAreaFliesBackToTheStandInHalfASecond) {
  touch(scene->onStand(0));
  game.down(onStand(1));
  game.frames(1);
  EXPECT_EQ(scene->selection(), 1);
  EXPECT_EQ(scene->onStand(1)->getOpacity(), 0);
  EXPECT_GT(scene->offering(1)->getNumberOfRunningActions(), 0u);  // its hint blinks on the plate
  const Vec2 shortOf = screen({600, 600});
  game.move(shortOf);
  game.frames(1);
  game.up(shortOf);
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->offering(1)->getOpacity(), 0);
  EXPECT_FALSE(listening());
  game.step(0.45);
  EXPECT_NE(scene->copy(1)->getPosition(), kParked);
  EXPECT_EQ(scene->onStand(1)->getOpacity(), 0);
  game.step(0.1);
  EXPECT_EQ(scene->copy(1)->getPosition(), kParked);
  EXPECT_EQ(scene->onStand(1)->getOpacity(), 255);
  EXPECT_TRUE(listening());
  offer(1);
  EXPECT_EQ(scene->offering(1)->getOpacity(), 255);
}

// The hand waits unseen at its rest until the bowl is opened: swiped to the forehead before that,
// at the start or with the plate full, it places no tilak, and the flowers and the plate after
// it do nothing, so the welcome cannot be finished without its offerings and the bowl.
TEST_F(BorBhranTest, TheHandAnswersOnlyOnceTheOpenedBowlShowsIt) {
  auto handDoesNothing = [&] {
    ASSERT_EQ(scene->tilak().hand()->getOpacity(), 0);
    tilak();
    EXPECT_EQ(scene->tilak().mark()->getOpacity(), 0);
    EXPECT_FALSE(scene->tilak().isTaken());
    EXPECT_EQ(scene->tilak().hand()->getPosition(), scene->tilak().handRest());
    EXPECT_NE(scene->offering(BorBhran::kFlowers)->getTag(), 1);
    touch(scene->offering(BorBhran::kFlowers));
    touch(scene->plate());
    game.step(10.0);
    EXPECT_FALSE(scene->flowerFall()->isActive());
    EXPECT_FALSE(scene->isComplete());
    EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  };
  touch(scene->onStand(0));  // the plate on the table, right above the hand's rest
  {
    SCOPED_TRACE("the plate alone");
    handDoesNothing();
  }
  for (int i = 1; i <= 5; ++i) offer(i);
  game.step(1.0);
  {
    SCOPED_TRACE("the plate full, the bowl closed");
    handDoesNothing();
  }
  touch(scene->offering(BorBhran::kBowl));
  game.step(0.5);
  tilak();
  EXPECT_EQ(scene->tilak().mark()->getOpacity(), 255);
  EXPECT_EQ(scene->offering(BorBhran::kFlowers)->getTag(), 1);
}

// The tilak is placed once; the hand is gone after it, and a second pass changes nothing.
TEST_F(BorBhranTest, TheTilakIsPlacedOnce) {
  fillThePlate();
  touch(scene->offering(BorBhran::kBowl));
  game.step(0.5);
  tilak();
  ASSERT_EQ(scene->tilak().mark()->getOpacity(), 255);
  EXPECT_EQ(scene->offering(BorBhran::kFlowers)->getTag(), 1);
  tilak();
  EXPECT_EQ(scene->tilak().hand()->getPosition(), kParked);
  EXPECT_FALSE(scene->tilak().isTaken());
}

// The level from the splash, as replays/level14.txt plays it: the lock opened by its popup, the
// whole welcome and the next button to level 15.
TEST(Level14Replay, PlaysTheWelcomeFromTheSplashToLevelFifteen) {
  GameHarness game(portrait());
  const engine::ReplayResult result = playReplay(game, "level14.txt");
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_EQ(whichLevel, 15);
  EXPECT_TRUE(game.store().getBoolForKey("VideoLock_25", false));
  EXPECT_NE(game.sceneClass(), "BorBhran");
}

}  // namespace
