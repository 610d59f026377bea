// The first scene of level 16, played headless by injected touches: the stand offering its nine
// things in order, the evening dimming the hall, the popup's six motifs dragged onto the seat,
// and the bride's touch that hands over to the second scene by itself.
#include "levels/ceremony/subho_drishti_part1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "engine/base/random.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/game/support/game_harness.h"
#include "tests/game/support/on_screen.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr float kLift = 100.0f;

class DrishtiStandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::seedRandom(16);
    game_test::drawOnlyForShots(game);
    whichLevel = 15;
    game.run(SubhoDrishtiPart1::createScene());
    scene = game.layerAs<SubhoDrishtiPart1>();
    ASSERT_NE(scene, nullptr);
    game.step(2.1);  // the stand has risen and the listeners are there
  }

  const ItemStand& items() const { return scene->items(); }
  const PlacementPopup& popup() const { return scene->popup(); }
  Vec2 screen(Vec2 layerPoint) const { return scene->convertToWorldSpace(layerPoint); }
  Vec2 onStand(int i) const {
    return items().stand()->convertToWorldSpace(items().onStand(i)->getPosition());
  }
  bool hasBox(int i) const { return !items().onStand(i)->getBoundingBox().isEmpty(); }

  // Touches stand items 0 to 7 and waits for the popup to open.
  void takeEight() {
    for (int i = 0; i < 8; ++i) {
      game.tap(onStand(i));
      game.step(0.1);
    }
    game.step(0.6);
  }
  // Drags every motif from its slot onto its outline.
  void placeAll() {
    for (int j = 0; j < SubhoDrishtiPart1::kPieceCount; ++j) {
      const int k = popup().order(j);
      game.drag(screen(popup().home(k)), screen(popup().target(k) - Vec2{0, kLift}));
      game.step(0.1);
    }
  }

  GameHarness game{game_test::HarnessOptions{.frame = {768, 1024}}};
  SubhoDrishtiPart1* scene = nullptr;
};

TEST_F(DrishtiStandTest, CreationRaisesTheStandWithOnlyTheFirstThingOffered) {
  EXPECT_EQ(whichLevel, 16);
  EXPECT_EQ(scene->touchEndCount(), 1u);
  EXPECT_EQ(items().stand()->getPosition(), (Vec2{384, -230}));
  EXPECT_EQ(scene->background()->getScaleY(), 1.27f);
  EXPECT_EQ(popup().layer()->getScale(), 0.0f);
  EXPECT_EQ(popup().background()->getScaleY(), 1.27f);
  EXPECT_EQ(scene->dimming()->getOpacity(), 0);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_EQ(items().placed(1)->getPosition(), (Vec2{384, 773 + 130}));
  for (int i = 0; i < SubhoDrishtiPart1::kItemCount; ++i) {
    EXPECT_EQ(hasBox(i), i == 0) << i;
    EXPECT_EQ(items().placed(i)->getOpacity(), 0) << i;
  }
}

TEST_F(DrishtiStandTest, TheThingsAreTakenStrictlyInOrderAndEachOnlyOnce) {
  for (int i = 0; i < 8; ++i) {
    // Only the offered thing has a box; a touch on the stand beside it takes nothing.
    for (int other = 0; other < SubhoDrishtiPart1::kItemCount; ++other) EXPECT_EQ(hasBox(other), other == i);
    game.tap(items().stand()->convertToWorldSpace({20, 30}));
    EXPECT_EQ(scene->standCount(), static_cast<unsigned>(i));
    game.tap(onStand(i));
    EXPECT_EQ(scene->standCount(), static_cast<unsigned>(i + 1));
    EXPECT_EQ(items().placed(i)->getTag(), ItemStand::kSetDown);
    EXPECT_EQ(items().placed(i)->getOpacity(), 255);
    EXPECT_TRUE(game.logged("ItemCount " + std::to_string(i + 1)));
    game.step(0.1);
  }
  EXPECT_EQ(game.countLogged("ItemCount "), 8);
}

