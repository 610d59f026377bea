// Nandimukh (levels 9 and 10), played headless in the portrait game: the variants, the twenty-four
// items laid in order from the stand, the bowl, the tilak, the fire, the plate's loops and the
// flowers in their order, the let-go, and the next buttons of both levels.
#include "levels/ceremony/nandi_mukh_boy.h"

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

std::string picture(const engine::Sprite* sprite) { return sprite->getTexture()->name(); }

class NandimukhTest : public ::testing::Test {
 protected:
  void start(int variant, int level) {
    engine::seedRandom(9);
    drawOnlyForShots(game);
    NandiMukhBoyOrGirl = variant;
    whichLevel = level;
    game.run(NandiMukhBoy::createScene());
    scene = game.layerAs<NandiMukhBoy>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // the stand is in and the listeners are there
  }
  void SetUp() override { start(2, 9); }

  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const { return onScreen(scene->onStand(i)); }
  // Where the finger stops so that the copy, 100 above it, sits on item i's place.
  Vec2 below(int i) const { return screen(NandiMukhBoy::place(i) - Vec2{0, kLift}); }
  bool listening() const { return ceremony_test::listening(scene, scene->touchListener()); }
  void lay(int i) {
    game.drag(onStand(i), below(i));
    game.step(0.05);
  }
  void layAll() {
    for (int i = 0; i < NandiMukhBoy::kItemsToLay; ++i) lay(i);
  }
  void touch(const engine::Sprite* sprite) { touchAndWait(game, sprite); }
  // The hand taken and carried so that it covers the forehead.
  void tilak() { carryHandToForehead(game, scene, scene->tilak(), 0.05); }

  GameHarness game{portrait()};
  NandiMukhBoy* scene = nullptr;
};

// Any value but 1 shows the bride's worship; 1 the groom's.
TEST(NandimukhVariants, OneGivesTheGroomAndEveryOtherValueTheBride) {
  struct Case {
    int value;
    bool groom;
  };
  for (const Case c : {Case{2, false}, Case{1, true}, Case{0, false}, Case{3, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.value);
    GameHarness game(portrait());
    drawOnlyForShots(game);
    NandiMukhBoyOrGirl = c.value;
    whichLevel = 9;
    game.run(NandiMukhBoy::createScene());
    auto* scene = game.layerAs<NandiMukhBoy>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->isGroom(), c.groom);
    EXPECT_EQ(picture(scene->background()), c.groom ? "NMB_Bg.jpg" : "NMG_Bg.jpg");
    // Her (his) blink has begun: the picture is one of the two frames.
    EXPECT_EQ(picture(scene->character()).substr(0, 8), c.groom ? "NMB_Char" : "NMG_Girl");
    EXPECT_EQ(picture(scene->characterCarpet()), c.groom ? "NMB_Carpet.png" : "NMG-Carpet.png");
    EXPECT_EQ(scene->tilak().markPlace(), c.groom ? (Vec2{485, 858}) : (Vec2{477, 828}));
    EXPECT_EQ(scene->characterCarpet()->getParent(), scene->character());
    EXPECT_EQ(whichLevel, 9);  // creation leaves it
    EXPECT_EQ(scene->stand()->getPosition(), (Vec2{-915, 185}));
    game.step(1.6);
    EXPECT_EQ(scene->stand()->getPosition(), (Vec2{85, 55}));
  }
}

// The priest and, at every frame of its three loops, the waving plate show whole on the portrait
// screen, in the bride's worship (2) and in the groom's (1).
class NandimukhOnScreen : public NandimukhTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override { start(GetParam(), GetParam() == 1 ? 10 : 9); }
};

TEST_P(NandimukhOnScreen, ThePriestAndTheWavingPlateShowWhole) {
  EXPECT_TRUE(game_test::wholeOnScreen(*scene->priest()));
  layAll();
  touch(scene->placed(NandiMukhBoy::kBowl));
  tilak();
  touch(scene->placed(NandiMukhBoy::kFirePit));
  engine::Sprite* plate = scene->placed(NandiMukhBoy::kPlate);
  touch(plate);
  ASSERT_GT(plate->getNumberOfRunningActions(), 0u);  // waving
  int cut = 0;
  for (int frame = 0; frame < 9 * 60; ++frame) {
    if (!game_test::wholeOnScreen(*plate)) ++cut;
    game.frames(1);
  }
  EXPECT_EQ(cut, 0) << "frames of the loops with the plate cut by an edge";
}

INSTANTIATE_TEST_SUITE_P(Variants, NandimukhOnScreen, testing::Values(2, 1),
                         [](const auto& info) { return info.param == 1 ? "Groom" : "Bride"; });

