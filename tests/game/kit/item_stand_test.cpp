// The stand that offers one item at a time, driven by touches through a small fixture level:
// offering, carrying onto the place, letting go short of it, and the stand's moves. Also the
// pulse of the carry pieces.
#include "levels/kit/item_stand.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/events/event_listener.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/layout.h"
#include "ui/touch_layer.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

constexpr StandLook kLook{.start = {200.0f, 100.0f}, .startTFactor = 1.0f, .entry = {.by = {100.0f, 0.0f}}};
constexpr StandItem kItems[] = {
    {.picture = "ABB_PanelItem1.png",
     .place = {600, 500},
     .standScale = {0.8f, 0.6f},
     .offeredAtStart = true},
    {.picture = "ABB_PanelItem2.png",
     .place = {700, 300},
     .standPlace = {100, 400},
     .copyPicture = "ABB_UseItem3.png"},
    {.picture = "ABB_PanelItem3.png", .place = {300, 600}, .placedAtStart = true},
};

// A level with nothing but the stand: touch began takes the offered item, moved carries it (and
// offers the next when it is set down), ended lets it go.
class StandLevel : public TouchLayer {
 public:
  StandLevel(float tallOffset, const StandLook& look, std::span<const StandItem> items)
      : TouchLayer(TouchGate::Listener), look_(look), items_(items) {
    T_ = tallOffset;
  }
  static std::unique_ptr<engine::Scene> createScene(float tallOffset = 0.0f, const StandLook& look = kLook,
                                                    std::span<const StandItem> items = kItems) {
    return engine::Scene::createWith(engine::createNode<StandLevel>(tallOffset, look, items));
  }
  bool init() override {
    if (!TouchLayer::init()) return false;
    stand.build(*this, look_, items_, T_, [this](int i) { built.push_back(i); });
    stand.slideIn();
    setTouchRegister();
    return true;
  }

  ItemStand stand;
  std::vector<int> built;
  std::vector<int> setDown;

 protected:
  void onTouchBegan(engine::Touch& touch) override {
    const Vec2 point = storeTouchPoint(touch);
    for (int i = 0; i < stand.count(); ++i)
      if (stand.isOffered(i, point)) stand.startCarry(i, point);
  }
  void onTouchMoved(engine::Touch& touch) override {
    const int s = stand.carry(storeTouchPoint(touch));
    if (s < 0) return;
    setDown.push_back(s);
    stand.offer(s + 1);
  }
  void onTouchEnded(engine::Touch& touch) override {
    TouchLayer::onTouchEnded(touch);
    stand.letGo();
  }

 private:
  StandLook look_;
  std::span<const StandItem> items_;
};

