// Pouring into a vessel, on a bare layer: which boxes the mouth takes (edges included, a poured
// item never again) and the pour's timeline in the two shapes the levels use: tipping beside the
// timeline and leaving by a move, or tipping first, fading and going home.
#include "levels/kit/pour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "ui/touch_layer.h"
#include "tests/game/support/game_harness.h"

namespace {

using engine::Vec2;
using game_test::GameHarness;

class BareLayer : public TouchLayer {
 public:
  BareLayer() : TouchLayer(TouchGate::Listener) {}

 protected:
  void onTouchBegan(engine::Touch& touch) override { storeTouchPoint(touch); }
};

class PourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.director().setRenderer(nullptr);
    auto layer = engine::createNode<BareLayer>();
    bare = layer.get();
    game.run(engine::Scene::createWith(std::move(layer)));
    bare->setTouchRegister();
    item = bare->addChild(engine::Sprite::create("share.png"), 1);  // 100 x 100
  }
  // What happened when, in frames from the pour.
  void note(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }
  void run(int frames) {
    for (int i = 0; i < frames; ++i, ++frame) game.frames(1);
  }

  GameHarness game;
  BareLayer* bare = nullptr;
  engine::Sprite* item = nullptr;
  Vessel vessel{{300, 300, 50, 50}, 2};
  std::vector<std::string> events;
  int frame = 0;
};

TEST_F(PourTest, TheMouthTakesABoxThatMeetsItUntilItHasPoured) {
  struct Case {
    Vec2 at;
    bool takes;
  };
  // The item's box is 100 x 100 about its position: it meets 300..350 with the centre in 250..400.
  const Case cases[] = {{{250, 325}, true}, {{249, 325}, false}, {{400, 325}, true}, {{401, 325}, false},
                        {{325, 250}, true}, {{325, 249}, false}, {{325, 400}, true}, {{325, 401}, false}};
  for (const Case& c : cases) {
    item->setPosition(c.at);
    EXPECT_EQ(vessel.takes(item), c.takes) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(vessel.meets(item), c.takes);
  }
  item->setPosition({325, 325});
  vessel.pour(*bare, item, PourMove{.at = {325, 325}}, 0.0f, {0, 0}, {}, {});
  EXPECT_FALSE(vessel.takes(item)) << "poured once";
  EXPECT_TRUE(vessel.meets(item)) << "a spoon still stirs there";
  EXPECT_EQ(item->getTag(), 2);
}

// The cooking's shape: held at the place with T taken off, the tilt beside the timeline, the
// reach after 0.5 s, righted 0.5 s later in 0.2 s, then the end and a move by.
TEST_F(PourTest, TiltingBesideTheTimelineAndLeavingByAMove) {
  const PourMove move{
      .at = {350, 400}, .tilt = -45.0f, .tiltSeconds = 0.5, .reachDelay = 0.5, .leaveBy = {1500.0f, 0.0f}};
  vessel.pour(
      *bare, item, move, 130.0f, {0, 0}, [this] { note("reach"); }, [this] { note("end"); });
  EXPECT_EQ(item->getPosition(), Vec2(350, 270));
  EXPECT_FALSE(bare->isTouchGateOn()) << "touches held";
  EXPECT_EQ(item->getNumberOfRunningActions(), 2u) << "the tilt runs beside the timeline";
  run(30);
  EXPECT_NEAR(item->getRotation(), -45.0f, 0.01f);
  run(42);
  EXPECT_EQ(events, (std::vector<std::string>{"reach@29", "end@71"}));
  EXPECT_NEAR(item->getRotation(), 0.0f, 0.01f);
  run(13);
  EXPECT_EQ(item->getPosition(), Vec2(1850, 270));
  EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
  run(50);
  EXPECT_TRUE(bare->isTouchGateOn()) << "back after 2 s";
}

// The other shape: the tilt first (the reach as it ends), the pour, a fade to 150, righted,
// then home; touches held 1 s.
TEST_F(PourTest, TiltingFirstFadingAndGoingHome) {
  PourMove move{.at = {232, 540}, .tilt = 45.0f, .tiltSeconds = 1.0, .tiltFirst = true};
  move.pourSeconds = 0.7, move.fadeTo = 150, move.fadeSeconds = 0.5;
  move.leavesHome = true, move.holdTouchSeconds = 1.0f;
  vessel.pour(
      *bare, item, move, 0.0f, {83, 642}, [this] { note("reach"); }, [this] { note("end"); });
  EXPECT_EQ(item->getNumberOfRunningActions(), 1u);
  run(61);
  EXPECT_TRUE(bare->isTouchGateOn());
  EXPECT_NEAR(item->getRotation(), 45.0f, 0.01f);
  EXPECT_EQ(item->getOpacity(), 255);
  run(72);
  EXPECT_EQ(item->getOpacity(), 150);
  run(24);
  EXPECT_EQ(events, (std::vector<std::string>{"reach@59", "end@143"}));
  EXPECT_EQ(item->getPosition(), Vec2(83, 642));
}

TEST_F(PourTest, ContentFillsInAfterItsDelayAndThenCallsOn) {
  item->setOpacity(0);
  fillIn(item, 0.5, 1.0, [this] { note("in"); });
  run(29);
  EXPECT_EQ(item->getOpacity(), 0);
  run(62);
  EXPECT_EQ(item->getOpacity(), 255);
  EXPECT_EQ(events, (std::vector<std::string>{"in@89"}));
}

}  // namespace