TEST_F(NandimukhTest, TheWholeWorshipInItsOrderThenTheNextButtonLeadsToTheGroom) {
  game.shot("nandimukh-start");
  for (int i = 0; i < NandiMukhBoy::kItemsToLay; ++i) {
    SCOPED_TRACE(i);
    // Only the next item is offered: every later one has an empty box.
    for (int j = i + 1; j < NandiMukhBoy::kItemCount; ++j)
      ASSERT_EQ(scene->onStand(j)->getScale(), 0.0f) << j;
    lay(i);
    ASSERT_EQ(scene->placed(i)->getTag(), 2);
    EXPECT_EQ(scene->placed(i)->getOpacity(), 255);
    EXPECT_EQ(scene->copy(i)->getPosition(), kParked);
    EXPECT_TRUE(game.logged("itemcount" + std::to_string(i + 1)));
    if (i == 11) game.shot("nandimukh-half-laid");
  }
  EXPECT_EQ(scene->itemsLaid(), 24);
  EXPECT_EQ(scene->placed(NandiMukhBoy::kBowl)->getTag(), 1);  // the bowl waits, pulsing
  game.shot("nandimukh-all-laid");

  // Out of order, nothing answers: the plate, the fire pit, and the hand that does not show yet.
  touch(scene->placed(NandiMukhBoy::kPlate));
  touch(scene->placed(NandiMukhBoy::kFirePit));
  tilak();
  EXPECT_EQ(scene->fire()->getOpacity(), 0);
  EXPECT_EQ(scene->placed(NandiMukhBoy::kPlate)->getPosition(), NandiMukhBoy::place(NandiMukhBoy::kPlate));
  EXPECT_EQ(scene->tilak().mark()->getOpacity(), 0);

  touch(scene->placed(NandiMukhBoy::kBowl));
  EXPECT_EQ(picture(scene->placed(NandiMukhBoy::kBowl)), "BB_useItem5_1.png");
  EXPECT_EQ(scene->tilak().hand()->getOpacity(), 255);
  touch(scene->placed(NandiMukhBoy::kFirePit));
  EXPECT_EQ(scene->fire()->getOpacity(), 0);

  tilak();
  EXPECT_EQ(scene->tilak().mark()->getOpacity(), 255);
  EXPECT_EQ(scene->tilak().hand()->getPosition(), kParked);
  EXPECT_EQ(picture(scene->placed(NandiMukhBoy::kPlate)), "NMB_PanelItem1_1.png");
  EXPECT_EQ(scene->placed(NandiMukhBoy::kPlate)->getOpacity(), 255);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(scene->placed(i)->getOpacity(), 0) << i;
  EXPECT_EQ(scene->placed(8)->getOpacity(), 255);
  game.shot("nandimukh-tilak");

  touch(scene->placed(NandiMukhBoy::kPlate));  // before the fire: nothing
  game.step(1.0);
  EXPECT_EQ(scene->placed(NandiMukhBoy::kPlate)->getPosition(), NandiMukhBoy::place(NandiMukhBoy::kPlate));
  touch(scene->placed(NandiMukhBoy::kFirePit));
  EXPECT_EQ(scene->fire()->getOpacity(), 255);
  EXPECT_EQ(scene->placed(NandiMukhBoy::kPlate)->getTag(), 1);
  game.shot("nandimukh-fire");

  touch(scene->placed(NandiMukhBoy::kPlate));
  game.step(1.5);
  EXPECT_GT(scene->placed(NandiMukhBoy::kPlate)->getPosition().y, 500.0f);  // up round her
  game.shot("nandimukh-waving");
  EXPECT_EQ(scene->onStand(NandiMukhBoy::kFlowers)->getScale(), 0.0f);
  game.step(8.0);  // three loops of 3 s and the pause
  EXPECT_EQ(scene->placed(NandiMukhBoy::kPlate)->getPosition(), NandiMukhBoy::place(NandiMukhBoy::kPlate));
  EXPECT_EQ(scene->onStand(NandiMukhBoy::kFlowers)->getScale(), 1.0f);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);

  game.audio().clearCalls();
  touch(scene->onStand(NandiMukhBoy::kFlowers));
  EXPECT_TRUE(scene->isComplete());
  EXPECT_EQ(scene->stand()->getScale(), 0.0f);
  ASSERT_NE(scene->flowerFall(), nullptr);
  EXPECT_TRUE(scene->flowerFall()->isActive());
  EXPECT_EQ(countOf(game.effectsPlayed(), "Sparkle101.mp3"), 1);
  EXPECT_FALSE(listening());
  game.step(1.0);
  EXPECT_FALSE(scene->flowerFall()->isActive());  // 0.9 s of flowers
  game.shot("nandimukh-flowers");
  EXPECT_GT(scene->nextButton()->getScale(), 0.9f);
  game.step(1.0);
  EXPECT_TRUE(listening());

  game.tap(onScreen(scene->nextButton()));
  EXPECT_EQ(scene->menuButton()->getOpacity(), 254);
  EXPECT_EQ(whichLevel, 10);
  EXPECT_EQ(NandiMukhBoyOrGirl, 1);
  game.step(8.2);
  ASSERT_EQ(game.sceneClass(), "NandiMukhBoy");
  EXPECT_TRUE(game.layerAs<NandiMukhBoy>()->isGroom());
}

