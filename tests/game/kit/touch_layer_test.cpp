// The touch layer: registration, the two kinds of gate, the timed hold, the position log, and the
// gate across the fade that brings a scene in.
#include "ui/touch_layer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/actions/actions.h"
#include "engine/events/event_listener.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tests/game/support/game_harness.h"

namespace {

using game_test::GameHarness;

// Counts what reaches it; its creation may hold the gate and registers its listeners at once.
class Probe : public TouchLayer {
 public:
  Probe(TouchGate gate, float holdAtCreation) : TouchLayer(gate), holdAtCreation_(holdAtCreation) {}
  static std::unique_ptr<engine::Scene> createScene(TouchGate gate, float holdAtCreation = 0.0f) {
    return engine::Scene::createWith(engine::createNode<Probe>(gate, holdAtCreation));
  }
  bool init() override {
    if (!TouchLayer::init()) return false;
    if (holdAtCreation_ > 0.0f) HoldTouchOFF(holdAtCreation_);
    setTouchRegister();
    return true;
  }
  std::string className() const override { return "Probe"; }

  int began = 0;
  int keys = 0;

 protected:
  void onTouchBegan(engine::Touch& touch) override {
    storeTouchPoint(touch);
    ++began;
  }
  void onKeyReleased(engine::KeyCode) override { ++keys; }

 private:
  float holdAtCreation_;
};

class Game : public GameHarness {
 public:
  Game() { director().setRenderer(nullptr); }
  Probe* probe() { return layerAs<Probe>(); }
  // A tap and a back key; returns how many of each reached the probe.
  std::pair<int, int> poke() {
    const int began = probe()->began, keys = probe()->keys;
    tap({300, 300});
    back();
    frames(1);
    return {probe()->began - began, probe()->keys - keys};
  }
};

using Reached = std::pair<int, int>;

TEST(TouchGate, TheListenerKindStopsTouchesOnlyAndHoldsForAListenerMadeLater) {
  Game game;
  game.run(Probe::createScene(TouchGate::Listener, 1.0f));
  EXPECT_FALSE(game.probe()->isTouchGateOn());
  EXPECT_FALSE(game.probe()->touchListener()->isEnabled());
  EXPECT_EQ(game.poke(), Reached(0, 1)) << "the back key still arrives";
  game.step(1.0);
  EXPECT_EQ(game.poke(), Reached(1, 1));
}

TEST(TouchGate, TheDispatcherKindStopsTouchesAndKeys) {
  Game game;
  game.run(Probe::createScene(TouchGate::Dispatcher));
  game.probe()->DisableTouch();
  EXPECT_FALSE(game.director().getEventDispatcher().isEnabled());
  EXPECT_EQ(game.poke(), Reached(0, 0));
  game.probe()->EnableTouch();
  EXPECT_EQ(game.poke(), Reached(1, 1));
}

TEST(TouchGate, AHoldReplacesAPendingOne) {
  for (TouchGate gate : {TouchGate::Listener, TouchGate::Dispatcher}) {
    Game game;
    game.run(Probe::createScene(gate));
    game.probe()->HoldTouchOFF(0.5f);
    game.step(0.2);
    game.probe()->HoldTouchOFF(1.0f);
    game.step(0.6);  // the first hold's end has passed
    EXPECT_EQ(game.poke().first, 0);
    game.step(0.5);
    EXPECT_EQ(game.poke().first, 1);
  }
}

// A scene made while the one before it is being left, brought in through a 1 s fade. The fade
// switches the dispatcher on at its end; what the new scene asked for must still hold.
struct FadeCase {
  const char* name;
  TouchGate gate;
  float holdAtCreation;  // 0: none
  bool before;           // the leaving scene's dispatcher gate was shut
  Reached at1_5;         // touches and keys reaching the new scene 1.5 s after the fade began
  Reached at3_1;
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class GateAcrossTheFade : public testing::TestWithParam<FadeCase> {};

TEST_P(GateAcrossTheFade, IsTheStateTheNewSceneAskedFor) {
  const FadeCase& c = GetParam();
  Game game;
  game.run(Probe::createScene(TouchGate::Dispatcher));
  if (c.before) game.probe()->HoldTouchOFF(9.0f);
  game.director().replaceSceneWithFade(Probe::createScene(c.gate, c.holdAtCreation), 1.0f);
  game.frames(1);
  game.step(0.5);
  EXPECT_EQ(game.poke(), Reached(0, 0)) << "nothing gets through while the fade is on";
  game.step(1.0);
  EXPECT_EQ(game.poke(), c.at1_5);
  game.step(1.6);
  EXPECT_EQ(game.poke(), c.at3_1);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GateAcrossTheFade,
    testing::Values(FadeCase{"DispatcherHeldForThreeSeconds", TouchGate::Dispatcher, 3.0f, true, {0, 0}, {1, 1}},
                    FadeCase{"ListenerHeldForThreeSeconds", TouchGate::Listener, 3.0f, true, {0, 1}, {1, 1}},
                    FadeCase{"DispatcherOpen", TouchGate::Dispatcher, 0.0f, true, {1, 1}, {1, 1}},
                    FadeCase{"ListenerOpenAfterAShutDispatcher", TouchGate::Listener, 0.0f, true, {1, 1}, {1, 1}},
                    FadeCase{"DispatcherHeldAfterAnOpenOne", TouchGate::Dispatcher, 3.0f, false, {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PositionLog, CountsEveryEndAndCancelFromTheCounter) {
  Game game;
  game.run(Probe::createScene(TouchGate::Listener));
  game.tap({300, 300});
  game.down({10, 20});
  game.cancel({10, 20});
  game.frames(1);
  EXPECT_TRUE(game.logged("pos[0]=Vec2(300.00,300.00);"));
  EXPECT_TRUE(game.logged("pos[1]=Vec2(10.00,20.00);")) << "a cancelled touch is logged too";
  EXPECT_EQ(game.probe()->touchEndCount(), 2u);
}

}  // namespace
