/*
 * Checks which listeners the event dispatcher calls for touches and key releases, in what order,
 * and who keeps receiving a touch once it has begun. The fixture puts two layers in a running
 * scene whose listeners append a line per callback to one shared log, so a test sends a few
 * touches and compares the whole log: a missing, extra or misplaced call fails alike. The
 * dispatcher belongs to the Director singleton, so every test starts and ends with a reset of that
 * instance. The last test drives a lone Touch, without listeners, to check how window pixels
 * become design coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Two layers in a running scene, each with a touch listener that records what it gets.
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::resetInstance();
    auto scene = Scene::create();
    bottom = scene->addChild(Layer::create(), 1);
    top = scene->addChild(Layer::create(), 2);
    Director::getInstance()->runWithScene(std::move(scene));
    // The bottom listener is registered first although its layer has the lower order (1 against
    // 2), so a log that starts with the top one shows that the layers' order decides, not the
    // order of registration.
    bottomListener = listen(bottom, "bottom", true);
    topListener = listen(top, "top", true);
  }
  void TearDown() override { Director::resetInstance(); }

  // `claim` is what onTouchBegan returns, and so whether the listener gets the moves and the end.
  // The dispatcher takes ownership; the returned pointer lets a test swap a callback or switch the
  // listener off, and must not be used once the listener has gone with its node.
  EventListenerTouchOneByOne* listen(Node* node, std::string name, bool claim) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, name, claim](Touch* t) {
      log.push_back(name + " began " + std::to_string(int(t->getLocation().x)));
      return claim;
    };
    listener->onTouchMoved = [this, name](Touch* t) {
      log.push_back(name + " moved " + std::to_string(int(t->getLocation().x)) + " from " +
                    std::to_string(int(t->getPreviousLocation().x)));
    };
    listener->onTouchEnded = [this, name](Touch*) { log.push_back(name + " ended"); };
    return dispatcher().addListener(std::move(listener), node);
  }
  EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }
  // Design-space touch (the director's frame and design sizes are equal, y flips).
  void touch(TouchPhase phase, float x) { dispatcher().dispatchTouch(phase, 0, {x, 768 - 100}); }

  Node* bottom = nullptr;
  Node* top = nullptr;
  EventListenerTouchOneByOne* bottomListener = nullptr;
  EventListenerTouchOneByOne* topListener = nullptr;
  std::vector<std::string> log;
};

TEST_F(EventsTest, TopmostAskedFirstAndEveryClaimerFollowsTheTouch) {
  touch(TouchPhase::Began, 10);
  touch(TouchPhase::Moved, 20);
  touch(TouchPhase::Ended, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"top began 10", "bottom began 10", "top moved 20 from 10",
                                           "bottom moved 20 from 10", "top ended", "bottom ended"}));
}

TEST_F(EventsTest, OnlyClaimersGetTheRestOfTheTouch) {
  topListener->onTouchBegan = [this](Touch*) {
    log.push_back("top declines");
    return false;
  };
  touch(TouchPhase::Began, 10);
  touch(TouchPhase::Ended, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"top declines", "bottom began 10", "bottom ended"}));
}

TEST_F(EventsTest, SwitchedOffListenerGetsNothingUntilANewTouch) {
  topListener->setEnabled(false);
  touch(TouchPhase::Began, 10);
  // Claims are settled at Began, when top was switched off and not asked. Switching it on in
  // mid-touch does not let it join, so the move to 30 reaches bottom alone.
  topListener->setEnabled(true);
  touch(TouchPhase::Moved, 30);
  touch(TouchPhase::Ended, 30);
  touch(TouchPhase::Began, 40);
  EXPECT_EQ(log, (std::vector<std::string>{"bottom began 10", "bottom moved 30 from 10", "bottom ended",
                                           "top began 40", "bottom began 40"}));
}

TEST_F(EventsTest, DispatcherOffDropsEventsInsteadOfQueueingThem) {
  touch(TouchPhase::Began, 10);
  dispatcher().setEnabled(false);
  touch(TouchPhase::Moved, 20);
  touch(TouchPhase::Ended, 20);
  touch(TouchPhase::Began, 30);
  dispatcher().dispatchKeyReleased(KeyCode::Back);
  dispatcher().setEnabled(true);
  touch(TouchPhase::Moved, 40);  // the touch that began while off is unknown
  touch(TouchPhase::Ended, 40);
  // Neither layer hears an end for the touch at 10 that it had claimed: Ended was dropped, and the
  // old claim does not come back for the move to 40, though the touch id is 0 both times.
  EXPECT_EQ(log, (std::vector<std::string>{"top began 10", "bottom began 10"}));
}

TEST_F(EventsTest, KeysReachEveryKeyboardListenerOfTheRunningScene) {
  std::vector<KeyCode> keys;
  auto keyboard = EventListenerKeyboard::create();
  keyboard->onKeyReleased = [&](KeyCode k) { keys.push_back(k); };
  dispatcher().addListener(std::move(keyboard), top);
  // A listener on a node outside the running scene gets nothing.
  auto orphan = Layer::create();
  auto other = EventListenerKeyboard::create();
  other->onKeyReleased = [&](KeyCode) { keys.push_back(KeyCode::Other); };
  dispatcher().addListener(std::move(other), orphan.get());
  dispatcher().dispatchKeyReleased(KeyCode::Back);
  EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back}));
}

TEST_F(EventsTest, ListenerMayRemoveItsOwnNodeInsideACallback) {
  topListener->onTouchBegan = [this](Touch*) {
    // This runs inside the callback of the listener whose node it takes out, so both must outlive
    // the call. Returning true claims the touch, yet no "top ended" follows, as the node has left
    // the scene.
    top->removeFromParent();
    log.push_back("top removed itself");
    return true;
  };
  touch(TouchPhase::Began, 10);
  touch(TouchPhase::Ended, 10);
  Director::getInstance()->mainLoop(1.0 / 60);  // the node is destroyed here
  touch(TouchPhase::Began, 20);
  EXPECT_EQ(log, (std::vector<std::string>{"top removed itself", "bottom began 10", "bottom ended",
                                           "bottom began 20"}));
  // The top listener went with its node, so `topListener` and `top` dangle from here on.
  EXPECT_EQ(dispatcher().listenerCount(), 1u);
}


TEST_F(EventsTest, ANodeTakenOutWithoutCleanUpIsSkippedWithinTheSameDispatch) {
  // The bottom layer leaves the tree inside the top listener's callback but keeps its listener:
  // whether a node still runs is asked before each delivery, not once per event.
  std::unique_ptr<Node> keptAside;
  topListener->onTouchBegan = [this, &keptAside](Touch*) {
    // Bottom is next in line for this very touch. The result has to be kept: it owns the detached
    // layer, which the checks below still read.
    keptAside = bottom->getParent()->detachChild(bottom);
    log.push_back("top took bottom out");
    return true;
  };
  touch(TouchPhase::Began, 10);
  touch(TouchPhase::Ended, 10);
  ASSERT_TRUE(keptAside);
  EXPECT_FALSE(keptAside->isRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"top took bottom out", "top ended"}));
  EXPECT_EQ(dispatcher().listenerCount(), 2u) << "detaching is not a clean-up";
}

TEST(TouchViewSpaceTest, ATouchMapsThroughTheDirectorItIsReadWith) {
  Director::resetInstance();
  Director& director = *Director::getInstance();
  director.setFrameSize({768, 1024});
  director.setDesignResolutionSize({768, 1024});
  Touch touch(0, {100, 24});
  touch.moveTo({110, 34});
  EXPECT_EQ(touch.getStartLocation(), (Vec2{100, 1000}));
  EXPECT_EQ(touch.getLocation(), (Vec2{110, 990}));
  EXPECT_EQ(touch.getPreviousLocation(), (Vec2{100, 1000}));
  // The window shrinks to half while the finger is down: the same pixels now lie twice as far in.
  director.setFrameSize({384, 512});
  // A Touch keeps window pixels and converts them at each read. The scale is now 768 / 384 = 2, so
  // x is 110 * 2 = 220 and y, counted from the bottom, is 1024 - 34 * 2 = 956.
  EXPECT_EQ(touch.getLocation(), (Vec2{220, 956}));
  // A fresh director (1024 x 768 frame and design) takes over the mapping.
  Director::resetInstance();
  Director::getInstance();
  EXPECT_EQ(touch.getLocation(), (Vec2{110, 734}));
  Director::resetInstance();
}

}  // namespace
}  // namespace engine