// An item once laid is never taken again, even while it waits for its own touch later (its
// picture on the stand is gone, but its box is still there).
TEST_F(NandimukhTest, ALaidItemIsNeverPickedAgain) {
  lay(NandiMukhBoy::kPlate);
  // A point of the plate's box on the stand that the bowl's box does not hold.
  const engine::Rect plateBox = scene->onStand(NandiMukhBoy::kPlate)->getBoundingBox();
  const Vec2 onPlateOnly = onScreen(scene->onStand(0), {plateBox.midX(), plateBox.maxY() - 3});
  game.tap(onPlateOnly);
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_EQ(scene->copy(NandiMukhBoy::kPlate)->getPosition(), kParked);

  scene->placed(NandiMukhBoy::kPlate)->setTag(1);  // as while it waits to be waved
  game.down(onPlateOnly);
  game.frames(1);
  EXPECT_EQ(scene->selection(), -1);
  game.up(onPlateOnly);
  EXPECT_EQ(scene->itemsLaid(), 1);
}

TEST_F(NandimukhTest, AnItemLaidOnlyOnItsOwnPlaceAndLetGoShortFliesBack) {
  // Carried over the next item's place, item 0 is not laid there.
  const Vec2 start = onStand(0);
  game.down(start);
  game.frames(1);
  EXPECT_EQ(scene->selection(), 0);
  EXPECT_EQ(scene->onStand(0)->getOpacity(), 0);
  game.move(below(7));
  game.frames(1);
  EXPECT_EQ(scene->placed(7)->getOpacity(), 0);
  EXPECT_EQ(scene->placed(0)->getTag(), -1);
  game.up(below(7));
  EXPECT_EQ(scene->selection(), -1);
  EXPECT_FALSE(listening());
  game.step(0.1);
  EXPECT_NE(scene->copy(0)->getPosition(), kParked);  // on its way back to the drag start
  game.step(0.15);
  EXPECT_EQ(scene->copy(0)->getPosition(), kParked);
  EXPECT_EQ(scene->onStand(0)->getOpacity(), 255);
  game.step(0.3);
  EXPECT_TRUE(listening());
  lay(0);
  EXPECT_EQ(scene->placed(0)->getTag(), 2);
}

TEST(NandimukhNext, TheGroomsNextButtonLeadsToMenDressupAsLevelEleven) {
  GameHarness game(portrait());
  drawOnlyForShots(game);
  NandiMukhBoyOrGirl = 1;
  whichLevel = 10;
  game.run(NandiMukhBoy::createScene());
  auto* scene = game.layerAs<NandiMukhBoy>();
  game.step(2.1);
  scene->nextButton()->setScale(1.0f);  // as after the flowers
  game.tap(onScreen(scene->nextButton()));
  EXPECT_EQ(whichLevel, 11);
  EXPECT_EQ(NandiMukhBoyOrGirl, 1);
  game.step(8.2);
  EXPECT_NE(game.sceneClass(), "NandiMukhBoy");
}

// Both levels from the splash, as replays/level9-10.txt plays them: the two locks opened by their
// popups, the bride's worship, its next button into the groom's and his next button to level 11.
TEST(Level9And10Replay, PlaysBothWorshipsFromTheSplashToLevelEleven) {
  GameHarness game(portrait());
  const engine::ReplayResult result = playReplay(game, "level9-10.txt");
  EXPECT_TRUE(result.passed) << result.message;
  EXPECT_EQ(whichLevel, 11);
  EXPECT_EQ(NandiMukhBoyOrGirl, 1);
  EXPECT_TRUE(game.store().getBoolForKey("VideoLock_23", false));
  EXPECT_TRUE(game.store().getBoolForKey("VideoLock_24", false));
  EXPECT_NE(game.sceneClass(), "NandiMukhBoy");
}

}  // namespace
