// The action manager's bookkeeping: what counts as running, when an action gets its first dt,
// and safety when callbacks stop actions and remove nodes in the middle of a frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/actions.h"
#include "tests/engine/actions/frame_clock_fixture.h"

namespace engine {
namespace {

using testing::FrameClockTest;
using testing::ProbeNode;

class ActionManagerTest : public FrameClockTest {};

std::unique_ptr<CallFunc> call(std::function<void()> f) { return CallFunc::create(std::move(f)); }

TEST_F(ActionManagerTest, RunningActionCounts) {
  Node* node = addNode();
  node->runAction(Sequence::create(MoveBy::create(0.5, {10, 0}), call([] {}), DelayTime::create(0.25)));
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1), call([] {}))));
  node->runAction(DelayTime::create(0.25));
  // A whole sequence counts as one, a repeat-forever as one.
  EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
  runFrames(14);
  EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
  runFrame();  // 0.25 s: the delay has finished and no longer counts
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  runFrames(30);  // 0.75 s: the sequence too
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  runFrames(600);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionRunDuringAFrameGetsItsFirstTimeInTheNextFrame) {
  // Run from an action's callback in frame 6 (and so from inside the manager's walk), a 0.5 s
  // move counts at once but ends in frame 36, 30 frames later, not in frame 35.
  Node* node = addNode();
  Node* other = addNode();
  Action* move = nullptr;
  size_t countedAtOnce = 0;
  node->runAction(Sequence::create(DelayTime::create(0.1), call([&] {
                                     move = other->runAction(MoveTo::create(0.5, {30, 0}));
                                     countedAtOnce = other->getNumberOfRunningActions();
                                   })));
  runFrames(6);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(countedAtOnce, 1u);
  EXPECT_EQ(other->getPositionX(), 0.0f) << "the new action got time in the frame it was run";
  runFrames(29);
  EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
  EXPECT_LT(other->getPositionX(), 30.0f);
  runFrame();
  EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(other->getPositionX(), 30.0f);
}

TEST_F(ActionManagerTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
  auto owned = Node::create();
  Node* node = owned.get();
  node->runAction(MoveTo::create(0.5, {30, 0}));
  runFrames(10);
  EXPECT_EQ(node->getPositionX(), 0.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  scene_->addChild(std::move(owned));
  runFrames(29);
  EXPECT_LT(node->getPositionX(), 30.0f);
  runFrame();
  EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
  Node* node = addNode();
  auto tagged = MoveBy::create(1.0, {60, 0});
  tagged->setTag(5);
  Action* running = node->runAction(std::move(tagged));
  node->runAction(DelayTime::create(1.0));
  EXPECT_EQ(node->getActionByTag(5), running);
  EXPECT_EQ(node->getActionByTag(6), nullptr);
  runFrames(30);
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  runFrames(30);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);  // stopped where it was
}

// --- Changes from inside callbacks ----------------------------------------------------------------

