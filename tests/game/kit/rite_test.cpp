// The worship pieces of the kit on a small fixture layer: steps answered only in their order,
// the paste bowl and the tilak hand under each look, the plate's loops and the flower fall.
#include "levels/kit/rite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/scene_helpers.h"
#include "engine/base/random.h"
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

constexpr Vec2 kMark{300, 700};
constexpr Vec2 kRest{500, 150};

// A plate (480 x 400) at (300, 300) with a bowl on it, in its space.
class RiteLayer : public TouchLayer {
 public:
  RiteLayer() : TouchLayer(TouchGate::Listener) {}
  bool init() override {
    if (!TouchLayer::init()) return false;
    plate = createSprite(this, "BB_PoojaThali.png", {300, 300}, 0, 1.0f, 1.0f);
    bowl = createSprite(plate, "BB_useItem5.png", {100, 100}, 0, 1.0f, 1.0f);
    return true;
  }
  // Where the bowl is drawn, in this layer's space.
  Vec2 bowlPoint() const { return convertToNodeSpace(plate->convertToWorldSpace(bowl->getPosition())); }
  engine::Sprite* plate = nullptr;
  engine::Sprite* bowl = nullptr;

 protected:
  void onTouchBegan(engine::Touch& /*touch*/) override {}
};

class RiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.director().setRenderer(nullptr);
    game.run(engine::Scene::createWith(engine::createNode<RiteLayer>()));
    layer = game.layerAs<RiteLayer>();
    ASSERT_NE(layer, nullptr);
  }
  TilakHand tilakWith(TilakLook look) {
    look.handRest = kRest;
    look.mark = kMark;
    TilakHand hand;
    hand.build(*layer, look, 0.0f);
    return hand;
  }
  GameHarness game;
  RiteLayer* layer = nullptr;
};

