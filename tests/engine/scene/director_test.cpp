/*
 * Drives the director frame by frame and checks coordinate conversion, scene replacement with and
 * without a fade, tasks from another thread, and pausing. Scenes are handed over by ownership, so
 * the tests watch them through raw pointers and counters captured by timers. Replacing a running
 * scene only queues the new one; frames() must run for the swap to happen. Time advances by the
 * fixed step given to mainLoop, so durations turn into exact frame counts.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class DirectorTest : public ::testing::Test {
 protected:
  // The director is a singleton, so it is reset on both sides of a test; a scene or a switched-off
  // dispatcher would otherwise reach the next one.
  void SetUp() override { Director::resetInstance(); }
  void TearDown() override { Director::resetInstance(); }
  Director& director() { return *Director::getInstance(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
  }
};

class FirstLayer : public Layer {};
class SecondLayer : public Layer {};

TEST_F(DirectorTest, ConvertsViewToDesignWithExactFit) {
  director().setDesignResolutionSize({1024, 768});
  director().setFrameSize({2048, 768});  // twice as wide: stretched, not letterboxed
  // Width is scaled by 1024/2048 and y is flipped: view (1024, 0), the middle of the top edge,
  // gives design (512, 768). The other way, 256 * 2 = 512 and 768 - 192 = 576.
  Vec2 design = director().convertToGL({1024, 0});
  EXPECT_FLOAT_EQ(design.x, 512);
  EXPECT_FLOAT_EQ(design.y, 768);
  Vec2 view = director().convertToUI({256, 192});
  EXPECT_FLOAT_EQ(view.x, 512);
  EXPECT_FLOAT_EQ(view.y, 576);
}

TEST_F(DirectorTest, SceneClassIsTheClassOfItsLayer) {
  director().runWithScene(Scene::createWith(std::make_unique<FirstLayer>()));
  EXPECT_EQ(director().getRunningScene()->className(), "FirstLayer");
  EXPECT_EQ(Scene::create()->className(), "Scene");
}

TEST_F(DirectorTest, ReplaceTakesEffectAtTheNextFrame) {
  director().runWithScene(Scene::createWith(std::make_unique<FirstLayer>()));
  Scene* first = director().getRunningScene();
  director().replaceScene(Scene::createWith(std::make_unique<SecondLayer>()));
  EXPECT_EQ(director().getRunningScene(), first);
  frames(1);
  EXPECT_EQ(director().getRunningScene()->className(), "SecondLayer");
  EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, FadeStopsTheOldSceneGatesInputAndHandsOver) {
  auto first = Scene::createWith(std::make_unique<FirstLayer>());
  Node* oldLayer = first->getChildren().front().get();
  int oldTicks = 0;
  oldLayer->schedule([&](float) { ++oldTicks; }, 0, "tick");
  director().runWithScene(std::move(first));
  frames(3);
  ASSERT_EQ(oldTicks, 3);

  auto second = Scene::createWith(std::make_unique<SecondLayer>());
  Node* newLayer = second->getChildren().front().get();
  int newTicks = 0;
  newLayer->schedule([&](float) { ++newTicks; }, 0, "tick");
  director().replaceSceneWithFade(std::move(second), 1.0f);
  // The swap comes before the timers within a frame, so this one ticks the new layer once and the
  // old one not at all.
  frames(1);
  EXPECT_TRUE(director().isInTransition());
  EXPECT_FALSE(director().getEventDispatcher().isEnabled()) << "no input during a fade";
  EXPECT_EQ(director().getRunningScene()->className(), "SecondLayer");
  EXPECT_EQ(oldTicks, 3) << "the old scene's timers stop when the fade starts";
  EXPECT_EQ(newTicks, 1) << "the new scene runs from the start of the fade";

  // One frame of the fade has run already; 58 more make 59, one short of its end.
  frames(58);
  EXPECT_TRUE(director().isInTransition());
  frames(1);  // 60 frames = 1.0 s
  EXPECT_FALSE(director().isInTransition());
  EXPECT_TRUE(director().getEventDispatcher().isEnabled());
  EXPECT_EQ(newTicks, 60);
}

// A node of the new scene learns when the fade has ended, with the dispatcher on by then, and
// may switch it off again there (a scene whose gate it asked shut); a replacement without a fade
// does not call it.
class GateKeeper : public Layer {
 public:
  void onEnterTransitionDidFinish() override {
    Layer::onEnterTransitionDidFinish();
    ++calls;
    wasEnabled = Director::getInstance()->getEventDispatcher().isEnabled();
    // Switched off only after the state was recorded, so the test can tell whether the director
    // overwrites the setting once this callback returns.
    Director::getInstance()->getEventDispatcher().setEnabled(false);
  }
  int calls = 0;
  bool wasEnabled = false;
};

TEST_F(DirectorTest, TheEndOfAFadeTellsTheNewSceneAfterSwitchingInputOn) {
  director().runWithScene(Scene::create());
  auto keeper = std::make_unique<GateKeeper>();
  GateKeeper* gate = keeper.get();
  auto holder = std::make_unique<Layer>();
  holder->addChild(std::move(keeper));  // a grandchild of the scene
  director().replaceSceneWithFade(Scene::createWith(std::move(holder)), 0.5f);
  // 0.5 s is 30 frames: 29 must not bring the callback, the 30th must, and 60 more must not repeat
  // it.
  frames(29);
  EXPECT_EQ(gate->calls, 0);
  frames(1);
  EXPECT_EQ(gate->calls, 1);
  EXPECT_TRUE(gate->wasEnabled);
  EXPECT_FALSE(director().getEventDispatcher().isEnabled()) << "what the scene set stays";
  frames(60);
  EXPECT_EQ(gate->calls, 1);

  auto plain = std::make_unique<GateKeeper>();
  GateKeeper* unfaded = plain.get();
  director().replaceScene(Scene::createWith(std::move(plain)));
  frames(2);
  EXPECT_EQ(unfaded->calls, 0);
}

TEST_F(DirectorTest, TasksFromOtherThreadsRunAtTheStartOfTheNextFrame) {
  director().runWithScene(Scene::create());
  int ran = 0;
  std::thread other([&] { director().runOnMainThread([&] { ++ran; }); });
  // Joining first means the task is already queued when ran is read, so the 0 shows that it waits
  // for a frame instead of running on the calling thread.
  other.join();
  EXPECT_EQ(ran, 0);
  frames(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(DirectorTest, PauseStopsTimeButNotDrawing) {
  director().runWithScene(Scene::create());
  int ticks = 0;
  director().getRunningScene()->schedule([&](float) { ++ticks; }, 0, "tick");
  frames(2);
  director().pause();
  // Five paused frames add no tick, and resuming does not make them up: the next frame brings the
  // count to 3, not 8.
  frames(5);
  EXPECT_EQ(ticks, 2);
  director().resume();
  frames(1);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace engine