class Game : public GameHarness {
 public:
  Game() { director().setRenderer(nullptr); }
  StandLevel* level() { return layerAs<StandLevel>(); }
  ItemStand& stand() { return level()->stand; }
  // Where item i's picture on the stand is on the screen.
  Vec2 onStand(int i) { return stand().stand()->convertToWorldSpace(stand().onStand(i)->getPosition()); }
};

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 0.01f);
  EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST(ItemStand, BuildsEachRowAndComesIn) {
  Game game;
  game.run(StandLevel::createScene(130.0f));
  ItemStand& stand = game.stand();
  EXPECT_EQ(game.level()->built, (std::vector<int>{0, 1, 2}));
  expectNear(stand.stand()->getPosition(), {200, 230});  // T added to the start's y
  EXPECT_EQ(stand.onStand(0)->getScaleX(), 0.8f);
  EXPECT_EQ(stand.onStand(0)->getScaleY(), 0.6f);
  EXPECT_EQ(stand.onStand(1)->getScale(), 0.0f) << "not offered yet";
  EXPECT_EQ(stand.onStand(1)->getPosition(), (Vec2{100, 400}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stand.copy(i)->getPosition(), kParkingPlace);
  EXPECT_EQ(stand.placed(0)->getOpacity(), 0);
  EXPECT_EQ(stand.placed(0)->getTag(), -1);
  EXPECT_TRUE(stand.isSetDown(2));
  EXPECT_EQ(stand.placed(2)->getOpacity(), 255);
  game.step(0.45);
  expectNear(stand.stand()->getPosition(), {200, 230});  // waits 0.5 s
  game.step(1.1);
  expectNear(stand.stand()->getPosition(), {300, 100});  // by (100, -T) in 1 s
}

TEST(ItemStand, RunsMovesByAndToWithTheTallOffset) {
  Game game;
  game.run(StandLevel::createScene(130.0f));
  game.step(1.6);
  game.stand().run({.delay = 0.0, .seconds = 0.5, .by = {650, -100}, .absolute = true});
  game.step(0.55);
  expectNear(game.stand().stand()->getPosition(), {650, -230});
  game.stand().run({.delay = 0.0, .seconds = 0.5, .by = {-1000, 0}, .tFactor = 0.0f});
  game.step(0.55);
  expectNear(game.stand().stand()->getPosition(), {-350, -230});
}

TEST(ItemStand, OnlyTheOfferedItemIsTakenAndCarriedOntoItsPlace) {
  Game game;
  game.run(StandLevel::createScene());
  game.step(1.6);
  ItemStand& stand = game.stand();
  // Item 1 is not offered: its box is empty.
  game.down(game.onStand(1));
  EXPECT_EQ(stand.selection(), -1);
  game.up(game.onStand(1));
  game.step(0.6);

  const Vec2 start = game.onStand(0);
  game.down(start);
  ASSERT_EQ(stand.selection(), 0);
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 0);
  expectNear(stand.copy(0)->getPosition(), start);
  EXPECT_EQ(stand.copy(0)->getLocalZOrder(), 10);
  game.step(0.5);
  EXPECT_EQ(stand.placed(0)->getOpacity(), 150) << "the ghost blinks at the place";
  game.move({400, 200});
  expectNear(stand.copy(0)->getPosition(), {400, 300});  // 100 above the finger
  EXPECT_EQ(stand.selection(), 0);
  game.move({600, 400});  // the copy now covers the place
  EXPECT_EQ(game.level()->setDown, std::vector<int>{0});
  EXPECT_EQ(stand.selection(), -1);
  EXPECT_TRUE(stand.isSetDown(0));
  EXPECT_EQ(stand.placed(0)->getOpacity(), 255);
  EXPECT_EQ(stand.placed(0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(stand.copy(0)->getPosition(), kParkingPlace);
  EXPECT_EQ(stand.onStand(1)->getScale(), 1.0f) << "the next item is offered at its row's scale";
  game.up({600, 400});
  game.frames(1);
  EXPECT_TRUE(game.level()->touchListener()->isEnabled()) << "a carry that arrived holds nothing";

  // A set-down item is never taken again, even when shown.
  stand.offer(0);
  game.down(game.onStand(0));
  EXPECT_EQ(stand.selection(), -1);
  game.up(game.onStand(0));
}

TEST(ItemStand, LetGoShortOfThePlaceSendsTheCopyBackAndHoldsTouches) {
  Game game;
  game.run(StandLevel::createScene());
  game.step(1.6);
  ItemStand& stand = game.stand();
  const Vec2 start = game.onStand(0);
  game.down(start);
  game.step(0.5);
  game.move({450, 200});
  game.up({450, 200});
  game.frames(1);
  EXPECT_EQ(stand.selection(), -1);
  EXPECT_EQ(stand.placed(0)->getOpacity(), 0) << "the ghost goes";
  EXPECT_EQ(stand.placed(0)->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(game.level()->touchListener()->isEnabled());
  game.step(0.17);
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 0);
  EXPECT_NE(stand.copy(0)->getPosition(), kParkingPlace);
  game.step(0.05);  // 0.2 s: the copy has arrived at the drag start and is parked
  EXPECT_EQ(stand.copy(0)->getPosition(), kParkingPlace);
  game.step(0.03);  // 0.23 s: the picture shows again on the stand
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 255);
  EXPECT_FALSE(game.level()->touchListener()->isEnabled());
  game.step(0.3);  // 0.5 s
  EXPECT_TRUE(game.level()->touchListener()->isEnabled());
  // It can be taken again.
  game.down(start);
  EXPECT_EQ(stand.selection(), 0);
}

// A stand as the welcome of the groom has it: the picture stays on the stand until the first
// move, the drop counts where the copy meets an area, the copy shrinks away, the ghost pauses
// between fades, and a copy let go flies back to the stand.
constexpr StandLook kAreaLook{.start = {200.0f, 100.0f},
                              .entry = {.by = {100.0f, 0.0f}},
                              .ghostOpacity = 200,
                              .ghostFadeSeconds = 0.2,
                              .ghostPauseSeconds = 0.1,
                              .hideOnPick = false,
                              .dropArea = {320, 201, 50, 50},
                              .shrinkCopyOnSetDown = true,
                              .letGoToStand = true,
                              .letGo = kBackToHome};

TEST(ItemStand, ConfiguredForADropAreaSetsDownWhereTheCopyMeetsIt) {
  Game game;
  game.run(StandLevel::createScene(0.0f, kAreaLook));
  game.step(1.6);
  ItemStand& stand = game.stand();
  game.down(game.onStand(0));
  ASSERT_EQ(stand.selection(), 0);
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 255) << "shown until the first move";
  EXPECT_EQ(stand.copy(0)->getPosition(), kParkingPlace);
  game.move({500, 500});
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 0);
  EXPECT_EQ(stand.copy(0)->getLocalZOrder(), 10);
  game.step(0.25);
  EXPECT_EQ(stand.placed(0)->getOpacity(), 200) << "the ghost pauses at its peak";
  game.move({330, 110});  // the copy's box meets the area; the place itself is far away
  EXPECT_EQ(game.level()->setDown, std::vector<int>{0});
  EXPECT_EQ(stand.copy(0)->getScale(), 0.0f);
  EXPECT_NE(stand.copy(0)->getPosition(), kParkingPlace);
  game.up({330, 110});
}