TEST_F(RiteTest, AStepAnswersOnlyWhileItWaitsAndOnlyOnce) {
  const Vec2 onBowl = layer->bowlPoint();
  EXPECT_TRUE(touches(*layer, *layer->bowl, onBowl));
  EXPECT_FALSE(touches(*layer, *layer->bowl, layer->bowl->getPosition()));  // its own space's point
  EXPECT_FALSE(takeAwaitedTouch(*layer, layer->bowl, onBowl));              // not waiting yet

  awaitTouch(layer->bowl);
  EXPECT_EQ(layer->bowl->getTag(), kAwaitingTouch);
  game.step(0.2);
  EXPECT_NEAR(layer->bowl->getScale(), 1.1f, 0.02f);  // it pulses
  EXPECT_FALSE(takeAwaitedTouch(*layer, layer->bowl, onBowl + Vec2{200, 0}));

  game.audio().clearCalls();
  EXPECT_TRUE(answerAwaitedTouch(*layer, layer->bowl, onBowl, 1.0f));
  EXPECT_EQ(layer->bowl->getTag(), kRiteDone);
  EXPECT_EQ(game.effectsPlayed(), (std::vector<std::string>{"TapButton63.mp3"}));
  game.step(0.2);
  EXPECT_NEAR(layer->bowl->getScale(), 1.1f, 0.02f);  // one pulse from 1
  game.step(0.25);
  EXPECT_EQ(layer->bowl->getScale(), 1.0f);
  EXPECT_EQ(layer->bowl->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(answerAwaitedTouch(*layer, layer->bowl, onBowl));
}

TEST_F(RiteTest, TheBowlOpensAndTheHandShows) {
  TilakHand hand = tilakWith({.handTakenOnlyShown = true});
  EXPECT_EQ(hand.mark()->getOpacity(), 0);
  EXPECT_EQ(hand.hand()->getOpacity(), 0);
  EXPECT_EQ(hand.hand()->getPosition(), kRest);
  EXPECT_FALSE(hand.take(kRest)) << "the hand does not show yet";
  EXPECT_FALSE(hand.openBowl(layer->bowl, layer->bowlPoint())) << "the bowl does not wait yet";
  awaitTouch(layer->bowl);
  EXPECT_TRUE(hand.openBowl(layer->bowl, layer->bowlPoint()));
  EXPECT_EQ(layer->bowl->getTexture()->name(), "BB_useItem5_1.png");
  EXPECT_EQ(hand.hand()->getOpacity(), 255);
  EXPECT_TRUE(hand.take(kRest));
}

// The looks of the two ceremonies: the Nandimukh hand is taken only once shown and is back at
// once; the Bor boron hand is taken at its rest before it shows, pulses, not while it moves, and
// goes back in 0.2 s.
TEST_F(RiteTest, TheHandIsTakenAsItsLookSaysAndSetsTheMarkOnce) {
  TilakHand hand = tilakWith({.handTakenOnlyIdle = true, .pulseOnTake = true, .handBackSeconds = 0.2});
  ASSERT_TRUE(hand.take(kRest)) << "taken before it shows";
  EXPECT_GT(hand.hand()->getNumberOfRunningActions(), 0u);  // its pulse
  hand.drag({400, 400});
  EXPECT_EQ(hand.hand()->getPosition(), (Vec2{400, 500}));
  hand.release();
  EXPECT_FALSE(hand.isTaken());
  game.step(0.1);
  EXPECT_FALSE(hand.take(hand.hand()->getPosition())) << "on its way back";
  game.step(0.5);
  EXPECT_EQ(hand.hand()->getPosition(), kRest);

  ASSERT_TRUE(hand.take(kRest));
  game.audio().clearCalls();
  EXPECT_TRUE(hand.drag(kMark - Vec2{0, 100}));
  EXPECT_EQ(hand.mark()->getOpacity(), 255);
  EXPECT_EQ(hand.hand()->getPosition(), kParkingPlace);
  EXPECT_FALSE(hand.isTaken());
  EXPECT_EQ(game.effectsPlayed().size(), 1u);  // the tool burst's sparkle
  EXPECT_FALSE(hand.drag(kMark - Vec2{0, 100}));

  TilakHand quick = tilakWith({.handTakenOnlyShown = true});
  quick.hand()->setOpacity(255);
  ASSERT_TRUE(quick.take(kRest));
  quick.drag({400, 400});
  quick.release();
  EXPECT_EQ(quick.hand()->getPosition(), kRest);  // back at once
}

// From the first control point along the curve, then two loops from its end back to it; the
// callback once, after the pause.
TEST_F(RiteTest, ThePlateIsWavedInThreeLoopsThenTheCallbackRuns) {
  const WaveLook look{.path = {{100, 400}, {-50, 600}, {500, 600}}, .startAtFirstControl = true};
  int done = 0;
  layer->plate->setScale(1.3f);
  wavePlate(layer->plate, look, [&] { ++done; });
  EXPECT_EQ(layer->plate->getPosition(), (Vec2{100, 400}));
  EXPECT_EQ(layer->plate->getScale(), 1.0f);
  game.step(1.5);
  EXPECT_GT(layer->plate->getPosition().y, 450.0f);
  game.step(1.5);
  EXPECT_EQ(layer->plate->getPosition(), (Vec2{500, 600}));
  game.step(4.5);  // half way round the third loop
  EXPECT_NE(layer->plate->getPosition(), (Vec2{500, 600}));
  game.step(1.5);
  EXPECT_EQ(layer->plate->getPosition(), (Vec2{500, 600}));
  EXPECT_EQ(done, 0);
  game.step(0.55);
  EXPECT_EQ(done, 1);
  game.step(5.0);
  EXPECT_EQ(done, 1);
}

TEST_F(RiteTest, FlowersFallFromTheTopCentreForTheirTimeOnly) {
  FlowerFall flowers;
  flowers.build(*layer, {.z = 11, .totalParticles = 60}, 130.0f);
  engine::ParticleSystem* system = flowers.system();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->getPosition(), (Vec2{512, 130 + 768}));  // the harness is landscape
  EXPECT_EQ(system->getScaleY(), -1.0f);
  EXPECT_EQ(system->getLocalZOrder(), 11);
  EXPECT_EQ(system->getConfig().maxParticles, 60);
  game.step(0.5);
  EXPECT_FALSE(system->isActive());
  EXPECT_EQ(system->getParticleCount(), 0);

  flowers.fall(1.2f);
  game.step(1.1);
  EXPECT_TRUE(system->isActive());
  EXPECT_GT(system->getParticleCount(), 0);
  game.step(0.2);
  EXPECT_FALSE(system->isActive());          // stops by itself
  EXPECT_GT(system->getParticleCount(), 0);  // those in the air go on falling
  game.step(10.0);
  EXPECT_EQ(system->getParent(), layer) << "kept for the next fall";
  flowers.fall(0.5f);
  EXPECT_TRUE(system->isActive());
}

TEST(BlinkPause, IsDrawnFromTwoToFourSeconds) {
  engine::seedRandom(22);
  double lowest = 10.0, highest = 0.0;
  for (int i = 0; i < 400; ++i) {
    const double pause = blinkPause();
    ASSERT_GE(pause, 2.0);
    ASSERT_LE(pause, 4.0);
    lowest = std::min(lowest, pause);
    highest = std::max(highest, pause);
  }
  EXPECT_LT(lowest, 2.1);  // the whole range is used, not one end of it
  EXPECT_GT(highest, 3.9);
}

}  // namespace