TEST_F(ActionManagerTest, ACallbackStopsItsOwnSequence) {
  // Three ways a callback ends the action it is part of; the parts after it never run, and the
  // action is gone from the count at once.
  struct Case {
    const char* what;
    std::function<void(Node*, Action*)> stop;
  };
  const std::vector<Case> cases = {
      {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
      {"stopAction(itself)", [](Node* n, Action* self) { n->stopAction(self); }},
      {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(9); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Node* node = addNode();
    Action* self = nullptr;
    int after = 0;
    size_t countInCallback = 99;
    auto seq = Sequence::create(DelayTime::create(0.05), call([&] {
                                  c.stop(node, self);
                                  countInCallback = node->getNumberOfRunningActions();
                                }),
                                call([&] { ++after; }), MoveBy::create(0.1, {10, 0}));
    seq->setTag(9);
    self = node->runAction(std::move(seq));
    runFrames(10);
    EXPECT_EQ(countInCallback, 0u);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionManagerTest, ACallbackStopsActionsOfOtherNodesBeforeAndAfterItInTheWalk) {
  Node* before = addNode();
  Node* middle = addNode();
  Node* after = addNode();
  before->runAction(MoveBy::create(1.0, {60, 0}));
  middle->runAction(Sequence::create(DelayTime::create(0.25), call([&] {
                                       before->stopAllActions();
                                       after->stopAllActions();
                                       // and starts a replacement for one of them
                                       after->runAction(MoveBy::create(0.5, {0, 30}));
                                     })));
  after->runAction(MoveBy::create(1.0, {60, 0}));
  runFrames(15);
  EXPECT_NEAR(before->getPositionX(), 15.0f, 1e-3f);  // stepped in frame 15, then stopped
  EXPECT_NEAR(after->getPositionX(), 14.0f, 1e-3f);   // stopped before its frame-15 step
  EXPECT_EQ(after->getNumberOfRunningActions(), 1u);
  runFrames(30);
  EXPECT_NEAR(before->getPositionX(), 15.0f, 1e-3f);
  EXPECT_NEAR(after->getPositionX(), 14.0f, 1e-3f);
  EXPECT_EQ(after->getPositionY(), 30.0f);
}

TEST_F(ActionManagerTest, RemoveSelfRemovesTheNodeAndEndsItsSequence) {
  bool destroyed = false;
  Node* node = scene_->addChild(std::make_unique<ProbeNode>(&destroyed));
  int after = 0;
  node->runAction(Sequence::create(DelayTime::create(0.1), RemoveSelf::create(), call([&] { ++after; })));
  runFrames(5);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  runFrame();  // 0.1 s: removed from the tree during the frame, destroyed at its end
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackRemovesItsOwnNodesParent) {
  // The parent goes with clean-up: the child's sequence (the one running the callback) and the
  // actions of the parent and of a sibling stop at once, in the middle of the walk; all three
  // nodes are destroyed at the end of the frame. Sanitizer builds turn any dangling use into a
  // failure here.
  bool parentGone = false, childGone = false, siblingGone = false;
  Node* parent = scene_->addChild(std::make_unique<ProbeNode>(&parentGone));
  Node* child = parent->addChild(std::make_unique<ProbeNode>(&childGone));
  Node* sibling = parent->addChild(std::make_unique<ProbeNode>(&siblingGone));
  Node* bystander = addNode();
  int after = 0;
  parent->runAction(MoveBy::create(1.0, {60, 0}));
  child->runAction(Sequence::create(DelayTime::create(0.2), call([&] { parent->removeFromParent(); }),
                                    call([&] { ++after; }), MoveBy::create(0.5, {1, 0})));
  sibling->runAction(RepeatForever::create(MoveBy::create(0.1, {1, 0})));
  bystander->runAction(MoveBy::create(1.0, {60, 0}));
  runFrames(12);
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
  EXPECT_TRUE(siblingGone);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(actions().getNumberOfRunningActions(), 1u);  // the bystander's
  runFrames(48);
  EXPECT_EQ(bystander->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, ACallbackDestroysItsOwnNodeOutright) {
  // Harsher than removal: the node is detached and destroyed inside its own action's callback,
  // so its destructor stops the action that is still on the stack.
  bool destroyed = false;
  Node* node = scene_->addChild(std::make_unique<ProbeNode>(&destroyed));
  int after = 0;
  node->runAction(RepeatForever::create(Sequence::create(
      DelayTime::create(0.05), call([&] { scene_->detachChild(node).reset(); }), call([&] { ++after; }))));
  runFrames(10);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(actions().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ACallbackRestartsItsOwnNode) {
  // A common game pattern: at the end of one animation, stop everything on the node and start
  // the next one. The new action starts from the state the old one left.
  Node* node = addNode();
  node->runAction(Sequence::create(MoveBy::create(0.25, {15, 0}), call([&] {
                                     node->stopAllActions();
                                     node->runAction(MoveBy::create(0.25, {0, 15}));
                                   })));
  runFrames(15);
  EXPECT_EQ(node->getPosition(), (Vec2{15, 0}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  runFrames(15);
  EXPECT_EQ(node->getPosition(), (Vec2{15, 15}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