TEST(ItemStand, ConfiguredToGoBackToTheStandFliesThereInHalfASecond) {
  Game game;
  game.run(StandLevel::createScene(0.0f, kAreaLook));
  game.step(1.6);
  ItemStand& stand = game.stand();
  const Vec2 home = game.onStand(0);
  const Vec2 dragStart = home + Vec2{100, 0};  // still on the picture (240 x 90 on the stand)
  game.down(dragStart);
  game.move({500, 500});
  game.up({500, 500});  // the copy is at (500, 600)
  game.step(0.25);
  // Half way: nearer the half way to the stand than the half way to the drag start.
  const Vec2 from{500, 600};
  const Vec2 p = stand.copy(0)->getPosition();
  const Vec2 towardsStand = from + (home - from) * 0.5f;
  const Vec2 towardsStart = from + (dragStart - from) * 0.5f;
  EXPECT_LT((p - towardsStand).length(), (p - towardsStart).length());
  game.step(0.2);
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 0);
  EXPECT_NE(stand.copy(0)->getPosition(), kParkingPlace);
  game.step(0.07);  // past 0.49 s and 0.5 s: the picture shows again as the copy arrives
  EXPECT_EQ(stand.onStand(0)->getOpacity(), 255);
  EXPECT_EQ(stand.copy(0)->getPosition(), kParkingPlace);
}

TEST(ItemStand, OffersOnlyOneItemAndSetsDownWithoutACarry) {
  Game game;
  game.run(StandLevel::createScene());
  ItemStand& stand = game.stand();
  stand.offer(1);
  stand.offerOnly(1);
  EXPECT_EQ(stand.onStand(0)->getScale(), 0.0f);
  EXPECT_EQ(stand.onStand(1)->getScale(), 1.0f);
  stand.offerOnly(stand.count());
  EXPECT_EQ(stand.onStand(1)->getScale(), 0.0f) << "past the last item nothing is offered";
  stand.setDown(1);
  EXPECT_TRUE(stand.isSetDown(1));
  EXPECT_EQ(stand.placed(1)->getOpacity(), 255);
}

// Offerings laid on a plate: the stand's places given where they show on the layer, the placed
// offering a child of the plate with its burst at the plate's place; an item once set down stays
// out of reach whatever its tag says later.
constexpr StandLook kPlateLook{.start = {400.0f, 300.0f}, .standPlacesInLayer = true};
constexpr StandItem kPlateItems[] = {
    {.picture = "BB_PoojaThali.png", .place = {300, 250}, .standPlace = {410, 310}, .offeredAtStart = true},
    {.picture = "BB_PanelItem1.png", .place = {100, 120}, .standPlace = {380, 300}, .placedOn = 0},
};

TEST(ItemStand, ConfiguredForAPlateLaysOfferingsOnItAndKeepsThemLaid) {
  Game game;
  game.run(StandLevel::createScene(0.0f, kPlateLook, kPlateItems));
  ItemStand& stand = game.stand();
  expectNear(game.onStand(0), {410, 310});
  expectNear(game.onStand(1), {380, 300});
  ASSERT_EQ(stand.placed(1)->getParent(), stand.placed(0));
  stand.setDown(0);
  stand.offerOnly(1);
  game.step(2.0);  // the stand's entry (by nothing) is over

  // The plate is 480 x 400: the offering's place is (300 - 240 + 100, 250 - 200 + 120) on the layer.
  const Vec2 place{160, 170};
  game.drag(game.onStand(1), place - Vec2{0, kCarryLift});
  EXPECT_TRUE(stand.isSetDown(1));
  EXPECT_EQ(game.level()->setDown, (std::vector<int>{1}));
  int bursts = 0;
  for (const auto& child : game.level()->getChildren())
    if (auto* burst = dynamic_cast<engine::ParticleSystem*>(child.get())) {
      ++bursts;
      EXPECT_EQ(burst->getPosition(), (Vec2{300, 250}));  // the plate's place
    }
  EXPECT_EQ(bursts, 1);  // the plate's own burst is over

  stand.placed(1)->setTag(1);  // the scene's own step marks it as waiting for a touch
  stand.onStand(1)->setOpacity(255);
  EXPECT_TRUE(stand.isSetDown(1));
  EXPECT_FALSE(stand.isOffered(1, game.onStand(1)));
}

TEST(PulseForever, SwingsBetweenThePeakAndOne) {
  GameHarness game;
  game.run(engine::Scene::create());
  engine::Node* node = game.director().getRunningScene()->addChild(engine::Node::create());
  node->runAction(pulseForever(1.5f, 0.2));
  const float expected[] = {1.5f, 1.0f, 1.5f, 1.0f};
  for (float scale : expected) {
    game.step(0.2);
    EXPECT_NEAR(node->getScale(), scale, 0.02f);
  }
}

}  // namespace