// Set in, the bride stands on her seat: the foot of her picture on the seat's top edge, neither
// floating above it nor sunk into it, and both whole on the screen.
TEST_F(DrishtiStandTest, TheBrideStandsOnHerSeat) {
  takeEight();
  placeAll();
  game.step(1.2);
  game.tap(onStand(SubhoDrishtiPart1::kItemCount - 1));
  game.step(0.1);
  const engine::Sprite* bride = items().placed(SubhoDrishtiPart1::kItemCount - 1);
  const engine::Sprite* seat = items().placed(SubhoDrishtiPart1::kItemCount - 2);
  ASSERT_EQ(bride->getOpacity(), 255);
  ASSERT_EQ(seat->getOpacity(), 255);
  // In layer units, at scale 1 (she pulses while she waits for her touch).
  const float foot = bride->getPosition().y - bride->getContentSize().height / 2;
  const float seatTop = seat->getPosition().y + seat->getContentSize().height / 2;
  EXPECT_NEAR(foot, seatTop, 10.0f) << "the bride's foot against the seat's top";
  EXPECT_NEAR(bride->getPosition().x, seat->getPosition().x, 10.0f);
  EXPECT_TRUE(game_test::wholeOnScreen(*bride));
  EXPECT_TRUE(game_test::wholeOnScreen(*seat));
}

TEST_F(DrishtiStandTest, TheEveningOnlyDimsTheHall) {
  for (int i = 0; i <= SubhoDrishtiPart1::kDimmingItem; ++i) {
    game.tap(onStand(i));
    game.step(0.1);
  }
  EXPECT_EQ(scene->dimming()->getOpacity(), SubhoDrishtiPart1::kDimmedOpacity);
  const engine::Sprite* evening = items().placed(SubhoDrishtiPart1::kDimmingItem);
  EXPECT_EQ(evening->getPosition(), (Vec2{100000, 100000}));
  // The things set in before it lie under the dimming, the ones after over it.
  EXPECT_LT(items().placed(2)->getLocalZOrder(), scene->dimming()->getLocalZOrder());
  EXPECT_GT(items().placed(4)->getLocalZOrder(), scene->dimming()->getLocalZOrder());
}

TEST_F(DrishtiStandTest, ThePopupOpensAfterTheEighthAndItsMotifsBringBackTheStand) {
  takeEight();
  ASSERT_TRUE(popup().isOpen());
  EXPECT_FALSE(hasBox(8));
  // While the popup is open the stand and the hall take no touch.
  game.tap(onStand(8));
  EXPECT_EQ(scene->standCount(), 8u);
  // The first motif let go short of its outline flies home, touches held meanwhile.
  const int first = popup().order(0);
  game.drag(screen(popup().home(first)), screen({384, 400}));
  EXPECT_FALSE(popup().isPlaced(first));
  EXPECT_FALSE(scene->touchListener()->isEnabled());
  game.step(0.6);
  EXPECT_EQ(popup().piece(first)->getPosition(), popup().home(first));
  placeAll();
  EXPECT_TRUE(popup().allPlaced());
  EXPECT_EQ(game.countLogged("itemcount8"), SubhoDrishtiPart1::kPieceCount);
  EXPECT_EQ(scene->standCount(), 9u);
  EXPECT_TRUE(hasBox(8));
  // The stand waits until the popup has shrunk away.
  game.step(0.5);
  game.tap(onStand(8));
  EXPECT_EQ(scene->standCount(), 9u);
  game.step(0.6);
  EXPECT_TRUE(popup().isClosed());
  game.tap(onStand(8));
  EXPECT_EQ(scene->standCount(), 20u);  // the stand leaves
  EXPECT_TRUE(game.logged("ItemCount 10"));
  EXPECT_EQ(scene->bride()->getOpacity(), 255);
  game.step(1.1);
  EXPECT_LT(items().stand()->getPositionY(), -1000.0f);
}

TEST_F(DrishtiStandTest, TheBrideAnswersOnlyOnceSheIsSetAndThenHandsOverByItself) {
  const Vec2 bride = screen(scene->bride()->getPosition());
  game.tap(bride);  // not there yet
  EXPECT_NE(scene->bride()->getTag(), SubhoDrishtiPart1::kBrideTouched);
  takeEight();
  placeAll();
  game.step(1.1);
  game.tap(onStand(8));
  game.step(0.3);
  game.host().clearCalls();
  game.tap(bride);
  EXPECT_EQ(scene->bride()->getTag(), SubhoDrishtiPart1::kBrideTouched);
  EXPECT_EQ(scene->bride()->getScale(), 1.0f);
  EXPECT_EQ(scene->nextButton()->getScale(), 0.0f);
  EXPECT_TRUE(scene->isLeaving());
  // No further touch: half a second, then a 1 s fade into the second scene.
  game.step(0.45);
  EXPECT_EQ(game.sceneClass(), "SubhoDrishtiPart1");
  game.step(1.2);
  EXPECT_EQ(game.sceneClass(), "SubhoDrishtiPart2");
  EXPECT_EQ(whichLevel, 16);
  // A hand-over, not a leave: no overlay, no interstitial.
  const auto& calls = game.host().calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowInterstitialAd"), 0);
}

}  // namespace
